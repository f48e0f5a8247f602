/*
 * Exercises the preference store that keeps its values in a JSON file, and its in-memory
 * counterpart. The fixture gives a test its own temporary directory, opens the store there and
 * looks at the raw files beside it. Most cases write through one store, close it, sometimes spoil
 * the files by hand, then open again and compare the status, the values and the log. Closing comes
 * first because a directory accepts one open store at a time. A load tries preferences.json, then
 * preferences.json.1, and ends with an empty store if neither can be read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/JsonPreferences.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/TestTempDir.h"

namespace Vostrel {
namespace {

using Testing::ReadFileBytes;
using Testing::WriteFileBytes;

class JsonPreferencesTest : public ::testing::Test {
protected:
    // Hands ownership to the caller, so the store closes when the caller's pointer is reset or
    // leaves scope. If opening fails, the store's own error text is shown with the failed
    // expectation.
    std::unique_ptr<JsonPreferences> Open() {
        JsonPreferences::OpenResult r = JsonPreferences::Open(dir.Path());
        EXPECT_TRUE(r.preferences) << r.error;
        return std::move(r.preferences);
    }

    std::filesystem::path File() const { return dir / "preferences.json"; }

    // Tells whether the file was replaced: a new file put in the place of the old one has another
    // inode number, while an untouched file keeps its number. Returns 0 when the file cannot be
    // examined, for example because it does not exist.
    ino_t Inode() const {
        struct stat st {};
        return ::stat(File().c_str(), &st) == 0 ? st.st_ino : 0;
    }

    std::vector<std::string> Damaged() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            std::string name = e.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) {
                names.push_back(name);
            }
        }
        // Directory iteration has no fixed order, so the names are sorted to give a stable result.
        std::sort(names.begin(), names.end());
        return names;
    }

    // GoogleTest builds a new fixture object for each test, so files left by one test are not seen
    // by the next.
    Testing::TempDir dir;
};

TEST_F(JsonPreferencesTest, ValuesOfEachTypeSurviveAReopen) {
    {
        // The inner block ends the first store's life before the second Open on the same
        // directory.
        auto prefs = Open();
        EXPECT_EQ(prefs->LoadStatus(), SaveLoadStatus::Missing);
        prefs->SetInt("TUTORIAL", 1);
        prefs->SetInt("TIMESTAMP", std::numeric_limits<int>::min());
        prefs->SetFloat("Volume", 0.1f);
        // 1e-45f rounds to the smallest positive float, which a writer with too few digits or a
        // reader that flushes tiny values would turn into something else.
        prefs->SetFloat("Tiny", 1e-45f);
        prefs->SetString("LocalizationSave", "Kr");
        // Quotes, a newline, a backslash and a two-byte UTF-8 character test the escaping of keys
        // as well as of values.
        prefs->SetString("Odd \"key\"\n", "caf\xc3\xa9 \\ \"x\"");
        prefs->SetInt("Gone", 3);
        prefs->DeleteKey("Gone");
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->LoadStatus(), SaveLoadStatus::Loaded) << prefs->LoadDetail();
    EXPECT_EQ(prefs->GetInt("TUTORIAL"), 1);
    EXPECT_EQ(prefs->GetInt("TIMESTAMP"), std::numeric_limits<int>::min());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs->GetFloat("Volume")),
              std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(prefs->GetFloat("Tiny"), 1e-45f);
    EXPECT_EQ(prefs->GetString("LocalizationSave"), "Kr");
    EXPECT_EQ(prefs->GetString("Odd \"key\"\n"), "caf\xc3\xa9 \\ \"x\"");
    EXPECT_FALSE(prefs->HasKey("Gone"));
    EXPECT_EQ(prefs->GetInt("Missing", 7), 7);
}

TEST_F(JsonPreferencesTest, EveryChangeIsOnDiskAtOnceAndNothingElseWrites) {
    {
        auto prefs = Open();
        EXPECT_FALSE(std::filesystem::exists(File())) << "opening a fresh store writes nothing";
    }
    EXPECT_FALSE(std::filesystem::exists(File())) << "nor does closing it unchanged";

    auto prefs = Open();
    prefs->SetString("BGMONOFF", "OFF");
    EXPECT_NE(ReadFileBytes(File()).find("\"BGMONOFF\": \"OFF\""), std::string::npos)
        << "written without a Flush, so a crash cannot lose it";
    // Taken after the first write, as the reference for the steps below: the number must stay the
    // same through a repeated value and a refused NaN, and change with the real change to ON.
    const ino_t written = Inode();
    prefs->SetString("BGMONOFF", "OFF");
    EXPECT_TRUE(prefs->Flush());
    EXPECT_EQ(Inode(), written) << "setting the same value again writes nothing";
    prefs->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(prefs->HasKey("Volume")) << "JSON cannot hold NaN; refused";
    EXPECT_EQ(Inode(), written);
    prefs->SetString("BGMONOFF", "ON");
    EXPECT_NE(Inode(), written);
    EXPECT_NE(ReadFileBytes(dir / "preferences.json.1").find("\"OFF\""), std::string::npos)
        << "the previous version is kept";
}

TEST_F(JsonPreferencesTest, TheFileIsPlainJsonGroupedByType) {
    auto prefs = Open();
    prefs->SetInt("TUTORIAL", 1);
    prefs->SetFloat("Volume", 0.5f);
    prefs->SetString("SFXONOFF", "ON");
    EXPECT_EQ(ReadFileBytes(File()),
              "{\n"
              "  \"version\": 1,\n"
              "  \"ints\": {\n"
              "    \"TUTORIAL\": 1\n"
              "  },\n"
              "  \"floats\": {\n"
              "    \"Volume\": 0.5\n"
              "  },\n"
              "  \"strings\": {\n"
              "    \"SFXONOFF\": \"ON\"\n"
              "  }\n"
              "}\n");
}

TEST_F(JsonPreferencesTest, ADamagedFileIsKeptAsideAndThePreviousVersionUsed) {
    {
        auto prefs = Open();
        prefs->SetInt("TUTORIAL", 1);
        prefs->SetInt("KRAGREE", 1);  // preferences.json.1 now holds TUTORIAL only
    }
    // The first 30 bytes are the brace line (2), the version line (16) and the line that opens
    // ints (12). The cut therefore leaves two objects unclosed and no value readable.
    const std::string truncated = ReadFileBytes(File()).substr(0, 30);
    WriteFileBytes(File(), truncated);

    auto prefs = Open();
    EXPECT_EQ(prefs->LoadStatus(), SaveLoadStatus::RecoveredFromPrevious);
    EXPECT_NE(prefs->LoadDetail().find("preferences.json: $"), std::string::npos)
        << prefs->LoadDetail();
    EXPECT_NE(prefs->LoadDetail().find("used the previous copy preferences.json.1"),
              std::string::npos);
    EXPECT_EQ(prefs->GetInt("TUTORIAL"), 1);
    EXPECT_FALSE(prefs->HasKey("KRAGREE"));
    std::vector<std::string> kept = Damaged();
    // Stops the test here if the count is wrong, since kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("preferences.json.damaged-", 0), 0u);
    EXPECT_EQ(ReadFileBytes(dir / kept[0]), truncated);

    prefs->SetInt("KRAGREE", 1);
    // Closes the store first; otherwise the Open below would be refused because the directory is
    // in use.
    prefs.reset();
    EXPECT_EQ(Open()->LoadStatus(), SaveLoadStatus::Loaded) << "a change writes a good file";
}

TEST_F(JsonPreferencesTest, SettingADamagedFileAsideIsNeverSilent) {
    {
        auto prefs = Open();
        prefs->SetInt("TUTORIAL", 1);
        // The second write is what creates preferences.json.1, which the first recovery below
        // falls back on.
        prefs->SetInt("KRAGREE", 1);
    }
    WriteFileBytes(File(), R"({"version": 1, "ints": {"A": 1, "A": 2}})");
    {
        // The capture has to exist before Open, because the warning is logged while the store
        // loads.
        LogCapture log;
        auto prefs = Open();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("duplicate key; kept as"), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("used the previous copy"), std::string::npos);
    }
    WriteFileBytes(File(), "x");
    // With both copies spoiled there is nothing to fall back on, so the single log line rises from
    // Warning to Error.
    WriteFileBytes(dir / "preferences.json.1", "y");
    LogCapture log;
    auto prefs = Open();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text.rfind("preferences could not be read; the defaults are used", 0),
              0u)
        << log.Lines()[0].text;
}

TEST_F(JsonPreferencesTest, WhenBothVersionsAreDamagedItStartsEmptyAndKeepsBoth) {
    WriteFileBytes(File(), "{\"version\": 1, \"ints\": {\"A\": 1, \"A\": 2}}");
    // An empty file counts as damaged, not as missing, so it is set aside too and the count below
    // is 2.
    WriteFileBytes(dir / "preferences.json.1", "");
    auto prefs = Open();
    EXPECT_EQ(prefs->LoadStatus(), SaveLoadStatus::Unreadable);
    EXPECT_NE(prefs->LoadDetail().find("$.ints.A: duplicate key"), std::string::npos)
        << prefs->LoadDetail();
    EXPECT_FALSE(prefs->HasKey("A"));
    EXPECT_EQ(Damaged().size(), 2u);
    EXPECT_TRUE(prefs->Writable());
    prefs->SetInt("TUTORIAL", 1);
    EXPECT_EQ(Damaged().size(), 2u) << "the kept files are never written over";
}

TEST_F(JsonPreferencesTest, StrictReadingTurnsSuspectContentIntoDamage) {
    // In order: an integer above the int maximum of 2147483647, a fraction among the ints, one key
    // in two sections, an unknown section, no version, and a top level that is not an object.
    const char* bad[] = {
        R"({"version": 1, "ints": {"A": 3000000000}})",
        R"({"version": 1, "ints": {"A": 1.5}})",
        R"({"version": 1, "ints": {"A": 1}, "strings": {"A": "x"}})",
        R"({"version": 1, "colours": {}})",
        R"({"ints": {}})",
        R"([1])",
    };
    for (const char* text : bad) {
        JsonPreferences::Parsed p = JsonPreferences::Parse(text, "preferences.json");
        EXPECT_FALSE(p.ok) << text;
        // Damage and a newer version must stay distinct: a damaged file is set aside, while a
        // newer one is left where it is.
        EXPECT_FALSE(p.newerVersion) << text;
        EXPECT_EQ(p.problem.rfind("preferences.json: ", 0), 0u) << p.problem;
    }
    EXPECT_TRUE(JsonPreferences::Parse(R"({"version": 1})", "p").ok) << "sections are optional";
}

TEST_F(JsonPreferencesTest, AFileFromANewerVersionIsLeftAloneAndNeverOverwritten) {
    // The unknown section would be damage in version 1; here the higher version decides first, so
    // the file is not set aside.
    const std::string newer = R"({"version": 2, "ints": {"TUTORIAL": 1}, "colours": {}})";
    WriteFileBytes(File(), newer);
    auto prefs = Open();
    EXPECT_EQ(prefs->LoadStatus(), SaveLoadStatus::Unreadable);
    EXPECT_FALSE(prefs->Writable());
    EXPECT_TRUE(Damaged().empty());
    // Starts after Open, so the one line counted at the end comes from the change, the Flush or
    // the closing, not from loading.
    LogCapture log;
    prefs->SetInt("TUTORIAL", 2);
    EXPECT_EQ(prefs->GetInt("TUTORIAL"), 2) << "the session still works from memory";
    EXPECT_FALSE(prefs->Flush());
    // Closing comes before the comparison so that a write on close would be caught as well.
    prefs.reset();
    EXPECT_EQ(ReadFileBytes(File()), newer);
    EXPECT_EQ(log.Lines().size(), 1u) << "said once, not at every change";
}

TEST_F(JsonPreferencesTest, ASecondStoreOnTheSameDirectoryIsRefused) {
    // This store must stay alive during the second Open, since it is what makes the directory
    // busy.
    auto first = Open();
    JsonPreferences::OpenResult second = JsonPreferences::Open(dir.Path());
    EXPECT_FALSE(second.preferences);
    EXPECT_NE(second.error.find("already in use"), std::string::npos) << second.error;
}

TEST(MemoryPreferences, AKeyHoldsOneValueOfOneType) {
    MemoryPreferences prefs;
    EXPECT_EQ(prefs.GetInt("TUTORIAL"), 0);
    EXPECT_EQ(prefs.GetString("LocalizationSave", "En"), "En");
    prefs.SetInt("A", 4);
    EXPECT_EQ(prefs.GetInt("A"), 4);
    EXPECT_EQ(prefs.GetString("A", "d"), "d") << "read as another type: the default";
    EXPECT_EQ(prefs.GetFloat("A", 1.5f), 1.5f);
    prefs.SetString("A", "x");
    EXPECT_EQ(prefs.GetInt("A", -1), -1) << "setting another type replaces the value";
    EXPECT_EQ(prefs.GetString("A"), "x");
    EXPECT_TRUE(prefs.HasKey("A"));
    prefs.DeleteKey("A");
    EXPECT_FALSE(prefs.HasKey("A"));
    // Set returns whether the stored value changed. 0.0f == -0.0f is true in C++, so a plain
    // comparison would miss the change on the next line.
    EXPECT_TRUE(prefs.Set("F", 0.0f));
    EXPECT_TRUE(prefs.Set("F", -0.0f)) << "-0 is written differently, so it is a change";
    EXPECT_FALSE(prefs.Set("F", -0.0f));
}

}  // namespace
}  // namespace Vostrel
