/*
 * Turns an achievement goal or a rarity number into display text by picking a table key and
 * passing it to LocalizingManagement, whose first lookup loads the table. Nothing is cached here,
 * so a language change shows at the next call.
 */
#include "framework/LocalizationUtil.h"

#include <string_view>

#include "framework/LocalizingManagement.h"

namespace Vostrel {
namespace {

// The views point at string literals, so they outlive the call. NULL_ and values outside the enum
// end in an empty view, which GetAchieveTex takes as no text.
std::string_view AchieveKey(ACHIEVETYPEE type) {
    switch (type) {
        case ACHIEVETYPEE::PLAYTIME:
            return "Achieve_PlayTime";
        case ACHIEVETYPEE::PLAYADSTIME:
            return "Achieve_PlayAdsTime";
        case ACHIEVETYPEE::FLOORNUMBER:
            return "Achieve_FloorNumber";
        case ACHIEVETYPEE::REACHLEVEL:
            return "Achieve_ReachLevel";
        case ACHIEVETYPEE::DUNGEONONEFLOOR:
            return "Achieve_DungeonOneFloor";
        case ACHIEVETYPEE::DUNGEONTWOFLOOR:
            return "Achieve_DungeonTwoFloor";
        case ACHIEVETYPEE::DUNGEONTHREEFLOOR:
            return "Achieve_DungeonThreeFloor";
        case ACHIEVETYPEE::DUNGEONFOURFLOOR:
            return "Achieve_DungeonFourFloor";
        case ACHIEVETYPEE::DUNGEONFIVEFLOOR:
            return "Achieve_DungeonFiveFloor";
        case ACHIEVETYPEE::DUNGEONSIXFLOOR:
            return "Achieve_DungeonSixFloor";
        case ACHIEVETYPEE::DUNGEONSEVENFLOOR:
            return "Achieve_DungeonSevenFloor";
        case ACHIEVETYPEE::DUNGEONEIGHTFLOOR:
            return "Achieve_DungeonEightFloor";
        case ACHIEVETYPEE::NULL_:
            break;
    }
    return {};
}

}  // namespace

std::string LocalizationUtil::GetAchieveTex(ACHIEVETYPEE type, int value) {
    const std::string_view key = AchieveKey(type);
    // An empty key is absent from a parsed table, and the lookup would echo it with its argument:
    // value 5 would show as ",5".
    if (key.empty()) {
        return {};
    }
    return LocalizingManagement::GetLocalizingTex(key, value);
}

std::string LocalizationUtil::GetRareString(int rare) {
    static constexpr std::string_view kKeys[] = {"Common", "UnCommon",    "Rare",
                                                 "Epic",   "PerfectEpic", "Legend"};
    // Keeps the index inside kKeys: -2 gives 0, 9 gives 5. The bound must follow the array's size.
    const int index = rare < 0 ? 0 : (rare > 5 ? 5 : rare);
    return LocalizingManagement::GetLocalizingTex(kKeys[index]);
}

}  // namespace Vostrel
