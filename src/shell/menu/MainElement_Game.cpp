/*
 * Builds the menu pane from which a run begins and keeps it in step with saved progress. The
 * constructor creates the nodes once, with the dungeon selection parked above the main view;
 * Refresh then fills them from the singletons, reusing the dungeon cards between calls. Presses
 * reach the Button_ methods, which slide the whole pane, turn a page of cards, open a pop-up or
 * call the game services. MapSelectIndex ties the position of the card strip to the two arrows, so
 * a change of page goes through MovePage.
 */
#include "shell/menu/MainElement_Game.h"

#include "board/DungeonData.h"
#include "framework/AssetContainer.h"
#include "framework/D.h"
#include "framework/LocalizationText.h"
#include "framework/TextLogger.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "platform/UiTween.h"
#include "progress/AchievementList.h"
#include "progress/GameDataManager.h"
#include "run/GeneralManager.h"
#include "shell/menu/DigModel.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MapSelectElement.h"
#include "shell/services/EasyCustomGPGS.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// The position in this array is also the GAMEITEME value: Refresh casts the same k to look up the
// item that picture k stands for. Reordering the names alone would show the wrong icon.
constexpr const char* kGameItemIcons[4] = {"icon_item_maxhp", "icon_item_godsfavor",
                                           "icon_item_firstcombo", "icon_item_teleport"};

// A round-cornered square button with an icon and a small label under it.
UINode& IconButton(UINode& parent, const std::string& name, Vector2 position,
                   const std::string& icon, const std::string& labelKey,
                   std::function<void()> onClick) {
    // The label hangs outside the button: the lower edge is at -56, and a label 40 high centred on
    // -80 covers -60 to -100. Callers have to leave that room below.
    UINode& button = MenuParts::Button(parent, name, {112.0f, 112.0f}, position,
                                       MenuParts::kGreyButton, std::move(onClick));
    MenuParts::Picture(button, "Icon", {72.0f, 72.0f}, {0.0f, 4.0f}, icon);
    MenuParts::Label(button, "Label", {150.0f, 40.0f}, {0.0f, -80.0f}, 22.0f, labelKey);
    return button;
}

}  // namespace

MainElement_Game::MainElement_Game(std::string name)
    : MainElement(std::move(name), RectTransform::Fixed({720.0f, 1280.0f})) {
    BuildView();
    BuildSelection();
}

