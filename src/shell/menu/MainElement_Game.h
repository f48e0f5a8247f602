#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Tween.h"
#include "shell/menu/MainElement.h"

namespace Vostrel {

class DigModel;
class LocalizationText;
class MapSelectElement;
struct DungeonScriptableObj;

// The menu's first pane: the way into a run. Its own view shows the dive button, the game
// items switched on for the next run, the game-services buttons and the version; "Go" slides
// the pane down to reveal the dungeon cards above it, four to a page.
class MainElement_Game : public MainElement {
public:
    static constexpr float kSlideSeconds = 0.6f;
    // The pane slides by this much to show the dungeon selection.
    static constexpr float kSelectDrop = 1280.0f;
    static constexpr float kPageWidth = 720.0f;
    static constexpr int kCardsPerPage = 4;

    explicit MainElement_Game(std::string name = "MainElement_Game");

    int MapSelectIndex = 0;
    bool IsMapSelecting = false;
    UINode* MapSelectParent = nullptr;
    UINode* MapSelectContent = nullptr;
    UINode* MapSelectArrow_Left = nullptr;
    UINode* MapSelectArrow_Right = nullptr;
    std::vector<MapSelectElement*> MapSelectElements;
    std::array<UINode*, 4> _GameItemObjAr{};
    // The button's name, shown while no item is switched on for the next run.
    LocalizationText* _GameItemNoneTex = nullptr;
    UINode* _AchieveSomeThingNewImg = nullptr;
    UINode* _AchieveSomeThingNewTex = nullptr;
    UINode* _VersionTex = nullptr;

    void Set() override;
    void UnSet() override {}
    void Refresh() override;
    int IfHasUpgrade() override { return 0; }
    int IfHasNew() override;

    void Button_Go();
    void Button_SelectDungeon_Back();
    void Button_MapSelectLeft();
    void Button_MapSelectMoveRight();
    void Button_GameItem();
    void Button_Statistics();
    void Button_AchievementReward();
    void Button_Exit();
    void Button_Cloud();
    void Button_SignIn();
    void Button_Leaderboard();
    void Button_Achievement();

    // The last page of dungeon cards: (number of dungeons - 1) / 4.
    int LastPage() const;
    // Where the card of dungeon `index` sits on the page strip.
    static Vector2 CardPosition(int index);
    // Achievements whose goal is met and whose reward was not taken.
    static int ClearedAchievementCount();

private:
    void BuildView();
    void BuildSelection();
    MapSelectElement& TakeCard();
    void SetArrows();
    void MovePage();

    DigModel* hero_ = nullptr;
    Tween slide_;
    Tween page_;
};

}  // namespace Vostrel
