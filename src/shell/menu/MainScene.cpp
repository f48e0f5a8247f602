/*
 * Builds the menu as a tree of nodes in code and then ties its parts together with plain pointers.
 * RegisterMainScene hands the builder to the scene system; BuildMainScene makes the camera, canvas
 * and grid, then the managers, the panes, the top panel and the tabs, and last the pop-ups. That
 * order matters because the links between windows and panes need both ends to exist. Pane slots,
 * tab entries and the indexes used by MainManager all follow one numbering, from 0 for the game
 * pane to 4 for the settings.
 */
#include "shell/menu/MainScene.h"

#include <string>

#include "framework/D.h"
#include "framework/LocalizationText.h"
#include "framework/SceneManagement.h"
#include "platform/Camera.h"
#include "platform/UiCanvas.h"
#include "progress/RewardGrid.h"
#include "progress/RewardPopUp.h"
#include "shell/menu/AchievementRewardPopUp.h"
#include "shell/menu/CloudPopUp.h"
#include "shell/menu/CostumePopUp.h"
#include "shell/menu/DevelopModeMainSceneObj.h"
#include "shell/menu/GameItemPopUp.h"
#include "shell/menu/MainElement.h"
#include "shell/menu/MainElement_Equipment.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainElement_Setting.h"
#include "shell/menu/MainElement_Shop.h"
#include "shell/menu/MainElement_Stat.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/MainSwipeDetector.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/Main_UpPanel.h"
#include "shell/menu/MenuPopUps.h"
#include "shell/menu/MenuRewardBurst.h"
#include "shell/menu/MergeEquipmentPopUp.h"
#include "shell/menu/NextLevelRewardPopUp.h"
#include "shell/menu/PlayerStatPopUp.h"
#include "shell/menu/SelectEquipmentPopUp.h"
#include "shell/menu/SettingSelectPopUps.h"
#include "shell/menu/ShopPopUps.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// The menu's grid and its scale onto the 1080 x 1920 canvas.
constexpr float kGridWidth = 720.0f;
constexpr float kGridHeight = 1280.0f;
// This comes to 1.5, so the grid's height of 1280 fills 1920 and a tab 120 wide covers 180 on the
// canvas. Sizes and positions inside the grid are given before this scaling.
constexpr float kGridScale = 1080.0f / kGridWidth;

struct TabArt {
    const char* icon;
    const char* label;
};
// Entry i belongs to the pane in ElementsObj[i], so reordering one means reordering the other. An
// entry too many fails to compile, but one too few compiles and leaves null pointers for the last
// tab.
constexpr TabArt kTabs[kMainElementCount] = {{"icon_pick", "Tab_Game"},
                                             {"icon_equip_weapon", "Tab_Equipment"},
                                             {"icon_stat_0", "Tab_Stat"},
                                             {"cube_chest", "Tab_Shop"},
                                             {"icon_gear", "Tab_Setting"}};

// Fills the three per-tab arrays of MainManager, which later resizes the tabs and updates the
// badges through them. The sizes and positions come from MainManager too, so the bar is built to
// the same layout that it animates.
void BuildTabs(UINode& grid, MainManager& menu) {
    UINode& bar = grid.AddNode(
        "TabBar", RectTransform::Fixed({kGridWidth, 120.0f}, {0.0f, 60.0f}, {0.5f, 0.0f}));
    UINode& back = bar.AddNode("Back", RectTransform::Stretch());
    back.AddImage().Color = Color(0.05f, 0.04f, 0.08f, 0.92f);
    // The bar itself takes presses, so one that lands beside a tab does not go through to the pane
    // beneath.
    back.GetImage()->RaycastTarget = true;
    MainManager* owner = &menu;
    for (int i = 0; i < kMainElementCount; ++i) {
        // Tab 0 is built as the current one, 240 wide at -235, with tab 1 at -55. Start then opens
        // pane 0, so the first tab tweens already begin at their targets and nothing jumps.
        const Vector2 size = i == 0 ? menu.SelectVector : menu.NonSelectVector;
        // The index is captured by value, because the press comes long after the loop variable is
        // gone.
        UINode& tab = MenuParts::Button(bar, "Tab", size, MainManager::TabPosition(i, 0), "ui_tab",
                                        [owner, i] { owner->ElementButtons(i); });
        // The icon keeps its size as the tab grows; the name shows on the current tab only.
        UINode& icon = tab.AddNode("Icon", RectTransform::Fixed({64.0f, 64.0f}, {0.0f, 14.0f}));
        icon.AddImage().Sprite = kTabs[i].icon;
        // The icon covers part of the button, so it lets presses through to the tab.
        icon.GetImage()->RaycastTarget = false;
        MenuParts::Label(tab, "Label", {230.0f, 40.0f}, {0.0f, -34.0f}, 26.0f, kTabs[i].label);
        // Anchored to the tab's upper right corner, so the badge follows that corner when the tab
        // grows from 120 to 240 wide.
        UINode& badge = tab.AddNode(
            "Badge", RectTransform::Fixed({40.0f, 40.0f}, {-24.0f, -22.0f}, {1.0f, 1.0f}));
        badge.AddImage().Sprite = "icon_badge";
        badge.GetImage()->RaycastTarget = false;
        UINode& count = MenuParts::Plain(badge, "Count", {40.0f, 40.0f}, {0.0f, 0.0f}, 24.0f, "");
        // Hidden until UpdateSomeThingNew has a count above 0 to show for this pane.
        badge.SetActive(false);
        menu.ButtonsImg[static_cast<std::size_t>(i)] = &tab;
        menu.SomethingNewImg[static_cast<std::size_t>(i)] = &badge;
        menu.SomeThingNewTex[static_cast<std::size_t>(i)] = &count;
    }
}

