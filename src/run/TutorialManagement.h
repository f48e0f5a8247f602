#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/CubeLocation.h"
#include "combat/Player.h"
#include "platform/GameObject.h"
#include "platform/UiNode.h"

namespace Vostrel {

class LocalizationText;

// The in-run tutorial of the run scene. In the tutorial dungeon it asks for five presses of
// each move button in turn (left, right, down) and then starts a real run of the first
// dungeon; in that run it shows the explanation pages, and the darkness waits until the last
// one is dismissed, which finishes the tutorial for good.
class TutorialManagement : public UINode {
public:
    static constexpr int kPressesPerButton = 5;
    static constexpr int kExplainPages = 5;
    static constexpr const char* LeftKey = "Tutorial_LeftButtonToMove";
    static constexpr const char* RightKey = "Tutorial_RightButtonToMove";
    static constexpr const char* DownKey = "Tutorial_DownButtonToMove";
    static constexpr const char* TapToNextKey = "Tutorial_TapToNext";
    // "Tutorial_Explain_0" .. "Tutorial_Explain_4", in page order.
    static std::string ExplainKey(int page);

    TutorialManagement();
    ~TutorialManagement() override;

    std::int32_t TouchNum = 0;
    bool ProgressOneFinish = false;
    bool ProgressTwoFinish = false;
    LocalizationText* TutorialTex = nullptr;
    UINode* TouchLeftButtonObj = nullptr;
    UINode* TouchRightButtonObj = nullptr;
    UINode* TouchDownButtonObj = nullptr;
    UINode* TutorialExplainObj = nullptr;
    std::vector<UINode*> ExplainObjs;

    // The character whose presses are counted (set by the scene assembly).
    Player* _Player = nullptr;

    // The run start, when the tutorial is not finished.
    void Set();
    void PlayerClickMoveButton(DIRECT type);
    void TapToNext_ExplainObj(int index);

    // The explanation pages are up, and the first one shown (-1 when none): the back key
    // advances it.
    bool IsExplaining() const;
    int ShownExplainIndex() const;

private:
    void Listen();
    void StopListening();

    ObjectHandle<Player> listened_;
};

}  // namespace Vostrel
