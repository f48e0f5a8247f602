/*
 * Keeps one of the five panes current and moves the container, the tabs and the badges to match.
 * Start lays the panes out and opens the first through ElementButtons, the same route that tab
 * presses and sideways swipes take, so _NowState changes nowhere else here. The pane entered gets
 * Set before the slide starts; the one left waits in leaving_ and gets UnSet when the slide ends
 * or is cut short. Swipes and the back key look at the game pane first, since its dungeon choice
 * has steps of its own.
 */
#include "shell/menu/MainManager.h"
#include "framework/D.h"
#include "shell/menu/DevelopModeMainSceneObj.h"

#include "framework/SceneMoveFader.h"
#include "framework/SingleTonCanvas.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/UiTween.h"
#include "progress/GameDataManager.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {

int BestFloor(const GameDataManager& data, DUNGEONTYPE dungeon) {
    const auto& floors = data.GameDataHelper._StatisticsData.BestFloorDic;
    const auto it = floors.find(dungeon);
    return it != floors.end() ? it->second : 0;
}

}  // namespace

MainManager::MainManager(std::string name) : SceneInstance(std::move(name)) {}

// The cast gives null for an empty slot as well as for a pane of another type, so callers test the
// result before using it.
MainElement_Game* MainManager::GamePane() const {
    return dynamic_cast<MainElement_Game*>(ElementsObj[0]);
}

// The current tab is 240 wide and the others 120 by default, so tabs to its right shift by one
// more tab width. With tab 2 current the centres are -295, -175, 5, 185 and 305, with no gap or
// overlap: tab 1 ends at -115, where tab 2 begins. Other widths in SelectVector or NonSelectVector
// would need other numbers here.
Vector2 MainManager::TabPosition(int i, int selected) {
    if (i == selected) {
        return {120.0f * static_cast<float>(i) - 235.0f, 0.0f};
    }
    if (selected < i) {
        return {120.0f * static_cast<float>(i + 1) - 295.0f, 0.0f};
    }
    return {120.0f * static_cast<float>(i) - 295.0f, 0.0f};
}

bool MainManager::ShouldAskRate() {
    const GameDataManager* data = GameDataManager::Instance();
    const IPreferences* prefs = Services::Get().preferences;
    if (data == nullptr || prefs == nullptr) {
        return false;
    }
    const int asked = prefs->GetInt(ASKRATEKEY, 0);
    // Each higher saved value rules out more of these conditions: at 0 all four can ask, at 2 only
    // the last two, at 4 none. A best floor of 1000 in the first dungeon therefore stops counting
    // once the value is 1.
    return (BestFloor(*data, DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE) >= 1000 && asked == 0) ||
           (BestFloor(*data, DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE) >= 1500 && asked < 2) ||
           (BestFloor(*data, DUNGEONTYPE::FIFTHDUNGEON_GIANTFOREST) >= 2000 && asked < 3) ||
           (BestFloor(*data, DUNGEONTYPE::SEVENTHDUNGEON_STRANGEFOREST) >= 2000 && asked <= 3);
}

void MainManager::Start() {
    if (SingleTonCanvas* overlay = SingleTonCanvas::Instance()) {
        overlay->SetCamera(_MainCamera);
        if (overlay->SceneMoveFader_ != nullptr) {
            overlay->SceneMoveFader_->SceneOn();
        }
    }
    // The developer panel is not part of a released game.
    if (DevelopModeObj != nullptr) {
        DevelopModeObj->SetActive(D::DevelopMode);
    }
    for (int i = 0; i < kMainElementCount; ++i) {
        if (MainElement* pane = ElementsObj[static_cast<std::size_t>(i)]) {
            pane->SetAnchoredPosition({kPaneSpacing * static_cast<float>(i), 0.0f});
            pane->SetActive(true);
        }
    }
    // _NowState starts at -1, so this first call is not taken for a repeat, and no pane is marked
    // as leaving.
    ElementButtons(0);
    UpdateSomeThingNew();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMainBgm();
    }
    if (ShouldAskRate()) {
        if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
            const IPreferences* prefs = Services::Get().preferences;
            const bool fiveStar = prefs != nullptr && prefs->GetInt(FIVESTARKEY, 0) != 0;
            popUps->DynamicPopUp(fiveStar ? MAINPOPUPTYPE::ASKRATE
                                          : MAINPOPUPTYPE::ASKHOWMANYLIKEGAME);
        }
    }
}

