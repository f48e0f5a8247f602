// Runs the real cubedive-sim the way CI does: its arguments and the files it is handed are
// outside input, checked with one message and exit status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/TestTempDir.h"

namespace Vostrel {
namespace {

// A status of -1 means that the program did not exit by itself, for example because a signal ended
// it.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments reach the shell as written, so a path among them needs its own quotes, as the
// callers give it. The call waits for the program to end, so both output files are complete when
// read. They are overwritten by the next call with the same directory.
ProgramRun Sim(const Testing::TempDir& dir, const std::string& args) {
    const std::string cmd = "'" + std::string(CUBEDIVE_SIM_PROGRAM) + "' " + args + " >'" +
                            (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    // std::system returns a wait status, not the exit code, so the code has to be unpacked first.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Testing::ReadFileBytes(dir / "out.txt");
    r.err = Testing::ReadFileBytes(dir / "err.txt");
    return r;
}

TEST(SimProgram, BadArgumentsAndFilesStopWithOneMessage) {
    Testing::TempDir dir;
    // The link leads to a device that never ends. Reading it to the end would hang the program, so
    // it has to be refused by its file type.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    std::filesystem::create_directory(dir / "folder.json");
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--seed -1", "a seed is a whole number from 0 to 18446744073709551615, not \"-1\""},
        {"--seed 99999999999999999999", "a seed is a whole number from 0 to"},
        {"--seed 12abc", "a seed is a whole number from 0 to"},
        {"--max-seconds nan", "expected a finite number above 0, not \"nan\""},
        {"--max-seconds inf", "expected a finite number above 0, not \"inf\""},
        {"--replay '" + (dir / "zero.json").string() + "'",
         "zero.json: cannot read the file (it is not a regular file)"},
        {"--replay '" + (dir / "folder.json").string() + "'",
         "folder.json: cannot read the file (it is not a regular file)"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = Sim(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        // The message may stand anywhere in the error output, because the path before the file
        // name changes with the temporary directory.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("cubedive-sim: ", 0), 0u) << r.err;
    }
}

// Seeds from 2^63 up print as written, and their recordings replay.
TEST(SimProgram, TheTopHalfOfTheSeedRangeRecordsAndReplays) {
    Testing::TempDir dir;
    const std::string run = (dir / "run.json").string();
    const ProgramRun played =
        Sim(dir, "--seed 18446744073709551615 --max-seconds 20 --record '" + run + "'");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out.rfind("{\"seed\":18446744073709551615,", 0), 0u) << played.out;
    // No seed is passed here; it has to come from the recording. The time limit is repeated so
    // both runs end under the same one.
    const ProgramRun replayed = Sim(dir, "--max-seconds 20 --replay '" + run + "'");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
}

}  // namespace
}  // namespace Vostrel
