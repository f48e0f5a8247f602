/*
 * Tests LocalizingManagement from raw table text to the finished string: splitting lines and
 * fields, parsing one language column, filling in placeholders and choosing the language. Its
 * state is static, so the fixture resets it around each test and installs a fake device and an
 * in-memory preferences store. The first lookup loads the table and picks the language, so a test
 * must set the table, the device and the preferences before it, or call InitData again. The split
 * tests need no services and compare the hand-written splitters with the regular expressions they
 * stand for.
 */
#include <gtest/gtest.h>

// The pattern check below runs the patterns themselves; g++ 12 warns falsely inside <regex>
// when optimising with the sanitizers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string>
#include <vector>

#include "framework/LocalizingManagement.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "shell/MemoryPreferences.h"

namespace Vostrel {
namespace {

using LM = LocalizingManagement;

// Logged for each placeholder that has no usable argument; the tests count its occurrences.
constexpr const char* kErrorLine = "Custom_LocalizationValue Error!";

class Localization : public ::testing::Test {
protected:
    void SetUp() override {
        LM::Reset();
        Services services;
        services.preferences = &prefs;
        services.device = &device;
        scope = std::make_unique<ScopedServices>(services);
    }
    void TearDown() override { LM::Reset(); }

    void UseTable(std::string text) { LM::SetTableText(std::move(text)); }

