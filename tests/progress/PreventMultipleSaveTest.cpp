/*
 * Checks the small record that limits cloud saves: how many are left in the period and the time
 * until it refreshes. A guard loads both numbers when constructed, CloudSave takes one off and
 * stores it, and a guard created beside a living one keeps its defaults and writes nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/MemorySaveLibrary.h"
#include "progress/PreventMultipleSave.h"

namespace Vostrel {
namespace {

using Guard = PreventMultipleSave;

TEST(PreventMultipleSave, ReadsItsTwoNumbersAndFallsBackOnAnythingElse) {
    struct Case {
        const char* name;
        std::optional<std::string> left;  // nullopt: no record
        std::optional<std::string> refresh;
        int expectedLeft;
        int expectedRefresh;
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, std::nullopt, 3, 86400},
        {"stored", "1", "3600", 1, 3600},
        {"none left, period over", "0", "0", 0, 0},
        {"not a number", "two", "12ab", 3, 86400},
        {"out of range is held to it", "-4", "999999", 0, 86400},
        {"more than a period allows", "7", "-1", 3, 0},
    };
    // Keeps the messages about the deliberately bad records out of the test output.
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySaveLibrary saves;
        if (c.left) {
            saves.Save(Guard::OnedaySavedTimeKey, *c.left);
        }
        if (c.refresh) {
            saves.Save(Guard::OnedaySaveRefreshTimeKey, *c.refresh);
        }
        // Built after the records are in place, because they are read in the constructor.
        // Unreadable text gives the default, while a number out of range moves to the nearest
        // limit: -4 becomes 0 and 7 becomes 3.
        Guard guard(saves);
        EXPECT_EQ(guard.OnedaySaveTimeLeft, c.expectedLeft);
        EXPECT_EQ(guard.OnedaySaveTime_RefreshTime, c.expectedRefresh);
    }
}

TEST(PreventMultipleSave, ACloudSaveUsesOneAndIsKeptAcrossStarts) {
    MemorySaveLibrary saves;
    {
        Guard guard(saves);
        guard.CloudSave();
        guard.CloudSave();
        guard.OnedaySaveTime_RefreshTime = 500;
        EXPECT_TRUE(guard.Save());
    }
    Guard again(saves);
    // Three less two cloud saves. The block above has ended the first guard, so this one may load.
    EXPECT_EQ(again.OnedaySaveTimeLeft, 1);
    EXPECT_EQ(again.OnedaySaveTime_RefreshTime, 500);
}

TEST(PreventMultipleSave, ASecondCopyNeitherReadsNorWrites) {
    MemorySaveLibrary saves;
    LogCapture quiet;
    Guard first(saves);
    first.CloudSave();
    Guard second(saves);
    EXPECT_EQ(Guard::Instance(), &first);
    // The default, not the stored 2, which shows that the second guard read nothing.
    EXPECT_EQ(second.OnedaySaveTimeLeft, 3);
    EXPECT_FALSE(second.Save());
    EXPECT_EQ(saves.Records().at(Guard::OnedaySavedTimeKey), "2");
}

}  // namespace
}  // namespace Vostrel
