/*
 * Keeps preferences in a typed in-memory map and mirrors that map to a JSON file. Open takes the
 * directory lock and then loads, so no file is touched before the lock is held. Getters read only
 * the map; a setter that really alters it goes through Changed to Write, which stores the whole
 * map again. Load decides writable_, which every write obeys, while dirty_ records that memory is
 * ahead of the disk until a write succeeds.
 */
#include "platform/JsonPreferences.h"

#include <cmath>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/StrictJson.h"
#include "platform/TextFormat.h"

namespace Vostrel {
namespace {

constexpr std::size_t kMaxFileBytes = 1024u * 1024u;
// Shared by Load and Write, so the copies looked for are the ones that writing keeps.
constexpr int kKeptCopies = 1;

}  // namespace

// The section a value sits in is the only record of its type, hence one pass over the map per
// type. Success always yields at least the version, so an empty result can only mean failure.
std::string JsonPreferences::Serialize(const PreferenceMap& values) {
    JsonWriter w;
    w.BeginObject().Key("version").Int(kVersion);
    w.Key("ints").BeginObject();
    for (const auto& [key, value] : values) {
        if (const int* v = std::get_if<int>(&value)) {
            w.Key(key).Int(*v);
        }
    }
    w.EndObject().Key("floats").BeginObject();
    for (const auto& [key, value] : values) {
        if (const float* v = std::get_if<float>(&value)) {
            w.Key(key).Float(*v);
        }
    }
    w.EndObject().Key("strings").BeginObject();
    for (const auto& [key, value] : values) {
        if (const std::string* v = std::get_if<std::string>(&value)) {
            w.Key(key).String(*v);
        }
    }
    w.EndObject().EndObject();
    JsonWriteResult r = w.Finish();
    return r.ok ? r.text : std::string();
}

JsonPreferences::Parsed JsonPreferences::Parse(std::string_view text, std::string_view fileName) {
    Parsed parsed;
    JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = 8;
    limits.maxErrors = 1;
    JsonDocument doc = JsonDocument::Parse(text, fileName, limits);
    JsonValue root = doc.Root();
    int version = root.Required<int>("version", 1, 1000000);
    // Checked before the sections are looked at, so a file with version 2 is reported as newer and
    // not as damaged, whatever else it contains. A missing or invalid version leaves doc.Ok()
    // false and falls through to the error path.
    if (doc.Ok() && version > kVersion) {
        parsed.newerVersion = true;
        parsed.problem = std::string(fileName) + ": written by a newer version of the game " +
                         "(version " + std::to_string(version) + ")";
        return parsed;
    }
    root.AllowOnly({"version", "ints", "floats", "strings"});
    // The map holds one value per key, so a key found under both "ints" and "floats" is an error;
    // keeping either one would be a guess.
    auto add = [&](const std::string& key, JsonValue at, PreferenceValue value) {
        if (parsed.values.count(key) > 0) {
            at.Fail("the key is also stored with another type");
            return;
        }
        parsed.values.emplace(key, std::move(value));
    };
    for (auto& [key, v] : root.OptionalObject("ints").Members()) {
        add(key, v, v.As<int>());
    }
    for (auto& [key, v] : root.OptionalObject("floats").Members()) {
        add(key, v, v.As<float>());
    }
    for (auto& [key, v] : root.OptionalObject("strings").Members()) {
        add(key, v, v.As<std::string>());
    }
    // All or nothing: errors gathered above are judged here, and one bad entry discards the values
    // already added.
    if (!doc.Ok()) {
        parsed.values.clear();
        parsed.problem = doc.FirstError();
        return parsed;
    }
    parsed.ok = true;
    return parsed;
}

JsonPreferences::OpenResult JsonPreferences::Open(const std::filesystem::path& dirIn) {
    std::error_code ec;
    // Made absolute so that a later change of working directory cannot redirect the writes.
    std::filesystem::path dir = std::filesystem::absolute(dirIn, ec);
    if (ec) {
        return {nullptr,
                "cannot use the preferences directory " + dirIn.string() + ": " + ec.message()};
    }
    std::string problem = SafeFile::EnsureDirectory(dir, "the preferences directory");
    if (!problem.empty()) {
        return {nullptr, problem};
    }
    DirectoryLock::Result locked = DirectoryLock::Acquire(dir, ".preferences.lock");
    if (!locked.lock) {
        return {nullptr, locked.error};
    }
    // The constructor is private, which rules out std::make_unique. The store owns the lock from
    // here on.
    std::unique_ptr<JsonPreferences> prefs(new JsonPreferences(dir, std::move(locked.lock)));
    prefs->Load();
    // Never silent: the player's settings went back to an older copy or to the defaults.
    if (prefs->loadStatus_ == SaveLoadStatus::RecoveredFromPrevious) {
        Log::Warning("preferences: " + Util::Printable(prefs->loadDetail_));
    } else if (prefs->loadStatus_ == SaveLoadStatus::Unreadable) {
        Log::Error("preferences could not be read; the defaults are used: " +
                   Util::Printable(prefs->loadDetail_));
    }
    return {std::move(prefs), {}};
}

void JsonPreferences::Load() {
    const std::filesystem::path file = FilePath();
    std::vector<std::string> notes;
    bool anyFound = false;
    // Copy 0 is the file itself and copy 1 the previous version; the first that parses ends the
    // loop.
    for (int copy = 0; copy <= kKeptCopies; ++copy) {
        std::filesystem::path path = copy == 0 ? file : SafeFile::CopyPath(file, copy);
        std::string name = path.filename().string();
        SafeFile::ReadResult read = SafeFile::ReadAll(path, kMaxFileBytes);
        if (read.status == SafeFile::ReadResult::Status::Missing) {
            // Only the main file's absence is worth a note, since a missing older copy is normal.
            // On a first start both are missing and the note is dropped at the end.
            if (copy == 0) {
                notes.push_back(name + " is missing");
            }
            continue;
        }
        anyFound = true;
        if (read.status == SafeFile::ReadResult::Status::Failed) {
            notes.push_back(read.error);
            // The content is unknown, so writing stays off for the session even if the older copy
            // then supplies the values.
            writable_ = false;
            continue;
        }
        Parsed parsed;
        // An oversized file has no parsed content and takes the same path as a damaged one: it is
        // moved aside below.
        if (read.status == SafeFile::ReadResult::Status::TooLarge) {
            parsed.problem = read.error;
        } else {
            parsed = Parse(read.bytes, name);
        }
        if (parsed.ok) {
            values_.Replace(std::move(parsed.values));
            loadStatus_ =
                copy == 0 ? SaveLoadStatus::Loaded : SaveLoadStatus::RecoveredFromPrevious;
            if (copy > 0) {
                notes.push_back("used the previous copy " + name);
                loadDetail_ = SafeFile::JoinNotes(notes);
            }
            return;
        }
        if (parsed.newerVersion) {
            // Stops here without trying the older copy, and the file keeps its name.
            notes.push_back(parsed.problem);
            writable_ = false;
            loadStatus_ = SaveLoadStatus::Unreadable;
            loadDetail_ = SafeFile::JoinNotes(notes);
            return;
        }
        SafeFile::MoveAsideResult moved = SafeFile::MoveAside(path);
        if (!moved.ok) {
            writable_ = false;  // never write over a damaged file we could not keep
        }
        notes.push_back(parsed.problem +
                        (moved.ok ? "; kept as " + moved.newPath.string() : "; " + moved.error));
    }
    // Reached when no copy gave values, so the map is empty and getters return the caller's
    // defaults. The store is still writable if every damaged file was moved aside.
    loadStatus_ = anyFound ? SaveLoadStatus::Unreadable : SaveLoadStatus::Missing;
    loadDetail_ = anyFound ? SafeFile::JoinNotes(notes) : std::string();
}

JsonPreferences::~JsonPreferences() {
    // The lock is still held here, because members are destroyed only after this body has run.
    if (dirty_ && writable_) {
        Write();
    }
}

bool JsonPreferences::Write() {
    if (!writable_) {
        // Each later change comes through here again, so the flag limits the message to one per
        // store.
        if (!reportedReadOnly_) {
            reportedReadOnly_ = true;
            Log::Error("Preferences: not writing " + FilePath().string() +
                       ", which could not be read (" + loadDetail_ +
                       "); changes last for this session only");
        }
        return false;
    }
    std::string text = Serialize(values_.Values());
    // Returning before ReplaceFile leaves the stored file as it was. dirty_ stays set, so the next
    // change, Flush or the destructor tries again.
    if (text.empty()) {
        Log::Error(
            "Preferences: a value cannot be written as JSON (a key or string that is not "
            "UTF-8); keeping the previous file");
        return false;
    }
    SafeFile::WriteOptions options;
    options.keepCopies = kKeptCopies;
    std::string error = SafeFile::ReplaceFile(FilePath(), text, options);
    if (!error.empty()) {
        Log::Error("Preferences: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

void JsonPreferences::Changed() {
    // Set before writing, so a failed write is remembered and its result can be ignored here.
    dirty_ = true;
    Write();
}

int JsonPreferences::GetInt(std::string_view key, int defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

float JsonPreferences::GetFloat(std::string_view key, float defaultValue) const {
    return values_.GetFloat(key, defaultValue);
}

std::string JsonPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return values_.GetString(key, defaultValue);
}

bool JsonPreferences::HasKey(std::string_view key) const {
    return values_.HasKey(key);
}

void JsonPreferences::SetInt(std::string_view key, int value) {
    if (values_.Set(key, value)) {
        Changed();
    }
}

void JsonPreferences::SetFloat(std::string_view key, float value) {
    // Tested before the map is touched, so a refused value leaves the old one in place.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: refusing a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    if (values_.Set(key, value)) {
        Changed();
    }
}

void JsonPreferences::SetString(std::string_view key, std::string_view value) {
    if (values_.Set(key, std::string(value))) {
        Changed();
    }
}

void JsonPreferences::DeleteKey(std::string_view key) {
    if (values_.Erase(key)) {
        Changed();
    }
}

bool JsonPreferences::Flush() {
    // With nothing pending this succeeds even on a store that may not write; after a change such a
    // store returns false.
    return dirty_ ? Write() : true;
}

}  // namespace Vostrel