    // Declared before scope because the installed services point to both objects, which must
    // outlive it.
    Testing::MemoryPreferences prefs;
    FakeDevice device;
    std::unique_ptr<ScopedServices> scope;
};

TEST_F(Localization, PlaceholdersTakeTheArgumentsByPosition) {
    UseTable("Key,En\nOf,[V_0] of [V_1]\nTwice,[V_0]+[V_0]\nTenth,[V_1]/[V_10]\n");
    LogCapture log;
    EXPECT_EQ(LM::GetLocalizingTex("Of", {3, 5}), "3 of 5");
    EXPECT_EQ(LM::GetLocalizingTex("Twice", 7), "7+7");
    // The index is read in full: [V_10] takes the eleventh argument, not argument 1 followed by a
    // 0.
    EXPECT_EQ(LM::GetLocalizingTex("Tenth", {0, "a", 2, 3, 4, 5, 6, 7, 8, 9, "ten"}), "a/ten");
    EXPECT_TRUE(log.Lines().empty());

    // A placeholder without an argument stays in the text, so the gap is visible and the rest is
    // still filled in.
    EXPECT_EQ(LM::GetLocalizingTex("Of", 3), "3 of [V_1]");
    EXPECT_EQ(log.Count(kErrorLine), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    log.Clear();
    EXPECT_EQ(LM::GetLocalizingTex("Of"), "[V_0] of [V_1]");
    EXPECT_EQ(log.Count(kErrorLine), 2) << "one line per missing argument";

    log.Clear();
    // Null counts as missing for its own position only; the 5 still lands in [V_1].
    EXPECT_EQ(LM::GetLocalizingTex("Of", {nullptr, 5}), "[V_0] of 5") << "a null argument";
    EXPECT_EQ(log.Count(kErrorLine), 1);
}

TEST_F(Localization, CommaAndLineBreakEscapesAreReplaced) {
    UseTable("Key,En\nEsc,A[COMMA]B[ENTER]C\nLast,[V_99]!\n");
    EXPECT_EQ(LM::GetLocalizingTex("Esc"), "A,B\nC");
    // A hundred arguments make 99 the last valid index, the one the text asks for.
    std::vector<Util::FormatArg> args(100);
    args[99] = "end";
    EXPECT_EQ(LM::GetLocalizingTex("Last", args), "end!");
}

TEST_F(Localization, QuotedFieldsKeepTheirCommasAndBackslashesAreDropped) {
    // The quoted commas must not split the field. The last row holds three quotes on either side
    // of the word, and trimming removes the whole run, not one pair.
    UseTable(
        "Key,En,Kr\n"
        "Greeting,\"Hello, diver\",\"x,y\"\n"
        "Slash,C:\\dir\\file,k\n"
        "Quoted,\"\"\"deep\"\"\",k\n");
    EXPECT_EQ(LM::GetLocalizingTex("Greeting"), "Hello, diver");
    EXPECT_EQ(LM::GetLocalizingTex("Slash"), "C:dirfile");
    EXPECT_EQ(LM::GetLocalizingTex("Quoted"), "deep") << "every quote at both ends is trimmed";
}

TEST_F(Localization, FirstLineOfAKeyWinsAndEmptyKeysAreSkipped) {
    UseTable("Key,En\nGold,first\n,orphan\n\nGold,second\n");
    EXPECT_EQ(LM::GetLocalizingTex("Gold"), "first");
    // The orphan has no key and the blank line no fields, so one entry is left from four lines
    // after the header.
    EXPECT_EQ(LM::LocalizationDic.size(), 1u);
}

TEST_F(Localization, TheLastHeaderFieldNamedLikeTheColumnIsUsed) {
    std::map<std::string, std::string, std::less<>> table;
    // En stands at fields 0, 1 and 3. The last match wins, so row k gives its field 3, "three".
    const char* text = "En,En,Kr,En\nk,one,two,three\n";
    EXPECT_EQ(LM::ParseTable(text, "En", table), 0);
    EXPECT_EQ(table["k"], "three") << "field 0 never counts as a language column";
    LM::ParseTable(text, "Kr", table);
    EXPECT_EQ(table["k"], "two");
    // With no Fr column the reader falls back to field 0, so the text is the key itself. Quotes
    // are trimmed from the text but stay on the map key, hence the quoted lookup below.
    LM::ParseTable("Key,En\n\"k\",text\n", "Fr", table);
    EXPECT_EQ(table["\"k\""], "k") << "no such column: the key column, quotes trimmed";
}

// What would otherwise start the game with raw keys on screen is a content error naming the
// file, the line and the problem.
TEST(LocalizationTableCheck, NamesTheFileLineAndProblem) {
    const std::pair<const char*, const char*> cases[] = {
        {"Key,En,Kr\nHello,Hi,An\nBye,Bye\n", "t.csv:3: 2 fields, the header has 3"},
        {"Key,En\nHello,Hi,there\n", "t.csv:2: 3 fields, the header has 2"},
        {"Key,En\nHello,\"Hi, there\n", "t.csv:2: unbalanced quote"},
        {"Key,En,Kr\n", "t.csv:1: the table has no texts, only its header"},
        {"Key,En\n\n\n", "t.csv:1: the table has no texts, only its header"},
        {"", "t.csv:1: the header must be \"Key\" followed by one column a language"},
        {"Name,En\nHello,Hi\n",
         "t.csv:1: the header must be \"Key\" followed by one column a language"},
        {"Key\nHello\n", "t.csv:1: the header must be \"Key\" followed by one column a language"},
        {"Key,En\n,orphan\n", "t.csv:2: no key"},
        {"Key,En\nGold,a\nGold,b\n", "t.csv:3: the key \"Gold\" is already on line 2"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(LM::CheckTable(text, "t.csv"), error) << text;
    }
    // An empty result means the table is accepted. A byte order mark, Windows line ends, a quoted
    // comma and a blank last line are all valid.
    EXPECT_EQ(LM::CheckTable("\xEF\xBB\xBFKey,En\r\nHello,\"Hi, there\"\r\n\r\n", "t.csv"), "");
}

TEST_F(Localization, AnAbsentKeyShowsItselfWithItsArguments) {
    UseTable("Key,En\nGold,Gold\n");
    LogCapture log;
    EXPECT_EQ(LM::GetLocalizingTex("Floor", 12), "Floor,12");
    EXPECT_EQ(LM::GetLocalizingTex("Floor"), "Floor");
    // The arguments are formatted as they would be in a placeholder and joined to the key by
    // commas, so the values are not lost with the text.
    EXPECT_EQ(LM::GetLocalizingTex("Pair", {1, "x", 2.5f}), "Pair,1,x,2.5");
    EXPECT_TRUE(log.Lines().empty()) << "a missing key is not logged";
}

TEST_F(Localization, AnUnreadableTableShowsKeysAndLogsTheFileOnce) {
    // The path must not exist. A failed load still has to count as loaded, otherwise each of the
    // three lookups would try again and log the error again.
    LM::SetTablePath(CUBEDIVE_TEST_FIXTURES "/localization/no-such-table.csv");
    LogCapture log;
    EXPECT_EQ(LM::GetLocalizingTex("Gold"), "Gold");
    EXPECT_EQ(LM::GetLocalizingTex("Floor", 12), "Floor,12");
    EXPECT_EQ(LM::GetLocalizingTex("Of", {3, 5}), "Of,3,5");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("no-such-table.csv"), std::string::npos);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

TEST_F(Localization, ALineShorterThanTheColumnShowsItsKey) {
    // Kr is field 2 and the second row ends at field 1. The key then becomes that row's text, and
    // since it holds no placeholder the argument 3 does not appear, unlike with an absent key.
    UseTable("Key,En,Kr\nFull,f-en,f-kr\nShort,s-en\n");
    device.language = "ko";
    LogCapture log;
    EXPECT_EQ(LM::GetLocalizingTex("Full"), "f-kr");
    EXPECT_EQ(LM::GetLocalizingTex("Short", 3), "Short");
    EXPECT_EQ(log.Lines().size(), 1u) << "one warning per load, not one per line";
}

TEST_F(Localization, TheDeviceLanguageIsUsedUntilThePlayerChooses) {
    UseTable(
        "Key,En,Kr,Jp,Ch_Tr,Ch_sim,Fr,Ge,Sp,Po,In\n"
        "Hi,en,kr,jp,tr,sim,fr,ge,sp,po,in\n");
    struct Case {
        const char* deviceTag;
        LocalLanguageEnum language;
        const char* text;
    };
    const Case cases[] = {
        {"en", LocalLanguageEnum::EN, "en"},           {"ko", LocalLanguageEnum::KR, "kr"},
        {"ja", LocalLanguageEnum::JP, "jp"},           {"zh-Hant", LocalLanguageEnum::CH_Tr, "tr"},
        {"zh-Hans", LocalLanguageEnum::CH_Sim, "sim"}, {"fr", LocalLanguageEnum::FR, "fr"},
        {"de", LocalLanguageEnum::GE, "ge"},           {"es", LocalLanguageEnum::SP, "sp"},
        {"pt", LocalLanguageEnum::PO, "po"},           {"id", LocalLanguageEnum::IN, "in"},
        {"it", LocalLanguageEnum::EN, "en"},           {"", LocalLanguageEnum::EN, "en"},
    };
    // The language is settled when the data loads, so each device tag needs a new InitData.
    // Italian has no column and an empty tag names no language; both become English.
    for (const Case& c : cases) {
        device.language = c.deviceTag;
        LM::InitData();
        EXPECT_EQ(LM::LocalizationLanguage, c.language) << c.deviceTag;
        EXPECT_EQ(LM::GetLocalizingTex("Hi"), c.text) << c.deviceTag;
    }
    EXPECT_FALSE(prefs.HasKey(LM::PrefKey)) << "the device default is never stored";

    // A stored -1 must be treated like an absent entry, so the device language still decides.
    prefs.SetInt(LM::PrefKey, -1);
    device.language = "ko";
    LM::InitData();
    EXPECT_EQ(LM::LocalizationLanguage, LocalLanguageEnum::KR) << "-1 means no choice";
}

TEST_F(Localization, TheStoredChoiceBeatsTheDevice) {
    UseTable("Key,En,Kr,Jp\nHi,en,kr,jp\n");
    device.language = "ja";
    // Set before the first lookup, because that lookup reads the preference. Korean must win over
    // the Japanese device.
    prefs.SetInt(LM::PrefKey, static_cast<int>(LocalLanguageEnum::KR));
    EXPECT_EQ(LM::GetLocalizingTex("Hi"), "kr") << "the first lookup loads the table";
    EXPECT_TRUE(LM::HasInItData);

    // An unused stored value is kept as it is and reads the En column.
    prefs.SetInt(LM::PrefKey, 5);
    // The table is already loaded, so the changed preference takes effect only through this call.
    LM::InitData();
    EXPECT_EQ(static_cast<int>(LM::LocalizationLanguage), 5);
    EXPECT_EQ(LM::GetLocalizingTex("Hi"), "en");
}

TEST_F(Localization, ChangingTheLanguageStoresItAndReloads) {
    UseTable("Key,En,Kr,Jp\nHi,en,kr,jp\n");
    // This lookup loads the English column first, so the switch below has to replace texts that
    // are already in memory.
    EXPECT_EQ(LM::GetLocalizingTex("Hi"), "en");
    LM::SetLocalizationCountry(LocalLanguageEnum::JP);
    EXPECT_EQ(LM::GetLocalizingTex("Hi"), "jp");
    EXPECT_EQ(prefs.GetInt(LM::PrefKey, -1), static_cast<int>(LocalLanguageEnum::JP));
    // The choice must be flushed at once and not wait for a later save.
    EXPECT_GE(prefs.flushes, 1);

    // Reset drops the table text as well, so it is set again. The preferences belong to the
    // fixture and survive, as they would between two starts.
    LM::Reset();  // a new start reads the stored choice back
    UseTable("Key,En,Kr,Jp\nHi,en,kr,jp\n");
    EXPECT_EQ(LM::GetLocalizingTex("Hi"), "jp");
}

TEST_F(Localization, ChoosingALanguageWithoutAPreferencesStoreStillTakesEffect) {
    Services bare;
    bare.device = &device;
    // Takes the place of the fixture's services for the rest of this test. The language must then
    // be kept in memory, as there is nowhere to store it.
    ScopedServices noPrefs(bare);
    UseTable("Key,En,Kr\nHi,en,kr\n");
    LM::SetLocalizationCountry(LocalLanguageEnum::KR);
    EXPECT_EQ(LM::GetLocalizingTex("Hi"), "kr");
}

TEST_F(Localization, ReadsATableFileWithByteOrderMarkAndWindowsLineEnds) {
    // A carriage return left on a line would stick to its last field, and the mark at the start of
    // the file to the first header field.
    LM::SetTablePath(CUBEDIVE_TEST_FIXTURES "/localization/crlf_bom.csv");
    EXPECT_EQ(LM::GetLocalizingTex("Bye"), "See you, diver");
    LM::SetLocalizationCountry(LocalLanguageEnum::KR);
    EXPECT_EQ(LM::GetLocalizingTex("Hello"), "\xEC\x95\x88\xEB\x85\x95");
    EXPECT_EQ(LM::GetLocalizingTex("Bye"), "\xEC\x9E\x98 \xEA\xB0\x80");
}

TEST(LocalizationSplit, LineBreaksFollowTheirPatternOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A pair in either order is one break, while two carriage returns are two breaks with an empty
    // line between. In the last case the scan takes \n\r first and then the remaining \n, which
    // leaves one empty piece.
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b", ""}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LM::SplitLines(c.text), c.lines) << c.text;
    }
}

// What splitting with the pattern itself gives: the pieces between its matches, empty pieces
// included.
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> out;
    // Start of the piece being collected, which is the end of the previous match.
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        const auto position = static_cast<std::size_t>(it->position());
        out.push_back(text.substr(start, position - start));
        start = position + static_cast<std::size_t>(it->length());
    }
    // The rest after the last match is kept even when empty: "a\n" gives "a" and then "".
    out.push_back(text.substr(start));
    return out;
}

TEST(LocalizationSplit, FieldsAndLinesSplitExactlyAsTheirPatterns) {
    const std::regex fieldPattern{std::string(LM::SPLIT_RE)};
    const std::regex linePattern{std::string(LM::LINE_SPLIT_RE)};
    // The two line break characters come last so that a shorter range can leave them out. Range
    // excludes its upper bound: 0 to 5 picks from the first five characters, 0 to 7 from the whole
    // array.
    const char alphabet[] = {'a', ',', '"', ' ', '\\', '\r', '\n'};
    // A fixed seed makes a failing input come up again on the next run.
    Random r(2024);
    for (int n = 0; n < 3000; ++n) {
        std::string line, text;
        const int length = r.Range(0, 14);
        for (int i = 0; i < length; ++i) {
            line += alphabet[r.Range(0, 5)];  // fields never contain line breaks
            text += alphabet[r.Range(0, 7)];
        }
        // Stops at the first difference and prints the line in brackets so that spaces at its ends
        // can be seen. Unbalanced quotes occur often in these inputs and must split as the pattern
        // does.
        ASSERT_EQ(LM::SplitFields(line), RegexSplit(line, fieldPattern)) << "[" << line << "]";
        ASSERT_EQ(LM::SplitLines(text), RegexSplit(text, linePattern));
    }
}

}  // namespace
}  // namespace Vostrel
