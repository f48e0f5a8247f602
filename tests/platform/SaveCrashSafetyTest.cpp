#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileSaveLibrary.h"
#include "platform/TestTempDir.h"

namespace Vostrel {
namespace {

using SafeFile::WriteStage;

// A record a few kilobytes long that names its generation, so a torn write cannot pass for a
// whole one and a loaded record says which save it came from.
std::string Body(std::string_view key, int generation) {
    std::string body = "{\"key\": \"" + std::string(key) +
                       "\", \"generation\": " + std::to_string(generation) + ", \"items\": [";
    for (int i = 0; i < 400; ++i) {
        body += (i ? ", " : "") + std::to_string((generation * 7919 + i) % 100000);
    }
    return body + "]}";
}

int GenerationOf(const std::string& body) {
    std::size_t at = body.find("\"generation\": ");
    return at == std::string::npos ? -1 : std::stoi(body.substr(at + 14));
}

std::unique_ptr<FileSaveLibrary> OpenOrDie(const std::filesystem::path& dir) {
    FileSaveLibrary::OpenResult r = FileSaveLibrary::Open(dir);
    EXPECT_TRUE(r.library) << r.error;
    return std::move(r.library);
}

// Every copy kept beside a record must be whole too: a crash may never damage history.
void ExpectCopiesWhole(const std::filesystem::path& dir, std::string_view key) {
    for (int n = 1; n <= FileSaveLibrary::kKeptCopies; ++n) {
        std::filesystem::path copy = dir / (std::string(key) + ".json." + std::to_string(n));
        if (std::filesystem::exists(copy)) {
            EXPECT_TRUE(FileSaveLibrary::Decode(Testing::ReadFileBytes(copy)).ok) << copy;
        }
    }
}

class InterruptedSave : public ::testing::TestWithParam<WriteStage> {};

TEST_P(InterruptedSave, LeavesARecordThatIsWholeAndEitherOldOrNew) {
    Testing::TempDir dir;
    const WriteStage stopAt = GetParam();
    {
        std::unique_ptr<FileSaveLibrary> library = OpenOrDie(dir.Path());
        for (int g = 1; g <= 3; ++g) {
            ASSERT_TRUE(library->Save("BasicData", Body("BasicData", g)).ok);
        }
        library->SetStageHookForTesting([&](WriteStage stage) { return stage != stopAt; });
        SaveWriteResult r = library->Save("BasicData", Body("BasicData", 4));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(SafeFile::WriteStageName(stopAt)), std::string::npos) << r.error;
    }  // the "process" ends here, without any clean-up

    std::unique_ptr<FileSaveLibrary> library = OpenOrDie(dir.Path());
    EXPECT_FALSE(std::filesystem::exists(dir / "BasicData.json.tmp"))
        << "opening removes what the interrupted write left";
    SaveLoadResult loaded = library->Load("BasicData");
    EXPECT_EQ(loaded.status, SaveLoadStatus::Loaded) << loaded.detail;
    const int expected = stopAt == WriteStage::Replaced ? 4 : 3;
    EXPECT_EQ(loaded.body, Body("BasicData", expected));
    ExpectCopiesWhole(dir.Path(), "BasicData");

    ASSERT_TRUE(library->Save("BasicData", Body("BasicData", 5)).ok) << "later saves work";
    EXPECT_EQ(GenerationOf(library->Load("BasicData").body), 5);
    ExpectCopiesWhole(dir.Path(), "BasicData");
}

INSTANTIATE_TEST_SUITE_P(EveryStage, InterruptedSave,
                         ::testing::Values(WriteStage::TempSynced, WriteStage::CopiesRotated,
                                           WriteStage::Replaced),
                         [](const ::testing::TestParamInfo<WriteStage>& info) {
                             switch (info.param) {
                                 case WriteStage::TempSynced:
                                     return std::string("TempSynced");
                                 case WriteStage::CopiesRotated:
                                     return std::string("CopiesRotated");
                                 case WriteStage::Replaced:
                                     return std::string("Replaced");
                             }
                             return std::string("Unknown");
                         });

// A child process saves both records over and over, telling the parent after each pair; the
// parent kills it with SIGKILL at an arbitrary moment. Whatever the moment, both records must
// load whole and hold either the last pair the child reported or the one it was writing.
TEST(SaveCrashSafety, KilledMidSaveLeavesBothRecordsWhole) {
    Testing::TempDir dir;
    {
        std::unique_ptr<FileSaveLibrary> library = OpenOrDie(dir.Path());
        ASSERT_TRUE(library->Save("BasicData", Body("BasicData", 0)).ok);
        ASSERT_TRUE(library->Save("StatisticsData", Body("StatisticsData", 0)).ok);
    }
    int reported = 0;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int start = reported;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            FileSaveLibrary::OpenResult r = FileSaveLibrary::Open(dir.Path());
            if (!r.library) {
                ::_exit(3);
            }
            for (std::int32_t g = start + 1;; ++g) {
                if (!r.library->Save("BasicData", Body("BasicData", g)).ok ||
                    !r.library->Save("StatisticsData", Body("StatisticsData", g)).ok) {
                    ::_exit(4);
                }
                if (::write(pipeFds[1], &g, sizeof g) != sizeof g) {
                    ::_exit(5);
                }
            }
        }
        ::close(pipeFds[1]);
        // Let it complete a round-dependent number of pairs, then strike at once or after a
        // short, varying pause so the kill lands at different points of a save.
        const int waitFor = 1 + round % 3;
        std::int32_t g = 0;
        for (int seen = 0; seen < waitFor; ++seen) {
            ASSERT_EQ(::read(pipeFds[0], &g, sizeof g), static_cast<ssize_t>(sizeof g));
            reported = g;
        }
        if (round % 2 == 1) {
            ::usleep(static_cast<useconds_t>(97 * round));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        while (::read(pipeFds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g)) {
            reported = g;
        }
        ::close(pipeFds[0]);

        std::unique_ptr<FileSaveLibrary> library = OpenOrDie(dir.Path());
        SaveLoadResult basic = library->Load("BasicData");
        SaveLoadResult stats = library->Load("StatisticsData");
        ASSERT_EQ(basic.status, SaveLoadStatus::Loaded)
            << "round " << round << ": " << basic.detail;
        ASSERT_EQ(stats.status, SaveLoadStatus::Loaded)
            << "round " << round << ": " << stats.detail;
        const int b = GenerationOf(basic.body);
        const int s = GenerationOf(stats.body);
        EXPECT_TRUE(b == reported || b == reported + 1) << "round " << round << ": " << b;
        EXPECT_TRUE(s == reported || (s == reported + 1 && b == reported + 1))
            << "round " << round << ": " << s;
        EXPECT_EQ(basic.body, Body("BasicData", b));
        EXPECT_EQ(stats.body, Body("StatisticsData", s));
        ExpectCopiesWhole(dir.Path(), "BasicData");
        ExpectCopiesWhole(dir.Path(), "StatisticsData");
        reported = std::max(b, s);
    }
}

}  // namespace
}  // namespace Vostrel
