#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "combat/PlayerRun.h"
#include "combat/RunEndCause.h"
#include "framework/SingleInstance.h"
#include "platform/Event.h"

namespace Vostrel {

class CameraFollow;
class CubeHandler;
class CubePulling;
class CubePullingUtil;
class CubeFragmentPulling;
class DamageTexPulling;
class GameControllerManager;
class GamePlayProperty;
class GameUIManager;
class GetCubeByDungeon;
struct ItemContent;
class MoveEffectPulling;
class Player;
class UINode;
class TheDarker;
class TutorialManagement;
struct BasicData;
struct BasicDataHelper;
struct CubeScriptableObj;
struct DungeonScriptableObj;
struct PlayerStatusScObj;

// The spine of the run scene: starts the run, turns the three buttons into moves, counts
// floors, asks once whether to go on at the next dungeon's unlock floor, and decides when the
// character's death becomes a revival offer or the end of the run.
class GameManager : public SceneInstance<GameManager>, public IPlayerRun {
public:
    explicit GameManager(std::string name = "GameManager");
    ~GameManager() override;

    // ----- scene references (set by the scene assembly)
    const CubeScriptableObj* _NoneScObj = nullptr;
    GetCubeByDungeon* _GetCubeByDungeon = nullptr;
    CubeHandler* _CubeHandler = nullptr;
    CubePulling* _CubePulling = nullptr;
    CubePullingUtil* _CubePullingUtil = nullptr;
    CubeFragmentPulling* _CubeFragmentPulling = nullptr;
    GameControllerManager* _GameControllerManager = nullptr;
    DamageTexPulling* _DamageTexPulling = nullptr;
    MoveEffectPulling* _MoveEffectPulling = nullptr;
    TheDarker* _Darker = nullptr;
    GamePlayProperty* _GamePlayProperty = nullptr;
    GameUIManager* _GameUIManager = nullptr;
    Player* _Player = nullptr;
    CameraFollow* _MainCamera = nullptr;
    CameraFollow* _OrthgraphicCamera = nullptr;
    GameObject* _ProjectileParent = nullptr;
    GameObject* _CubeFunctionParent = nullptr;
    GameObject* _UIEffectParent = nullptr;
    // The screen's layer of the dungeon events' windows, over the effects, under the pop-ups.
    UINode* _EventWindowParent = nullptr;
    GameObject* _EffectParent = nullptr;
    const PlayerStatusScObj* _BarrierScObj = nullptr;
    TutorialManagement* _TutorialManagement = nullptr;
    // The pieces every cube may reach; the grid settings live here too.
    BoardContext Board;

    // The authored game items, whose numbers the run-start effects use.
    const ItemContent* _ItemContent = nullptr;

    // ----- run state
    bool UseTeleportItem = false;
    // The floor of the teleport row when the teleport item is used.
    int TeleportFloor = 10;
    int Floor = 0;
    // The view's own factor: 1 unless something of the run widens it (a lower factor shows
    // more). The screen's shape multiplies it for the cameras only, never for the window.
    float CameraAspect = 1.0f;
    Event<> OnFloorUp;
    bool AskedGoOrStop = false;
    int NextDungeonAchieveVl = 0;
    int ThisBestFloor = 0;
    int Dungeonindex = 0;
    int DungeonScripatableObjCount = 0;
    int TeleportPortalMove = 0;
    bool AskedOneMoreLife = false;
    bool IsGameOvered = false;
    bool CanAppearGoldDouble = true;

    // The tutorial's progress (0 buttons, 1 pages, 2 done); a finished tutorial until the
    // tutorial itself takes part in the run.
    std::function<int()> TutorialProgress = [] { return 2; };
    // Raised at every call of PlayerLifeZero, before it decides anything, with the cause the
    // caller gave.
    Event<RunEndCause> OnPlayerLifeZero;
    RunEndCause FirstLifeZeroCause = RunEndCause::NONE;

    // ----- buttons
    void DownButton();
    void LeftButton();
    void RightButton();

    // ----- run flow
    // The run start (also run by the first frame of the scene).
    void GameStart();
    bool HasStarted() const { return started_; }
    void FloorUp(int vl) override;
    void PlayerLifeZero(RunEndCause cause = RunEndCause::NONE) override;
    // A life lost while a level-up's relic choice holds the run waits for the choice: the
    // choice pauses the run's clock, under which the revival offer's countdown and the
    // result's count-up would never end. The level-up calls this whenever a choice ends; the
    // life lost waits on while another level-up still holds the run.
    void LevelUpChoicesEnded();
    bool LifeZeroWaitsForLevelUp() const { return deferredLifeZero_.has_value(); }
    void GameOver();
    void OneMoreTime();
    void CanAppearGoldDoubleFalse() { CanAppearGoldDouble = false; }
    void AskGoOrStop_StopGame();
    void CameraProjectionMove(float aspect) override;
    void BackKey();

