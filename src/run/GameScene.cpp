/*
 * Puts a run together from loaded content: templates and cube kinds first, then the objects that
 * outlast a scene, then the scene tree itself. BuildGameScene creates each part under the scene
 * root and joins the parts by plain pointers, with the GameManager as the hub that most of the
 * wiring goes through. The order matters, because a part has to exist before its address can be
 * handed to another: manager, character, darkness, board, cameras, canvas, pop-ups, run end.
 * RegisterGameScene wraps that build in a callback, so a scene load repeats it from the same
 * content.
 */
#include "run/GameScene.h"

#include "combat/enemies/CombatKinds.h"

#include "board/CubeClassRegistry.h"
#include "board/CubeFragmentPulling.h"
#include "board/CubeHandler.h"
#include "board/CubePulling.h"
#include "board/CubePullingUtil.h"
#include "board/GetCubeByDungeon.h"
#include "board/kinds/BoardKinds.h"
#include "combat/DamageTex.h"
#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "framework/SceneManagement.h"
#include "items/EquipmentDesigns.h"
#include "items/Fist.h"
#include "items/ItemContent.h"
#include "items/PlayerEquipment.h"
#include "items/RelicContainer.h"
#include "items/relics/RelicCatalogue.h"
#include "platform/Camera.h"
#include "platform/Templates.h"
#include "platform/UiCanvas.h"
#include "run/AskGoOrStopPopUp.h"
#include "run/GameControllerManager.h"
#include "run/GameManager.h"
#include "run/GameUIManager.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/Game_RunEndParts.h"
#include "run/GeneralManager.h"
#include "run/PausePopUp.h"
#include "run/SpriteEffect.h"
#include "run/TheDarker.h"

