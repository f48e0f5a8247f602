/*
 * Stores save bodies by key in memory and lets a caller script failures. Save, Load, HasKey and
 * DeleteKey all check the key first, then consult the scripted error or result where one applies,
 * and finally the records.
 */
#include "platform/MemorySaveLibrary.h"

#include "platform/SaveKey.h"

namespace Vostrel {

SaveWriteResult MemorySaveLibrary::Save(std::string_view key, std::string_view body) {
    std::string problem = SaveKeyProblem(key);
    if (!problem.empty()) {
        return {false, problem};
    }
    // Returns before the record and the counter are touched, so a failed save leaves both
    // unchanged.
    if (!writeError_.empty()) {
        return {false, writeError_};
    }
    records_.insert_or_assign(std::string(key), std::string(body));
    ++saveCount_;
    return {true, {}};
}

SaveLoadResult MemorySaveLibrary::Load(std::string_view key) {
    std::string problem = SaveKeyProblem(key);
    if (!problem.empty()) {
        return {SaveLoadStatus::Unreadable, {}, problem};
    }
    // A queued result wins even when no record exists. It is moved out before the erase destroys
    // its entry, and the following Load sees the records again.
    if (auto it = nextLoad_.find(key); it != nextLoad_.end()) {
        SaveLoadResult result = std::move(it->second);
        nextLoad_.erase(it);
        return result;
    }
    auto it = records_.find(key);
    if (it == records_.end()) {
        return {SaveLoadStatus::Missing, {}, {}};
    }
    return {SaveLoadStatus::Loaded, it->second, {}};
}

bool MemorySaveLibrary::HasKey(std::string_view key) const {
    return SaveKeyProblem(key).empty() && records_.find(key) != records_.end();
}

bool MemorySaveLibrary::DeleteKey(std::string_view key) {
    if (!SaveKeyProblem(key).empty()) {
        return false;
    }
    if (auto it = records_.find(key); it != records_.end()) {
        records_.erase(it);
    }
    // Deleting an absent record still succeeds; only a refused key gives false.
    return true;
}

void MemorySaveLibrary::SetNextLoadResult(std::string_view key, SaveLoadResult result) {
    // Queuing twice for one key keeps only the later result.
    nextLoad_.insert_or_assign(std::string(key), std::move(result));
}

}  // namespace Vostrel