    // The dungeon whose tables the run is generated from.
    const DungeonScriptableObj* _PlayedDungeonScObj = nullptr;
    // The dungeon whose gold, chests and multipliers the run uses.
    const DungeonScriptableObj* NowDungeon() const { return Board._NowDungeonScObj; }
    // The cycle length of the played tables (0: none).
    int Routine() const;
    const BasicData* GetBasicData() const;
    const BasicDataHelper* GetBasicDataHelper() const;

    // Makes the generator, the window, the look-ups and the settings that live with the run's
    // scene and points the fields above at them (the scene assembly calls it once).
    void MakeBoardParts();
    // Where the darkness starts, above the character.
    float DarkerStartHeight = 15.0f;

    // ----- IBoardRun: what the board's cubes and the equipment reach of the run
    int GetFloor() const override { return Floor; }
    int GetThisBestFloor() const override { return ThisBestFloor; }
    void SetTeleportPortalMove(int rows) override { TeleportPortalMove = rows; }
    GameObject* GetEffectParent() const override { return _EffectParent; }
    GameObject* GetUIEffectParent() const override { return _UIEffectParent; }
    void EarnGold(int amount) override;
    void EarnGameItem(int index, int number, Vector3 at) override;
    void EarnScroll(int index, int number, Vector3 at) override;
    void GetEquipment(const EquipmentData& data, Vector3 at) override;
    // What a found item does, as the pick-up notice and the result list show it: its stat
    // and option lines in the chosen language (empty for a design the content lacks).
    std::string EquipmentNoticeText(const EquipmentData& data) const;
    // The name line's arguments: the item's name and its rarity, in the chosen language
    // (empty for a design the content lacks).
    std::vector<Util::FormatArg> EquipmentNoticeNameArgs(const EquipmentData& data) const;
    // The name line's key: the item's name and its rarity.
    static constexpr const char* kEquipmentNoticeKey = "GetEquipmentNotice";
    static constexpr float kEquipmentNoticeSeconds = 3.0f;
    std::vector<const RelicScriptableObject*> GetRelicScObjs() const override;
    RelicFace GetRelicFace(const RelicScriptableObject& relic) const override;
    void GetRelic(const RelicScriptableObject* relic) override;
    void SetInGameLog(const std::string& Name, std::vector<Util::FormatArg> NameArgs,
                      float Time) override;

    // ----- IPlayerRun: what the character and the combat pieces reach of the run
    int GetStartLevel() const override;
    float GetStartComboFullTime() const override;
    void SetMoveEffect(DIRECT direct) override;
    void CamerasInstantLookPlayer() override;
    DamageTexPulling* GetDamageTexPulling() const override { return _DamageTexPulling; }
    GameObject* GetProjectileParent() const override { return _ProjectileParent; }
    GameObject* GetCubeFunctionParent() const override { return _CubeFunctionParent; }
    UINode* GetEventWindowParent() const override { return _EventWindowParent; }
    void LevelUpPause(int shownLevel) override;
    void DecreaseDarkerSpeed(int percent) override;
    float GetCameraAspect() const override { return CameraAspect; }

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    std::optional<RunEndCause> deferredLifeZero_;
    // Levels reached while the run was over, offered if the character is revived.
    std::vector<int> levelUpsWhileOver_;

    std::unique_ptr<GetCubeByDungeon> generator_;
    std::unique_ptr<CubeHandler> handler_;
    std::unique_ptr<CubePullingUtil> util_;
    std::unique_ptr<GamePlayProperty> property_;

    void CameraResolution();
    void ApplyAspect(float aspect);
    // The cameras follow the screen's shape, also when the window changes during the run.
    void FitCamerasToScreen();
    void UseGameItems();
    void ShowEquipmentNotice(const EquipmentData& data);

    bool started_ = false;
    // The field of view the window's reach was last sized for (the scene's first view).
    int reachFieldOfView_ = 60;
    // The screen's own factor (9:16 over its height over width, at most 1), last applied.
    float screenFactor_ = 0.0f;
};

}  // namespace Vostrel
