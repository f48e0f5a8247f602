/*
 * Parses small JSON texts and files through JsonDocument and checks the values read back, the
 * exact error texts and the paths inside them. A test takes Root(), walks down with calls such as
 * Object, Array and Member, and then asks the document what went wrong: a bad read returns a
 * fallback and leaves its error in the document that the value came from. Parsed() answers for the
 * text alone, while Ok() also turns false on errors met while reading. Many messages are compared
 * whole, so rewording one in the reader means changing it here too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/StrictJson.h"
#include "platform/TestTempDir.h"

namespace Vostrel {
namespace {

// Reads `text` through `read` and returns the first error ("" when it went well).
template <typename Read>
std::string FirstErrorOf(std::string_view text, Read read, const JsonLimits& limits = {}) {
    // The document lives only for this call, so `read` has to copy out whatever the test checks
    // later; the error leaves as a string of its own.
    JsonDocument doc = JsonDocument::Parse(text, "test.json", limits);
    read(doc.Root());
    return doc.FirstError();
}

// One good record that touches each kind of read. Absent optional keys must leave no error behind,
// or the final Ok() fails.
TEST(StrictJson, ReadsARecordWithNestedObjectsArraysAndOptionalFields) {
    JsonDocument doc = JsonDocument::Parse(R"({
        "name": "Dark cave", "Routine": 300, "speed": 1.5, "open": true,
        "tables": [{"weight": 10}, {"weight": 20}],
        "look": {"tint": "blue"}
    })",
                                           "content/dungeons.json");
    JsonValue root = doc.Root();
    EXPECT_EQ(root.Required<std::string>("name"), "Dark cave");
    EXPECT_EQ(root.Required<int>("Routine", 0, 100000), 300);
    EXPECT_FLOAT_EQ(root.Required<float>("speed", 0.0f, 10.0f), 1.5f);
    EXPECT_TRUE(root.Required<bool>("open"));
    std::vector<int> weights;
    // Each item is an object of its own, so "weight" is looked up afresh per element and the
    // values arrive in the order of the array.
    for (JsonValue t : root.Array("tables").Items()) {
        weights.push_back(t.Required<int>("weight", 0, 1000));
    }
    EXPECT_EQ(weights, (std::vector<int>{10, 20}));
    EXPECT_EQ(root.Object("look").Required<std::string>("tint"), "blue");
    EXPECT_EQ(root.Optional<int>("bonus", 7, 0, 10), 7) << "an absent optional key";
    // An absent object or array still gives a value that can be asked: the object says it does not
    // exist, the array has size 0, so a loop over its items would run zero times.
    EXPECT_FALSE(root.OptionalObject("extra").Exists());
    EXPECT_EQ(root.OptionalArray("extra").Size(), 0u);
    // Has to follow the reads: a key counts as known once it has been asked for, so an earlier
    // call would report keys that are read above.
    root.RejectUnreadKeys();
    EXPECT_TRUE(doc.Ok()) << doc.ErrorReport();
}

TEST(StrictJson, ErrorsNameTheFileAndTheJsonPath) {
    JsonDocument doc =
        JsonDocument::Parse(R"({"dungeons": [{"Routine": 1}, {"Routine": 2}, {"Routine": -5}]})",
                            "content/dungeons.json");
    // Only the third record breaks the range 0 to 100000. Indexes in a path count from zero, so it
    // is reported as dungeons[2], and the two good records before it add nothing to the list.
    for (JsonValue d : doc.Root().Array("dungeons").Items()) {
        d.Required<int>("Routine", 0, 100000);
    }
    ASSERT_EQ(doc.Errors().size(), 1u);
    EXPECT_EQ(doc.FirstError(),
              "content/dungeons.json: $.dungeons[2].Routine: expected an integer from 0 to "
              "100000, got -5");
}

// A repeated key fails the parse itself rather than letting one of the values win. The cases put
// the pair at the root, inside an array element with another key in between, under values of
// different types, and under a key with a space, which the path writes in brackets and quotes.
TEST(StrictJson, DuplicateKeysAreErrorsAtAnyDepth) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "test.json: $.a: duplicate key"},
        {R"({"x": [{"b": 1}, {"b": 1, "c": 0, "b": 1}]})", "test.json: $.x[1].b: duplicate key"},
        {R"({"o": {"k": {}, "k": []}})", "test.json: $.o.k: duplicate key"},
        {R"({"a b": 1, "a b": 1})", R"(test.json: $["a b"]: duplicate key)"},
    };
    for (const Case& c : cases) {
        JsonDocument doc = JsonDocument::Parse(c.text, "test.json");
        EXPECT_FALSE(doc.Parsed()) << c.text;
        EXPECT_EQ(doc.FirstError(), c.error) << c.text;
        EXPECT_FALSE(doc.Root().Exists()) << "a failed parse offers nothing to read";
    }
    EXPECT_TRUE(JsonDocument::Parse(R"({"a": {"k": 1}, "b": {"k": 1}})", "t").Parsed())
        << "the same key in different objects is fine";
}

TEST(StrictJson, NestingDepthIsCapped) {
    // nested(3) gives "[[[]]]": the depth is the number of arrays open at once.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // No limits are passed, so this pins the default cap: 64 levels still parse and 65 do not.
    EXPECT_TRUE(JsonDocument::Parse(nested(64), "t").Parsed());
    JsonDocument deep = JsonDocument::Parse(nested(65), "t");
    EXPECT_FALSE(deep.Parsed());
    // Matches just the part about depth, because the path in front of it is a long run of indexes.
    EXPECT_NE(deep.FirstError().find("nested deeper than 64 levels"), std::string::npos)
        << deep.FirstError();

    JsonLimits shallow;
    // Objects and arrays each count as a level, plain values do not. {"a": [1]} therefore uses
    // exactly 2, while the inner object of the next text would be the third, and the error carries
    // the path where it opens, $.a[0].
    shallow.maxDepth = 2;
    EXPECT_TRUE(JsonDocument::Parse(R"({"a": [1]})", "t", shallow).Parsed());
    JsonDocument tooDeep = JsonDocument::Parse(R"({"a": [{"b": 1}]})", "t", shallow);
    EXPECT_EQ(tooDeep.FirstError(), "t: $.a[0]: nested deeper than 2 levels");

    // A hostile file stops at the cap instead of exhausting the stack.
    EXPECT_FALSE(JsonDocument::Parse(std::string(200000, '['), "t").Parsed());
}

// The limit is inclusive: 12 bytes pass and 13 fail. The message has no "$" path, since the size
// is checked before there is any structure to point into.
TEST(StrictJson, TextSizeIsCappedBeforeParsing) {
    JsonLimits limits;
    limits.maxBytes = 12;
    EXPECT_TRUE(JsonDocument::Parse(R"({"a": 12345})", "t", limits).Parsed());  // 12 bytes
    JsonDocument big = JsonDocument::Parse(R"({"a": 123456})", "t", limits);
    EXPECT_FALSE(big.Parsed());
    EXPECT_EQ(big.FirstError(), "t: the text is 13 bytes, more than the limit of 12");
}

// Values beyond int must be refused while still whole: 3000000000 cut to 32 bits would come out as
// -1294967296 and look like an ordinary number. Tokens with a fraction or an exponent are refused
// even when their value is whole, as 3.0 and 1e2 show.
TEST(StrictJson, IntegersAreRangeCheckedBeforeTheyNarrow) {
    struct Case {
        const char* value;
        const char* error;  // "" when it reads
    };
    // The shared start of the range errors; a case adds only how the bad value is quoted. Numbers
    // appear as they were written, even 99999999999999999999, which fits no 64-bit type, while an
    // array is named by its kind.
    const char* int32 = "expected an integer from -2147483648 to 2147483647, got ";
    const Case cases[] = {
        {"2147483647", ""},
        {"-2147483648", ""},
        {"3000000000", "3000000000"},
        {"-2147483649", "-2147483649"},
        {"9223372036854775807", "9223372036854775807"},
        {"18446744073709551615", "18446744073709551615"},
        {"99999999999999999999", "99999999999999999999"},
        {"2.5", "2.5"},
        {"1e2", "1e2"},
        {"3.0", "3.0"},
        {"\"5\"", "\"5\""},
        {"true", "true"},
        {"null", "null"},
        {"[]", "an array"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(R"({"v": )") + c.value + "}";
        // A marker that no case expects, so a read that assigned nothing would be noticed in both
        // branches below.
        int got = 12345;
        std::string error =
            FirstErrorOf(text, [&](JsonValue root) { got = root.Required<int>("v"); });
        if (c.error[0] == '\0') {
            EXPECT_EQ(error, "") << c.value;
            // Comparing as text works because the good cases are written just as std::to_string
            // prints them, without leading zeros or a plus sign.
            EXPECT_EQ(std::to_string(got), c.value);
        } else {
            EXPECT_EQ(error, std::string("test.json: $.v: ") + int32 + c.error) << c.value;
            EXPECT_EQ(got, 0) << "a bad value reads as the fallback, never wrapped";
        }
    }
}

// The bounds in the message follow the type asked for. 256 would narrow to 0 in a std::uint8_t,
// and -1 would turn into 4294967295 in a std::uint32_t; both have to be errors instead.
TEST(StrictJson, SixtyFourBitAndSmallIntegerTypesUseTheirOwnRange) {
    std::int64_t big = 0;
    // The lowest 64-bit value has no positive counterpart in its type, so a reader that parsed the
    // digits first and negated afterwards would overflow here.
    EXPECT_EQ(FirstErrorOf(R"({"v": -9223372036854775808})",
                           [&](JsonValue r) { big = r.Required<std::int64_t>("v"); }),
              "");
    EXPECT_EQ(big, INT64_MIN);
    EXPECT_EQ(FirstErrorOf(R"({"v": 256})", [](JsonValue r) { r.Required<std::uint8_t>("v"); }),
              "test.json: $.v: expected an integer from 0 to 255, got 256");
    EXPECT_EQ(FirstErrorOf(R"({"v": -1})", [](JsonValue r) { r.Required<std::uint32_t>("v"); }),
              "test.json: $.v: expected an integer from 0 to 4294967295, got -1");
}

TEST(StrictJson, FloatsReadIntegersAndFractionsWithinRange) {
    float f = 0.0f;
    EXPECT_EQ(FirstErrorOf(R"({"v": 0.1})", [&](JsonValue r) { f = r.Required<float>("v"); }), "");
    // Exact on purpose: the read must give the same float as the literal, not merely one close to
    // it.
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(FirstErrorOf(R"({"v": 3})", [&](JsonValue r) { f = r.Required<float>("v"); }), "");
    EXPECT_EQ(f, 3.0f);
    // 1e39 fits a double but not a float, so it parses and fails only when read as a float.
    EXPECT_EQ(FirstErrorOf(R"({"v": 1e39})", [](JsonValue r) { r.Required<float>("v"); }),
              "test.json: $.v: expected a number from -3.4028235e+38 to 3.4028235e+38, got 1e39");
    EXPECT_EQ(FirstErrorOf(R"({"v": 1.5})", [](JsonValue r) { r.Required<float>("v", 0.f, 1.f); }),
              "test.json: $.v: expected a number from 0 to 1, got 1.5");
    // 1e400 is too large even for a double, so the parse already fails and the reader has nothing
    // to do.
    EXPECT_EQ(FirstErrorOf(R"({"v": 1e400})", [](JsonValue) {}),
              "test.json: $.v: number overflow parsing '1e400'");
    // Taken as a double, 3.4028235e+38 lies slightly above the largest float, so a plain
    // comparison in double would refuse it. It still has to read, because it is the form in which
    // the range message itself writes that limit.
    EXPECT_EQ(
        FirstErrorOf(R"({"v": 3.4028235e+38})", [&](JsonValue r) { f = r.Required<float>("v"); }),
        "")
        << "FLT_MAX as written in its shortest form";
    EXPECT_EQ(f, std::numeric_limits<float>::max());
}

// The count shows how far one mistake spreads. An empty "a" lacks b, c and d, which makes 3
// errors; a mistyped b with c and d missing makes 3 as well; a wrong "a" or a wrong root makes 1.
TEST(StrictJson, MissingAndMistypedMembersAreReportedOnceEach) {
    struct Case {
        const char* text;
        const char* error;
        std::size_t count;
    };
    const Case cases[] = {
        {R"({"a": {}})", "test.json: $.a.b: missing required key", 3},  // b, c and d
        {R"({"a": {"b": "x"}})", "test.json: $.a.b: expected true or false, got \"x\"", 3},
        {R"({"a": []})", "test.json: $.a: expected an object, got an array", 1},
        {R"([1, 2])", "test.json: $: expected an object, got an array", 1},
    };
    for (const Case& c : cases) {
        JsonDocument doc = JsonDocument::Parse(c.text, "test.json");
        // Object still returns a value when "a" is not an object, so the three reads below run
        // unguarded in every case and stay silent if the error is already reported.
        JsonValue a = doc.Root().Object("a");
        a.Required<bool>("b");
        a.Required<int>("c");
        a.Required<int>("d");
        EXPECT_EQ(doc.FirstError(), c.error) << c.text;
        // When "a" itself is wrong, its members are not reported again.
        EXPECT_EQ(doc.Errors().size(), c.count) << doc.ErrorReport();
    }
}

TEST(StrictJson, OptionalKeysMustStillBeValidWhenPresent) {
    JsonDocument doc = JsonDocument::Parse(R"({"a": null, "b": "x"})", "t");
    // A present null is a value of the wrong type: the read gives the fallback 4, as for an absent
    // key, but also records an error.
    EXPECT_EQ(doc.Root().Optional<int>("a", 4), 4);
    EXPECT_EQ(doc.Root().Optional<std::string>("b", "y"), "x");
    EXPECT_EQ(doc.FirstError(),
              "t: $.a: expected an integer from -2147483648 to 2147483647, got "
              "null")
        << "null is not the same as absent";
}

// Two ways to catch misspelt keys: AllowOnly takes the list of known names and needs no reads
// before it, while RejectUnreadKeys takes as known whatever the reader has asked for.
TEST(StrictJson, UnknownKeysAreErrors) {
    const char* text = R"({"Routine": 1, "Rutine": 2, "odd key": 3})";
    JsonDocument allow = JsonDocument::Parse(text, "t");
    allow.Root().AllowOnly({"Routine"});
    ASSERT_EQ(allow.Errors().size(), 2u);
    EXPECT_EQ(allow.Errors()[0].Text(), "t: $.Rutine: unknown key");
    EXPECT_EQ(allow.Errors()[1].Text(), R"(t: $["odd key"]: unknown key)");

    JsonDocument unread = JsonDocument::Parse(text, "t");
    unread.Root().Required<int>("Routine");
    // Looking a key up is enough to make it known, even though its value is dropped here. Without
    // this line "odd key" would be a second error below.
    unread.Root().Find("odd key");  // asked for, so known
    unread.Root().RejectUnreadKeys();
    ASSERT_EQ(unread.Errors().size(), 1u);
    EXPECT_EQ(unread.FirstError(), "t: $.Rutine: unknown key");
}

// Lines and columns count from 1 and point at the character where parsing broke off; the path
// names the value being read then. In the first case the stray brace is character 14, where
// element 2 of "a" should begin. In "01" the 0 is already a complete number, so the 1 after it is
// the error and the path is back at the root.
TEST(StrictJson, SyntaxErrorsCarryFileLineAndPath) {
    struct Case {
        const char* text;
        const char* prefix;
    };
    const Case cases[] = {
        {"{\"a\": [1, 2, }", "f.json: $.a[2]: parse error at line 1, column 14"},
        {"{\"a\": 1,\n \"b\": [tru]}", "f.json: $.b[0]: parse error at line 2, column 11"},
        {"{\"a\": 1} x", "f.json: $: parse error at line 1, column 10"},
        {"", "f.json: $: parse error at line 1, column 1"},
        {"{\"a\": 1, // no comments\n}", "f.json: $: parse error at line 1, column 10"},
        {"{\"a\": \"\xff\"}", "f.json: $.a: parse error at line 1, column 8"},
        {"{\"a\": 01}", "f.json: $: parse error at line 1, column 8"},
    };
    for (const Case& c : cases) {
        JsonDocument doc = JsonDocument::Parse(c.text, "f.json");
        EXPECT_FALSE(doc.Parsed()) << c.text;
        // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
        // parser's own explanation after it open.
        EXPECT_EQ(doc.FirstError().rfind(c.prefix, 0), 0u) << doc.FirstError();
        // The parsing library puts such a tag at the head of its messages; it must not reach the
        // reader of the error.
        EXPECT_EQ(doc.FirstError().find("[json.exception"), std::string::npos);
        EXPECT_EQ(doc.FirstError().find('\xff'), std::string::npos) << "messages stay printable";
    }
}

// With maxErrors at 1, all three bad reads still run. The first is kept in full and the other two
// are merely counted, which the report adds as its closing line.
TEST(StrictJson, ErrorCountIsCappedAndCanStopAtTheFirst) {
    const char* text = R"({"a": "x", "b": "x", "c": "x"})";
    JsonLimits firstOnly;
    firstOnly.maxErrors = 1;
    JsonDocument doc = JsonDocument::Parse(text, "t", firstOnly);
    for (const char* k : {"a", "b", "c"}) {
        doc.Root().Required<int>(k);
    }
    EXPECT_FALSE(doc.Ok());
    ASSERT_EQ(doc.Errors().size(), 1u);
    EXPECT_EQ(doc.Errors()[0].path, "$.a");
    EXPECT_EQ(doc.ErrorReport(),
              "t: $.a: expected an integer from -2147483648 to 2147483647, got \"x\"\n"
              "t: and 2 more errors\n");
}

// A failed size check and an index past the end each add an error of their own and let the reading
// go on. Ok() is asked between the good and the bad calls to show that the good ones left nothing
// behind.
TEST(StrictJson, ArraysCheckSizeAndIndexes) {
    JsonDocument doc = JsonDocument::Parse(R"({"slots": [-1, -1, 3]})", "t");
    JsonValue slots = doc.Root().Array("slots");
    EXPECT_TRUE(slots.ExpectSize(3));
    EXPECT_EQ(slots.At(2).As<int>(-1, 100), 3);
    EXPECT_TRUE(doc.Ok());
    EXPECT_FALSE(slots.ExpectSize(6));
    EXPECT_FALSE(slots.At(5).Exists());
    ASSERT_EQ(doc.Errors().size(), 2u);
    EXPECT_EQ(doc.Errors()[0].Text(), "t: $.slots: expected 6 elements, got 3");
    EXPECT_EQ(doc.Errors()[1].Text(), "t: $.slots[5]: missing element (the array has 3)");
}

// Fail attaches a caller's message to the path of the value it is called on. AddError with an
// empty path speaks for the whole document, so its line goes straight from the file name to the
// message.
TEST(StrictJson, ReadersCanReportTheirOwnRulesAtAPath) {
    JsonDocument doc = JsonDocument::Parse(R"({"relics": [{"id": "fire"}]})", "content/r.json");
    JsonValue first = doc.Root().Array("relics").At(0).Member("id");
    first.Fail("no relic design named \"fire\"");
    doc.AddError("", "2 records failed");
    EXPECT_EQ(doc.ErrorReport(),
              "content/r.json: $.relics[0].id: no relic design named \"fire\"\n"
              "content/r.json: 2 records failed\n");
}

// The first argument is the path that gets opened, the second the name used in messages, so errors
// show the content path and not the temp directory. The file holds 8 bytes, twice the small limit
// of 4.
TEST(StrictJson, ReadFileNamesTheFileAndRefusesLargeOnes) {
    Testing::TempDir dir;
    Testing::WriteFileBytes(dir / "a.json", R"({"v": 1})");
    JsonDocument ok = JsonDocument::ReadFile(dir / "a.json", "content/a.json");
    EXPECT_EQ(ok.Root().Required<int>("v"), 1);
    EXPECT_TRUE(ok.Ok());

    JsonLimits small;
    small.maxBytes = 4;
    EXPECT_EQ(JsonDocument::ReadFile(dir / "a.json", "content/a.json", small).FirstError(),
              "content/a.json: the file is 8 bytes, more than the limit of 4");
    JsonDocument missing = JsonDocument::ReadFile(dir / "none.json", "content/none.json");
    EXPECT_FALSE(missing.Parsed());
    // Only the start is compared, as the text after it gives a reason that this test leaves open.
    EXPECT_EQ(missing.FirstError().rfind("content/none.json: cannot read the file", 0), 0u)
        << missing.FirstError();
}

// The parser underneath stops at a NUL: whatever follows would be ignored, and a leading NUL
// would read as the end of the text.
TEST(StrictJson, ANulByteAnywhereIsRefusedWithItsOffset) {
    using namespace std::string_literals;
    // The texts are std::string built from ""s literals, which keep their full length; as C
    // strings they would end at the first NUL. Offsets count bytes from zero: {"v": 1} takes up 0
    // to 7, so the NUL after it sits at 8.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"\0"s, "t: the text holds a NUL byte at offset 0"},
        {"{\"v\": 1}\0{\"v\": 2, \"v\": 3}"s, "t: the text holds a NUL byte at offset 8"},
        {"{\"v\": \"a\0b\"}"s, "t: the text holds a NUL byte at offset 8"},
        {"  \0{}"s, "t: the text holds a NUL byte at offset 2"},
    };
    for (const auto& c : cases) {
        const JsonDocument doc = JsonDocument::Parse(c.text, "t");
        EXPECT_FALSE(doc.Parsed()) << c.error;
        EXPECT_EQ(doc.FirstError(), c.error);
    }
}

// A file of outside data goes through the bounded reader: only a regular file, never read
// past the cap (a device would otherwise be read until memory runs out).
TEST(StrictJson, ReadFileRefusesAnythingButARegularFile) {
    Testing::TempDir dir;
    std::filesystem::create_directory(dir / "folder.json");
    // /dev/zero delivers bytes without end, so a reader that waited for the end of the file would
    // never return. The link gives it an ordinary name inside the directory.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    for (const char* name : {"folder.json", "zero.json"}) {
        const JsonDocument doc = JsonDocument::ReadFile(dir / name, name);
        EXPECT_FALSE(doc.Parsed()) << name;
        EXPECT_EQ(doc.FirstError(),
                  std::string(name) + ": cannot read the file (it is not a regular file)");
    }
}

// Round trip through JsonWriter and back. 1 << 63 is the first value that a signed 64-bit number
// cannot hold, and the maximum would lose digits if it passed through a double.
TEST(StrictJson, UnsignedSixtyFourBitNumbersReadAndWriteWhole) {
    for (const std::uint64_t value :
         {std::uint64_t{0}, std::uint64_t{1} << 63, std::numeric_limits<std::uint64_t>::max()}) {
        JsonWriter w(false);
        w.BeginObject().Key("seed").UInt64(value).EndObject();
        const JsonWriteResult written = w.Finish();
        ASSERT_TRUE(written.ok) << written.error;
        const JsonDocument doc = JsonDocument::Parse(written.text, "t");
        EXPECT_EQ(doc.Root().Member("seed").AsUInt64(), value) << written.text;
        EXPECT_TRUE(doc.Ok()) << doc.FirstError();
    }
    for (const char* text : {R"({"seed": -1})", R"({"seed": 18446744073709551616})",
                             R"({"seed": 1.5})", R"({"seed": "7"})"}) {
        const JsonDocument doc = JsonDocument::Parse(text, "t");
        // 0 is a legal seed too, as the loop above shows, so only the recorded error tells a
        // refused value from a real zero. 18446744073709551616 is one more than the type can hold.
        EXPECT_EQ(doc.Root().Member("seed").AsUInt64(), 0u) << text;
        EXPECT_EQ(doc.FirstError().rfind("t: $.seed: expected an integer from 0 to "
                                         "18446744073709551615, got ",
                                         0),
                  0u)
            << doc.FirstError();
    }
}

}  // namespace
}  // namespace Vostrel
