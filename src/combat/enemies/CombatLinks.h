#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/CubeLocation.h"
#include "board/IDamageable.h"
#include "platform/Math.h"

namespace Vostrel {

class Cube;
class GameObject;
class IPlayerRun;
class Player;
class UINode;
struct BoardContext;
struct DungeonScriptableObj;
struct PlayerStatusScObj;
enum class TimeManageE : std::int32_t;

// The run's pieces that enemies, traps, projectiles, statuses and events reach, in one place,
// so each of them can be built and tested with only what it needs: every lookup is null-safe
// and falls back to something harmless when a piece of the run is missing.
struct CombatLinks {
    // The character of the run, or null.
    static Player* ThePlayer();
    // The run that character belongs to, or null.
    static IPlayerRun* TheRun();
    // Where the character stands, from the board (or the character itself).
    static CubeLocation CharacterCell(const BoardContext* board);
    // The character's world position (the cell's position when only the board knows it).
    static Vector3 CharacterPosition(const BoardContext* board);
    // The world position of a cell at the character's depth.
    static Vector3 CellPosition(const BoardContext* board, const CubeLocation& cell);

    // The run's projectile layer and cube-function layer; the scene root of `near` when the
    // run has none (tests, a bare scene).
    static GameObject* ProjectileLayer(GameObject& near);
    static GameObject* CubeFunctionLayer(GameObject& near);
    // The screen's layer for the run's event windows (over the board's buttons and effects,
    // under the pop-ups); the first canvas of `near`'s scene when the run has none; null
    // without a canvas.
    static UINode* WindowLayer(GameObject& near);

    // The dungeon whose multipliers apply, and the cycle length of the tables being played.
    static const DungeonScriptableObj* Dungeon(const BoardContext* board);
    static int Routine(const BoardContext* board);

    // Hurts the character. `source` names what dealt the hit (a cube kind's slug, "event"):
    // the bot reports the last one that landed when the run ends.
    static void HitCharacter(const BoardContext* board, int damage, DAMAGETYPE type,
                             std::string_view source);
    // The source of the last hit that took hit points, and of the hit being dealt right now.
    static const std::string& LastLandedSource();
    static const std::string& CurrentSource();
    static void ResetSources();

    // Attaches a status to the character; nothing without a character or status.
    static void GiveStatus(const PlayerStatusScObj* status);

    // Floating numbers and texts at a world point (nothing without the run's pool).
    static void ShowNumber(int value, Vector3 at, Color color, bool critical);
    static void ShowText(const std::string& text, Vector3 at, Color color);
    // One camera shake, when the scene has a shaker.
    static void Shake(float magnitude, float roughness, float fadeIn, float fadeOut,
                      Vector3 positionInfluence);
    // The pause stack.
    static void PauseAdd(TimeManageE reason);
    static void PauseRemove(TimeManageE reason);
    // A notice on the run's message strip (two localization keys).
    static void Notice(const std::string& name, const std::string& introduce, float seconds);
};

// The source name of a cube: its kind's slug, else its object name.
std::string CubeSourceName(const Cube& cube);

}  // namespace Vostrel
