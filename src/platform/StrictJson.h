#pragma once

// The one way the game reads and writes JSON (content records, saves, preferences).
//
// Reading is strict because a typo in authored data or a damaged save should stop with one
// clear message rather than half-load: the text size and nesting depth are capped, a key that
// appears twice in an object is an error, integers are read as 64-bit and range-checked before
// they narrow, and every error names the file and the JSON path, for example
//   content/dungeons.json: $.dungeons[2].Routine: expected an integer from 0 to 100000, got -5
//
// The parser behind it is nlohmann-json, kept inside StrictJson.cpp so that its header does not
// spread through the game.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vostrel {

struct JsonLimits {
    std::size_t maxBytes = 16u * 1024u * 1024u;  // larger texts are refused before parsing
    int maxDepth = 64;                           // nested arrays and objects
    std::size_t maxErrors = 20;                  // 1 stops at the first error
};

struct JsonError {
    std::string file;
    std::string path;  // "$", "$.dungeons[2].Routine"
    std::string message;

    // "file: path: message"
    std::string Text() const;
};

class JsonNode;
struct JsonState;

// A view of one value of a parsed document. Views are cheap to copy and must not outlive their
// document. Every read records an error in the document when the value is missing, of the wrong
// kind or out of range, and returns a fallback (the type's zero brought into range), so a loader
// can read a whole record and then ask the document once whether it went well.
//
// A view that does not exist (a missing member, or a member of the wrong kind that was already
// reported) reads as empty without further errors, so one mistake gives one message.
class JsonValue {
public:
    JsonValue() = default;

    bool Exists() const { return node_ != nullptr; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    const std::string& Path() const { return path_; }

    // --- This value itself ---------------------------------------------------------------
    // Numbers within [min, max] (integers must be written as integers); bool; std::string.
    template <typename T>
    T As(T min, T max) const;
    template <typename T>
    T As() const;
    // The one unsigned 64-bit read (seeds): 0 to 2^64 - 1, written as a plain integer.
    std::uint64_t AsUInt64() const;

    // --- Members of an object ------------------------------------------------------------
    bool Has(std::string_view key) const;
    template <typename T>
    T Required(std::string_view key) const {
        return Member(key).As<T>();
    }
    template <typename T>
    T Required(std::string_view key, T min, T max) const {
        return Member(key).As<T>(min, max);
    }
    // Absent keys give the fallback; a present key must still be valid (null is not absent).
    template <typename T>
    T Optional(std::string_view key, T fallback) const;
    template <typename T>
    T Optional(std::string_view key, T fallback, T min, T max) const;

    JsonValue Member(std::string_view key) const;  // required, any kind
    JsonValue Find(std::string_view key) const;    // optional, any kind
    JsonValue Object(std::string_view key) const;  // required object
    JsonValue Array(std::string_view key) const;   // required array
    JsonValue OptionalObject(std::string_view key) const;
    JsonValue OptionalArray(std::string_view key) const;

    // Every member in document order (counts as read).
    std::vector<std::pair<std::string, JsonValue>> Members() const;
    // Unknown keys are errors, one per key: either name the allowed keys, or read the record
    // first and then reject whatever no accessor asked for.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    void RejectUnreadKeys() const;

    // --- Elements of an array ------------------------------------------------------------
    std::size_t Size() const;  // elements of an array, members of an object, else 0
    JsonValue At(std::size_t index) const;
    std::vector<JsonValue> Items() const;
    // Requires an array of exactly `count` elements (a fixed loadout, a per-enum table).
    bool ExpectSize(std::size_t count) const;

    // --- Errors -------------------------------------------------------------------------
    // Records an error at this value's path (a reference check, a rule the reader knows).
    void Fail(std::string_view message) const;
    const std::string& FileName() const;

private:
    friend class JsonDocument;
    JsonValue(JsonState* state, const JsonNode* node, std::string path)
        : state_(state), node_(node), path_(std::move(path)) {}

    std::int64_t ReadInteger(std::int64_t min, std::int64_t max, std::int64_t fallback) const;
    double ReadNumber(double min, double max, double fallback, bool single) const;
    bool ReadBool(bool fallback) const;
    std::string ReadString(std::string fallback) const;
    template <typename T>
    T Read(T min, T max, T fallback) const;
    template <typename T>
    T FullRangeRead(T fallback) const;
    JsonValue Child(std::string_view key, bool required, int kind) const;

    template <typename T>
    static T Fallback(T min, T max) {
        T zero{};
        return zero < min ? min : (max < zero ? max : zero);
    }

    JsonState* state_ = nullptr;
    const JsonNode* node_ = nullptr;
    std::string path_;
};

// A parsed text and the errors found while parsing and reading it.
class JsonDocument {
public:
    // `fileName` is only for messages ("content/dungeons.json", "BasicData").
    static JsonDocument Parse(std::string_view text, std::string_view fileName,
                              const JsonLimits& limits = {});
    // Reads and parses a file; `displayName` defaults to the path.
    static JsonDocument ReadFile(const std::filesystem::path& path,
                                 std::string_view displayName = {}, const JsonLimits& limits = {});

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    bool Parsed() const;  // the text was JSON within the limits
    bool Ok() const;      // parsed, and no read since recorded an error
    JsonValue Root() const;

