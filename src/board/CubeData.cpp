/*
 * Looks up a cube kind's parameters by key. The typed getters go through FindValue and then check
 * the stored type, so a value of another type is treated like a missing one and yields the
 * fallback. Cubes and cube lists sit in maps of their own, which FindValue does not search.
 */
#include "board/CubeData.h"

namespace Vostrel {

const CubeParams::Value* CubeParams::FindValue(std::string_view key) const {
    // A kind has a handful of parameters, read on every placement: a walk that compares lengths
    // first does less than the tree's string comparisons.
    constexpr std::size_t kWalkAtMost = 8;
    // Eight entries are still walked; from nine on the tree search takes over. Both give the same
    // answer.
    if (values_.size() <= kWalkAtMost) {
        for (const auto& [name, value] : values_) {
            if (name == key) {
                return &value;
            }
        }
        return nullptr;
    }
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::int64_t CubeParams::GetInt(std::string_view key, std::int64_t fallback) const {
    if (const Value* value = FindValue(key)) {
        if (const auto* v = std::get_if<std::int64_t>(value)) {
            return *v;
        }
    }
    return fallback;
}

double CubeParams::GetNumber(std::string_view key, double fallback) const {
    if (const Value* value = FindValue(key)) {
        if (const auto* v = std::get_if<double>(value)) {
            return *v;
        }
        // Whole numbers widen: an authored 3 reads as 3.0. GetInt does not do the reverse, so 3.0
        // read there gives the fallback.
        if (const auto* i = std::get_if<std::int64_t>(value)) {
            return static_cast<double>(*i);
        }
    }
    return fallback;
}

bool CubeParams::GetBool(std::string_view key, bool fallback) const {
    if (const Value* value = FindValue(key)) {
        if (const auto* v = std::get_if<bool>(value)) {
            return *v;
        }
    }
    return fallback;
}

std::string CubeParams::GetString(std::string_view key, std::string fallback) const {
    // The by-value fallback doubles as the target: it is overwritten only when a text is found,
    // then returned.
    ReadString(key, fallback);
    return fallback;
}

void CubeParams::ReadString(std::string_view key, std::string& target) const {
    if (const Value* value = FindValue(key)) {
        if (const auto* v = std::get_if<std::string>(value)) {
            target = *v;
        }
    }
}

const CubeScriptableObj* CubeParams::GetCube(std::string_view key) const {
    const auto it = cubes_.find(key);
    return it == cubes_.end() ? nullptr : it->second;
}

const std::vector<const CubeScriptableObj*>& CubeParams::GetCubeList(std::string_view key) const {
    // The result is a reference, so a missing key needs an empty list that outlives the call.
    static const std::vector<const CubeScriptableObj*> kNone;
    const auto it = cubeLists_.find(key);
    return it == cubeLists_.end() ? kNone : it->second;
}

}  // namespace Vostrel
