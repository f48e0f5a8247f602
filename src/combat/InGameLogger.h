#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/SingleInstance.h"
#include "platform/TextFormat.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

class LocalizationText;

// The message strip of the run: one short notice at a time (a name line and a second line),
// fading out; notices asked for while one shows wait their turn and then last 2 s each.
class InGameLogger : public SceneInstance<InGameLogger, UINode> {
public:
    static constexpr float kQueuedSeconds = 2.0f;

    // Two localization keys; the name may take arguments ("BreakThroughFloor" with a floor).
    // A notice may instead carry a second line already put together in the chosen language
    // (an item's options); it is shown as it is, smaller and on as many lines as it has.
    struct Notice {
        std::string Name;
        std::vector<Util::FormatArg> NameArgs;
        std::string Introduce;
        std::string IntroduceText;
    };

    // The table's key whose text is its one argument: how a prepared text reaches a
    // localized line.
    static constexpr const char* kPreparedTextKey = "PreparedText";

    InGameLogger();

    bool Activing = false;
    std::deque<Notice> LeftInGameLogger;
    CanvasGroup* _CanvasGroup = nullptr;
    LocalizationText* _NameTex = nullptr;
    LocalizationText* _IntroduceTex = nullptr;

    // Shows (or queues) a notice of two localization keys, fading over `Time` seconds.
    void Set(const std::string& Name, const std::string& Introduce, float Time);
    // The same with arguments for the name's text.
    void Set(const std::string& Name, std::vector<Util::FormatArg> NameArgs,
             const std::string& Introduce, float Time);

    // A name key with arguments and a prepared second line.
    void SetPrepared(const std::string& Name, std::vector<Util::FormatArg> NameArgs,
                     std::string IntroduceText, float Time);

    const std::string& ShownName() const;
    const std::string& ShownIntroduce() const;

private:
    void Request(Notice notice, float time);
    void Show(const Notice& notice, float time);
    void Finished();

    Tween fade_;
};

}  // namespace Vostrel
