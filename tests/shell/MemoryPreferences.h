/*
 * Keeps every preference in a single map from key to a typed value, so nothing outlives the
 * object. A getter answers with the stored value when the type matches and with the default
 * otherwise. A set replaces whatever the key held, its type included.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Preferences.h"

namespace Vostrel::Testing {

// Preferences kept in memory, for tests that only need the key-value behaviour.
class MemoryPreferences : public IPreferences {
public:
    // An int read of a key last set as a float or a string gives the default, although HasKey says
    // true for it.
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        const auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<int>(it->second)
                   ? std::get<int>(it->second)
                   : defaultValue;
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        const auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<float>(it->second)
                   ? std::get<float>(it->second)
                   : defaultValue;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        const auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<std::string>(it->second)
                   ? std::get<std::string>(it->second)
                   : std::string(defaultValue);
    }
    void SetInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }
    bool HasKey(std::string_view key) const override { return values_.contains(key); }
    void DeleteKey(std::string_view key) override {
        if (const auto it = values_.find(key); it != values_.end()) {
            values_.erase(it);
        }
    }
    // Nothing needs writing, so this just counts the calls for a test to check.
    bool Flush() override {
        ++flushes;
        return true;
    }

    int flushes = 0;

private:
    // The transparent std::less<> lets find and contains take a string_view without building a
    // string.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
};

}  // namespace Vostrel::Testing
