#include <gtest/gtest.h>

#include "platform/MemorySaveLibrary.h"

namespace Vostrel {
namespace {

TEST(MemorySaveLibrary, BehavesLikeTheFileLibraryForCallers) {
    MemorySaveLibrary saves;
    EXPECT_EQ(saves.Load("BasicData").status, SaveLoadStatus::Missing);
    EXPECT_TRUE(saves.Save("BasicData", "v1").ok);
    EXPECT_EQ(saves.Load("BasicData").body, "v1");
    EXPECT_TRUE(saves.HasKey("BasicData"));
    EXPECT_FALSE(saves.Save("../BasicData", "x").ok) << "keys are checked as on the device";
    // A malformed key gives Unreadable, whereas a valid key without a record gives Missing.
    EXPECT_EQ(saves.Load("a/b").status, SaveLoadStatus::Unreadable);
    EXPECT_TRUE(saves.DeleteKey("BasicData"));
    EXPECT_FALSE(saves.HasKey("BasicData"));
    // Two saves were tried; the one refused for its key is not counted, and deleting leaves the
    // count alone.
    EXPECT_EQ(saves.SaveCount(), 1);
}

TEST(MemorySaveLibrary, CanFailWritesAndHandOutAChosenLoadOnce) {
    MemorySaveLibrary saves;
    saves.Save("BasicData", "good");
    saves.SetWriteError("disk full");
    SaveWriteResult failed = saves.Save("BasicData", "lost");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "disk full");
    EXPECT_EQ(saves.Load("BasicData").body, "good") << "a failed write keeps the old record";
    saves.SetWriteError("");

    saves.SetNextLoadResult("BasicData", {SaveLoadStatus::RecoveredFromPrevious, "older", "x"});
    EXPECT_EQ(saves.Load("BasicData").status, SaveLoadStatus::RecoveredFromPrevious);
    EXPECT_EQ(saves.Load("BasicData").body, "good") << "only once";
    // Only the first save counts, since the one that met the write error stored nothing.
    EXPECT_EQ(saves.SaveCount(), 1);
}

}  // namespace
}  // namespace Vostrel
