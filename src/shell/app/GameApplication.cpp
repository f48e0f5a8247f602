/*
 * Assembles the whole game in dependency order, runs it frame by frame and takes it down in
 * reverse. Start opens the files and saved data, loads the content, installs the services, creates
 * the long-lived objects under the scenes' persistent root, registers the scenes and loads the
 * title. After that the caller drives it with Tick and the input methods, which route a key or
 * pointer to whatever is on top. The raw pointers kept here refer to objects owned by the scene
 * tree, so they are usable only until Quit shuts that tree down; the quit_ flag guards the entry
 * points.
 */
#include "shell/app/GameApplication.h"

#include "combat/Player.h"
#include "combat/events/DungeonEvents.h"
#include "combat/events/EventAnswers.h"
#include "framework/AssetContainer.h"
#include "framework/LocalizingManagement.h"
#include "framework/SceneManagement.h"
#include "framework/SingleInstance.h"
#include "framework/SingleTonCanvas.h"
#include "platform/Audio.h"
#include "platform/FileSaveLibrary.h"
#include "platform/GameClock.h"
#include "platform/JsonPreferences.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/UiCanvas.h"
#include "platform/UiFocus.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "progress/PreventMultipleSave.h"
#include "progress/SaveDataNotice.h"
#include "run/GameContent.h"
#include "run/GameControllerManager.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "run/RunFeedback.h"
#include "run/TutorialChecker.h"
#include "run/TutorialManagement.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/MainScene.h"
#include "shell/menu/MainSwipeDetector.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/AdsManager.h"
#include "shell/services/EasyCustomGPGS.h"
#include "shell/services/GeneralSetting.h"
#include "shell/services/LocalGameServices.h"
#include "shell/services/LocalNativeAlert.h"
#include "shell/services/SimulatedRewardedVideo.h"
#include "shell/services/SoundManager.h"
#include "shell/services/VibrationManager.h"
#include "shell/title/TitleScene.h"

