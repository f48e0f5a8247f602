/*
 * Parses JSON text into a tree, reads typed values out of it with path-precise error messages, and
 * writes JSON text. JsonDocument::Parse feeds nlohmann's SAX events to TreeBuilder, which fills
 * the JsonNode tree inside a heap-allocated JsonState. JsonValue is a light cursor into that
 * state, a node pointer plus a path, so the document has to outlive the values taken from it. A
 * failing read records an error in the shared state and returns a fallback, so callers read
 * everything first and ask Ok() afterwards. JsonWriter is independent of the tree: it tracks open
 * containers on a stack, keeps its first error, and gives up its text only in Finish().
 */
#include "platform/StrictJson.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_set>

#include "platform/FloatChars.h"
#include "platform/SafeFile.h"
#include "platform/TextFormat.h"

namespace Vostrel {

// Integer is whatever fits a signed 64-bit value; whole numbers outside that range become
// BigInteger. So 9223372036854775807 is an Integer and 9223372036854775808 a BigInteger. Child()
// passes these values around as int, with -1 for any kind.
enum class JsonKind { Null, Bool, Integer, BigInteger, Float, String, Array, Object };

// Our own tree rather than nlohmann's: it keeps members in document order (messages and
// unknown-key reports follow the file), the number as written (so "got 2.5" quotes the file),
// and a read mark per member for RejectUnreadKeys().
class JsonNode {
public:
    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    // Set for Float and BigInteger only. An Integer leaves it at zero, and ReadNumber() converts
    // `integer` instead.
    double number = 0.0;
    std::string text;  // a string's value; a Float's or BigInteger's text as written
    // During parsing a key is pushed before its value arrives, so `keys` may be one longer than
    // `values`. In a finished tree the two have equal length, and lookups rely on that.
    std::vector<std::string> keys;
    std::vector<JsonNode> values;       // array elements, or object values parallel to `keys`
    // Both marks are mutable because values hold const nodes, yet reading has to leave a trace.
    mutable bool read = false;          // this member was asked for by key
    mutable bool kindReported = false;  // a wrong-kind error for this node was already recorded
};

// What a document and all its values share. It lives behind a unique_ptr, so moving the document
// leaves its address, and the pointers held by values, unchanged.
struct JsonState {
    std::string file;
    JsonLimits limits;
    // True only after a complete parse. While it is false, Root() hands out a value without a
    // node.
    bool parsed = false;
    JsonNode root;
    std::vector<JsonError> errors;
    std::size_t dropped = 0;

    void Add(std::string path, std::string message) {
        // A limit of 0 counts as 1, so the first error is kept whatever the limits say. With
        // maxErrors 0 and three errors, one is stored and `dropped` ends at 2.
        if (errors.size() < (limits.maxErrors == 0 ? 1 : limits.maxErrors)) {
            errors.push_back(JsonError{file, std::move(path), std::move(message)});
        } else {
            ++dropped;
        }
    }
};

namespace {

// Decides how a key looks in a path. Only ASCII letters, underscores and non-leading digits pass:
// "a1" does, "1a" and the empty key do not.
bool IsIdentifier(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!alpha && !(digit && i > 0)) {
            return false;
        }
    }
    return true;
}

// Appends `s` as a JSON string literal; false when `s` is not valid UTF-8.
bool AppendQuoted(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // Bytes from 0x80 up are checked as a whole UTF-8 sequence and copied unescaped.
        if (c >= 0x80) {
            std::size_t len = Util::Utf8SequenceLength(s, i);
            if (len == 0) {
                // `out` already holds the opening quote and whatever came before the bad byte.
                // JsonWriter copes by recording an error, after which Finish() returns no text.
                return false;
            }
            out.append(s.substr(i, len));
            i += len;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xf];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return true;
}

