#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Preferences.h"

namespace Vostrel {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// Preferences held in memory only: tests, and the values behind JsonPreferences. A key holds
// one value of one type; reading it as another type gives the caller's default, and setting
// it with another type replaces it, as on the device stores the game was made for.
class MemoryPreferences final : public IPreferences {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Set(key, std::string(value));
    }
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override { Erase(key); }
    bool Flush() override { return true; }

    // True when the stored value changed (a different value or type, or a new key).
    bool Set(std::string_view key, PreferenceValue value);
    bool Erase(std::string_view key);
    void Replace(PreferenceMap values) { values_ = std::move(values); }
    const PreferenceMap& Values() const { return values_; }

private:
    PreferenceMap values_;
};

}  // namespace Vostrel
