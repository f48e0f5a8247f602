// Runs the real program the way CI and players do, and checks what it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Png.h"
#include "shell/app/GameApplication.h"

namespace Vostrel::Front {
namespace {

namespace fs = std::filesystem;

// The status stays -1 unless the command exited normally, so it can't be mistaken for one of the
// program's own results.
struct ProgramRun {
    int status = -1;
    std::string err;
    std::string out;
};

class OffscreenProgramTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time apart. For a
        // parameterized test the name holds a slash, as in ".../BadSize", so the path gets one
        // more level, which create_directories makes as well.
        dir = fs::temp_directory_path() /
              ("cubedive-frontend-" + std::to_string(::getpid()) + "-" + info->name());
        // A process id can come round again, so leftovers under the same name are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs cubedive with `args` (and `env` in front) and returns its status and stderr.
    ProgramRun Cubedive(const std::string& args, const std::string& env = "") {
        const fs::path errFile = dir / "stderr.txt";
        const fs::path outFile = dir / "stdout.txt";
        // The shell reads `env` and `args` unquoted: it splits them into words and honours the
        // quotes inside them, so callers must quote their own paths. The program and the two
        // output files are quoted here, in case their paths hold spaces.
        const std::string cmd = env + " '" + std::string(CUBEDIVE_PROGRAM) + "' " + args + " >'" +
                                outFile.string() + "' 2>'" + errFile.string() + "'";
        const int raw = std::system(cmd.c_str());
        ProgramRun r;
        // std::system returns a wait status, not the exit code, so the code has to be unpacked
        // from it.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = ReadAll(errFile);
        r.out = ReadAll(outFile);
        return r;
    }
    // A file that can't be opened gives an empty text, so a missing output shows up in the
    // caller's checks on the text.
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string DataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }

    // A frame worth looking at: the size asked for, mostly drawn, and in many colours.
    static void ExpectRichPicture(const fs::path& png, int w, int h) {
        RgbaImage image;
        std::string error;
        // ASSERT_TRUE leaves only this helper when the picture can't be read. The calling test is
        // marked as failed but goes on.
        ASSERT_TRUE(ReadPng(png.string(), image, error)) << error;
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        std::set<std::uint32_t> colours;
        std::size_t dark = 0;
        // Four bytes make a pixel. The bound keeps a cut-off last pixel from being read, and an
        // empty picture skips the loop and then fails on its number of colours.
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            const std::uint8_t r = image.pixels[i];
            const std::uint8_t g = image.pixels[i + 1];
            const std::uint8_t b = image.pixels[i + 2];
            // Packs a colour into 24 bits, so 1, 2, 3 becomes 0x010203. Alpha is left out: pixels
            // that differ only in alpha count as one colour.
            colours.insert((std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b);
            if (r < 16 && g < 16 && b < 16) {
                ++dark;
            }
        }
        const std::size_t total = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        // At 540 x 960 there are 518400 pixels, and fewer than 259200 of them may be dark.
        EXPECT_LT(dark, total / 2) << "the picture is mostly black";
        EXPECT_GE(colours.size(), 200u) << "too few colours for the art and texts";
    }

    fs::path dir;
};

