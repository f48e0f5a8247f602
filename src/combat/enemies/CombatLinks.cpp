/*
 * Finds the pieces of the current run for the combat objects and passes hits, statuses, floating
 * texts, shakes, pauses and notices on to them. Much of it starts from the single player instance:
 * TheRun goes through it, and the layers and floating texts go through TheRun, so without a player
 * they fall back or do nothing. When a board is given, its own player reference comes first for
 * cells and hits. The two hit sources are shared by the whole process and outlast a run unless
 * ResetSources clears them.
 */
#include "combat/enemies/CombatLinks.h"

#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "board/Cube.h"
#include "board/DungeonData.h"
#include "board/GetCubeByDungeon.h"
#include "combat/DamageTex.h"
#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "combat/PlayerRun.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/UiCanvas.h"
#include "progress/GeneralTimer.h"

namespace Vostrel {

namespace {
// Function-local statics are built on first use, so a call made during static initialization still
// finds a live string.
std::string& LandedSource() {
    static std::string source;
    return source;
}
std::string& NowSource() {
    static std::string source;
    return source;
}
GameObject* SceneRoot(GameObject& near) {
    Scene* scene = near.GetScene();
    return scene != nullptr ? &scene->Root() : &near;
}
}  // namespace

Player* CombatLinks::ThePlayer() {
    return Player::Instance();
}

CubeLocation CombatLinks::CharacterCell(const BoardContext* board) {
    if (board != nullptr && board->_Player != nullptr) {
        return board->_Player->GetBoardLocation();
    }
    if (Player* player = ThePlayer()) {
        return player->location;
    }
    return {};
}

Vector3 CombatLinks::CellPosition(const BoardContext* board, const CubeLocation& cell) {
    const CubeGridSettings grid = board != nullptr ? board->_Grid : CubeGridSettings{};
    const Player* player = ThePlayer();
    const float z = player != nullptr ? player->Position().z : 0.0f;
    return CubeExtension::GetCubePositionByLocation(cell, z, grid);
}

Vector3 CombatLinks::CharacterPosition(const BoardContext* board) {
    Player* player = ThePlayer();
    // The live position counts only if the board is null or holds this very player; a board with
    // another character object, or with none, gets the position of the cell instead.
    if (player != nullptr && (board == nullptr || board->_Player == player)) {
        return player->Position();
    }
    return CellPosition(board, CharacterCell(board));
}

IPlayerRun* CombatLinks::TheRun() {
    Player* player = ThePlayer();
    return player != nullptr ? player->_GameManager : nullptr;
}

GameObject* CombatLinks::ProjectileLayer(GameObject& near) {
    IPlayerRun* game = TheRun();
    if (game != nullptr && game->GetProjectileParent() != nullptr) {
        return game->GetProjectileParent();
    }
    return SceneRoot(near);
}

GameObject* CombatLinks::CubeFunctionLayer(GameObject& near) {
    IPlayerRun* game = TheRun();
    if (game != nullptr && game->GetCubeFunctionParent() != nullptr) {
        return game->GetCubeFunctionParent();
    }
    return SceneRoot(near);
}

UINode* CombatLinks::WindowLayer(GameObject& near) {
    IPlayerRun* game = TheRun();
    if (game != nullptr && game->GetEventWindowParent() != nullptr) {
        return game->GetEventWindowParent();
    }
    // A scene without a run controller's layer (tests): the top of its first canvas.
    if (Scene* scene = near.GetScene()) {
        const std::vector<Canvas*> canvases = Canvas::InDrawOrder(*scene);
        if (!canvases.empty()) {
            return canvases.front();
        }
    }
    return nullptr;
}

const DungeonScriptableObj* CombatLinks::Dungeon(const BoardContext* board) {
    return board != nullptr ? board->_NowDungeonScObj : nullptr;
}

int CombatLinks::Routine(const BoardContext* board) {
    if (board == nullptr) {
        return 0;
    }
    // The table held by the cube picker is asked before the dungeon's own, so when both exist the
    // picker's Routine wins; 0 also stands for no table found.
    if (board->_GetCubeByDungeon != nullptr && board->_GetCubeByDungeon->_DungeonCubeObj) {
        return board->_GetCubeByDungeon->_DungeonCubeObj->Routine;
    }
    if (board->_NowDungeonScObj != nullptr &&
        board->_NowDungeonScObj->_DungeonCubeScriptableObj != nullptr) {
        return board->_NowDungeonScObj->_DungeonCubeScriptableObj->Routine;
    }
    return 0;
}

void CombatLinks::HitCharacter(const BoardContext* board, int damage, DAMAGETYPE type,
                               std::string_view source) {
    IDamageable* target = nullptr;
    Player* player = ThePlayer();
    if (board != nullptr && board->_Player != nullptr) {
        target = &board->_Player->GetBoardDamageable();
    } else if (player != nullptr) {
        target = player;
    }
    if (target == nullptr) {
        return;
    }
    // Remembered so the hit can be judged by its effect: from 30 hit points, a hit that leaves 20
    // sets the landed source, while a fully absorbed one leaves 30 and keeps the older source.
    const int before = player != nullptr ? player->Hp : 0;
    // Saved so that a hit dealt from within GetDamaged can set its own source and the outer one is
    // back in place afterwards.
    std::string previous = NowSource();
    NowSource().assign(source);
    target->GetDamaged(damage, type);
    // Runs after any nested hit, so if both took hit points the outer source is the one kept. A
    // board target that is not the player instance records no landed source.
    if (player != nullptr && target == player && player->Hp < before) {
        LandedSource().assign(source);
    }
    NowSource() = std::move(previous);
}

const std::string& CombatLinks::LastLandedSource() {
    return LandedSource();
}

const std::string& CombatLinks::CurrentSource() {
    return NowSource();
}

void CombatLinks::ResetSources() {
    LandedSource().clear();
    NowSource().clear();
}

void CombatLinks::GiveStatus(const PlayerStatusScObj* status) {
    Player* player = ThePlayer();
    if (player != nullptr && status != nullptr) {
        player->GetStatus(*status);
    }
}

void CombatLinks::ShowNumber(int value, Vector3 at, Color color, bool critical) {
    IPlayerRun* game = TheRun();
    // The drawn flag keeps a run that shows no picture from touching the text pool. The pool takes
    // a two-dimensional point, so at.z is dropped.
    if (game != nullptr && Services::Get().drawn && game->GetDamageTexPulling() != nullptr) {
        game->GetDamageTexPulling()->SetDamageTex(value, Vector2{at.x, at.y}, color, critical);
    }
}

void CombatLinks::ShowText(const std::string& text, Vector3 at, Color color) {
    IPlayerRun* game = TheRun();
    if (game != nullptr && Services::Get().drawn && game->GetDamageTexPulling() != nullptr) {
        game->GetDamageTexPulling()->SetDamageTex(text, Vector2{at.x, at.y}, color, false);
    }
}

void CombatLinks::Shake(float magnitude, float roughness, float fadeIn, float fadeOut,
                        Vector3 positionInfluence) {
    if (CameraShaker* shaker = CameraShaker::Instance()) {
        shaker->ShakeOnce(magnitude, roughness, fadeIn, fadeOut, positionInfluence,
                          Vector3{0.0f, 0.0f, 0.0f});
    }
}

void CombatLinks::PauseAdd(TimeManageE reason) {
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleAdd(reason);
    }
}

void CombatLinks::PauseRemove(TimeManageE reason) {
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleRemove(reason);
    }
}

void CombatLinks::Notice(const std::string& name, const std::string& introduce, float seconds) {
    if (InGameLogger* logger = InGameLogger::Instance()) {
        logger->Set(name, introduce, seconds);
    }
}

std::string CubeSourceName(const Cube& cube) {
    // The slug is tested for being empty as well as the kind for null, so a kind without a slug
    // still yields the object's name.
    if (cube.Kind() != nullptr && !cube.Kind()->objectslug.empty()) {
        return cube.Kind()->objectslug;
    }
    return cube.Name();
}

}  // namespace Vostrel
