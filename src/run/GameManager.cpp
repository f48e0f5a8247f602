#include "run/GameManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/CubeHandler.h"
#include "board/CubePullingUtil.h"
#include "board/DungeonData.h"
#include "board/GetCubeByDungeon.h"
#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "framework/LocalizationUtil.h"
#include "framework/LocalizingManagement.h"
#include "framework/SceneMoveFader.h"
#include "framework/SingleTonCanvas.h"
#include "items/EquipmentTexts.h"
#include "items/ItemContent.h"
#include "items/PlayerRelic.h"
#include "items/PlayerReward.h"
#include "items/RelicContainer.h"
#include "items/StatComponents.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Rounding.h"
#include "platform/Services.h"
#include "platform/Trig.h"
#include "progress/GameData.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "run/GameControllerManager.h"
#include "run/GamePlayProperty.h"
#include "run/GameUIManager.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "run/GetGameItemPulling.h"
#include "run/MoveEffectPulling.h"
#include "run/TheDarker.h"
#include "run/TutorialManagement.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {
void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}
}  // namespace

GameManager::GameManager(std::string name) : SceneInstance(std::move(name)) {
    Board._Run = this;
}

GameManager::~GameManager() = default;

void GameManager::MakeBoardParts() {
    generator_ = std::make_unique<GetCubeByDungeon>();
    handler_ = std::make_unique<CubeHandler>();
    util_ = std::make_unique<CubePullingUtil>();
    property_ = std::make_unique<GamePlayProperty>();
    _GetCubeByDungeon = generator_.get();
    _CubeHandler = handler_.get();
    _CubePullingUtil = util_.get();
    _GamePlayProperty = property_.get();
    Board._GetCubeByDungeon = _GetCubeByDungeon;
    Board._CubeHandler = _CubeHandler;
    Board._CubePullingUtil = _CubePullingUtil;
}

const BasicData* GameManager::GetBasicData() const {
    GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? &data->GameData._BasicData : nullptr;
}

const BasicDataHelper* GameManager::GetBasicDataHelper() const {
    GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? &data->GameDataHelper._BasicData : nullptr;
}

int GameManager::Routine() const {
    if (_PlayedDungeonScObj != nullptr && _PlayedDungeonScObj->_DungeonCubeScriptableObj) {
        return _PlayedDungeonScObj->_DungeonCubeScriptableObj->Routine;
    }
    return 0;
}

// ----- IBoardRun

void GameManager::EarnGold(int amount) {
    if (Player* player = Player::Instance()) {
        player->_PlayerReward->EarnGold(amount);
    }
}

// A pick-up's flying icons show a handful at most, whatever the number.
void GameManager::EarnGameItem(int index, int number, Vector3 at) {
    if (Player* player = Player::Instance()) {
        player->_PlayerReward->EarnGameItem(index, number);
    }
    if (GetGameItemPulling* icons = GetGameItemPulling::Instance()) {
        icons->SetGameItem(at.x, at.y, index, std::min(number, 5));
    }
}

void GameManager::EarnScroll(int index, int number, Vector3 at) {
    if (Player* player = Player::Instance()) {
        player->_PlayerReward->EarnScroll(index, number);
    }
    if (GetGameItemPulling* icons = GetGameItemPulling::Instance()) {
        icons->SetScroll(at.x, at.y, index, std::min(number, 5));
    }
}

void GameManager::GetEquipment(const EquipmentData& data, Vector3 at) {
    if (Player* player = Player::Instance()) {
        player->_PlayerReward->GetEquipment(data);
    }
    if (GetGameItemPulling* icons = GetGameItemPulling::Instance()) {
        icons->SetEquipment(at.x, at.y, data);
    }
    ShowEquipmentNotice(data);
}

namespace {
const EquipmentScriptableObj* DesignOf(const ItemContent* content, const EquipmentData& data) {
    return content != nullptr
               ? content->GetEquipment(static_cast<EQUIPMENTTYPE>(data._type), data._equipmentindex)
               : nullptr;
}
}  // namespace

