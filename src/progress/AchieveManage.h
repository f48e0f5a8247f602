#pragma once

#include "framework/AchieveType.h"

namespace Vostrel {

struct GameData;
struct GameDataHelper;

// The one test of progress: whether an achievement goal is met by the saved data. Dungeons,
// relic sets, the free package and the menu badges all unlock through it.
struct AchieveManage {
    // Against the process-wide saved data; with none, every counter reads 0.
    static bool GetClear(int AchieveType, int value);
    static bool GetClear(ACHIEVETYPEE type, int value) {
        return GetClear(static_cast<int>(type), value);
    }
    static bool GetClear(int AchieveType, int value, const GameData& data,
                         const GameDataHelper& helper);
};

}  // namespace Vostrel
