/*
 * Turns run results and input recordings into JSON, and reads recordings back. A result becomes
 * one compact line, while a recording is written in the writer's other layout and is meant to go
 * through Parse again. Both directions share one table of input names, so what ToJson writes is
 * what Parse recognises.
 */
#include "run/RunRecord.h"

#include <array>

#include "platform/StrictJson.h"

namespace Vostrel {

namespace {
// Indexed by the numeric value of RunInput::Kind, so the order must match the enum. Recordings
// store these names, so renaming one makes older recordings unreadable.
constexpr std::array<const char*, 7> kKindNames{"DOWN", "LEFT", "RIGHT", "CHOOSE",
                                                "GO",   "STOP", "EVENT"};
}

const char* RunInputKindName(RunInput::Kind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kKindNames.size() ? kKindNames[i] : "?";
}

// The match is exact, including case. On failure `kind` is left as it was.
bool ParseRunInputKind(std::string_view name, RunInput::Kind& kind) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (name == kKindNames[i]) {
            kind = static_cast<RunInput::Kind>(i);
            return true;
        }
    }
    return false;
}

std::string RunResult::ToJsonLine() const {
    JsonWriter w(false);
    w.BeginObject();
    w.Key("seed").UInt64(seed);
    w.Key("dungeon").Int(dungeon);
    w.Key("floor").Int(floor);
    w.Key("presses").Int(presses);
    // Rounds to whole milliseconds: 12.3456 becomes 12346.1 after the half is added, is cut to
    // 12346 and written as 12.346.
    w.Key("gameSeconds")
        .Double(static_cast<double>(static_cast<std::int64_t>(gameSeconds * 1000.0 + 0.5)) /
                1000.0);
    w.Key("frames").Int(static_cast<std::int64_t>(frames));
    w.Key("end").String(end);
    w.Key("cause").String(cause);
    w.Key("gold").Int(gold);
    w.Key("level").Int(level);
    w.Key("hp").Int(hp);
    w.Key("maxHp").Int(maxHp);
    w.Key("attack").Int(attack);
    w.Key("relics").BeginArray();
    for (const auto& [id, lv] : relics) {
        w.BeginObject().Key("id").String(id).Key("lv").Int(lv).EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Finish().text;
}

std::string RunRecording::ToJson() const {
    JsonWriter w(true);
    w.BeginObject();
    w.Key("version").Int(kVersion);
    w.Key("seed").UInt64(seed);
    w.Key("dungeon").Int(dungeon);
    w.Key("result").String(result);
    w.Key("inputs").BeginArray();
    for (const RunInput& input : inputs) {
        w.BeginObject().Key("frame").Int(static_cast<std::int64_t>(input.frame));
        w.Key("input").String(RunInputKindName(input.kind));
        // Only these two kinds carry a choice; Parse requires the field for the same two.
        if (input.kind == RunInput::Kind::CHOOSE || input.kind == RunInput::Kind::EVENT) {
            w.Key("choice").Int(input.choice);
        }
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Finish().text;
}

// Returns an empty string on success, otherwise the first error. The recording is built in `made`
// and moved to `out` at the very end, so a failed parse leaves the caller's object untouched.
std::string RunRecording::Parse(std::string_view text, std::string_view fileName,
                                RunRecording& out) {
    JsonDocument doc = JsonDocument::Parse(text, fileName);
    if (!doc.Parsed()) {
        return doc.FirstError();
    }
    const JsonValue root = doc.Root();
    root.AllowOnly({"version", "seed", "dungeon", "result", "inputs"});
    RunRecording made;
    const int version = root.Required<int>("version", 1, 1000);
    // Compared only if nothing has failed so far, so a missing or malformed version is reported as
    // that and not as a mismatch.
    if (doc.Ok() && version != kVersion) {
        root.Member("version").Fail("this build reads recordings of version " +
                                    std::to_string(kVersion));
    }
    made.seed = root.Member("seed").AsUInt64();
    made.dungeon = root.Required<int>("dungeon", 0, 7);
    made.result = root.Required<std::string>("result");
    std::uint64_t lastFrame = 0;
    for (const JsonValue& item : root.Array("inputs").Items()) {
        item.AllowOnly({"frame", "input", "choice"});
        RunInput input;
        input.frame = static_cast<std::uint64_t>(
            item.Required<std::int64_t>("frame", 0, std::numeric_limits<std::int64_t>::max()));
        const JsonValue kind = item.Member("input");
        const std::string name = kind.As<std::string>();
        if (kind.IsString() && !ParseRunInputKind(name, input.kind)) {
            kind.Fail("unknown input \"" + name + "\"");
        }
        if (input.kind == RunInput::Kind::CHOOSE || input.kind == RunInput::Kind::EVENT) {
            input.choice = item.Required<int>("choice", 0, 2);
        }
        // Equal frames are allowed, since several inputs may fall on one frame: 10, 10, 12 passes,
        // while 10, 12, 11 fails at the last.
        if (input.frame < lastFrame) {
            item.Member("frame").Fail("inputs must be in frame order");
        }
        lastFrame = input.frame;
        made.inputs.push_back(input);
    }
    if (!doc.Ok()) {
        return doc.FirstError();
    }
    out = std::move(made);
    return {};
}

}  // namespace Vostrel
