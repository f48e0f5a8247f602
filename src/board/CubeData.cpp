#include "board/CubeData.h"

namespace Vostrel {

std::int64_t CubeParams::GetInt(std::string_view key, std::int64_t fallback) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::int64_t>(&it->second)) {
            return *v;
        }
    }
    return fallback;
}

double CubeParams::GetNumber(std::string_view key, double fallback) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<double>(&it->second)) {
            return *v;
        }
        if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
            return static_cast<double>(*i);
        }
    }
    return fallback;
}

bool CubeParams::GetBool(std::string_view key, bool fallback) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<bool>(&it->second)) {
            return *v;
        }
    }
    return fallback;
}

std::string CubeParams::GetString(std::string_view key, std::string fallback) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second)) {
            return *v;
        }
    }
    return fallback;
}

const CubeScriptableObj* CubeParams::GetCube(std::string_view key) const {
    const auto it = cubes_.find(key);
    return it == cubes_.end() ? nullptr : it->second;
}

const std::vector<const CubeScriptableObj*>& CubeParams::GetCubeList(std::string_view key) const {
    static const std::vector<const CubeScriptableObj*> kNone;
    const auto it = cubeLists_.find(key);
    return it == cubeLists_.end() ? kNone : it->second;
}

}  // namespace Vostrel