std::string GameManager::EquipmentNoticeText(const EquipmentData& data) const {
    const EquipmentScriptableObj* design = DesignOf(_ItemContent, data);
    if (design == nullptr) {
        return {};
    }
    std::string text = EquipmentTexts::GetEquipmentStatTex(
        *design, data._type, data._equipmentindex, data._rare, data._Level, false);
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::vector<Util::FormatArg> GameManager::EquipmentNoticeNameArgs(const EquipmentData& data) const {
    const EquipmentScriptableObj* design = DesignOf(_ItemContent, data);
    if (design == nullptr) {
        return {};
    }
    return {LocalizingManagement::GetLocalizingTex(design->Name),
            LocalizationUtil::GetRareString(data._rare)};
}

void GameManager::ShowEquipmentNotice(const EquipmentData& data) {
    InGameLogger* logger = InGameLogger::Instance();
    std::vector<Util::FormatArg> name = EquipmentNoticeNameArgs(data);
    if (name.empty() || logger == nullptr) {
        return;
    }
    // "Iron Sword (Rare)" over what it does; long enough to read three lines.
    logger->SetPrepared(kEquipmentNoticeKey, std::move(name), EquipmentNoticeText(data),
                        kEquipmentNoticeSeconds);
}

std::vector<const RelicScriptableObject*> GameManager::GetRelicScObjs() const {
    const RelicContainer* container = RelicContainer::Instance();
    return container != nullptr ? container->GetRelicScObjs()
                                : std::vector<const RelicScriptableObject*>{};
}

RelicFace GameManager::GetRelicFace(const RelicScriptableObject& relic) const {
    return {relic.Name, relic.Introduce, relic.Sprite};
}

void GameManager::GetRelic(const RelicScriptableObject* relic) {
    if (Player* player = Player::Instance()) {
        player->_PlayerRelic->GetRelic(relic);
    }
}

void GameManager::SetInGameLog(const std::string& Name, std::vector<Util::FormatArg> NameArgs,
                               float Time) {
    if (InGameLogger* logger = InGameLogger::Instance()) {
        logger->Set(Name, std::move(NameArgs), std::string(), Time);
    }
}

// ----- IPlayerRun

int GameManager::GetStartLevel() const {
    return _GamePlayProperty != nullptr ? _GamePlayProperty->StartLevel : 1;
}

float GameManager::GetStartComboFullTime() const {
    return _GamePlayProperty != nullptr ? _GamePlayProperty->StartComboFullTime : 1.5f;
}

void GameManager::SetMoveEffect(DIRECT direct) {
    if (_MoveEffectPulling != nullptr && Services::Get().drawn) {
        _MoveEffectPulling->SetMoveEffect(direct);
    }
}

void GameManager::CamerasInstantLookPlayer() {
    for (CameraFollow* camera : {_MainCamera, _OrthgraphicCamera}) {
        if (camera != nullptr) {
            camera->InstantLookPlayer();
        }
    }
}

void GameManager::LevelUpPause(int shownLevel) {
    if (IsGameOvered) {
        // Experience that arrives while the run is over (a relic's arrow or laser finishing
        // an enemy during the revival offer) must not open a choice under the end windows:
        // it would hold the clock they count down in. It is offered after a revival.
        levelUpsWhileOver_.push_back(shownLevel);
        return;
    }
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleAdd(TimeManageE::LEVELUP);
    }
    Game_LevelUpPopUp::RequestOpen(shownLevel);
}

void GameManager::DownButton() {
    if (_Player != nullptr) {
        _Player->MoveButton(DIRECT::DOWN);
    }
}

void GameManager::LeftButton() {
    if (_Player != nullptr) {
        _Player->MoveButton(DIRECT::LEFT);
    }
}

void GameManager::RightButton() {
    if (_Player != nullptr) {
        _Player->MoveButton(DIRECT::RIGHT);
    }
}

void GameManager::Start() {
    if (!started_) {
        GameStart();
    }
}