// Parse messages quote the text they stopped at, which may be anything; keep them printable.
std::string Printable(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = Util::Utf8SequenceLength(s, i);
        // Control characters are replaced even though they are valid UTF-8, so a message stays on
        // one line. After an undecodable byte only that byte is skipped, and decoding resumes at
        // the next one.
        if (len == 0 || (len == 1 && (c < 0x20 || c == 0x7f))) {
            out += '?';
            ++i;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

// Builds one step of a path: hp becomes .hp, while a key with a space, such as max hp, becomes
// ["max hp"]. Quoting keeps dots and brackets inside a key from looking like path syntax.
std::string KeySegment(std::string_view key) {
    if (IsIdentifier(key)) {
        std::string seg = ".";
        seg += key;
        return seg;
    }
    std::string seg = "[";
    AppendQuoted(seg, key);
    seg += ']';
    return seg;
}

std::string IndexSegment(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

std::string FormatDouble(double value) {
    char buf[64];
    // Bounds that are floats read best in float's shortest form (3.4028235e+38, 0.1).
    auto f = static_cast<float>(value);
    // The round trip through float tells whether the bound is exactly a float. 0.1f widened to
    // double is 0.10000000149011612 and passes, so it prints as 0.1; the double 0.1 does not pass
    // and prints in double's own shortest form, also 0.1.
    std::to_chars_result r = (std::isfinite(value) && static_cast<double>(f) == value)
                                 ? FloatToChars(buf, buf + sizeof buf, f)
                                 : FloatToChars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Supplies the "got ..." half of messages. Numbers that are not plain Integers are quoted as
// written in the file, strings are shortened, and containers are only named.
std::string Describe(const JsonNode& node) {
    switch (node.kind) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Bool:
            return node.boolean ? "true" : "false";
        case JsonKind::Integer:
            return std::to_string(node.integer);
        case JsonKind::BigInteger:
        case JsonKind::Float:
            return node.text;
        case JsonKind::String: {
            constexpr std::size_t kShown = 40;
            std::string shown = node.text.substr(0, kShown);
            // Do not cut a multi-byte character in half.
            while (!shown.empty() && shown.size() < node.text.size() &&
                   (static_cast<unsigned char>(node.text[shown.size()]) & 0xc0) == 0x80) {
                // The byte tested is the first one cut off. If a two-byte character occupies bytes
                // 39 and 40, byte 40 is a continuation byte, so byte 39 is dropped too and 39
                // bytes are shown.
                shown.pop_back();
            }
            std::string out;
            AppendQuoted(out, shown);
            if (shown.size() < node.text.size()) {
                // Goes in just before the closing quote, so a shortened string still reads as one
                // quoted piece.
                out.insert(out.size() - 1, "...");
            }
            return out;
        }
        case JsonKind::Array:
            return "an array";
        case JsonKind::Object:
            return "an object";
    }
    return "a value";
}

// Only the two container kinds need names, since callers check for nothing else by kind.
const char* KindName(JsonKind kind) {
    return kind == JsonKind::Object  ? "an object"
           : kind == JsonKind::Array ? "an array"
                                     : "a value";
}

// Whether `node` (the node behind `value`) is of `kind`; when not, says so once for the node.
bool IsKindOrReport(const JsonValue& value, const JsonNode& node, JsonKind kind) {
    if (node.kind == kind) {
        return true;
    }
    // The mark lives on the node, not on the value, so several cursors to the same wrong-kind node
    // produce one message between them.
    if (!node.kindReported) {
        node.kindReported = true;
        value.Fail(std::string("expected ") + KindName(kind) + ", got " + Describe(node));
    }
    return false;
}

// Builds our tree from nlohmann's SAX events, enforcing depth and unique keys as it goes.
class TreeBuilder {
public:
    using json = nlohmann::json;

    // Keeps a reference, so the state must outlive the builder. Each event returns true to go on;
    // false makes nlohmann stop parsing.
    explicit TreeBuilder(JsonState& state) : state_(state) {}

    bool null() { return Add(JsonNode{}); }
    bool boolean(bool value) {
        JsonNode n;
        n.kind = JsonKind::Bool;
        n.boolean = value;
        return Add(std::move(n));
    }
    // nlohmann sends negative integers here and non-negative ones to number_unsigned().
    bool number_integer(json::number_integer_t value) {
        JsonNode n;
        n.kind = JsonKind::Integer;
        n.integer = value;
        return Add(std::move(n));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        JsonNode n;
        if (value <= static_cast<json::number_unsigned_t>(INT64_MAX)) {
            n.kind = JsonKind::Integer;
            n.integer = static_cast<std::int64_t>(value);
        } else {
            n.kind = JsonKind::BigInteger;
            // Two forms are kept because they serve different readers: the double may be rounded
            // and suits ReadNumber(), while the exact digits let AsUInt64() recover the full
            // value.
            n.number = static_cast<double>(value);
            n.text = std::to_string(value);
        }
        return Add(std::move(n));
    }
    bool number_float(json::number_float_t value, const std::string& text) {
        if (!std::isfinite(value)) {
            return Fail(CurrentPath(), "the number " + text + " is out of range");
        }
        JsonNode n;
        // An integer too long for 64 bits arrives here; it is still an integer, only too big,
        // so an integer field reports it as out of range rather than as a fraction.
        n.kind =
            text.find_first_of(".eE") == std::string::npos ? JsonKind::BigInteger : JsonKind::Float;
        n.number = value;
        n.text = text;
        return Add(std::move(n));
    }
    bool string(std::string& value) {
        JsonNode n;
        n.kind = JsonKind::String;
        // nlohmann passes its own buffer by non-const reference, so the text can be moved out
        // rather than copied.
        n.text = std::move(value);
        return Add(std::move(n));
    }
    // Part of the SAX interface. JSON text has no binary type, so the text parser does not raise
    // this event.
    bool binary(json::binary_t&) { return Fail(CurrentPath(), "binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(JsonKind::Object); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonKind::Array); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        Frame& f = stack_.back();
        // The set takes its own copy of the key, which has to happen before the move into `keys`
        // below. For {"a":1,"a":2} the second insert fails and the error is reported at $.a.
        if (!f.seen.insert(key).second) {
            return Fail(f.path + KeySegment(key), "duplicate key");
        }
        // From here until the value is placed, the extra key marks the member as pending, which is
        // how CurrentPath() knows to include it.
        f.node->keys.push_back(std::move(key));
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        std::string message = ex.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says line and column.
        if (!message.empty() && message[0] == '[') {
            // A message without the closing bracket and space is kept whole.
            std::size_t end = message.find("] ");
            if (end != std::string::npos) {
                message.erase(0, end + 2);
            }
        }
        return Fail(CurrentPath(), Printable(message));
    }

    // Lets Parse() tell a failure that was already recorded from a bare false out of nlohmann.
    bool failed() const { return failed_; }

private:
    // One open container. The path is stored so that children only append a segment, and `seen`
    // makes the duplicate check independent of the number of keys.
    struct Frame {
        JsonNode* node;
        std::string path;
        std::unordered_set<std::string> seen;
    };

    // Where the next value goes: "$" before the root, else the parent's path plus the pending
    // key or the next index. Used for the path of a value and of a parse error.
    std::string CurrentPath() const {
        if (stack_.empty()) {
            return "$";
        }
        const Frame& f = stack_.back();
        if (f.node->kind == JsonKind::Array) {
            // The number of elements already stored is the index of the next one: after two
            // elements the path ends in [2].
            return f.path + IndexSegment(f.node->values.size());
        }
        if (f.node->keys.size() > f.node->values.size()) {
            return f.path + KeySegment(f.node->keys.back());
        }
        // No member is pending, as before the first key or after a finished value, so the object
        // itself is the closest place to name.
        return f.path;
    }

    // Stores a node as the root or as the next child of the innermost open container. The returned
    // pointer holds until that container gets another child; growth then moves only closed
    // siblings, which no frame points at.
    JsonNode* Place(JsonNode&& node) {
        if (stack_.empty()) {
            state_.root = std::move(node);
            return &state_.root;
        }
        std::vector<JsonNode>& values = stack_.back().node->values;
        values.push_back(std::move(node));
        return &values.back();
    }

    bool Add(JsonNode&& node) {
        Place(std::move(node));
        return true;
    }

    bool Open(JsonKind kind) {
        // Has to be taken before Place(), which adds the node and so shifts the position. For the
        // second element of an array it gives [1] here but would give [2] afterwards.
        std::string path = CurrentPath();
        // The stack holds the containers already open. With maxDepth 2, [[1]] is accepted and the
        // third bracket of [[[ is refused.
        if (static_cast<int>(stack_.size()) >= state_.limits.maxDepth) {
            return Fail(path,
                        "nested deeper than " + std::to_string(state_.limits.maxDepth) + " levels");
        }
        JsonNode n;
        n.kind = kind;
        // The parent's vector does not grow while we are inside this child, so the pointer
        // stays valid until the child closes.
        JsonNode* placed = Place(std::move(n));
        stack_.push_back(Frame{placed, std::move(path), {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    // Returning false ends the parse at once, so the builder records no more than one problem per
    // text.
    bool Fail(std::string path, std::string message) {
        failed_ = true;
        state_.Add(std::move(path), std::move(message));
        return false;
    }

    JsonState& state_;
    std::vector<Frame> stack_;
    bool failed_ = false;
};

// FileName() returns a reference, so a value or document without state needs a string that lives
// on after the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

}  // namespace

// --- JsonError --------------------------------------------------------------------------------

std::string JsonError::Text() const {
    std::string out = file;
    out += ": ";
    // Errors about the text as a whole, such as its size, have no path and read "file: message"
    // instead of "file: $.a: message".
    if (!path.empty()) {
        out += path;
        out += ": ";
    }
    out += message;
    return out;
}

// --- JsonValue --------------------------------------------------------------------------------

bool JsonValue::IsNull() const {
    // A value without a node answers false to every kind test, this one included. An absent member
    // is therefore distinct from one written as null.
    return node_ && node_->kind == JsonKind::Null;
}
bool JsonValue::IsBool() const {
    return node_ && node_->kind == JsonKind::Bool;
}
bool JsonValue::IsNumber() const {
    return node_ && (node_->kind == JsonKind::Integer || node_->kind == JsonKind::BigInteger ||
                     node_->kind == JsonKind::Float);
}
bool JsonValue::IsInteger() const {
    // BigInteger is left out, so 9223372036854775808 is a number but not an integer here, although
    // AsUInt64() can read it.
    return node_ && node_->kind == JsonKind::Integer;
}
bool JsonValue::IsString() const {
    return node_ && node_->kind == JsonKind::String;
}
bool JsonValue::IsArray() const {
    return node_ && node_->kind == JsonKind::Array;
}
bool JsonValue::IsObject() const {
    return node_ && node_->kind == JsonKind::Object;
}

const std::string& JsonValue::FileName() const {
    return state_ ? state_->file : EmptyString();
}

void JsonValue::Fail(std::string_view message) const {
    // A default-constructed value has no state to report to, so the message is dropped.
    if (state_) {
        state_->Add(path_, std::string(message));
    }
}

std::int64_t JsonValue::ReadInteger(std::int64_t min, std::int64_t max,
                                    std::int64_t fallback) const {
    // No node means the member was optional or the problem was recorded when the value was made.
    // Staying silent here, as the other readers do, keeps one mistake from producing a chain of
    // messages.
    if (!node_) {
        return fallback;
    }
    // A fraction is refused even when it is whole: 2.0 is a Float and is reported as "got 2.0".
    // The fallback itself is not checked against the range.
    if (node_->kind == JsonKind::Integer && node_->integer >= min && node_->integer <= max) {
        return node_->integer;
    }
    Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
         ", got " + Describe(*node_));
    return fallback;
}

std::uint64_t JsonValue::AsUInt64() const {
    if (!node_) {
        return 0;
    }
    if (node_->kind == JsonKind::Integer && node_->integer >= 0) {
        return static_cast<std::uint64_t>(node_->integer);
    }
    // Above 2^63 - 1 the builder keeps the digits as written; they must still fit 64 bits.
    std::uint64_t value = 0;
    if (node_->kind == JsonKind::BigInteger && !node_->text.empty()) {
        const char* end = node_->text.data() + node_->text.size();
        // Requiring the whole text to be consumed keeps a partial read out. 18446744073709551615
        // passes, 18446744073709551616 overflows, and a large negative number fails at its minus
        // sign because the target is unsigned.
        auto [ptr, ec] = std::from_chars(node_->text.data(), end, value);
        if (ec == std::errc() && ptr == end) {
            return value;
        }
    }
    Fail("expected an integer from 0 to " +
         std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " + Describe(*node_));
    return 0;
}

double JsonValue::ReadNumber(double min, double max, double fallback, bool single) const {
    if (!node_) {
        return fallback;
    }
    double value = 0.0;
    bool isNumber = true;
    switch (node_->kind) {
        case JsonKind::Integer:
            // Integers beyond 2^53 may be rounded by this conversion.
            value = static_cast<double>(node_->integer);
            break;
        case JsonKind::BigInteger:
        case JsonKind::Float:
            value = node_->number;
            break;
        default:
            isNumber = false;
    }
    if (isNumber && single) {
        // Check the float the text stands for: "3.4028235e+38" is a little above FLT_MAX as a
        // double but is FLT_MAX as a float. Values up to the midpoint to the next power of two
        // round to FLT_MAX; beyond it a float would be infinite.
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        constexpr double kFloatEdge = 3.4028235677973366e+38;
        double magnitude = std::fabs(value);
        if (magnitude <= kFloatMax) {
            // Narrowing happens before the range check, so what is compared is what a float caller
            // will hold. Text 0.1 becomes 0.10000000149011612 and satisfies a minimum of 0.1f,
            // which as a double it would miss.
            value = static_cast<double>(static_cast<float>(value));
        } else if (magnitude < kFloatEdge) {
            // Clamped by hand because the value lies outside float's range. 3.5e+38 is past the
            // edge, stays as it is, and fails against a maximum of FLT_MAX.
            value = value < 0 ? -kFloatMax : kFloatMax;
        }
    }
    if (isNumber && value >= min && value <= max) {
        return value;
    }
    Fail("expected a number from " + FormatDouble(min) + " to " + FormatDouble(max) + ", got " +
         Describe(*node_));
    return fallback;
}

bool JsonValue::ReadBool(bool fallback) const {
    if (!node_) {
        return fallback;
    }
    // There is no conversion from other kinds: 0, 1 and the string "true" are all errors.
    if (node_->kind == JsonKind::Bool) {
        return node_->boolean;
    }
    Fail("expected true or false, got " + Describe(*node_));
    return fallback;
}

std::string JsonValue::ReadString(std::string fallback) const {
    if (!node_) {
        return fallback;
    }
    if (node_->kind == JsonKind::String) {
        return node_->text;
    }
    Fail("expected a string, got " + Describe(*node_));
    return fallback;
}

// The lookup behind Member, Find and the typed accessors. It returns a value in every case, with
// the full path even when there is no node, so a lookup further down still knows where it is.
// `kind` is -1 for any kind, else a JsonKind.
JsonValue JsonValue::Child(std::string_view key, bool required, int kind) const {
    std::string path = path_ + KeySegment(key);
    if (!node_) {
        return JsonValue(state_, nullptr, std::move(path));
    }
    if (!IsKindOrReport(*this, *node_, JsonKind::Object)) {
        return JsonValue(state_, nullptr, std::move(path));
    }
    for (std::size_t i = 0; i < node_->keys.size(); ++i) {
        if (node_->keys[i] != key) {
            continue;
        }
        const JsonNode& child = node_->values[i];
        // Marked before the kind check, so a member of the wrong kind is not reported a second
        // time as an unknown key.
        child.read = true;
        if (kind >= 0 && child.kind != static_cast<JsonKind>(kind)) {
            // The error is added directly rather than through IsKindOrReport(), so the mark is set
            // by hand. Fetching the member again with Find() and calling Items() then stays quiet.
            child.kindReported = true;
            state_->Add(std::move(path), std::string("expected ") +
                                             KindName(static_cast<JsonKind>(kind)) + ", got " +
                                             Describe(child));
            // `path` was moved into the error above, so it is built again.
            return JsonValue(state_, nullptr, path_ + KeySegment(key));
        }
        return JsonValue(state_, &child, std::move(path));
    }
    if (required && state_) {
        state_->Add(path, "missing required key");
    }
    return JsonValue(state_, nullptr, std::move(path));
}

// Neither reports nor marks: a key that was only tested here still counts as unread for
// RejectUnreadKeys().
bool JsonValue::Has(std::string_view key) const {
    if (!node_ || node_->kind != JsonKind::Object) {
        return false;
    }
    for (const std::string& k : node_->keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

JsonValue JsonValue::Member(std::string_view key) const {
    return Child(key, true, -1);
}
// A missing key is no error and yields a value whose reads return their fallbacks. A key written
// as null is found, though, and a typed read of it reports the kind.
JsonValue JsonValue::Find(std::string_view key) const {
    return Child(key, false, -1);
}
JsonValue JsonValue::Object(std::string_view key) const {
    return Child(key, true, static_cast<int>(JsonKind::Object));
}
JsonValue JsonValue::Array(std::string_view key) const {
    return Child(key, true, static_cast<int>(JsonKind::Array));
}
// Optional covers absence only; a member that is present with another kind, null included, is
// still an error.
JsonValue JsonValue::OptionalObject(std::string_view key) const {
    return Child(key, false, static_cast<int>(JsonKind::Object));
}
JsonValue JsonValue::OptionalArray(std::string_view key) const {
    return Child(key, false, static_cast<int>(JsonKind::Array));
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string, JsonValue>> out;
    if (!node_) {
        return out;
    }
    if (!IsKindOrReport(*this, *node_, JsonKind::Object)) {
        return out;
    }
    out.reserve(node_->keys.size());
    for (std::size_t i = 0; i < node_->keys.size(); ++i) {
        // Listing the members counts as reading them, so RejectUnreadKeys() on this object has
        // nothing left to report afterwards. Use it for objects whose keys are data.
        node_->values[i].read = true;
        out.emplace_back(node_->keys[i],
                         JsonValue(state_, &node_->values[i], path_ + KeySegment(node_->keys[i])));
    }
    return out;
}

// Checks names against a fixed list and ignores the read marks, so it can run before or after the
// reads. A value that is no object is passed over without a message.
void JsonValue::AllowOnly(std::initializer_list<std::string_view> keys) const {
    if (!node_ || node_->kind != JsonKind::Object) {
        return;
    }
    for (const std::string& k : node_->keys) {
        bool allowed = false;
        for (std::string_view a : keys) {
            allowed = allowed || a == k;
        }
        if (!allowed) {
            state_->Add(path_ + KeySegment(k), "unknown key");
        }
    }
}

// Call it after all the reads of this object, since it reports whatever was not asked for. With
// {"hp":5,"hpp":6} and only hp read, it reports $.hpp. It covers one level; nested objects need
// their own call.
void JsonValue::RejectUnreadKeys() const {
    if (!node_ || node_->kind != JsonKind::Object) {
        return;
    }
    for (std::size_t i = 0; i < node_->keys.size(); ++i) {
        if (!node_->values[i].read) {
            state_->Add(path_ + KeySegment(node_->keys[i]), "unknown key");
        }
    }
}

// Counts array elements or object members. Other kinds, strings among them, give 0 without an
// error.
std::size_t JsonValue::Size() const {
    if (!node_) {
        return 0;
    }
    return node_->kind == JsonKind::Array || node_->kind == JsonKind::Object ? node_->values.size()
                                                                             : 0;
}

JsonValue JsonValue::At(std::size_t index) const {
    std::string path = path_ + IndexSegment(index);
    if (!node_) {
        return JsonValue(state_, nullptr, std::move(path));
    }
    if (!IsKindOrReport(*this, *node_, JsonKind::Array)) {
        return JsonValue(state_, nullptr, std::move(path));
    }
    // Running past the end is an error, unlike a missing optional key: index 3 of a three-element
    // array reports path [3].
    if (index >= node_->values.size()) {
        state_->Add(path,
                    "missing element (the array has " + std::to_string(node_->values.size()) + ")");
        return JsonValue(state_, nullptr, std::move(path));
    }
    return JsonValue(state_, &node_->values[index], std::move(path));
}

std::vector<JsonValue> JsonValue::Items() const {
    std::vector<JsonValue> out;
    if (!node_) {
        return out;
    }
    if (!IsKindOrReport(*this, *node_, JsonKind::Array)) {
        return out;
    }
    out.reserve(node_->values.size());
    for (std::size_t i = 0; i < node_->values.size(); ++i) {
        out.push_back(JsonValue(state_, &node_->values[i], path_ + IndexSegment(i)));
    }
    return out;
}

// False also covers a missing value and a wrong kind, so a true result is enough to index up to
// `count` with At().
bool JsonValue::ExpectSize(std::size_t count) const {
    if (!node_) {
        return false;
    }
    if (!IsKindOrReport(*this, *node_, JsonKind::Array)) {
        return false;
    }
    if (node_->values.size() != count) {
        Fail("expected " + std::to_string(count) + " elements, got " +
             std::to_string(node_->values.size()));
        return false;
    }
    return true;
}

// --- JsonDocument -----------------------------------------------------------------------------

JsonDocument::JsonDocument(std::unique_ptr<JsonState> state) : state_(std::move(state)) {}
// These are defined here because destroying the unique_ptr needs the complete JsonState. A
// moved-from document has no state, which is why the methods below test for it.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Parse(std::string_view text, std::string_view fileName,
                                 const JsonLimits& limits) {
    auto state = std::make_unique<JsonState>();
    state->file = std::string(fileName);
    state->limits = limits;
    // Checked first, so an oversized text costs no parsing.
    if (text.size() > limits.maxBytes) {
        state->Add("", "the text is " + std::to_string(text.size()) +
                           " bytes, more than the limit of " + std::to_string(limits.maxBytes));
        return JsonDocument(std::move(state));
    }
    // The parser takes a NUL for the end of the text and would ignore whatever follows it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        state->Add("", "the text holds a NUL byte at offset " + std::to_string(nul));
        return JsonDocument(std::move(state));
    }
    TreeBuilder builder(*state);
    bool ok = false;
    try {
        // The last two arguments ask for strict parsing, where text after the root value is an
        // error, and for comments to be refused.
        ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder,
                                       nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception& ex) {
        // Covers exceptions thrown while parsing, such as running out of memory, so they end as an
        // ordinary error of the document.
        state->Add("", std::string("parse failed: ") + ex.what());
        ok = false;
    }
    // Guarantees that a failed parse carries at least one error, so FirstError() has something to
    // show.
    if (!ok && !builder.failed() && state->errors.empty()) {
        state->Add("", "parse failed");
    }
    state->parsed = ok && !builder.failed();
    if (!state->parsed) {
        // A half-built tree may have a key without a value, so it is dropped instead of being left
        // for lookups.
        state->root = JsonNode{};
    }
    return JsonDocument(std::move(state));
}

JsonDocument JsonDocument::ReadFile(const std::filesystem::path& path, std::string_view displayName,
                                    const JsonLimits& limits) {
    std::string name = displayName.empty() ? path.string() : std::string(displayName);
    // Builds a document that holds just this error and no tree, so callers handle an unreadable
    // file the same way as bad JSON.
    auto fail = [&](std::string message) {
        auto state = std::make_unique<JsonState>();
        state->file = name;
        state->limits = limits;
        state->Add("", std::move(message));
        return JsonDocument(std::move(state));
    };
    // The same checks as every other read of outside data: a regular file within the cap.
    SafeFile::ReadResult read = SafeFile::ReadAll(path, limits.maxBytes);
    if (read.status != SafeFile::ReadResult::Status::Ok) {
        return fail(read.reason);
    }
    const std::string& text = read.bytes;
    return Parse(text, name, limits);
}

bool JsonDocument::Parsed() const {
    return state_ && state_->parsed;
}

// Reads add errors too, so the answer can turn from true to false while the document is being
// used. Parsed() does not change with them.
bool JsonDocument::Ok() const {
    return Parsed() && state_->errors.empty() && state_->dropped == 0;
}

JsonValue JsonDocument::Root() const {
    if (!state_) {
        return JsonValue();
    }
    // After a failed parse the value has state but no node: reads return fallbacks silently, the
    // cause being recorded already.
    return JsonValue(state_.get(), state_->parsed ? &state_->root : nullptr, "$");
}

const std::vector<JsonError>& JsonDocument::Errors() const {
    static const std::vector<JsonError> none;
    return state_ ? state_->errors : none;
}

std::string JsonDocument::FirstError() const {
    return state_ && !state_->errors.empty() ? state_->errors.front().Text() : std::string();
}

std::string JsonDocument::ErrorReport() const {
    std::string out;
    if (!state_) {
        return out;
    }
    for (const JsonError& e : state_->errors) {
        out += e.Text();
        out += '\n';
    }
    // Keeps the true total visible: with a limit of 20 and 25 errors, the last line says "and 5
    // more errors".
    if (state_->dropped > 0) {
        out += state_->file + ": and " + std::to_string(state_->dropped) + " more errors\n";
    }
    return out;
}

// For the caller's own checks on the content; an error added here makes Ok() false like any other.
void JsonDocument::AddError(std::string_view path, std::string_view message) {
    if (state_) {
        state_->Add(std::string(path), std::string(message));
    }
}

const std::string& JsonDocument::FileName() const {
    return state_ ? state_->file : EmptyString();
}

// --- JsonWriter -------------------------------------------------------------------------------

JsonWriter::JsonWriter(bool pretty) : pretty_(pretty) {}

// The first error sticks and turns later calls into no-ops, so a chain of writes needs only one
// check, at Finish().
void JsonWriter::Fail(std::string message) {
    if (error_.empty()) {
        error_ = std::move(message);
    }
}

void JsonWriter::NewLine() {
    if (pretty_) {
        out_ += '\n';
        // Indents by the containers open right now, two spaces each, so callers push or pop before
        // calling this.
        out_.append(stack_.size() * 2, ' ');
    }
}

// Runs before any value is written: it checks that one is allowed here and adds the separator. On
// false the caller must write nothing.
bool JsonWriter::BeforeValue() {
    if (!error_.empty()) {
        return false;
    }
    if (stack_.empty()) {
        if (done_) {
            Fail("more than one top-level value");
            return false;
        }
        return true;
    }
    Frame& f = stack_.back();
    if (f.object) {
        if (!f.haveKey) {
            Fail("a value inside an object needs a key first");
            return false;
        }
        // Key() has already written the comma, the line break and the colon, so the value only
        // uses up the pending key.
        f.haveKey = false;
        return true;
    }
    if (f.count > 0) {
        out_ += ',';
    }
    ++f.count;
    NewLine();
    return true;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    if (!error_.empty()) {
        return *this;
    }
    // Refuses a key at top level, inside an array, or straight after another key that has no value
    // yet.
    if (stack_.empty() || !stack_.back().object || stack_.back().haveKey) {
        Fail("a key is only allowed inside an object, before its value");
        return *this;
    }
    Frame& f = stack_.back();
    if (f.count > 0) {
        out_ += ',';
    }
    ++f.count;
    f.haveKey = true;
    NewLine();
    if (!AppendQuoted(out_, key)) {
        Fail("a key is not valid UTF-8");
        return *this;
    }
    out_ += pretty_ ? ": " : ":";
    return *this;
}

JsonWriter& JsonWriter::BeginObject() {
    if (BeforeValue()) {
        out_ += '{';
        // Pushed after BeforeValue(), which has to look at the parent's frame, not this new one.
        // `done_` waits for Close().
        stack_.push_back(Frame{true, 0, false});
    }
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    if (BeforeValue()) {
        out_ += '[';
        stack_.push_back(Frame{false, 0, false});
    }
    return *this;
}

JsonWriter& JsonWriter::Close(bool matches, char bracket, const char* mismatch) {
    // An earlier error wins over a mismatch, which is often only its consequence.
    if (!error_.empty()) {
        return *this;
    }
    if (!matches) {
        Fail(mismatch);
        return *this;
    }
    std::size_t count = stack_.back().count;
    // Popped before NewLine(), so the bracket lines up with the line that opened the container. An
    // empty container skips the line break and prints as {} or [].
    stack_.pop_back();
    if (count > 0) {
        NewLine();
    }
    out_ += bracket;
    done_ = stack_.empty();
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    // The emptiness test comes first because the others look at the top frame. A pending key also
    // counts as a mismatch, since closing there would leave it without a value.
    return Close(!stack_.empty() && stack_.back().object && !stack_.back().haveKey, '}',
                 "EndObject without a matching BeginObject, or after a key without a value");
}

JsonWriter& JsonWriter::EndArray() {
    return Close(!stack_.empty() && !stack_.back().object, ']',
                 "EndArray without a matching BeginArray");
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    if (BeforeValue()) {
        out_ += std::to_string(value);
        // A scalar completes the document only at top level; inside a container Close() settles
        // that.
        done_ = stack_.empty();
    }
    return *this;
}

JsonWriter& JsonWriter::UInt64(std::uint64_t value) {
    if (BeforeValue()) {
        out_ += std::to_string(value);
        done_ = stack_.empty();
    }
    return *this;
}

// Kept generic so a float is formatted as a float: 0.1f comes out as 0.1, where widening it first
// would give 0.10000000149011612. JSON has no notation for NaN or infinity, so those become errors
// before anything is written.
template <typename Number>
JsonWriter& JsonWriter::FiniteNumber(Number value) {
    if (!std::isfinite(value)) {
        Fail("a number is not finite");
        return *this;
    }
    if (BeforeValue()) {
        char buf[32];
        auto r = FloatToChars(buf, buf + sizeof buf, value);
        out_.append(buf, r.ptr);
        done_ = stack_.empty();
    }
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    return FiniteNumber(value);
}

JsonWriter& JsonWriter::Double(double value) {
    return FiniteNumber(value);
}

JsonWriter& JsonWriter::Bool(bool value) {
    if (BeforeValue()) {
        out_ += value ? "true" : "false";
        done_ = stack_.empty();
    }
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    if (BeforeValue()) {
        if (!AppendQuoted(out_, value)) {
            Fail("a string is not valid UTF-8");
            return *this;
        }
        done_ = stack_.empty();
    }
    return *this;
}

JsonWriter& JsonWriter::Null() {
    if (BeforeValue()) {
        out_ += "null";
        done_ = stack_.empty();
    }
    return *this;
}

JsonWriteResult JsonWriter::Finish() {
    // Open containers are checked first, because they also leave `done_` false and the more exact
    // message should win.
    if (error_.empty() && !stack_.empty()) {
        Fail(std::to_string(stack_.size()) + " arrays or objects are still open");
    }
    if (error_.empty() && !done_) {
        Fail("nothing was written");
    }
    if (!error_.empty()) {
        return JsonWriteResult{false, {}, error_};
    }
    JsonWriteResult result{true, std::move(out_), {}};
    if (pretty_) {
        result.text += '\n';
    }
    // Puts the moved-from string into a known state. `done_` stays set, so writing another
    // top-level value is refused.
    out_.clear();
    return result;
}

}  // namespace Vostrel