namespace Vostrel {

void RegisterRunTemplates(TemplateRegistry& templates, CubeClassRegistry& cubes) {
    // Leaves a name that is already registered as it is, so on a second call the first factory
    // stays in place for the portal effects.
    auto add = [&templates](const char* name, TemplateRegistry::Factory factory) {
        if (!templates.Has(name)) {
            templates.Register(name, std::move(factory));
        }
    };
    RegisterEquipmentTemplates(templates);
    RegisterRelicTemplates(templates);
    // The flashes of the three portal kinds, as their cube kinds name them.
    for (const auto& [name, sprite] : {std::pair{"effect/portal_small", "fx_portal_small"},
                                       std::pair{"effect/portal_middle", "fx_portal_middle"},
                                       std::pair{"effect/portal_teleport", "fx_portal_teleport"}}) {
        // The factory keeps its own copy of the sprite name and makes a new PortalEffect on every
        // call, so no two flashes share an object.
        add(name,
            [sprite = std::string(sprite)] { return std::make_unique<PortalEffect>(sprite); });
    }
    RegisterBoardKinds(cubes);
    RegisterCombatKinds(cubes);
    RegisterCombatTemplates(templates);
}

// Looks up each singleton first and adds it under the root only when there is none. The content is
// assigned either way, so a later call with other content updates the existing objects instead of
// adding second ones.
void InstallRunProcessObjects(GameObject& persistentRoot, const RunContent& content) {
    GeneralManager* general = GeneralManager::Instance();
    if (general == nullptr) {
        general = &persistentRoot.AddChild<GeneralManager>();
    }
    general->_DungeonScriptableObjLists = content.Dungeons;
    general->_AchieveScriptableObj = content.Achievements;
    general->_TutorialDungeonScObj = content.TutorialDungeon;
    // The first dungeon is only a default: a choice already made survives another call. With an
    // empty dungeon list and no earlier choice the pointer stays null.
    if (general->_NowDungeonScObj == nullptr && !content.Dungeons.empty()) {
        general->_NowDungeonScObj = content.Dungeons.front();
    }
    RelicContainer* relics = RelicContainer::Instance();
    if (relics == nullptr) {
        relics = &persistentRoot.AddChild<RelicContainer>();
    }
    // Without items the container still exists, but it gets no content from this call.
    if (content.Items != nullptr) {
        relics->SetContent(*content.Items);
    }
}

void RegisterGameScene(SceneManagement& scenes, const RunContent& content,
                       const GameSceneSettings& settings, std::function<void(GameScene&)> onBuilt) {
    // The content is captured by reference, so a load sees whatever it holds at that moment. The
    // settings are captured by copy, because the default argument is a temporary that is gone once
    // this call returns.
    scenes.RegisterScene(std::string(kGameSceneName),
                         [&content, settings, onBuilt = std::move(onBuilt)](GameObject& root) {
                             // The struct is local to this load. The callback gets a reference
                             // that ends with it, so a listener that wants the pointers later must
                             // copy the struct.
                             GameScene scene = BuildGameScene(root, content, settings);
                             if (onBuilt) {
                                 onBuilt(scene);
                             }
                         });
}

GameScene BuildGameScene(GameObject& sceneRoot, const RunContent& content,
                         const GameSceneSettings& settings) {
    GameScene scene;

    // The run controller and what lives with it.
    GameManager& manager = sceneRoot.AddChild<GameManager>();
    // Comes ahead of the wiring: the lines below reach through _GetCubeByDungeon, and the board
    // section through _CubeHandler and _CubePullingUtil, so these parts must exist by then.
    manager.MakeBoardParts();
    manager._NoneScObj = content.NoneKind;
    manager._ItemContent = content.Items;
    manager._BarrierScObj = content.BarrierStatus;
    manager.DarkerStartHeight = settings.DarkerStartHeight;
    // The same grid places the character further down. Board and character have to agree on it, or
    // cell (0, 0) would mean two different points.
    manager.Board._Grid = settings.Grid;
    manager.Board.CubeDepth = settings.CubeDepth;
    manager._GetCubeByDungeon->_TeleportScObj = content.TeleportKind;
    manager._GetCubeByDungeon->_SaveFloorScObj = content.SaveFloorKind;
    scene.Manager = &manager;

    // The character, at cell (0, 0).
    Player& player = sceneRoot.AddChild<Player>();
    player._Board = &manager.Board;
    player._GameManager = &manager;
    player._PlayerEquipment->_Designs = content.Items;
    player.SetPosition(
        CubeExtension::GetCubePositionByLocation(CubeLocation(0, 0), 0.0f, settings.Grid));
    // The manager and its board keep separate pointers to the character, so replacing the
    // character means setting both.
    manager._Player = &player;
    manager.Board._Player = &player;
    scene.Character = &player;

    // The darkness.
    TheDarker& darker = sceneRoot.AddChild<TheDarker>();
    darker._GameManager = &manager;
    darker._Player = &player;
    manager._Darker = &darker;
    scene.Darker = &darker;

    // The board: pools, debris, layers for what cubes and effects create.
    GameObject& board = sceneRoot.AddChild<GameObject>("Board");
    CubePulling& pools = board.AddChild<CubePulling>();
    CubeFragmentPulling& fragments = board.AddChild<CubeFragmentPulling>();
    // The pools are configured before the handler and the util receive them. The handler also
    // takes the character and the darkness, which is why those are created ahead of the board.
    pools.Configure(&manager.Board, manager._GetCubeByDungeon);
    manager._CubeHandler->Configure(*manager._GetCubeByDungeon, pools, player, &darker);
    manager._CubePullingUtil->Configure(pools, &player);
    manager._CubePulling = &pools;
    manager._CubeFragmentPulling = &fragments;
    // The board has its own pointers to the same pools and debris that the manager was just given;
    // both pairs must name the same objects.
    manager.Board._CubePulling = &pools;
    manager.Board._CubeFragmentPulling = &fragments;
    manager._ProjectileParent = &board.AddChild<GameObject>("ProjectileParent");
    manager._CubeFunctionParent = &board.AddChild<GameObject>("CubeFunctionParent");
    manager._EffectParent = &board.AddChild<GameObject>("EffectParent");
    manager._DamageTexPulling = &board.AddChild<DamageTexPulling>();

    // The cameras.
    CameraFollow& mainCamera = sceneRoot.AddChild<CameraFollow>("MainCamera");
    mainCamera.SetProjection(Projection::Perspective);
    mainCamera.SetFieldOfView(60.0f);
    mainCamera.Player = &player;
    mainCamera.offset = settings.MainCameraOffset;
    // Only the depth of the offset is used for the starting position; x and y begin at zero. With
    // the default offset (0, -2, -10) the camera starts at (0, 0, -10), and the -2 is left to the
    // offset field.
    mainCamera.SetPosition({0.0f, 0.0f, settings.MainCameraOffset.z});
    CameraFollow& overlayCamera = sceneRoot.AddChild<CameraFollow>("OrthographicCamera");
    overlayCamera.SetProjection(Projection::Orthographic);
    overlayCamera.SetOrthographicSize(5.0f);
    overlayCamera.Player = &player;
    overlayCamera.offset = settings.OverlayCameraOffset;
    overlayCamera.SetPosition({0.0f, 0.0f, settings.OverlayCameraOffset.z});
    sceneRoot.AddChild<CameraShaker>();
    manager._MainCamera = &mainCamera;
    manager._OrthgraphicCamera = &overlayCamera;
    scene.MainCamera = &mainCamera;

    // The canvas: the darkness's shadow at the top of the screen, the buttons under the
    // display, then the display, the strip, effects, the event windows and the pop-ups on top.
    Canvas& canvas = sceneRoot.AddChild<Canvas>("GameCanvas");
    scene.UI = &canvas;
    // Children are added from back to front, so moving a line in this section changes what covers
    // what.
    canvas.AddChild<TheDarkerScreenWarning>()._Darker = &darker;
    manager._GameControllerManager = &canvas.AddChild<GameControllerManager>();
    manager._GameUIManager = &canvas.AddChild<GameUIManager>();
    canvas.AddChild<InGameLogger>();
    manager._UIEffectParent = &canvas.AddNode("UIEffectParent", RectTransform::Stretch());
    manager._EventWindowParent = &canvas.AddNode("EventWindowParent", RectTransform::Stretch());

    Game_PopUpManagement& popUps = canvas.AddChild<Game_PopUpManagement>();
    scene.PopUps = &popUps;
    auto& pause = canvas.AddChild<PausePopUp>();
    auto& goOrStop = canvas.AddChild<AskGoOrStopPopUp>();
    auto& askMenu = canvas.AddChild<AskGoToMenuPopUp>();
    auto& askRestart = canvas.AddChild<AskRestartPopUp>();
    auto& relicSelect = canvas.AddChild<RelicSelectPopUp>();
    auto& levelUp = canvas.AddChild<Game_LevelUpPopUp>();
    // The pause pop-up holds the relic pop-up directly, while the management finds the same object
    // under RELICSELECT.
    pause._RelicSelectPopUp = &relicSelect;
    // The management finds a pop-up by its type, so a new pop-up needs an entry here as well as
    // its AddChild above.
    popUps.AssignPopUp(GAMEPOPUPTYPE::PAUSE, &pause);
    popUps.AssignPopUp(GAMEPOPUPTYPE::GOORSTOP, &goOrStop);
    popUps.AssignPopUp(GAMEPOPUPTYPE::ASKGOTOMENU, &askMenu);
    popUps.AssignPopUp(GAMEPOPUPTYPE::ASKRESTART, &askRestart);
    popUps.AssignPopUp(GAMEPOPUPTYPE::RELICSELECT, &relicSelect);
    popUps.AssignPopUp(GAMEPOPUPTYPE::LEVELUP, &levelUp);
    scene.LevelUp = &levelUp;
    scene.GoOrStop = &goOrStop;
    // Comes last because it takes the manager, character, canvas, pop-up management and board, all
    // finished by now.
    scene.RunEnd = AddRunEndParts(manager, player, canvas, popUps, board);
    // The result holds plain pointers into the tree under sceneRoot and is of use only as long as
    // that tree lives.
    return scene;
}

}  // namespace Vostrel
