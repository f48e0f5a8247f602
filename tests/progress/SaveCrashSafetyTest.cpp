/*
 * Kills a saving process again and again at random moments and checks what is left on disk. The
 * parent forks a child that writes numbered states without end, noting in shared memory which
 * state it is writing and which it has finished. After the kill the parent loads the directory
 * with a new manager and compares the records with those notes. The two records are saved one
 * after the other, so they are judged separately and may hold different state numbers.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/FileSaveLibrary.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/Random.h"
#include "progress/GameDataManager.h"

namespace Vostrel {
namespace {

// State number k of the records, different in every part that is saved.
void MakeState(int k, GameDataManager& m) {
    BasicData& b = m.GameData._BasicData;
    b.Gold = k;
    b.Level = 1 + k % 500;
    // The list length runs from 0 to 22, so the size of the saved text keeps changing and empty
    // lists occur too.
    b.EquipmentDataList.assign(static_cast<std::size_t>(k % 23),
                               EquipmentData{k % 7, k % 4, (k / 4) % 4, 1 + k % 40, true, true});
    // With no items owned the slots must be -1, because index 0 would name an item that is not
    // there and loading would repair it.
    b.NowEquipmentArray.fill(b.EquipmentDataList.empty() ? -1 : 0);
    m.GameDataHelper._BasicData.GameItemDic[GAMEITEME::TELEPORT] = k;
    m.GameData._StatisticsData.WholePlayingTime = k;
    m.GameDataHelper._StatisticsData.BestFloorDic[DUNGEONTYPE::SIXDUNGEON_CITY] = k % 9999;
}

// The values all follow from k, so a mix of two saves shows up. For k = 45 the level is 46, the
// list has 22 items and the last item has level 6.
bool IsState(int k, const GameDataManager& m) {
    const BasicData& b = m.GameData._BasicData;
    return b.Gold == k && b.Level == 1 + k % 500 &&
           b.EquipmentDataList.size() == static_cast<std::size_t>(k % 23) &&
           (b.EquipmentDataList.empty() || b.EquipmentDataList.back()._Level == 1 + k % 40) &&
           m.GameDataHelper._BasicData.GameItemDic.at(GAMEITEME::TELEPORT) == k;
}

bool IsStatisticsState(int k, const GameDataManager& m) {
    return m.GameData._StatisticsData.WholePlayingTime == k &&
           m.GameDataHelper._StatisticsData.BestFloorDic.at(DUNGEONTYPE::SIXDUNGEON_CITY) ==
               k % 9999;
}

// What the saving child tells the parent, in memory shared across the fork.
// For each record: the state last written whole, and the state being written now.
struct Progress {
    std::atomic<int> basicDone;
    std::atomic<int> basicWriting;
    std::atomic<int> statisticsDone;
    std::atomic<int> statisticsWriting;
    std::atomic<int> ready;  // the child has loaded and begun its loop
};

[[noreturn]] void SaveForever(const std::filesystem::path& dir, Progress* progress) {
    Log::SetSink([](LogLevel, std::string_view) {});
    auto opened = FileSaveLibrary::Open(dir);
    if (!opened.library) {
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent's test process.
        _exit(3);
    }
    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    GameDataManager manager(*opened.library, preferences);
    // Numbering goes on from the record on disk. Statistics start from their own value, since a
    // kill between the two saves leaves them one state behind.
    int k = manager.GameData._BasicData.Gold;
    progress->basicDone.store(k);
    progress->basicWriting.store(k);
    progress->statisticsDone.store(manager.GameData._StatisticsData.WholePlayingTime);
    progress->statisticsWriting.store(manager.GameData._StatisticsData.WholePlayingTime);
    progress->ready.store(1);
    for (;;) {
        ++k;
        MakeState(k, manager);
        // The mark for writing comes before the save and the mark for done after it. Killed in
        // between at k = 8, the notes say 8 and 7, and the disk may hold either; in any other
        // order a correct record could look wrong.
        progress->basicWriting.store(k);
        manager.SaveBasicData();
        progress->basicDone.store(k);
        progress->statisticsWriting.store(k);
        manager.SaveStatisticsData();
        progress->statisticsDone.store(k);
    }
}

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable string. On failure
        // the path stays empty, which the test checks before using it.
        std::string pattern = (std::filesystem::temp_directory_path() / "cubedive-crash-XXXXXX");
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
    }
    ~TempDir() {
        // The overload with an error code does not throw on a file system error, as suits a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A process that dies at any moment of a save leaves both records readable, each holding
// either the state before that save or the state it was writing.
TEST(SaveCrashSafety, KilledWhileSavingLeavesThePreviousOrTheNewState) {
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // A shared mapping lets the parent see the child's writes, and they outlast the child's death.
    auto* progress = static_cast<Progress*>(::mmap(
        nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    new (progress) Progress{};

    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    {
        // State 0 is on disk before the first fork. The inner block ends the manager and the
        // library before a child opens the same directory.
        auto opened = FileSaveLibrary::Open(dir.Path());
        ASSERT_TRUE(opened.library) << opened.error;
        GameDataManager manager(*opened.library, preferences);
        MakeState(0, manager);
        ASSERT_TRUE(manager.SaveBasicData());
        ASSERT_TRUE(manager.SaveStatisticsData());
    }

    Random timing(20240611);
    constexpr int kKills = 60;
    int killedMidSave = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        // Cleared before the fork; a 1 left from the last round would end the wait before the new
        // child has loaded.
        progress->ready.store(0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(dir.Path(), progress);
        }
        while (progress->ready.load() == 0) {
            const timespec pause{0, 100000};
            ::nanosleep(&pause, nullptr);
        }
        // The range is in microseconds, so the kill falls within about 15 milliseconds after the
        // child is ready.
        const timespec wait{0, static_cast<long>(timing.Range(0, 15000)) * 1000};
        ::nanosleep(&wait, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        // Once waitpid returns the child is gone, so neither the files nor the notes can still
        // change.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        auto opened = FileSaveLibrary::Open(dir.Path());
        ASSERT_TRUE(opened.library) << opened.error;
        LogCapture log;
        GameDataManager manager(*opened.library, preferences);
        EXPECT_FALSE(manager.HasUnreadableRecord());
        // An empty notice means that not even a fallback to the previous copy was needed.
        EXPECT_EQ(manager.TakeLoadNotice(), "");
        const int basic = manager.GameData._BasicData.Gold;
        const int statistics = manager.GameData._StatisticsData.WholePlayingTime;
        const int basicDone = progress->basicDone.load();
        const int basicWriting = progress->basicWriting.load();
        const int statisticsDone = progress->statisticsDone.load();
        const int statisticsWriting = progress->statisticsWriting.load();
        EXPECT_TRUE(basic == basicDone || basic == basicWriting)
            << basic << " not " << basicDone << " or " << basicWriting;
        EXPECT_TRUE(statistics == statisticsDone || statistics == statisticsWriting)
            << statistics << " not " << statisticsDone << " or " << statisticsWriting;
        EXPECT_TRUE(IsState(basic, manager));
        EXPECT_TRUE(IsStatisticsState(statistics, manager));
        // Adds 1 when the kill came between a writing mark and its done mark.
        killedMidSave += basicDone != basicWriting || statisticsDone != statisticsWriting;
    }
    ::munmap(progress, sizeof(Progress));
    // Deaths fell inside a save at least sometimes, or the test proved little.
    EXPECT_GT(killedMidSave, 0);
}

}  // namespace
}  // namespace Vostrel
