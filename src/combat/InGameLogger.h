#pragma once

#include <deque>
#include <string>

#include "platform/Tween.h"
#include "platform/UiNode.h"
#include "shell/SingleInstance.h"

namespace Vostrel {

// The message strip of the run: one short notice at a time (a name line and a second line),
// fading out; notices asked for while one shows wait their turn and then last 2 s each.
class InGameLogger : public SceneInstance<InGameLogger, UINode> {
public:
    static constexpr float kQueuedSeconds = 2.0f;

    struct Notice {
        std::string Name;
        std::string Introduce;
        bool localized = false;  // already texts, not keys
    };

    InGameLogger();

    bool Activing = false;
    std::deque<Notice> LeftInGameLogger;
    CanvasGroup* _CanvasGroup = nullptr;
    UINode* _NameTex = nullptr;
    UINode* _IntroduceTex = nullptr;

    // Shows (or queues) a notice of two localization keys, fading over `Time` seconds.
    void Set(const std::string& Name, const std::string& Introduce, float Time);
    // The same with texts that are already localized (a title with a number in it).
    void SetText(const std::string& nameText, const std::string& introduceText, float Time);

    const std::string& ShownName() const { return _NameTex->GetText()->Value; }
    const std::string& ShownIntroduce() const { return _IntroduceTex->GetText()->Value; }

private:
    void Request(Notice notice, float time);
    void Show(const Notice& notice, float time);
    void Finished();

    Tween fade_;
};

}  // namespace Vostrel
