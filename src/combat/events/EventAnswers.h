#pragma once

#include <cstdint>
#include <string>

namespace Vostrel {

class DungeonEventBase;
class GameObject;
class Player;
enum class DIRECT : std::int32_t;
enum class RunEndCause : int;

// What a player can do about the combat cast without touching the screen: the open dungeon
// event and its choices, the press a web wants. The bot and recorded runs answer through here.
struct CombatAnswers {
    // The dungeon event open under `root` that still waits for a choice, or null.
    static DungeonEventBase* OpenEvent(GameObject& root);
    // The number of choices of an event: the angel 2 (heal, relic), the devil 3 (maximum hit
    // points, damage, walk away), a wheel 2 (spin, walk away) until it spins, then 0.
    static int ChoiceCount(const DungeonEventBase& event);
    // Presses choice `choice`; false when there is no such choice.
    static bool Answer(DungeonEventBase& event, int choice);
    // The arrow a web holding the character wants next, when one does.
    static bool WebPress(GameObject& root, DIRECT& direct);
};

// The end cause a run reports: "darkness", "hp:<kind that dealt the last hit>" (or "hp" when
// no kind was named), else the run controller's own name for it.
std::string CombatEndCause(RunEndCause cause);

}  // namespace Vostrel