TEST_F(OffscreenProgramTest, WritesAScreenshotOfTheGallery) {
    const fs::path shot = dir / "gallery.png";
    const ProgramRun r = Cubedive("--offscreen --gallery --seed 7 " + DataDir() +
                                  " --frames 5 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // No --size is given, so this also pins the default picture size.
    ExpectRichPicture(shot, 540, 960);
}

TEST_F(OffscreenProgramTest, ScriptedPressesReachTheBoard) {
    const fs::path shot = dir / "board.png";
    // The inner quotes pass the whole list of presses as one argument.
    const ProgramRun r = Cubedive("--offscreen --seed 7 " + DataDir() +
                                  " --press 'A D D R D L tap:540,150' --frames 10 --size 360x640 "
                                  "--screenshot '" +
                                  shot.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectRichPicture(shot, 360, 640);
}

TEST_F(OffscreenProgramTest, ANewPlayerIsInTheTutorialRunAfterTheTitle) {
    const fs::path shot = dir / "tutorial.png";
    const ProgramRun r = Cubedive("--offscreen --seed 7 " + DataDir() +
                                  " --frames 320 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectRichPicture(shot, 540, 960);
    // The first start leaves the saved game and the quit's time stamp in the data directory.
    EXPECT_TRUE(fs::exists(dir / "data" / "preferences" / "preferences.json"));
}

TEST_F(OffscreenProgramTest, ASecondCopyOnTheSameDataDirectoryIsRefused) {
    GameApplicationOptions options;
    options.dataDir = (dir / "data").string();
    // `first` has to live until the child process has finished, because the refusal is expected
    // only while this process has the directory open.
    GameApplication::OpenResult first = GameApplication::Open(options);
    ASSERT_NE(first.app, nullptr) << first.error;
    const ProgramRun r = Cubedive("--offscreen " + DataDir() + " --frames 1");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("already in use by a running copy of the game"), std::string::npos)
        << r.err;
}

// DIR in `args` and `message` stands for the test's own directory. The table is built before any
// fixture exists, so the path is filled in when the test runs.
struct BadRun {
    const char* name;
    const char* args;
    const char* message;  // a part of the one line on stderr
};

// The base fixture is already a testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class OffscreenProgramErrorTest : public OffscreenProgramTest,
                                  public testing::WithParamInterface<BadRun> {};

TEST_P(OffscreenProgramErrorTest, StopsWithOneClearMessageAndStatusTwo) {
    // The temporary stream closes at the end of the statement, so the file is written out before
    // the program starts. DIR/file/sub then asks for a directory below a plain file.
    std::ofstream(dir / "file") << "not a directory";
    // Whole content folders with one fault each: a sprite sheet, the localization table.
    for (const char* name : {"badart", "badtexts"}) {
        fs::create_directories(dir / name);
        // A full copy leaves the planted fault as the only one to report, and the shared content
        // directory stays untouched.
        fs::copy(CUBEDIVE_CONTENT_DIR, dir / name / "content", fs::copy_options::recursive);
    }
    // The palette knows only '.', and ".x" is the fifth line counting the blank one, hence ":5:"
    // and 'x' in the expected message.
    std::ofstream(dir / "badart" / "content" / "sprites" / "zz_bad.txt")
        << "palette p\n. none\n\nsprite s\n.x\nend\n";
    std::ofstream(dir / "badtexts" / "content" / "LocalizationCSV" / "Localization.csv",
                  std::ios::trunc)
        << "Key,En,Kr\nHello,Hi\n";
    // The search starts from the front again after each replacement, so the directory's path must
    // not contain DIR itself, or the loop would not end.
    auto expand = [&](std::string s) {
        for (std::size_t at; (at = s.find("DIR")) != std::string::npos;) {
            s.replace(at, 3, dir.string());
        }
        return s;
    };
    const ProgramRun r = Cubedive(expand(GetParam().args));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(expand(GetParam().message)), std::string::npos) << r.err;
    // With position 0, rfind can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(r.err.rfind("cubedive: ", 0), 0u) << r.err;
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. SeedPastSixtyFourBits lies above 18446744073709551615, the largest unsigned 64-bit
// value.
INSTANTIATE_TEST_SUITE_P(
    Runs, OffscreenProgramErrorTest,
    testing::Values(
        BadRun{"UnknownOption", "--offscreen --bogus", "The following argument was not expected"},
        BadRun{"BadNumber", "--offscreen --frames many", "--frames"},
        BadRun{"BadPress", "--offscreen --data-dir DIR/d --press 'D Q'", "bad --press token \"Q\""},
        BadRun{"BadSize", "--offscreen --size 12", "--size must be WIDTHxHEIGHT"},
        BadRun{"ScreenshotDirectoryMissing",
               "--offscreen --data-dir DIR/d --screenshot DIR/nowhere/x.png",
               "cannot write the screenshot DIR"},
        BadRun{"DataDirectoryUnusable", "--offscreen --data-dir DIR/file/sub", "DIR/file"},
        BadRun{"BadSpriteSheet", "--offscreen --data-dir DIR/d --content-dir DIR/badart/content",
               "content/sprites/zz_bad.txt:5: sprite \"s\": unknown palette character 'x'"},
        BadRun{"BadLocalizationTable",
               "--offscreen --data-dir DIR/d --content-dir DIR/badtexts/content",
               "content/LocalizationCSV/Localization.csv:2: 2 fields, the header has 3"},
        BadRun{"NegativeSeed", "--offscreen --seed -1", "a seed is a whole number from 0 to"},
        BadRun{"SeedPastSixtyFourBits", "--offscreen --seed 99999999999999999999",
               "a seed is a whole number from 0 to"},
        BadRun{"TapAtNotANumber", "--offscreen --data-dir DIR/d --press tap:nan,nan",
               "bad --press token \"tap:nan,nan\""}),
    [](const testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

TEST_F(OffscreenProgramTest, WithoutADisplayTheWindowExplainsTheWayOut) {
    // `env -u` removes the variables for the child alone, so this process and later tests keep
    // theirs.
    const ProgramRun r =
        Cubedive(DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("DISPLAY"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--offscreen"), std::string::npos) << r.err;
}

TEST_F(OffscreenProgramTest, HelpIsNotAnError) {
    const ProgramRun r = Cubedive("--help");
    // Status 0 sets help apart from bad arguments, which end with 2.
    EXPECT_EQ(r.status, 0) << r.err;
}

// The player's-eye driver plays a whole run through the screen, by taps on what is drawn only:
// the menu, the dungeon pages and a card of a dungeon it first has to open, the run with its
// choices, the run's end and the way back to the menu. A stuck pause, a threat without a
// picture or a control out of reach would end it with status 1 and the fault on stderr.
TEST_F(OffscreenProgramTest, TheAutoplayDriverPlaysARunThroughTheScreen) {
    // The program has not run yet, so its directories don't exist, and std::ofstream does not
    // create them.
    fs::create_directories(dir / "data" / "preferences");
    std::ofstream(dir / "data" / "preferences" / "preferences.json")
        << R"({ "version": 1, "ints": {"TUTORIAL": 1}, "floats": {}, "strings": {} })";
    const ProgramRun r =
        Cubedive("--offscreen --size 270x480 --seed 2 --autoplay 1 --dungeon 6 " + DataDir());
    EXPECT_EQ(r.status, 0) << r.err;
    // This message is expected on stderr even though the run succeeds, so a clean stderr is no
    // condition here.
    EXPECT_NE(r.err.find("dungeon 6 is locked"), std::string::npos) << r.err;
    // The seed and the dungeon must come back as they were asked for. For the floor, cause and
    // revival only the keys are checked, not the values.
    for (const char* key : {"\"seed\":2", "\"dungeon\":6", "\"end\":\"result\"",
                            "\"floor\":", "\"cause\":", "\"revival\":"}) {
        EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
    }
    // One run asked for, one line on stdout: an extra print or a second record would raise the
    // count.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
}  // namespace Vostrel::Front
