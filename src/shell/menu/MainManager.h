#pragma once

#include <array>
#include <string>

#include "framework/SingleInstance.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "shell/menu/MainElement.h"

namespace Vostrel {

class MainElement_Game;
class UINode;

// The menu scene's frame: five panes side by side in a container that slides to show one,
// a tab bar with a badge per tab, the swipes between panes, the back key and the rating
// prompt.
class DevelopModeMainSceneObj;
class MainManager : public SceneInstance<MainManager> {
public:
    // Panes sit this far apart; the container slides by it.
    static constexpr float kPaneSpacing = 760.0f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kTabSeconds = 0.4f;
    // Preferences of the rating prompt.
    static constexpr const char* ASKRATEKEY = "ASKRATE";
    static constexpr const char* FIVESTARKEY = "FIVESTAR";

    explicit MainManager(std::string name = "MainManager");

    int _NowState = -1;
    UINode* ElemetParent = nullptr;
    std::array<MainElement*, kMainElementCount> ElementsObj{};
    std::array<UINode*, kMainElementCount> ButtonsImg{};
    std::array<UINode*, kMainElementCount> SomethingNewImg{};
    std::array<UINode*, kMainElementCount> SomeThingNewTex{};
    Color SomeThingNewNewColor{1.0f, 0.48f, 0.40f, 1.0f};
    Color SomeThingNewUpgradeColor{0.45f, 0.94f, 0.44f, 1.0f};
    Vector2 NonSelectVector{120.0f, 100.0f};
    Vector2 SelectVector{240.0f, 120.0f};
    UINode* DevelopModeObj = nullptr;
    // The panel behind it (developer builds only).
    DevelopModeMainSceneObj* DevelopModeMainSceneObj_ = nullptr;
    // The menu's camera, which the cross-scene overlay follows.
    GameObject* _MainCamera = nullptr;

    // Makes a pane current (the tabs, and the top panel's gold and Dia bars).
    void ElementButtons(int index);
    void UpdateSomeThingNew(int index);
    void UpdateSomeThingNew();

    void SwipeLeft();
    void SwipeRight();
    void SwipeUp();
    void SwipeDown();
    void BackKey();

    // Where tab `i` sits while pane `selected` is current.
    static Vector2 TabPosition(int i, int selected);
    // Whether the saved best floors and the rating preferences call for the rating prompt.
    static bool ShouldAskRate();

    MainElement_Game* GamePane() const;

protected:
    void Start() override;

private:
    Tween slide_;
    MainElement* leaving_ = nullptr;
    std::array<Tween, kMainElementCount> tabSize_;
    std::array<Tween, kMainElementCount> tabMove_;
};

}  // namespace Vostrel