void GameManager::UseGameItems() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    const BasicDataHelper& helper = data->GameDataHelper._BasicData;
    auto switchedOn = [&](GAMEITEME item) {
        const auto owned = helper.GameItemDic.find(item);
        const auto on = helper.GameItemUsingDic.find(item);
        return owned != helper.GameItemDic.end() && owned->second >= 1 &&
               on != helper.GameItemUsingDic.end() && on->second;
    };
    // Without the authored records there are no numbers to apply: nothing is spent.
    if (_ItemContent == nullptr) {
        Log::Error("GameStart: no game item records");
        return;
    }
    auto record = [&](GAMEITEME item) -> const GameItemScriptableObject& {
        return _ItemContent->GameItems[static_cast<std::size_t>(item)];
    };
    if (switchedOn(GAMEITEME::MAXHP) && data->UseItem(GAMEITEME::MAXHP) && _Player != nullptr) {
        _Player->MaxHpChange(record(GAMEITEME::MAXHP).Value, true);
    }
    if (switchedOn(GAMEITEME::FIRSTCOMBO) && data->UseItem(GAMEITEME::FIRSTCOMBO) &&
        _Player != nullptr) {
        _Player->Combo = record(GAMEITEME::FIRSTCOMBO).Value;
    }
    if (switchedOn(GAMEITEME::TELEPORT) && data->UseItem(GAMEITEME::TELEPORT)) {
        UseTeleportItem = true;
        TeleportFloor = record(GAMEITEME::TELEPORT).Value;
    }
    if (switchedOn(GAMEITEME::GODSFAVOR) && data->UseItem(GAMEITEME::GODSFAVOR)) {
        if (GeneralTimer* timer = GeneralTimer::Instance()) {
            timer->TimeScaleAdd(TimeManageE::LEVELUP);
        }
        Game_LevelUpPopUp::RequestOpen(_Player != nullptr ? _Player->Lv + 1 : 2);
    }
}

void GameManager::GameStart() {
    started_ = true;
    GeneralManager* general = GeneralManager::Instance();

    // 1. The character, the top bar and the buttons, the run's game items.
    if (_Player != nullptr) {
        _Player->GameStartInIt();
        // The permanent stats join once the character's stats and loadout stand.
        if (const GameDataManager* data = GameDataManager::Instance()) {
            AddStatComponents(*_Player, data->GameDataHelper._BasicData.StatUpgradeDic);
        }
    }
    if (_GameUIManager != nullptr) {
        _GameUIManager->SetFirstUI();
    }
    if (_GameControllerManager != nullptr) {
        _GameControllerManager->Set();
    }
    UseGameItems();

    // The dungeon: the tutorial's until its button part is done, else the chosen one.
    const DungeonScriptableObj* dungeon = nullptr;
    if (general != nullptr) {
        if (TutorialProgress() <= 0 && general->_TutorialDungeonScObj != nullptr) {
            dungeon = general->_TutorialDungeonScObj;
        } else if (general->Dungeonindex >= 0 && static_cast<std::size_t>(general->Dungeonindex) <
                                                     general->_DungeonScriptableObjLists.size()) {
            dungeon =
                general
                    ->_DungeonScriptableObjLists[static_cast<std::size_t>(general->Dungeonindex)];
        }
        if (dungeon == nullptr) {
            dungeon = general->_NowDungeonScObj;
        }
    }
    // The tables come from the dungeon played; gold, chests and multipliers from the
    // cross-scene current dungeon (the same one, except in the tutorial).
    _PlayedDungeonScObj = dungeon;
    Board._NowDungeonScObj = general != nullptr && general->_NowDungeonScObj != nullptr
                                 ? general->_NowDungeonScObj
                                 : dungeon;
    if (dungeon != nullptr && _GetCubeByDungeon != nullptr) {
        _GetCubeByDungeon->Set(*dungeon, UseTeleportItem, TeleportFloor);
    } else {
        Log::Error("GameStart: no dungeon to play");
    }
    // The in-run tutorial, while it is not finished.
    if (TutorialProgress() <= 1 && _TutorialManagement != nullptr) {
        _TutorialManagement->Set();
    }
    // 2. The screen's shape, before the first fill: the window is the same on every screen
    // from the first cube on.
    CameraResolution();
    if (_CubeHandler != nullptr && dungeon != nullptr) {
        _CubeHandler->MakeFirstCube();
    }
    if (_Darker != nullptr) {
        _Darker->RunStart(DarkerStartHeight);
    }

    // 4. The cross-scene overlay follows this scene's camera, and its fader lifts.
    if (SingleTonCanvas* overlay = SingleTonCanvas::Instance()) {
        overlay->SetCamera(_MainCamera);
        if (overlay->SceneMoveFader_ != nullptr) {
            overlay->SceneMoveFader_->SceneOn();
        }
    }

    // 5. The background of the dungeon.
    if (_MainCamera != nullptr && Board._NowDungeonScObj != nullptr) {
        _MainCamera->SetBackgroundColor(Board._NowDungeonScObj->BackGroundColor);
    }

    // 6. What the go-or-stop question needs.
    if (general != nullptr) {
        Dungeonindex = general->Dungeonindex;
        DungeonScripatableObjCount = static_cast<int>(general->_DungeonScriptableObjLists.size());
        const std::size_t next = static_cast<std::size_t>(Dungeonindex) + 1;
        if (Dungeonindex >= 0 && next < general->_DungeonScriptableObjLists.size() &&
            general->_DungeonScriptableObjLists[next] != nullptr) {
            NextDungeonAchieveVl = general->_DungeonScriptableObjLists[next]->_AchieveWithVl.Value;
        }
    }
    if (GameDataManager* data = GameDataManager::Instance()) {
        const auto& best = data->GameDataHelper._StatisticsData.BestFloorDic;
        const auto it = best.find(static_cast<DUNGEONTYPE>(Dungeonindex));
        ThisBestFloor = it != best.end() ? it->second : 0;
    }
    for (CameraFollow* camera : {_MainCamera, _OrthgraphicCamera}) {
        if (camera != nullptr) {
            camera->InstantLookPlayer();
        }
    }
}

