/*
 * Checks the text helpers against fixed expected strings: Format and FormatNumber for filling in
 * values, Printable for escaping, ParseUInt64 for reading numbers back. Bad patterns are no
 * failure for the caller: the text survives and a line goes to the log, which the tests count
 * through LogCapture. The tables hold FormatArg values directly, so integers, floats, doubles and
 * texts can share one loop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/TextFormat.h"

namespace Vostrel::Util {
namespace {

TEST(Format, FillsPlaceholdersByPosition) {
    EXPECT_EQ(Format("{0}/{1}", 40, 160), "40/160");
    EXPECT_EQ(Format("{0},{1}", 3, -12), "3,-12");
    EXPECT_EQ(Format("{1} then {0} then {1}", "a", std::string("b")), "b then a then b");
    EXPECT_EQ(Format("Lv.{0}(Max)", 25), "Lv.25(Max)");
    EXPECT_EQ(Format("{{0}} is {0}", 7u), "{0} is 7");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format("[{0}]", nullptr), "[]") << "a null argument is an empty text";
    // The condition is true, so the second argument is a 64-bit integer beyond the 32-bit range. A
    // bool prints as a capitalised word.
    EXPECT_EQ(Format("{0} {1}", true, 'x' == 'x' ? std::int64_t{-9000000000} : 0),
              "True -9000000000");
}

// The fewest digits that still identify the value, with exponents of at least two digits. Float
// and double must stay apart: 0.1f widened to double would need 0.10000000149011612. 0.0001 is
// still written plainly, 0.00001 is not.
TEST(Format, PrintsRealsInTheirShortestForm) {
    struct Case {
        FormatArg value;
        const char* expected;
    };
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {-0.25f, "-0.25"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {123456789.0f, "123456790"},  // the float nearest, in its shortest digits
        {1e10f, "1E+10"},
        {-1.25e-7f, "-1.25E-07"},
        {0.1, "0.1"},
        {1e15, "1E+15"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.expected);
    }
}

// Ties go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and 1234.5 gives 1,234. A negative
// that rounds to zero loses its sign, as -0.4 shows. The lowest std::int64_t is included because
// its magnitude does not fit the signed type, so simply negating it would overflow.
TEST(Format, GroupsThousandsAndRoundsRealsHalfToEven) {
    struct Case {
        FormatArg value;
        const char* numberPattern;
        const char* expected;
    };
    const Case cases[] = {
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {1000, "#,##0", "1,000"},
        {1234567, "#,##0", "1,234,567"},
        {999999999, "#,##0", "999,999,999"},
        {-1000, "#,##0", "-1,000"},
        {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {std::numeric_limits<std::uint64_t>::max(), "N0", "18,446,744,073,709,551,615"},
        {12.5f, "N0", "12"},
        {13.5f, "N0", "14"},
        {99.6f, "N0", "100"},
        {1234.5f, "n0", "1,234"},
        {-0.4f, "N0", "0"},
        {-2.5, "N0", "-2"},
        {1e20f, "N0", "100,000,000,000,000,000,000"},
        {std::numeric_limits<float>::quiet_NaN(), "N0", "NaN"},
        {"text", "N0", "text"},  // a text ignores number patterns
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.numberPattern), c.expected) << c.numberPattern;
    }
    // 37.5 lies between 37 and 38, and 38 is the even one.
    EXPECT_EQ(Format("{0:N0}%", 37.5f), "38%");
    EXPECT_EQ(Format("{0:#,##0}F", 12000), "12,000F");
    EXPECT_EQ(GroupThousands(-1234567), "-1,234,567");
}

TEST(Format, UnknownPatternsAndBadPlaceholdersKeepTheTextAndLogOnce) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"{0:X4}", "5"},  // unknown number pattern: plain text
        {"{0:N2}", "5"},
        {"{2} and {0}", "{2} and 5"},  // no such argument
        {"gold {0", "gold {0"},        // unclosed
        {"{x}", "{x}"},                // not an index
        {"{}", "{}"},
        {"{0,5}", "{0,5}"},        // alignment is not a pattern the game uses
        {"a } b {0}", "a } b 5"},  // stray closing brace
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one line belongs to that pattern alone.
        LogCapture log;
        EXPECT_EQ(Format(c.pattern, 5), c.expected) << c.pattern;
        EXPECT_EQ(log.Lines().size(), 1u) << c.pattern;
    }
    LogCapture log;
    EXPECT_EQ(FormatNumber(FormatArg(7), "0.00"), "7");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Printable, EscapesControlCharactersAndBrokenUtf8AndKeepsTheRest) {
    using namespace std::string_literals;
    // Both sides are std::string, since one text contains a NUL. Valid UTF-8 stays as it is, while
    // a cut or overlong sequence is escaped byte by byte. A backslash is doubled, so a literal
    // "\x07" in the input cannot be confused with an escaped control character.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text 42", "plain text 42"},
        {"caf\xc3\xa9 \xe4\xb8\xad", "caf\xc3\xa9 \xe4\xb8\xad"},
        {"\x1b[31mred\x07\r\n\t", "\\x1b[31mred\\x07\\x0d\\x0a\\x09"},
        {"a\0b"s, "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"cut \xc3", "cut \\xc3"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& [text, printed] : cases) {
        EXPECT_EQ(Printable(text), printed);
    }
}

TEST(ParseUInt64, TakesPlainDecimalsOfTheWholeRangeOnly) {
    const std::pair<const char*, std::uint64_t> good[] = {
        {"0", 0},
        {"7", 7},
        {"9223372036854775808", std::uint64_t{1} << 63},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"007", 7},
    };
    for (const auto& [text, value] : good) {
        // Starts at a value that no case expects, so a call that returned true without writing
        // would fail.
        std::uint64_t out = 1;
        EXPECT_TRUE(ParseUInt64(text, out)) << text;
        EXPECT_EQ(out, value) << text;
    }
    for (const char* text : {"", "-1", "+1", " 1", "1 ", "1e3", "0x10", "18446744073709551616",
                             "99999999999999999999", "nan"}) {
        // A refused text must leave the output untouched, even when digits were already read, as
        // in "1e3" or in 18446744073709551616, one past the maximum.
        std::uint64_t out = 5;
        EXPECT_FALSE(ParseUInt64(text, out)) << text;
        EXPECT_EQ(out, 5u) << text;
    }
}

}  // namespace
}  // namespace Vostrel::Util
