/*
 * Maps a dungeon index to its achievement name and milestone floor, and passes the name to the
 * game services when they exist.
 */
#include "run/AchievementManager.h"

#include "shell/services/EasyCustomGPGS.h"

namespace Vostrel {

const char* AchievementManager::AchievementName(int dungeon) {
    if (dungeon < 0 || dungeon >= kDungeons) {
        return nullptr;
    }
    return kAchievementNames[static_cast<std::size_t>(dungeon)];
}

int AchievementManager::AchievementFloor(int dungeon) {
    if (dungeon < 0 || dungeon >= kDungeons) {
        return 0;
    }
    if (dungeon <= 1) {
        return 1000;
    }
    return dungeon <= 3 ? 1500 : 2000;
}

// The floor reached is not checked here: call this only once the run has reached AchievementFloor
// for the dungeon.
void AchievementManager::CheckAchievement(int dungeon) {
    const char* name = AchievementName(dungeon);
    EasyCustomGPGS* services = EasyCustomGPGS::instance();
    if (name != nullptr && services != nullptr) {
        services->UnlockAchievement(name);
    }
}

}  // namespace Vostrel