void GameManager::FloorUp(int vl) {
    Floor += vl;
    OnFloorUp.Raise();
    if (Floor >= 9999) {
        AskedOneMoreLife = true;
        PlayerLifeZero(RunEndCause::FLOORLIMIT);
        return;
    }
    if (Dungeonindex >= DungeonScripatableObjCount - 1) {
        return;
    }
    if (Floor >= NextDungeonAchieveVl && ThisBestFloor < NextDungeonAchieveVl && !AskedGoOrStop) {
        AskedGoOrStop = true;
        Toggle(GAMEPOPUPTYPE::GOORSTOP);
    }
}

void GameManager::PlayerLifeZero(RunEndCause cause) {
    const GeneralTimer* timer = GeneralTimer::Instance();
    const bool choosing = timer != nullptr && timer->Holds(TimeManageE::LEVELUP);
    if (choosing) {
        if (!deferredLifeZero_) {
            deferredLifeZero_ = cause;
        }
        return;
    }
    if (FirstLifeZeroCause == RunEndCause::NONE) {
        FirstLifeZeroCause = cause;
    }
    OnPlayerLifeZero.Raise(cause);
    if (IsGameOvered) {
        return;
    }
    if (AskedOneMoreLife) {
        GameOver();
        return;
    }
    AskedOneMoreLife = true;
    IsGameOvered = true;
    Toggle(GAMEPOPUPTYPE::ASKONEMORELIFE);
}

void GameManager::LevelUpChoicesEnded() {
    if (const std::optional<RunEndCause> cause = std::exchange(deferredLifeZero_, std::nullopt)) {
        PlayerLifeZero(*cause);
    }
}

void GameManager::GameOver() {
    IsGameOvered = true;
    Toggle(CanAppearGoldDouble ? GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS
                               : GAMEPOPUPTYPE::GAMEOVER);
}

void GameManager::OneMoreTime() {
    IsGameOvered = false;
    if (_Darker != nullptr) {
        _Darker->PlayerOneMoreLife();
    }
    if (_Player != nullptr) {
        _Player->HpChange(_Player->MaxHp.Value());
        if (_BarrierScObj != nullptr) {
            _Player->GetStatus(*_BarrierScObj);
        }
    }
    for (const int level : std::exchange(levelUpsWhileOver_, {})) {
        LevelUpPause(level);
    }
}

