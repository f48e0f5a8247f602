/*
 * Keeps typed settings in one ordered map and answers reads from it. Getters look a key up and
 * fall back to the caller's default when it is absent or holds another type. The setters in the
 * header go through Set, whose result tells whether the stored value really changed.
 */
#include "platform/MemoryPreferences.h"

#include <cstdint>
#include <cstring>

namespace Vostrel {
namespace {

// Floats compare by their bits, so -0 and 0 differ and NaN equals itself: "changed" then
// means "would be written differently".
std::uint32_t BitsOf(float value) {
    std::uint32_t bits;
    // Copying the bytes is the well-defined way to read a float's bits; a pointer cast would break
    // aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // Must come first: std::get<float>(b) below throws if b holds another type. It also makes int
    // 1 and float 1 different values.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        return BitsOf(*fa) == BitsOf(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // get_if gives null on a type mismatch instead of throwing.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(defaultValue);
    }
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool MemoryPreferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool MemoryPreferences::Set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // The map owns its key, so the view is copied only on insertion; lookups compare the view
        // directly.
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (SameValue(it->second, value)) {
        return false;
    }
    // Assignment may change the type: after int 3 is replaced by a string, GetInt returns its
    // default.
    it->second = std::move(value);
    return true;
}

bool MemoryPreferences::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return false;
    }
    values_.erase(it);
    return true;
}

}  // namespace Vostrel
