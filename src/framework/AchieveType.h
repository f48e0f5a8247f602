#pragma once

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

}  // namespace Vostrel