void GameManager::AskGoOrStop_StopGame() {
    AskedOneMoreLife = true;
    PlayerLifeZero(RunEndCause::STOPPED);
}

namespace {

// The vertical field of view (degrees) that keeps the width of the 60-degree view of a 9:16
// screen on a screen of factor a (9:16 over its height over width; below 1 when taller).
float FieldOfViewFor(float a) {
    return 2.0f * Atan((1.0f / a) * 0.57735026f) * 57.29578f;
}

// The factor of the screen the board is drawn on, within the shapes a game area may take
// (a wider screen is drawn 9:16 with bars, a taller one no taller than the tallest).
float ScreenFactor() {
    const IDevice* device = Services::Get().device;
    const ScreenSize screen = device != nullptr ? device->Screen() : ScreenSize{1080, 1920};
    if (screen.width <= 0 || screen.height <= 0) {
        return 1.0f;
    }
    const float ratio = std::clamp(static_cast<float>(screen.height) / screen.width,
                                   kDesignScreenAspect, kTallestScreenAspect);
    return kDesignScreenAspect / ratio;
}

// The tallest screen's factor: what the window of live cubes is sized for on every screen.
constexpr float kTallestFactor = kDesignScreenAspect / kTallestScreenAspect;

}  // namespace

void GameManager::CameraResolution() {
    ApplyAspect(CameraAspect);
}

void GameManager::DecreaseDarkerSpeed(int percent) {
    if (_Darker != nullptr) {
        _Darker->DecreaseSpeed(percent);
    }
}

void GameManager::CameraProjectionMove(float aspect) {
    ApplyAspect(aspect);
}

void GameManager::ApplyAspect(float a) {
    // The window of live cubes decides what acts and what is generated when: it is sized for
    // the tallest screen the game is drawn on, so every window plays the same run and no
    // screen shows a cell that is not alive. A narrower target never shrinks it.
    const int c = Util::RoundToInt(FieldOfViewFor(kTallestFactor * a));
    if (reachFieldOfView_ < c && _CubeHandler != nullptr) {
        _CubeHandler->SetXPulling(GamePlayProperty::GetXCubePullingByCameraPerspective(c));
        _CubeHandler->SetYPulling(GamePlayProperty::GetYCubePullingByCameraPerspective(c));
        reachFieldOfView_ = c;
    }
    CameraAspect = a;
    FitCamerasToScreen();
}

void GameManager::FitCamerasToScreen() {
    // Only the cameras follow the screen's own shape: a taller screen sees more rows.
    screenFactor_ = ScreenFactor();
    const float a = screenFactor_ * CameraAspect;
    const float F = FieldOfViewFor(a);
    if (_MainCamera != nullptr) {
        const float duration = std::fabs(_MainCamera->FieldOfView() - F) * 0.3f;
        TweenFieldOfView(*_MainCamera, F, duration);
        if (_OrthgraphicCamera != nullptr) {
            TweenOrthographicSize(*_OrthgraphicCamera, (1.0f / a) * 5.0f, duration);
        }
    }
}

void GameManager::Update(float) {
    if (started_ && ScreenFactor() != screenFactor_) {
        FitCamerasToScreen();
    }
}

void GameManager::BackKey() {
    // The tutorial's pages take the back key first: it turns the page shown.
    if (_TutorialManagement != nullptr && _TutorialManagement->IsExplaining()) {
        const int page = _TutorialManagement->ShownExplainIndex();
        if (page >= 0) {
            _TutorialManagement->TapToNext_ExplainObj(page);
        }
        return;
    }
    // The newest window answers it as its own back would; only a run with none pauses.
    Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    if (popUps != nullptr && !popUps->OpenedPopUpList.empty()) {
        const GAMEPOPUPTYPE newest = popUps->OpenedPopUpList.back();
        PopUp* window = popUps->GetPopUp(newest);
        if (window != nullptr && !window->OnBackKey()) {
            SoundManager::Button();
            popUps->DynamicPopUp(newest);
        }
        return;
    }
    if (!IsGameOvered) {
        Toggle(GAMEPOPUPTYPE::PAUSE);
    }
}

}  // namespace Vostrel
