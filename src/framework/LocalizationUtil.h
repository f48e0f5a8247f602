#pragma once

#include <string>

#include "framework/AchieveType.h"

namespace Vostrel {

// Small text builders over the localization table.
class LocalizationUtil {
public:
    // The goal text of an achievement goal, e.g. "Reach floor 500 in Dungeon 1"; empty for
    // the always-met goal and for values outside the list.
    static std::string GetAchieveTex(ACHIEVETYPEE type, int value);
    // The rarity name: "Common" (0), "UnCommon" (1), "Rare" (2), "Epic" (3), "PerfectEpic" (4),
    // "Legend" (5 and every merged grade above). A negative rarity reads as the lowest.
    static std::string GetRareString(int rare);
};

}  // namespace Vostrel
