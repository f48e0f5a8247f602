/*
 * Checks that enum members and their names convert both ways, through one template run over each
 * enum listed, and that the achievement members keep their order. The order matters because a
 * dungeon and a goal are turned into a member by arithmetic.
 */
#include "framework/GameEnums.h"

#include <gtest/gtest.h>

namespace Vostrel {
namespace {

// Saved tables are keyed by member name: a misspelt or repeated name would make a member's
// entry unreadable and drop it on every load.
template <class E>
void ExpectEveryNameReadsBack() {
    for (const E member : EnumMembers<E>()) {
        EXPECT_EQ(ParseEnum<E>(EnumName(member)), member) << EnumName(member);
    }
    // Values outside the enum have an empty name and an empty name parses to nothing, so an
    // invalid value cannot come back as a real member.
    EXPECT_FALSE(ParseEnum<E>("").has_value());
    EXPECT_EQ(EnumName(static_cast<E>(EnumCount<E>())), "");
}

TEST(GameEnums, NamesReadBackAsTheirMembers) {
    ExpectEveryNameReadsBack<GAMEITEME>();
    ExpectEveryNameReadsBack<EQUIPMENTTYPE>();
    ExpectEveryNameReadsBack<EQUIPMENTRARE>();
    ExpectEveryNameReadsBack<STATTYPE>();
    ExpectEveryNameReadsBack<DUNGEONTYPE>();
    ExpectEveryNameReadsBack<AchievementRewardE>();
    ExpectEveryNameReadsBack<PACKAGEE>();
}

TEST(GameEnums, AchievementsAreFiveGoalsForEachOfTheEightDungeons) {
    ASSERT_EQ(EnumCount<AchievementRewardE>(), 40u);
    const char* words[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT"};
    const char* goals[] = {"100", "200", "500", "1000", "3000"};
    for (int d = 0; d < 8; ++d) {
        for (int g = 0; g < 5; ++g) {
            const std::string name = std::string("DUNGEON_") + words[d] + "_" + goals[g];
            // Goals run fastest: dungeon index 2 with goal index 2 is 2 * 5 + 2 = 12,
            // DUNGEON_THREE_500.
            EXPECT_EQ(EnumName(static_cast<AchievementRewardE>(d * 5 + g)), name);
        }
    }
    EXPECT_EQ(static_cast<int>(AchievementRewardE::DUNGEON_EIGHT_3000), 39);
    EXPECT_EQ(EnumCount<DUNGEONTYPE>(), 8u);
    EXPECT_EQ(EnumCount<STATTYPE>(), 10u);
}

}  // namespace
}  // namespace Vostrel
