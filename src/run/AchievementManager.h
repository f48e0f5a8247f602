#pragma once

#include <array>

#include "shell/services/EasyCustomGPGS.h"

namespace Vostrel {

// The game-services achievements of the dungeon milestones: breaking through floor 1000 of the
// first two dungeons, 1500 of the next two and 2000 of the last four.
struct AchievementManager {
    static constexpr int kDungeons = 8;
    // Provider names, by dungeon.
    static constexpr const std::array<const char*, kDungeons>& kAchievementNames =
        EasyCustomGPGS::kAchievementNames;

    // The achievement of a dungeon, or null for a value that is no dungeon.
    static const char* AchievementName(int dungeon);
    // The floor a run must reach for the dungeon's achievement (0 for no dungeon).
    static int AchievementFloor(int dungeon);
    // Unlocks the dungeon's achievement through the game-services wrapper, when there is one;
    // other values do nothing.
    static void CheckAchievement(int dungeon);
};

}  // namespace Vostrel