void MainElement_Game::BuildView() {
    UINode& view = AddNode("View", RectTransform::Stretch());
    // The hero waits at the top of a shaft, ready to dive.
    UINode& stage = MenuParts::Panel(view, "Stage", {600.0f, 560.0f}, {0.0f, 120.0f});
    stage.GetImage()->Color = Color(0.55f, 0.50f, 0.62f, 1.0f);
    stage.GetImage()->RaycastTarget = false;
    // The two middle blocks of the upper row are left out, which opens a gap from x = -130 to 130
    // for the hero. The sprite number shifts by three per row, so column 0 has cube_dirt_0 above
    // cube_dirt_3 and no block repeats the one over it.
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 2; ++row) {
            if (row == 0 && (col == 1 || col == 2)) {
                continue;
            }
            MenuParts::Picture(stage, "Dirt", {130.0f, 130.0f},
                               {(static_cast<float>(col) - 1.5f) * 130.0f, -110.0f - row * 130.0f},
                               "cube_dirt_" + std::to_string((col + row * 3) % 4),
                               Color(0.80f, 0.62f, 0.44f, 1.0f));
        }
    }
    hero_ =
        &stage.AddChild<DigModel>("Hero", RectTransform::Fixed({180.0f, 180.0f}, {0.0f, -40.0f}));
    hero_->SetSprite("costume_0");
    MenuParts::Picture(stage, "Arrow", {90.0f, 90.0f}, {0.0f, 170.0f}, "ui_btn_down");

    MenuParts::Button(
        view, "GoButton", {460.0f, 150.0f}, {0.0f, -300.0f}, MenuParts::kGoldButton,
        [this] { Button_Go(); }, "Game_Go", 60.0f)
        .GetButton()
        ->FocusFirst = true;

    // The game items that the next run will use; a press opens the game item window.
    UINode& items = MenuParts::Button(view, "GameItems", {400.0f, 96.0f}, {0.0f, -190.0f},
                                      MenuParts::kGreyButton, [this] { Button_GameItem(); });
    _GameItemNoneTex =
        &MenuParts::Label(items, "None", {380.0f, 80.0f}, {0.0f, 2.0f}, 30.0f, "Game_GameItems");
    for (int k = 0; k < 4; ++k) {
        _GameItemObjAr[static_cast<std::size_t>(k)] =
            &MenuParts::Picture(items, "GameItem", {72.0f, 72.0f},
                                {(static_cast<float>(k) - 1.5f) * 84.0f, 0.0f}, kGameItemIcons[k]);
    }

    // The game services: sign-in, leaderboards, the platform's achievements, the cloud slot;
    // and the way out.
    IconButton(view, "SignInButton", {-282.0f, 430.0f}, "icon_person", "Game_SignIn",
               [this] { Button_SignIn(); });
    IconButton(view, "LeaderboardButton", {-142.0f, 430.0f}, "icon_trophy", "Game_Leaderboard",
               [this] { Button_Leaderboard(); });
    IconButton(view, "AchievementButton", {-2.0f, 430.0f}, "icon_medal", "Game_Achievements",
               [this] { Button_Achievement(); });
    IconButton(view, "CloudButton", {140.0f, 430.0f}, "icon_cloud", "Game_Cloud",
               [this] { Button_Cloud(); });
    IconButton(view, "ExitButton", {282.0f, 430.0f}, "icon_exit", "Game_Exit",
               [this] { Button_Exit(); });

    // The player's own progress, in the shaft's upper corners: the milestones with their
    // rewards (the badge counts those ready to take) and the records.
    UINode& rewards = IconButton(stage, "AchievementRewardButton", {-205.0f, 135.0f}, "icon_star",
                                 "Game_AchievementReward", [this] { Button_AchievementReward(); });
    _AchieveSomeThingNewImg =
        &MenuParts::Picture(rewards, "Badge", {44.0f, 44.0f}, {44.0f, 44.0f}, "icon_badge");
    _AchieveSomeThingNewTex = &MenuParts::Plain(*_AchieveSomeThingNewImg, "Count", {44.0f, 44.0f},
                                                {0.0f, 0.0f}, 26.0f, "");
    // Hidden until Refresh finds a reward to take. The count is a child of the picture, so one
    // switch covers both.
    _AchieveSomeThingNewImg->SetActive(false);
    IconButton(stage, "StatisticsButton", {205.0f, 135.0f}, "icon_chart", "Game_Statistics",
               [this] { Button_Statistics(); });

    _VersionTex = &MenuParts::Plain(view, "Version", {600.0f, 40.0f}, {0.0f, -470.0f}, 24.0f, "",
                                    TextAlignment::MiddleCenter, MenuParts::kDimText);
}

// Button_Go moves the pane down by the same kSelectDrop that the selection sits above it, so 1280
// - 1280 = 0 puts the cards where the main view was. The ribbon and buttons hang on
// MapSelectParent and the cards on MapSelectContent, so turning a page moves only the cards.
void MainElement_Game::BuildSelection() {
    // The dungeon pages sit above the pane's own view; sliding the pane down reveals them.
    MapSelectParent =
        &AddNode("MapSelectParent", RectTransform::Fixed({720.0f, 1280.0f}, {0.0f, kSelectDrop}));
    UINode& ribbon = MenuParts::Picture(*MapSelectParent, "TitleRibbon", {460.0f, 90.0f},
                                        {30.0f, 440.0f}, MenuParts::kRibbon);
    MenuParts::Label(ribbon, "Title", {430.0f, 76.0f}, {0.0f, 4.0f}, 38.0f, "Game_SelectDungeon");
    MapSelectContent =
        &MapSelectParent->AddNode("MapSelectContent", RectTransform::Fixed({720.0f, 1280.0f}));
    MapSelectArrow_Left =
        &MenuParts::Button(*MapSelectParent, "ArrowLeft", {64.0f, 110.0f}, {-326.0f, -65.0f},
                           "ui_btn_left", [this] { Button_MapSelectLeft(); });
    MapSelectArrow_Right =
        &MenuParts::Button(*MapSelectParent, "ArrowRight", {64.0f, 110.0f}, {326.0f, -65.0f},
                           "ui_btn_right", [this] { Button_MapSelectMoveRight(); });
    // Back up to the pane's own view (a swipe up does the same).
    UINode& back =
        MenuParts::Button(*MapSelectParent, "BackButton", {96.0f, 96.0f}, {-285.0f, 440.0f},
                          MenuParts::kGreyButton, [this] { Button_SelectDungeon_Back(); });
    MenuParts::Picture(back, "Arrow", {60.0f, 60.0f}, {0.0f, 2.0f}, "ui_btn_up");
    MapSelectParent->SetActive(false);
}