// Creates a window under the grid and registers it under its type, the value with which
// DynamicPopUp is asked to open it. The reference returned lets the caller set the window's links
// straight away. T must be constructible without arguments, and each type here is given to one
// window.
template <class T>
T& AddPopUp(UINode& grid, Main_PopUpManagement& popUps, MAINPOPUPTYPE type) {
    T& popUp = grid.AddChild<T>();
    popUps.AssignPopUp(type, &popUp);
    return popUp;
}

}  // namespace

// The pointers set here are read later by the panes, windows and MainManager, and
// MainManager::Start needs the panes, tabs and camera in place to lay out and open the menu. The
// returned reference is to a node in the tree under sceneRoot, not to a local object.
MainManager& BuildMainScene(GameObject& sceneRoot) {
    Camera& camera = sceneRoot.AddChild<Camera>("MainCamera");
    camera.SetProjection(Projection::Orthographic);
    camera.SetOrthographicSize(5.0f);
    camera.SetBackgroundColor(MenuParts::kBackground);

    Canvas& canvas = sceneRoot.AddChild<Canvas>("MainCanvas");
    // The whole menu answers the keys when no window is over it: the arrows walk its buttons.
    canvas.FocusScope = true;
    UINode& background = canvas.AddNode("Background", RectTransform::Stretch());
    background.AddImage().Color = MenuParts::kBackground;

    UINode& grid = canvas.AddChild<MenuParts::ScreenHighNode>(
        "MenuGrid", Vector2{kGridWidth, kGridHeight}, kGridScale);

    Main_PopUpManagement& popUps = sceneRoot.AddChild<Main_PopUpManagement>();
    MainManager& menu = sceneRoot.AddChild<MainManager>();
    menu._MainCamera = &camera;
    MainSwipeDetector& swipes = sceneRoot.AddChild<MainSwipeDetector>();
    MainManager* owner = &menu;
    // The four subscriptions share one owner and differ by the number in their key, which tells
    // them apart. The handlers hold a plain pointer to the menu, so it has to live as long as the
    // detector can still fire.
    swipes.OnSwipeLeft.Subscribe(DelegateKey::Tagged(owner, 1), [owner] { owner->SwipeLeft(); });
    swipes.OnSwipeRight.Subscribe(DelegateKey::Tagged(owner, 2), [owner] { owner->SwipeRight(); });
    swipes.OnSwipeUp.Subscribe(DelegateKey::Tagged(owner, 3), [owner] { owner->SwipeUp(); });
    swipes.OnSwipeDown.Subscribe(DelegateKey::Tagged(owner, 4), [owner] { owner->SwipeDown(); });

    // The panes side by side in the sliding container.
    UINode& panes = grid.AddNode("ElemetParent", RectTransform::Fixed({kGridWidth, kGridHeight}));
    menu.ElemetParent = &panes;
    auto& gamePane = panes.AddChild<MainElement_Game>();
    // Slot 0 has to hold the game pane: GamePane casts this slot, and the swipes and the back key
    // treat state 0 as that pane. The panes get no position here; Start spaces them 760 apart.
    menu.ElementsObj[0] = &gamePane;
    auto& equipmentPane = panes.AddChild<MainElement_Equipment>();
    menu.ElementsObj[1] = &equipmentPane;
    auto& statPane = panes.AddChild<MainElement_Stat>();
    menu.ElementsObj[2] = &statPane;
    auto& shopPane = panes.AddChild<MainElement_Shop>();
    menu.ElementsObj[3] = &shopPane;
    auto& settings = panes.AddChild<MainElement_Setting>();
    menu.ElementsObj[4] = &settings;

    // Made before the pop-ups because the cloud window, the developer panel and the reward burst
    // are given pointers into it.
    Main_UpPanel& top = grid.AddChild<Main_UpPanel>();
    BuildTabs(grid, menu);

    AddPopUp<ExitPopUp>(grid, popUps, MAINPOPUPTYPE::EXIT);
    AddPopUp<LanguageSelectPopUp>(grid, popUps, MAINPOPUPTYPE::SETTING_LANGUAGESELECT)
        ._SettingPane = &settings;
    AddPopUp<ScreenSizeSelectPopUp>(grid, popUps, MAINPOPUPTYPE::SETTING_SCREENSELECT)
        ._SettingPane = &settings;
    AddPopUp<ControlSelectPopUp>(grid, popUps, MAINPOPUPTYPE::SETTING_CONTROLSELECT)._SettingPane =
        &settings;
    AddPopUp<CreditPopUp>(grid, popUps, MAINPOPUPTYPE::SETTING_CREDIT);
    AddPopUp<PatchNotePopUp>(grid, popUps, MAINPOPUPTYPE::SETTING_PATCHNOTE);
    AddPopUp<AskHowManyLikePopUp>(grid, popUps, MAINPOPUPTYPE::ASKHOWMANYLIKEGAME);
    AddPopUp<AskRatePopUp>(grid, popUps, MAINPOPUPTYPE::ASKRATE);
    AddPopUp<ThankYouToRatePopUp>(grid, popUps, MAINPOPUPTYPE::THANKYOUTORATE);
    auto& reel = AddPopUp<RandomUpgradeStatPopUp>(grid, popUps, MAINPOPUPTYPE::STATRANDOMUPGRADE);
    auto& finish =
        AddPopUp<Stat_UpgradeFinishPopUp>(grid, popUps, MAINPOPUPTYPE::STATUPGRADEFINISH);
    // The stat pane and the reel point at each other, and the reel also points at the window that
    // shows the result, so the links wait until all three exist.
    reel._StatPane = &statPane;
    reel._UpgradFinishPopUp = &finish;
    statPane._RandomUpgradeStatPopUp = &reel;
    AddPopUp<StatisticsPopUp>(grid, popUps, MAINPOPUPTYPE::STATISTICS);
    AddPopUp<PlayerStatPopUp>(grid, popUps, MAINPOPUPTYPE::STATISTICS_PLAYERSTAT);
    AddPopUp<RunHistoryPopUp>(grid, popUps, MAINPOPUPTYPE::STATISTICS_RUNHISTORY);
    AddPopUp<NextLevelRewardPopUp>(grid, popUps, MAINPOPUPTYPE::NEXTLEVELREWARD);
    auto& achievements =
        AddPopUp<AchievementRewardPopUp>(grid, popUps, MAINPOPUPTYPE::ACHIEVEMENTREWARD);
    achievements._GamePane = &gamePane;
    auto& gameItems = AddPopUp<GameItemPopUp>(grid, popUps, MAINPOPUPTYPE::GAMEITME);
    gameItems._GamePane = &gamePane;
    auto& select = AddPopUp<SelectEquipmentPopUp>(grid, popUps, MAINPOPUPTYPE::SELECTEQUIPMENT);
    auto& change =
        AddPopUp<Equipment_SelectChange>(grid, popUps, MAINPOPUPTYPE::EQUIPMENTSELECTCHANGE);
    auto& merge = AddPopUp<MergeEquipmentPopUp>(grid, popUps, MAINPOPUPTYPE::MERGEEQUIPMENT);
    auto& fusion =
        AddPopUp<MergeEquipmentFinishPopUp>(grid, popUps, MAINPOPUPTYPE::MERGEEQUIPMENTFINISH);
    auto& cloud = AddPopUp<CloudPopUp>(grid, popUps, MAINPOPUPTYPE::CLOUD);
    cloud._GamePane = &gamePane;
    cloud._UpPanel = &top;
    auto& costumes = AddPopUp<CostumePopUp>(grid, popUps, MAINPOPUPTYPE::COSTUME);
    // The inner window is registered like the others, so it can be opened by type as well as
    // through this pointer.
    costumes._GetCostumePopUp = &AddPopUp<GetCostumePopUp>(grid, popUps, MAINPOPUPTYPE::GETCOSTUME);
    costumes._EquipmentPane = &equipmentPane;
    costumes._GamePane = &gamePane;
    equipmentPane._SelectEquipmentPopUp = &select;
    select._Pane = &equipmentPane;
    select._SelectChange = &change;
    change._Pane = &equipmentPane;
    merge._Pane = &equipmentPane;
    merge._MergeEquipmentFinishPopUp = &fusion;
    // Outside developer mode both menu pointers stay null. MainManager tests them for null before
    // showing the entry or sending it the back key.
    if (D::DevelopMode) {
        auto& panel = grid.AddChild<DevelopModeMainSceneObj>();
        panel._GamePane = &gamePane;
        panel._UpPanel = &top;
        menu.DevelopModeMainSceneObj_ = &panel;
        // The entry: a wrench in the game pane's lower corner, beside the version.
        UINode& entry =
            MenuParts::Button(gamePane, "DevelopModeObj", {76.0f, 76.0f}, {-300.0f, -470.0f},
                              MenuParts::kGreyButton, [&panel] { panel.Button_Open(); });
        MenuParts::Picture(entry, "Icon", {52.0f, 52.0f}, {0.0f, 2.0f}, "icon_wrench");
        // Kept so that Start can switch the entry on or off by D::DevelopMode.
        menu.DevelopModeObj = &entry;
    }
    // The reward window is laid out on the whole canvas, over the menu and its pop-ups.
    auto& reward = canvas.AddChild<RewardPopUp>();
    // As a child of the canvas, this window escapes the grid's scale of 1.5, unlike those made
    // through AddPopUp with the grid as parent. It is hidden here and registered by hand on the
    // next line.
    reward.SetActive(false);
    popUps.AssignPopUp(MAINPOPUPTYPE::REWARD, &reward);
    // Each reward is heard as it appears, as at the end of a run.
    reward._RewardGrid->OnPlaySfx.Subscribe(
        DelegateKey::Tagged(&reward, 1), [](const std::string& clip) { SoundManager::Play(clip); });
    // One reward window serves five users: these three and, further down, the shop's free package
    // and special gift.
    gameItems._RewardPopUp = &reward;
    achievements._RewardPopUp = &reward;
    merge._RewardPopUp = &reward;

    auto& chest = AddPopUp<Shop_OpenChestPopUp>(grid, popUps, MAINPOPUPTYPE::OPENCHEST);
    chest._Shop = &shopPane;
    // The shop pane must have made its parts by the time its constructor returns, since _Chest and
    // the other parts are dereferenced here without a test.
    shopPane._Chest->_OpenChestPopUp = &chest;
    shopPane._Gold->_AskBuyGoldPopUp =
        &AddPopUp<AskBuyGoldPopUp>(grid, popUps, MAINPOPUPTYPE::ASKBUYGOLD);
    AddPopUp<GoldNotEnoughPopUp>(grid, popUps, MAINPOPUPTYPE::GOLDNOTENOUGH);
    shopPane._FreePackage->_RewardPopUp = &reward;
    shopPane._SpecialGift->_RewardPopUp = &reward;
    // Gold and Dia won in the shop fly to the top panel's counters, over the panes.
    auto& burst = grid.AddChild<MenuRewardBurst>();
    // The handles are taken from the panel's texts as they are now, so the panel has to build
    // GoldTex and DiaTex in its constructor, and replacing them later would leave the burst with
    // the old targets.
    burst._GoldTransform = ObjectHandle<UINode>(top.GoldTex);
    burst._DiaTransform = ObjectHandle<UINode>(top.DiaTex);
    shopPane._RewardBurst = &burst;
    // The time away is counted once the menu stands, so its reward window opens over it.
    sceneRoot.AddChild<LeftTimeChecker>()._GetTimeRewardPopUp =
        &AddPopUp<GetTimeRewardPopUp>(grid, popUps, MAINPOPUPTYPE::GETTIMEREWARD);
    return menu;
}

// Nothing is built at this point: the scene system keeps the function and calls it with the root
// to fill. The lambda captures nothing, so each call builds from that root alone, and the
// MainManager reference it gets back is dropped.
void RegisterMainScene(SceneManagement& scenes) {
    scenes.RegisterScene(std::string(kMainSceneName),
                         [](GameObject& root) { BuildMainScene(root); });
}

}  // namespace Vostrel