// A press on the tab already current does nothing, and an index outside 0 to 4 is ignored, which
// keeps the array lookups below in range.
void MainManager::ElementButtons(int index) {
    if (index == _NowState || index < 0 || index >= kMainElementCount) {
        return;
    }
    const int previous = _NowState;
    _NowState = index;
    if (MainElement* pane = ElementsObj[static_cast<std::size_t>(index)]) {
        pane->Set();
    }
    if (ElemetParent != nullptr) {
        if (slide_.IsActive()) {
            // A slide cut short still left its pane: that pane is told so now, and the new
            // slide goes on from where the container is.
            slide_.Kill();
            if (leaving_ != nullptr) {
                leaving_->UnSet();
            }
        }
        // This overwrites leaving_, so it has to follow the block above, which still needs the
        // pane held by the slide that was cut short.
        leaving_ = previous >= 0 ? ElementsObj[static_cast<std::size_t>(previous)] : nullptr;
        // Pane 2 stands at 1520 inside the container, so moving the container to -1520 brings that
        // pane to 0.
        slide_ =
            TweenAnchoredPosition(*ElemetParent, {-kPaneSpacing * static_cast<float>(index), 0.0f},
                                  kSlideSeconds)
                .OnComplete([this] {
                    // Cleared before UnSet is called: clearing it afterwards would wipe the value
                    // if UnSet itself led to another change of pane.
                    MainElement* left = leaving_;
                    leaving_ = nullptr;
                    if (left != nullptr) {
                        left->UnSet();
                    }
                });
    }
    for (int i = 0; i < kMainElementCount; ++i) {
        UINode* tab = ButtonsImg[static_cast<std::size_t>(i)];
        if (tab == nullptr) {
            continue;
        }
        auto& size = tabSize_[static_cast<std::size_t>(i)];
        auto& move = tabMove_[static_cast<std::size_t>(i)];
        // The old tweens stop first; otherwise two could drive the same tab towards different
        // sizes and places.
        size.Kill();
        move.Kill();
        if (i == index) {
            size = TweenSizeDelta(*tab, SelectVector, kTabSeconds);
        } else {
            tab->SetLocalScale(1.0f);
            size = TweenSizeDelta(*tab, NonSelectVector, kTabSeconds);
        }
        move = TweenAnchoredPosition(*tab, TabPosition(i, index), kTabSeconds);
        // Only the current tab has room for its name.
        for (GameObject* child : tab->Children()) {
            if (child->Name() == "Label") {
                child->SetActive(i == index);
            }
        }
    }
}

void MainManager::UpdateSomeThingNew(int index) {
    if (index < 0 || index >= kMainElementCount) {
        return;
    }
    MainElement* pane = ElementsObj[static_cast<std::size_t>(index)];
    UINode* badge = SomethingNewImg[static_cast<std::size_t>(index)];
    UINode* number = SomeThingNewTex[static_cast<std::size_t>(index)];
    if (pane == nullptr || badge == nullptr || number == nullptr) {
        return;
    }
    const int fresh = pane->IfHasNew();
    if (fresh <= 0) {
        badge->SetActive(false);
    } else {
        badge->SetActive(true);
        badge->AddImage().Color = SomeThingNewNewColor;
        number->AddText().Value = std::to_string(fresh);
    }
    // Upgrades are looked at last and win: with 2 new things and 3 upgrades the badge reads 3 in
    // the upgrade colour. With no upgrades the result above stands, be it the new count or a
    // hidden badge.
    const int upgrades = pane->IfHasUpgrade();
    if (upgrades > 0) {
        badge->SetActive(true);
        badge->AddImage().Color = SomeThingNewUpgradeColor;
        number->AddText().Value = std::to_string(upgrades);
    }
}

void MainManager::UpdateSomeThingNew() {
    for (int i = 0; i < kMainElementCount; ++i) {
        UpdateSomeThingNew(i);
    }
}

void MainManager::SwipeRight() {
    MainElement_Game* game = GamePane();
    // On the first page of the dungeon choice this test fails, and as _NowState is 0 the swipe
    // then does nothing.
    if (_NowState == 0 && game != nullptr && game->IsMapSelecting && game->MapSelectIndex > 0) {
        game->Button_MapSelectLeft();
        return;
    }
    if (_NowState > 0) {
        ElementButtons(_NowState - 1);
    }
}

void MainManager::SwipeLeft() {
    MainElement_Game* game = GamePane();
    if (_NowState == 0 && game != nullptr && game->IsMapSelecting) {
        // The cards turn page by page and stop at the last one: a swipe too many must not
        // throw the player out of the dungeon choice onto the equipment pane.
        if (game->MapSelectIndex < game->LastPage()) {
            game->Button_MapSelectMoveRight();
        }
        return;
    }
    if (_NowState < kMainElementCount - 1) {
        ElementButtons(_NowState + 1);
    }
}

void MainManager::SwipeUp() {
    if (_NowState == 0) {
        if (MainElement_Game* game = GamePane()) {
            game->Button_SelectDungeon_Back();
        }
    }
}

void MainManager::SwipeDown() {
    if (_NowState == 0) {
        if (MainElement_Game* game = GamePane()) {
            game->Button_Go();
        }
    }
}

void MainManager::BackKey() {
    Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
    if (popUps == nullptr) {
        return;
    }
    MainElement_Game* game = GamePane();
    if (DevelopModeMainSceneObj_ != nullptr && DevelopModeMainSceneObj_->IsOpen()) {
        DevelopModeMainSceneObj_->Button_Back();
    } else if (popUps->OpenPopUpNumber() > 0) {
        // The newest window answers as its own back would, else it closes.
        PopUp* newest = popUps->GetPopUp(popUps->OpenedPopUpList.back());
        // True means the window has dealt with the key and stays open: RandomUpgradeStatPopUp
        // answers so while its reel runs, which is how the back key is kept from cutting it short.
        if (newest == nullptr || !newest->OnBackKey()) {
            SoundManager::Button();
            popUps->CloseLastPopUp();
        }
    } else if (_NowState == 0 && game != nullptr && game->IsMapSelecting) {
        // Out of the dungeon choice first, as its own back button does; asked to quit only
        // from the pane itself.
        game->Button_SelectDungeon_Back();
    } else {
        popUps->DynamicPopUp(MAINPOPUPTYPE::EXIT);
    }
}

}  // namespace Vostrel