// Each page is filled row by row, left to right. Index 5 is on page 5 / 4 = 1 in place 5 % 4 = 1,
// so it goes to x = 720 + 150 = 870, y = 170.
Vector2 MainElement_Game::CardPosition(int index) {
    const int page = index / kCardsPerPage;
    const float base = kPageWidth * static_cast<float>(page);
    switch (index % kCardsPerPage) {
        case 0:
            return {base - 150.0f, 170.0f};
        case 1:
            return {base + 150.0f, 170.0f};
        case 2:
            return {base - 150.0f, -300.0f};
        default:
            return {base + 150.0f, -300.0f};
    }
}

int MainElement_Game::LastPage() const {
    const GeneralManager* general = GeneralManager::Instance();
    const int count =
        general != nullptr ? static_cast<int>(general->_DungeonScriptableObjLists.size()) : 0;
    // Eight dungeons give 7 / 4 = 1, and a ninth opens page 2. Null entries count too, in keeping
    // with Refresh, which leaves their places empty.
    return count > 0 ? (count - 1) / kCardsPerPage : 0;
}

// The badge and IfHasNew both take their number from here, so they agree. While either manager is
// missing the count is 0, which also hides the badge.
int MainElement_Game::ClearedAchievementCount() {
    const GeneralManager* general = GeneralManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    if (general == nullptr || data == nullptr) {
        return 0;
    }
    return AchievementRewards::CountClaimable(general->_AchieveScriptableObj, *data);
}

// Hands out the first inactive card and makes a new one only when all are in use. It relies on
// Refresh having switched every card off beforehand; otherwise the old cards would count as taken
// and the pool would grow with each refresh.
MapSelectElement& MainElement_Game::TakeCard() {
    for (MapSelectElement* card : MapSelectElements) {
        if (!card->ActiveSelf()) {
            card->SetActive(true);
            return *card;
        }
    }
    MapSelectElement& card = MapSelectContent->AddChild<MapSelectElement>();
    MapSelectElements.push_back(&card);
    return card;
}

void MainElement_Game::Set() {
    Refresh();
}

void MainElement_Game::Refresh() {
    // 1. The dungeon cards.
    for (MapSelectElement* card : MapSelectElements) {
        card->SetActive(false);
    }
    if (const GeneralManager* general = GeneralManager::Instance()) {
        const auto& dungeons = general->_DungeonScriptableObjLists;
        for (std::size_t i = 0; i < dungeons.size(); ++i) {
            // A null entry gets no card, but i still advances, so later dungeons keep their own
            // index and place.
            if (dungeons[i] == nullptr) {
                continue;
            }
            MapSelectElement& card = TakeCard();
            card.Set(*dungeons[i], static_cast<int>(i));
            card.SetAnchoredPosition(CardPosition(static_cast<int>(i)));
        }
    }
    // 2. The game items switched on for the next run.
    const GameDataManager* data = GameDataManager::Instance();
    bool anyShown = false;
    for (int k = 0; k < 4; ++k) {
        bool shown = false;
        if (data != nullptr) {
            const auto& owned = data->GameDataHelper._BasicData.GameItemDic;
            const auto& using_ = data->GameDataHelper._BasicData.GameItemUsingDic;
            const auto o = owned.find(static_cast<GAMEITEME>(k));
            const auto u = using_.find(static_cast<GAMEITEME>(k));
            // An item shows only when at least one is owned and it is switched on; a missing entry
            // in either map counts as no. Owning 0 with the switch still on therefore hides it.
            shown = o != owned.end() && o->second >= 1 && u != using_.end() && u->second;
        }
        _GameItemObjAr[static_cast<std::size_t>(k)]->SetActive(shown);
        anyShown = anyShown || shown;
    }
    // Without an item for the next run the button says what it opens.
    _GameItemNoneTex->SetActive(!anyShown);
    const AssetContainer* assets = AssetContainer::Instance();
    if (data != nullptr && assets != nullptr && assets->CostumeCount() > 0) {
        hero_->SetSprite(assets->WornCostumeSprite(data->GameData._BasicData.NowCostume));
    }
    // 3. The achievement badge.
    const int cleared = ClearedAchievementCount();
    _AchieveSomeThingNewImg->SetActive(cleared > 0);
    if (cleared > 0) {
        _AchieveSomeThingNewTex->AddText().Value = std::to_string(cleared);
    }
    // 4. The version.
    const IDevice* device = Services::Get().device;
    _VersionTex->AddText().Value = std::string(D::DemoVersion ? "DemoVer" : "Ver") +
                                   (device != nullptr ? device->ApplicationVersion() : "");
    SetArrows();
}