    const std::vector<JsonError>& Errors() const;
    std::string FirstError() const;   // "" when Ok()
    std::string ErrorReport() const;  // every error, one a line
    void AddError(std::string_view path, std::string_view message);
    const std::string& FileName() const;

private:
    explicit JsonDocument(std::unique_ptr<JsonState> state);
    std::unique_ptr<JsonState> state_;
};

struct JsonWriteResult {
    bool ok = false;
    std::string text;
    std::string error;
};

// Builds JSON text in order, for saves and preferences:
//   JsonWriter w;
//   w.BeginObject().Key("Gold").Int(5).Key("Items").BeginArray().Int(1).EndArray().EndObject();
//   JsonWriteResult r = w.Finish();
// Misuse (a value without a key inside an object, unbalanced containers), non-finite numbers
// and strings that are not UTF-8 make Finish() fail rather than write text that would not read
// back the same.
class JsonWriter {
public:
    explicit JsonWriter(bool pretty = true);

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);

    JsonWriter& Int(std::int64_t value);
    JsonWriter& UInt64(std::uint64_t value);
    JsonWriter& Float(float value);  // shortest text that reads back as the same float
    JsonWriter& Double(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& String(std::string_view value);
    JsonWriter& Null();

    JsonWriteResult Finish();

private:
    struct Frame {
        bool object = false;
        std::size_t count = 0;
        bool haveKey = false;
    };
    bool BeforeValue();
    void Fail(std::string message);
    void NewLine();
    // Closes the innermost array or object; `matches` says whether it is the kind being closed.
    JsonWriter& Close(bool matches, char bracket, const char* mismatch);
    // Shortest text that reads back as the same value, in the value's own precision.
    template <typename Number>
    JsonWriter& FiniteNumber(Number value);

    bool pretty_;
    bool done_ = false;
    std::vector<Frame> stack_;
    std::string out_;
    std::string error_;
};

// --- Template definitions --------------------------------------------------------------------

template <typename T>
T JsonValue::Read(T min, T max, T fallback) const {
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(fallback);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(std::move(fallback));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < 8 || std::is_signed_v<T>, "integers are read as 64-bit signed");
        return static_cast<T>(ReadInteger(static_cast<std::int64_t>(min),
                                          static_cast<std::int64_t>(max),
                                          static_cast<std::int64_t>(fallback)));
    } else {
        static_assert(std::is_floating_point_v<T>, "As<T> reads numbers, bool and std::string");
        return static_cast<T>(ReadNumber(static_cast<double>(min), static_cast<double>(max),
                                         static_cast<double>(fallback), std::is_same_v<T, float>));
    }
}

template <typename T>
T JsonValue::FullRangeRead(T fallback) const {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Read<T>(fallback, fallback, std::move(fallback));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Read<T>(std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), fallback);
    } else {
        return Read<T>(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), fallback);
    }
}

template <typename T>
T JsonValue::As(T min, T max) const {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                  "ranges are for numbers; use As<bool>() or As<std::string>()");
    return Read<T>(min, max, Fallback(min, max));
}

template <typename T>
T JsonValue::As() const {
    return FullRangeRead<T>(T{});
}

template <typename T>
T JsonValue::Optional(std::string_view key, T fallback) const {
    JsonValue v = Find(key);
    return v.Exists() ? v.FullRangeRead<T>(std::move(fallback)) : fallback;
}

template <typename T>
T JsonValue::Optional(std::string_view key, T fallback, T min, T max) const {
    JsonValue v = Find(key);
    return v.Exists() ? v.Read<T>(min, max, fallback) : fallback;
}

}  // namespace Vostrel