namespace Vostrel {

namespace {

// The shared art and records every menu screen reads, from the loaded content and our atlas.
void FillAssetContainer(AssetContainer& assets, const GameContent& content) {
    // The lists are emptied before they are filled, so filling the same container again does not
    // append duplicates.
    assets._EquipmentScriptableObj.clear();
    assets._EquipmentSprites.clear();
    for (const auto& design : content.Items.Equipment) {
        assets._EquipmentScriptableObj.push_back(design.get());
        // A null design still gets an empty sprite list, so that one index means the same item in
        // both lists.
        assets._EquipmentSprites.push_back(design != nullptr ? design->_Sprite
                                                             : std::vector<std::string>{});
    }
    assets._GameItemScObj.clear();
    for (const GameItemScriptableObject& item : content.Items.GameItems) {
        // The container stores addresses of records inside the content and copies nothing, so the
        // content must outlive it and its vectors must not be resized afterwards.
        assets._GameItemScObj.push_back(&item);
    }
    assets._StatScObj.clear();
    for (const StatScriptableObject& stat : content.Stats.Records) {
        assets._StatScObj.push_back(&stat);
    }
    assets.EquipmentToolSprite.clear();
    assets.EquipmentToolCoverSprite.clear();
    // Rarities 0 to 5 give six entries, "frame_rarity_0" to "frame_rarity_5", and the rarity
    // itself serves as the index. Frame and cover use the same pictures.
    for (int rare = 0; rare <= 5; ++rare) {
        assets.EquipmentToolSprite.push_back("frame_rarity_" + std::to_string(rare));
        assets.EquipmentToolCoverSprite.push_back("frame_rarity_" + std::to_string(rare));
    }
    assets.EquipmentTypeSprite = {"icon_equip_weapon", "icon_equip_shield", "icon_equip_accessory",
                                  "icon_equip_marble"};
    assets.EquipmentIngredientSprite = {"icon_scroll_weapon", "icon_scroll_shield",
                                        "icon_scroll_accessory", "icon_scroll_marble"};
    assets.CostumeSprites.clear();
    assets.CostumeNames.clear();
    for (const CostumeScriptableObject& costume : content.Costumes.Costumes) {
        assets.CostumeSprites.push_back(costume.Sprite);
        assets.CostumeNames.push_back(costume.Name);
    }
    assets.ChestNotOpen_Normal = "cube_chest";
    assets.ChestOpened_Normal = "chest_open";
    assets.ChestNotOpen_Rare = "cube_chest_relic";
    assets.ChestOpened_Rare = "chest_open_rare";
    assets.NormalChestKey = "icon_key_normal";
    assets.RareChestKey = "icon_key_rare";
    // Rarity colours brighten grade by grade, so they read apart without telling hues apart.
    assets.NormalTexColor = Color(0.86f, 0.84f, 0.81f, 1.0f);
    assets.RareTexColor = Color(0.55f, 0.94f, 0.60f, 1.0f);
    assets.SuperRareTexcolor = Color(0.45f, 0.78f, 1.0f, 1.0f);
    assets.EpicTexColor = Color(0.85f, 0.63f, 1.0f, 1.0f);
    assets.LegendTexColor = Color(1.0f, 0.86f, 0.35f, 1.0f);
}

}  // namespace

GameApplication::OpenResult GameApplication::Open(const GameApplicationOptions& options) {
    OpenResult result;
    std::unique_ptr<GameApplication> app(new GameApplication());
    // On failure the half-built application is destroyed on return, and only the message reaches
    // the caller. The destructor must therefore cope with members that were never set.
    if (std::string error = app->Start(options); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    result.app = std::move(app);
    return result;
}

// Returns an empty string on success, else one message. Each step relies on the ones before it, so
// the order matters: nothing is installed process-wide until the directories, the stores and the
// content have all proved usable.
std::string GameApplication::Start(const GameApplicationOptions& options) {
    // ---- where this user's files live, and the two stores in them
    const DataPathsResult resolved = DataPaths::Resolve(options.dataDir);
    if (!resolved.ok) {
        return resolved.error;
    }
    paths_ = resolved.paths;
    if (std::string error = paths_.CreateDirectories(); !error.empty()) {
        return error;
    }
    // The saved game's lock is what keeps a second copy of the game off the same directory.
    FileSaveLibrary::OpenResult saves = FileSaveLibrary::Open(paths_.dataDir);
    if (saves.library == nullptr) {
        return saves.error;
    }
    saves_ = std::move(saves.library);
    JsonPreferences::OpenResult prefs = JsonPreferences::Open(paths_.preferencesDir);
    if (prefs.preferences == nullptr) {
        return prefs.error;
    }
    preferences_ = std::move(prefs.preferences);

    // ---- the content, whole or not at all
    const std::filesystem::path contentDir = options.contentDir.empty()
                                                 ? std::filesystem::path(CUBEDIVE_CONTENT_DIR)
                                                 : options.contentDir;
    // Content handed in by the caller is shared and not loaded again. The directory is still
    // worked out above, since the localized texts are read from it in either case.
    content_ = options.content;
    if (content_ == nullptr) {
        GameContentLoad load = LoadGameContent(contentDir);
        if (!load.Ok()) {
            return load.error;
        }
        content_ = std::move(load.content);
    }

    // ---- services
    device_.SetApplicationVersion(CUBEDIVE_VERSION);
    device_.SetScreen(options.screen);
    silence_ = std::make_unique<NullAudio>();
    // Begins with a copy of the current table, so that services not set here keep what they had.
    Services services = Services::Get();
    services.preferences = preferences_.get();
    services.saves = saves_.get();
    services.device = &device_;
    // The silent player stands in when the caller gives none, so the audio service is set either
    // way.
    services.audio = options.audio != nullptr ? options.audio : silence_.get();
    services.haptics = options.haptics;
    services_ = std::make_unique<ScopedServices>(services);
    if (options.seed) {
        SeedRandomStreams(*options.seed);
    }
    // Settings and texts are kept in static state that can outlast one application. They are reset
    // only after the new services are installed, and before the objects below are created.
    GeneralSetting::Reset();
    LocalizingManagement::Reset();
    LocalizingManagement::SetContentDirectory(contentDir);
    LocalizingManagement::InitData();

    clock_ = std::make_unique<GameClock>();
    data_ = std::make_unique<GameDataManager>(*saves_, *preferences_);
    // The number of costumes comes from the content, so the content must be loaded before the
    // saved data is set up.
    data_->SetCostumeCount(content_->Costumes.Count());
    cloudGuard_ = std::make_unique<PreventMultipleSave>(*saves_);
    scenes_ = std::make_unique<SceneManagement>(*clock_);
    CreateProcessObjects(options);
    RegisterScenes();
    // The overlay exists now: what loading found is told on its message line.
    ShowSaveDataNotice();
    // Loading the title comes last because its builder must be registered and reads the device
    // service for the version text.
    scenes_->LoadScene(kTitleSceneName);
    return {};
}

void GameApplication::CreateProcessObjects(const GameApplicationOptions& options) {
    // Objects under the persistent root belong to the scene manager; the pointers kept from
    // AddChild below do not own them.
    GameObject& root = scenes_->PersistentRoot();
    root.AddChild<SingleTonManager>();
    root.AddChild<GeneralTimer>(*clock_);

    // The local stand-ins of the network services register themselves as the services the
    // game reaches, before the objects that use them wake.
    LocalGameServicesSettings servicesSettings;
    servicesSettings.ServicesDir = paths_.servicesDir;
    servicesSettings.SignInSeconds = options.signInSeconds;
    gameServices_ = &root.AddChild<LocalGameServices>(servicesSettings);
    adverts_ = &root.AddChild<SimulatedRewardedVideo>();
    // Written straight into the table that Start has just installed. One object serves both as the
    // game services and as the saved games.
    Services::Get().gameServices = gameServices_;
    Services::Get().savedGames = gameServices_;
    alerts_ = &root.AddChild<LocalNativeAlert>();
    Services::Get().alerts = alerts_;
    Services::Get().rewardedVideo = adverts_;

    root.AddChild<SingleTonCanvas>();
    root.AddChild<SoundManager>();
    root.AddChild<AdsManager>();
    FillAssetContainer(root.AddChild<AssetContainer>(), *content_);
    // The shop's content is reached through a process-wide pointer into content_, which the
    // destructor takes back before the content is freed.
    ShopContent::SetCurrent(&content_->Shop);
    InstallRunProcessObjects(root, content_->Run);
    root.AddChild<TutorialChecker>();
    root.AddChild<EasyCustomGPGS>();
    focus_ = &root.AddChild<UiFocus>();
    // A soft tick for every step of the focus, so keys are heard like taps.
    focus_->OnMoved.Subscribe(DelegateKey::Tagged(this, 1),
                              [] { SoundManager::Play(AudioClips::Focus); });
}

void GameApplication::RegisterScenes() {
    RegisterTitleScene(*scenes_);
    RegisterMainScene(*scenes_);
    // The run scene reports back through RunBuilt each time it has been built, which is where the
    // sounds and vibration of that run are attached.
    RegisterGameScene(*scenes_, content_->Run, {}, [this](GameScene& scene) { RunBuilt(scene); });
}

void GameApplication::RunBuilt(GameScene& scene) {
    // The copy is taken even when pieces are missing, so Run() shows the latest scene. Without a
    // manager, its parent or a character there is nothing to listen to, and the rest is skipped.
    run_ = scene;
    GameObject* sceneRoot = scene.Manager != nullptr ? scene.Manager->Parent() : nullptr;
    if (sceneRoot == nullptr || scene.Character == nullptr) {
        return;
    }
    // The vibration object hangs under the run's own root and goes with it, while the sound
    // manager persists and has to be connected anew for each run.
    VibrationManager& vibration = sceneRoot->AddChild<VibrationManager>();
    ListenRunVibration(vibration, *scene.Character);
    if (SoundManager* sound = SoundManager::Instance()) {
        ListenRunSounds(*sound, *scene.Character, *scene.Manager);
        // Each run has its tune, fading in as the run starts.
        sound->PlayGameBgm();
    }
}

GameApplication::~GameApplication() {
    Quit();
    // The scenes go first: their objects still talk to the saved data, the clock and the
    // services.
    scenes_.reset();
    // Cleared only while it still points at this application's shop, so that content set by
    // another application in the meantime is left in place. After a failed start content_ can be
    // null.
    if (content_ != nullptr && ShopContent::Current() == &content_->Shop) {
        ShopContent::SetCurrent(nullptr);
    }
    // The guard and the saved data work on the stores, so they are destroyed explicitly here,
    // before the stores go with the remaining members.
    cloudGuard_.reset();
    data_.reset();
    services_.reset();
}

IPreferences& GameApplication::Preferences() {
    return *preferences_;
}

const std::string& GameApplication::SceneName() const {
    return scenes_->CurrentSceneName();
}

bool GameApplication::InRun() const {
    // Both conditions are needed: the scene's name alone does not prove that its GameManager
    // exists, and PressMoveButton uses the manager without a further check.
    return scenes_->CurrentSceneName() == kGameSceneName && GameManager::Instance() != nullptr;
}

void GameApplication::Tick(float realDeltaSeconds) {
    if (quit_) {
        return;
    }
    scenes_->Tick(realDeltaSeconds);
    // The scenes can be shut down during the tick itself, and the focus object belongs to their
    // tree, so it is touched only when they are still up.
    if (!scenes_->IsShutDown() && focus_ != nullptr) {
        focus_->Refresh();
    }
}

void GameApplication::Pointer(PointerPhase phase, Vector2 canvasPoint, float pixelsPerUnit) {
    if (quit_) {
        return;
    }
    Scene& world = scenes_->World();
    MainSwipeDetector* swipes = MainSwipeDetector::Instance();
    // Swipes are measured in screen pixels: with 0.5 pixels per unit, the canvas point (200, 600)
    // becomes (100, 300).
    const Vector2 screen = canvasPoint * pixelsPerUnit;
    switch (phase) {
        case PointerPhase::Down:
            Canvas::ScenePointerDown(world, canvasPoint);
            if (swipes != nullptr) {
                swipes->PointerDown(screen);
            }
            break;
        case PointerPhase::Up:
            Canvas::ScenePointerUp(world, canvasPoint);
            if (swipes != nullptr) {
                swipes->PointerUp(screen);
            }
            break;
        case PointerPhase::Move:
            Canvas::ScenePointerMove(world, canvasPoint);
            break;
        case PointerPhase::Cancel:
            // A cancelled pointer has no position to aim at, so every canvas in the draw order is
            // told to drop what it was tracking.
            for (Canvas* canvas : Canvas::InDrawOrder(world)) {
                canvas->CancelPointer();
            }
            break;
    }
}

bool GameApplication::PressMoveButton(DIRECT direction) {
    if (quit_ || !InRun()) {
        return false;
    }
    const GameManager* run = GameManager::Instance();
    const GameControllerManager* controls = run->_GameControllerManager;
    if (controls == nullptr) {
        return false;
    }
    // The two-handed layout is used when it is showing, otherwise the one-handed one. The choice
    // is tested again below, because both can be hidden or missing.
    UINode* layout = controls->ControllerOne_TwoHands != nullptr &&
                             controls->ControllerOne_TwoHands->ActiveInHierarchy()
                         ? controls->ControllerOne_TwoHands
                         : controls->ControllerTwo_OneHand;
    if (layout == nullptr || !layout->ActiveInHierarchy()) {
        return false;
    }
    const char* name = direction == DIRECT::LEFT    ? "LeftButton"
                       : direction == DIRECT::RIGHT ? "RightButton"
                                                    : "DownButton";
    UINode* button = nullptr;
    for (GameObject* child : layout->Children()) {
        if (child->Name() == name) {
            // The cast gives null for a child that has the right name but is no UINode, and the
            // test after the loop catches that as well as a button that was not found.
            button = dynamic_cast<UINode*>(child);
        }
    }
    if (button == nullptr || button->GetButton() == nullptr) {
        return false;
    }
    return PressLikeATap(button);
}

bool GameApplication::MoveKey(DIRECT direction) {
    if (quit_) {
        return false;
    }
    const FocusMove move = direction == DIRECT::UP      ? FocusMove::Up
                           : direction == DIRECT::LEFT  ? FocusMove::Left
                           : direction == DIRECT::RIGHT ? FocusMove::Right
                                                        : FocusMove::Down;
    // The focus has first claim on an arrow, so while a window takes it the hero does not move as
    // well.
    if (focus_ != nullptr && focus_->Move(move)) {
        return true;
    }
    // Up has no move button, and PressMoveButton treats whatever is not left or right as down, so
    // up has to be stopped here.
    return direction != DIRECT::UP && PressMoveButton(direction);
}

bool GameApplication::PressLikeATap(UINode* button) {
    if (button == nullptr || !button->ActiveInHierarchy() || button->GetButton() == nullptr) {
        return false;
    }
    // A key presses a button only where a tap on its middle would reach it.
    if (Canvas::SceneButtonAt(scenes_->World(), button->CanvasRect().Center()) != button) {
        return false;
    }
    button->GetButton()->Click();
    return true;
}

void GameApplication::Swipe(SwipeDirection direction) {
    MainSwipeDetector* swipes = MainSwipeDetector::Instance();
    if (quit_ || swipes == nullptr) {
        return;
    }
    // A quick drag of twice the threshold.
    const float reach = swipes->swipeThreshold * 2.0f;
    Vector2 to{0.0f, 0.0f};
    switch (direction) {
        case SwipeDirection::Left:
            to.x = -reach;
            break;
        case SwipeDirection::Right:
            to.x = reach;
            break;
        case SwipeDirection::Up:
            to.y = reach;
            break;
        case SwipeDirection::Down:
            to.y = -reach;
            break;
    }
    const double now = scenes_->Clock().RealNow().Seconds();
    // Press and release get explicit times 0.05 seconds apart, so the gesture is quick however
    // slowly the frames run, and needs no waiting.
    swipes->PointerDown({0.0f, 0.0f}, now);
    swipes->PointerUp(to, now + 0.05);
}

void GameApplication::Confirm() {
    if (quit_) {
        return;
    }
    // A focused button that takes the press ends the matter. The scene-specific choices below
    // would otherwise act on the same key a second time.
    if (focus_ != nullptr && focus_->Press()) {
        return;
    }
    const std::string& scene = scenes_->CurrentSceneName();
    if (scene == kGameSceneName) {
        GameManager* run = GameManager::Instance();
        if (run != nullptr && run->_TutorialManagement != nullptr &&
            run->_TutorialManagement->IsExplaining()) {
            // The tutorial's page turns as with the back key.
            run->BackKey();
        } else if (run != nullptr && run->_CubeFunctionParent != nullptr) {
            // An open dungeon event takes its confirm choice.
            if (DungeonEventBase* event = CombatAnswers::OpenEvent(*run->_CubeFunctionParent)) {
                PressLikeATap(event->ConfirmButton());
            }
        }
    } else if (scene == kMainSceneName) {
        MainManager* menu = MainManager::Instance();
        Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
        // Diving needs the menu in state 0 with no pop-up open, and no map selection in progress.
        // Otherwise the key would start a run from behind another window.
        if (menu != nullptr && menu->_NowState == 0 && popUps != nullptr &&
            popUps->OpenPopUpNumber() == 0) {
            if (MainElement_Game* game = menu->GamePane();
                game != nullptr && !game->IsMapSelecting) {
                game->Button_Go();
            }
        }
    }
}

void GameApplication::BackKey() {
    if (quit_) {
        return;
    }
    // Screens drawn over the whole game take the back key first, as a phone's would.
    if (adverts_ != nullptr && adverts_->IsShowing()) {
        adverts_->CloseEarly();
        return;
    }
    if (alerts_ != nullptr && alerts_->IsShowing()) {
        alerts_->Dismiss();
        return;
    }
    if (gameServices_ != nullptr && gameServices_->IsShowing()) {
        gameServices_->CloseScreen();
        return;
    }
    const std::string& scene = scenes_->CurrentSceneName();
    if (scene == kMainSceneName) {
        if (MainManager* menu = MainManager::Instance()) {
            menu->BackKey();
        }
    } else if (scene == kGameSceneName) {
        if (GameManager* run = GameManager::Instance()) {
            run->BackKey();
        }
    }
}

void GameApplication::FocusChanged(bool focused) {
    if (focused || quit_ || !InRun()) {
        return;
    }
    GameManager* run = GameManager::Instance();
    Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    // Pausing makes sense only for a run that has started and is not over; before and after that,
    // losing the window's focus changes nothing.
    if (run == nullptr || popUps == nullptr || !run->HasStarted() || run->IsGameOvered) {
        return;
    }
    // A player who looks away comes back to a paused run, never to a dead character.
    if (!popUps->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE)) {
        popUps->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    }
}

void GameApplication::Quit() {
    // A start that failed early has no scenes, and then there is nothing to shut down. This also
    // lets the destructor call Quit without checking.
    if (quit_ || scenes_ == nullptr) {
        return;
    }
    // The flag is set before anything is torn down, so a call that comes back in during the
    // shutdown returns at once.
    quit_ = true;
    // The timer lives in the scene tree, so it must record the quit before Shutdown destroys it.
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->OnApplicationQuit();
    }
    scenes_->Shutdown();
    Services::Get().gameServices = nullptr;
    Services::Get().rewardedVideo = nullptr;
    gameServices_ = nullptr;
    adverts_ = nullptr;
}

}  // namespace Vostrel
