#pragma once

#include <functional>
#include <vector>

#include "board/CubeExtension.h"
#include "run/Game_RunEndParts.h"

namespace Vostrel {

class Canvas;
class CameraFollow;
class CubeClassRegistry;
class GameManager;
class GameObject;
class Game_LevelUpPopUp;
class AskGoOrStopPopUp;
class Game_PopUpManagement;
class Player;
class SceneManagement;
struct AchieveScriptableObject;
class TemplateRegistry;
class TheDarker;
struct CubeScriptableObj;
struct DungeonScriptableObj;
struct ItemContent;
struct ShopContent;
struct StatContent;
struct PlayerStatusScObj;

// What a run is built from: the dungeons, the special cube kinds, the relics and equipment.
// Everything is owned by the loaded content and outlives every run.
struct RunContent {
    std::vector<const DungeonScriptableObj*> Dungeons;  // in dungeon order
    const DungeonScriptableObj* TutorialDungeon = nullptr;
    const CubeScriptableObj* NoneKind = nullptr;
    const CubeScriptableObj* TeleportKind = nullptr;
    const CubeScriptableObj* SaveFloorKind = nullptr;
    const ItemContent* Items = nullptr;
    const StatContent* Stats = nullptr;
    // The shop's tables (the career bot opens its chests between runs).
    const ShopContent* Shop = nullptr;
    const PlayerStatusScObj* BarrierStatus = nullptr;
    // The achievement list, in AchievementRewardE order.
    std::vector<const AchieveScriptableObject*> Achievements;
};

// Settings of the run scene.
struct GameSceneSettings {
    CubeGridSettings Grid;  // cell (0, 0) at the origin, one unit a cell
    float CubeDepth = 0.0f;
    float DarkerStartHeight = 15.0f;
    Vector3 MainCameraOffset{0.0f, -2.0f, -10.0f};
    Vector3 OverlayCameraOffset{0.0f, -2.0f, -10.0f};
};

// The pieces of a built run scene, for the front end, the bot and tests.
struct GameScene {
    GameManager* Manager = nullptr;
    Player* Character = nullptr;
    TheDarker* Darker = nullptr;
    Canvas* UI = nullptr;
    Game_PopUpManagement* PopUps = nullptr;
    Game_LevelUpPopUp* LevelUp = nullptr;
    AskGoOrStopPopUp* GoOrStop = nullptr;
    CameraFollow* MainCamera = nullptr;
    Game_RunEndParts RunEnd;
};

// Registers the templates a run instantiates by name (the bare hand and its effect, the relics)
// and the passive cube kinds. Safe to call more than once.
void RegisterRunTemplates(TemplateRegistry& templates, CubeClassRegistry& cubes);

// Builds the whole run scene under `sceneRoot`: the run controller with the board, the
// character, the darkness, the cameras, and the canvas with the heads-up display, the buttons,
// the message strip and the run's pop-ups. The run starts on the scene's first frame.
GameScene BuildGameScene(GameObject& sceneRoot, const RunContent& content,
                         const GameSceneSettings& settings = {});

// Registers the "Game" scene with the scene management: every load of it builds the run scene
// from `content` (which must outlive the registration); `onBuilt` hears of each build.
void RegisterGameScene(SceneManagement& scenes, const RunContent& content,
                       const GameSceneSettings& settings = {},
                       std::function<void(GameScene&)> onBuilt = {});

// The process-wide objects a run reads (the chosen dungeon, the relic catalogue), created
// under `persistentRoot` unless they exist.
void InstallRunProcessObjects(GameObject& persistentRoot, const RunContent& content);

}  // namespace Vostrel
