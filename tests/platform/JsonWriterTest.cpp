/*
 * Checks that the JSON writer produces exact text, that its output reads back unchanged through
 * JsonDocument, and that it refuses misuse. Calls are chained on one writer, which gathers the
 * text until Finish hands back either the text or an error. Mistakes made along the chain are
 * therefore looked for in the result of Finish, not at the call that made them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/StrictJson.h"

namespace Vostrel {
namespace {

TEST(JsonWriter, WritesIndentedTextInTheOrderGiven) {
    JsonWriter w;
    // One document covers nesting, negative numbers, empty containers and each literal. Empty
    // containers stay on one line as {} and [], while filled ones put each entry on its own line,
    // two spaces deeper.
    w.BeginObject().Key("Gold").Int(5).Key("Slots").BeginArray().Int(-1).Int(3).EndArray();
    w.Key("Empty").BeginObject().EndObject().Key("None").BeginArray().EndArray();
    w.Key("New").Bool(true).Key("Name").String("a\"b").Key("Nothing").Null().EndObject();
    JsonWriteResult r = w.Finish();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text,
              "{\n"
              "  \"Gold\": 5,\n"
              "  \"Slots\": [\n"
              "    -1,\n"
              "    3\n"
              "  ],\n"
              "  \"Empty\": {},\n"
              "  \"None\": [],\n"
              "  \"New\": true,\n"
              "  \"Name\": \"a\\\"b\",\n"
              "  \"Nothing\": null\n"
              "}\n");

    // Passing false drops the line breaks and the spaces, including the newline after the last
    // brace.
    JsonWriter compact(false);
    compact.BeginObject().Key("a").BeginArray().Int(1).Int(2).EndArray().EndObject();
    EXPECT_EQ(compact.Finish().text, R"({"a":[1,2]})");
}

TEST(JsonWriter, NumbersAndStringsReadBackExactly) {
    // The hard cases are the smallest positive float (1e-45f), the largest finite one
    // (3.4028235e38f) and 16777217, which is 2^24 + 1 and is already rounded to 16777216 as a
    // float.
    const float floats[] = {0.1f, 1.0f / 3.0f, -2.5f, 0.0f, 1e-45f, 3.4028235e38f, 16777217.0f};
    // The 64-bit limits would lose their last digits if they passed through a double, which holds
    // whole numbers exactly only up to 2^53.
    const std::int64_t ints[] = {INT64_MIN, INT64_MAX, 0, -1, 999999999};
    // Covers escapes, control characters, and UTF-8 sequences of three and four bytes. The last
    // entry passes its length, 3 + 1 + 6 = 10, because a plain C string would end at the inner
    // zero.
    const std::string strings[] = {"",
                                   "plain",
                                   "quote \" backslash \\ slash /",
                                   "tab\tnew\nline\r\x01\x1f\x7f",
                                   "\xed\x95\x9c\xea\xb8\x80",
                                   "\xf0\x9f\x8e\xb2",
                                   std::string("nul\0inside", 10)};
    JsonWriter w;
    w.BeginObject();
    w.Key("floats").BeginArray();
    for (float f : floats) {
        w.Float(f);
    }
    w.EndArray().Key("ints").BeginArray();
    for (std::int64_t i : ints) {
        w.Int(i);
    }
    w.EndArray().Key("strings").BeginArray();
    for (const std::string& s : strings) {
        w.String(s);
    }
    w.EndArray().Key("double").Double(0.1).EndObject();
    JsonWriteResult r = w.Finish();
    ASSERT_TRUE(r.ok) << r.error;

    JsonDocument doc = JsonDocument::Parse(r.text, "written");
    JsonValue root = doc.Root();
    std::vector<JsonValue> f = root.Array("floats").Items();
    // The sizes must match before the loop, which uses the index from the parsed list on the
    // source array.
    ASSERT_EQ(f.size(), std::size(floats));
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Comparing bits also tells 0.0 from -0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f[i].As<float>()),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    std::vector<JsonValue> n = root.Array("ints").Items();
    ASSERT_EQ(n.size(), std::size(ints));
    for (std::size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].As<std::int64_t>(), ints[i]);
    }
    std::vector<JsonValue> s = root.Array("strings").Items();
    ASSERT_EQ(s.size(), std::size(strings));
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].As<std::string>(), strings[i]);
    }
    EXPECT_EQ(root.Required<double>("double"), 0.1);
    EXPECT_TRUE(doc.Ok()) << doc.ErrorReport();
    // The comma ties the search to the first float. The double 0.1 is the last member and is
    // followed by a line break, so it cannot satisfy the search by itself.
    EXPECT_NE(r.text.find("0.1,"), std::string::npos) << "floats use their shortest form";
}

TEST(JsonWriter, RefusesTextThatWouldNotReadBackTheSame) {
    // The lambdas capture nothing, which is what lets them convert to this plain function pointer.
    struct Case {
        const char* name;
        void (*write)(JsonWriter&);
    };
    // The first seven break the structure, the next two are numbers JSON cannot express, and the
    // rest are invalid UTF-8: C3 lacks its second byte, C0 AF is a two-byte form of the slash, ED
    // A0 80 encodes the surrogate U+D800, and FF never occurs in UTF-8.
    const Case cases[] = {
        {"value without key", [](JsonWriter& w) { w.BeginObject().Int(1).EndObject(); }},
        {"key in array", [](JsonWriter& w) { w.BeginArray().Key("a").EndArray(); }},
        {"key without value", [](JsonWriter& w) { w.BeginObject().Key("a").EndObject(); }},
        {"unclosed", [](JsonWriter& w) { w.BeginObject().Key("a").BeginArray(); }},
        {"mismatched end", [](JsonWriter& w) { w.BeginObject().EndArray(); }},
        {"two top-level values", [](JsonWriter& w) { w.Int(1).Int(2); }},
        {"nothing", [](JsonWriter&) {}},
        {"NaN", [](JsonWriter& w) { w.BeginArray().Float(std::nanf("")).EndArray(); }},
        {"infinity",
         [](JsonWriter& w) {
             w.BeginArray().Double(std::numeric_limits<double>::infinity()).EndArray();
         }},
        {"bad UTF-8 string", [](JsonWriter& w) { w.BeginArray().String("\xc3").EndArray(); }},
        {"overlong UTF-8", [](JsonWriter& w) { w.BeginArray().String("\xc0\xaf").EndArray(); }},
        {"UTF-16 surrogate",
         [](JsonWriter& w) { w.BeginArray().String("\xed\xa0\x80").EndArray(); }},
        {"bad UTF-8 key", [](JsonWriter& w) { w.BeginObject().Key("\xff").Int(1).EndObject(); }},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case keeps one error from showing up in the next.
        JsonWriter w;
        c.write(w);
        JsonWriteResult r = w.Finish();
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
        // No partial text comes back with an error, so a caller cannot store half a document by
        // mistake.
        EXPECT_TRUE(r.text.empty()) << c.name;
    }
}

}  // namespace
}  // namespace Vostrel
