#pragma once

#include <cstdint>

namespace Vostrel {

// Kinds of achievement goal. The first member is the goal that is always met; it cannot be
// spelled NULL in C++ (a macro of the standard library), hence the trailing underscore.
enum class ACHIEVETYPEE : int {
    NULL_ = 0,
    PLAYTIME = 1,
    PLAYADSTIME = 2,
    FLOORNUMBER = 3,
    REACHLEVEL = 4,
    DUNGEONONEFLOOR = 5,
    DUNGEONTWOFLOOR = 6,
    DUNGEONTHREEFLOOR = 7,
    DUNGEONFOURFLOOR = 8,
    DUNGEONFIVEFLOOR = 9,
    DUNGEONSIXFLOOR = 10,
    DUNGEONSEVENFLOOR = 11,
    DUNGEONEIGHTFLOOR = 12,
};

// A goal that unlocks something: an achievement type and its threshold. For a dungeon, the floor
// that must be reached in the dungeon before it.
struct AchieveWithVl {
    ACHIEVETYPEE _AchieveType = ACHIEVETYPEE::NULL_;
    std::int32_t Value = 0;

    friend bool operator==(const AchieveWithVl&, const AchieveWithVl&) = default;
};

}  // namespace Vostrel
