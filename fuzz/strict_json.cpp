// The strict JSON layer: parse within tight limits, then read every value the way loaders do
// (every kind, ranges, unknown keys), and write back what was read.

#include <string>

#include "FuzzSupport.h"
#include "platform/StrictJson.h"

using namespace Vostrel;

namespace {

// Reads a value by its kind and hands it to the writer, recursing once per nesting level, so the
// parser's depth limit also bounds the recursion here. The integer branch stands ahead of the
// number branch: a value that answers to both is written through Int and not Double.
void Walk(const JsonValue& value, JsonWriter& out, int depth) {
    if (value.IsObject()) {
        out.BeginObject();
        for (const auto& [key, member] : value.Members()) {
            out.Key(key);
            Walk(member, out, depth + 1);
        }
        // Comes after the loop has visited the members, because the call judges which keys are
        // still unread.
        value.RejectUnreadKeys();
        out.EndObject();
    } else if (value.IsArray()) {
        out.BeginArray();
        for (const JsonValue& item : value.Items()) {
            Walk(item, out, depth + 1);
        }
        value.ExpectSize(value.Size());
        out.EndArray();
    } else if (value.IsString()) {
        out.String(value.As<std::string>());
    } else if (value.IsBool()) {
        out.Bool(value.As<bool>());
    } else if (value.IsInteger()) {
        (void)value.As<int>(-5, 5);
        (void)value.AsUInt64();
        out.Int(value.As<std::int64_t>());
    } else if (value.IsNumber()) {
        (void)value.As<float>();
        out.Double(value.As<double>());
    } else {
        out.Null();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JsonLimits limits;
    // Both limits also apply to the second parse below.
    limits.maxBytes = 64 * 1024;
    limits.maxDepth = 16;
    const JsonDocument doc = JsonDocument::Parse(Fuzz::Text(data, size), "fuzz.json", limits);
    if (!doc.Parsed()) {
        Fuzz::Check(!doc.FirstError().empty(), "a refused text says why");
        return 0;
    }
    JsonWriter writer(false);
    Walk(doc.Root(), writer, 0);
    const JsonWriteResult written = writer.Finish();
    (void)doc.ErrorReport();
    // Reads in Walk can record errors on a document that parsed, for example through the range -5
    // to 5, so Ok() is asked again after the walk.
    if (written.ok && doc.Ok()) {
        const JsonDocument again = JsonDocument::Parse(written.text, "again.json", limits);
        Fuzz::Check(again.Parsed(), "written JSON parses again");
    }
    return 0;
}