int MainElement_Game::IfHasNew() {
    return ClearedAchievementCount();
}

// With nine dungeons, page 0 shows only the right arrow, page 1 both and page 2 only the left;
// with four or fewer neither shows.
void MainElement_Game::SetArrows() {
    MapSelectArrow_Left->SetActive(MapSelectIndex > 0);
    MapSelectArrow_Right->SetActive(MapSelectIndex < LastPage());
}

void MainElement_Game::Button_Go() {
    SoundManager::Button();
    MapSelectParent->SetActive(true);
    // A slide back that is still running must stop here: it would keep pulling the pane to 0 and
    // switch the selection off at its end. MapSelectIndex is left alone, so the selection opens on
    // the page it was left at.
    slide_.Kill();
    slide_ = TweenAnchoredPosition(*this, {0.0f, -kSelectDrop}, kSlideSeconds);
    SetArrows();
    IsMapSelecting = true;
}

void MainElement_Game::Button_SelectDungeon_Back() {
    SoundManager::Button();
    slide_.Kill();
    // The callback captures the node alone, not the pane. Switching off waits for the end of the
    // slide because the cards are still in view while the pane rises.
    UINode* selection = MapSelectParent;
    slide_ = TweenAnchoredPosition(*this, {0.0f, 0.0f}, kSlideSeconds).OnComplete([selection] {
        // Out of sight it is switched off, so a tall window never shows it above the menu.
        selection->SetActive(false);
    });
    // Cleared when the slide starts, not when it ends, so the flag tells where the pane is
    // heading.
    IsMapSelecting = false;
}

// The strip moves against the page number: on page 2 it goes to x = -1440, which cancels the 1440
// that CardPosition adds there. MapSelectIndex must already lie within 0 to LastPage(), since
// nothing here limits it.
void MainElement_Game::MovePage() {
    page_.Kill();
    page_ = TweenAnchoredPosition(
        *MapSelectContent, {-kPageWidth * static_cast<float>(MapSelectIndex), 0.0f}, kSlideSeconds);
    SetArrows();
}

void MainElement_Game::Button_MapSelectLeft() {
    // Repeats the limit behind the hidden arrow, so a call from elsewhere cannot go below page 0.
    // It returns before the click sound, leaving such a call silent.
    if (MapSelectIndex <= 0) {
        return;
    }
    SoundManager::Button();
    --MapSelectIndex;
    MovePage();
}

void MainElement_Game::Button_MapSelectMoveRight() {
    if (MapSelectIndex >= LastPage()) {
        return;
    }
    SoundManager::Button();
    ++MapSelectIndex;
    MovePage();
}

void MainElement_Game::Button_GameItem() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::GAMEITME);
}

void MainElement_Game::Button_Statistics() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATISTICS);
}

void MainElement_Game::Button_AchievementReward() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::ACHIEVEMENTREWARD);
}

void MainElement_Game::Button_Exit() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::EXIT);
}

void MainElement_Game::Button_Cloud() {
    SoundManager::Button();
    EasyCustomGPGS* services = EasyCustomGPGS::Instance();
    // The window opens only while the services exist and report IsInIt(); otherwise the press ends
    // in the NeedPlayServiceLogin message.
    if (services != nullptr && services->IsInIt()) {
        Main_PopUpManagement::Toggle(MAINPOPUPTYPE::CLOUD);
    } else {
        TextLogger::Message("NeedPlayServiceLogin");
    }
}

void MainElement_Game::Button_SignIn() {
    SoundManager::Button();
    EasyCustomGPGS* services = EasyCustomGPGS::Instance();
    // Once IsInIt() is true a further press only clicks, so InIt() is not called again from here.
    if (services != nullptr && !services->IsInIt()) {
        services->InIt();
    }
}

void MainElement_Game::Button_Leaderboard() {
    SoundManager::Button();
    if (EasyCustomGPGS* services = EasyCustomGPGS::Instance()) {
        services->ShowLeaderboardUI();
    }
}

void MainElement_Game::Button_Achievement() {
    SoundManager::Button();
    if (EasyCustomGPGS* services = EasyCustomGPGS::Instance()) {
        services->ShowAchievementUI();
    }
}

}  // namespace Vostrel
