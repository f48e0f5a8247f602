#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "progress/GameDataManager.h"

namespace Vostrel::Testing {

// A device in memory: the save library and the preferences that one GameDataManager uses.
struct MemoryDevice {
    MemorySaveLibrary saves;
    MemoryPreferences preferences;

    std::unique_ptr<GameDataManager> Start() {
        return std::make_unique<GameDataManager>(saves, preferences);
    }
    std::string Stored(std::string_view key) const {
        const auto it = saves.Records().find(key);
        return it == saves.Records().end() ? std::string{} : it->second;
    }
};

// `text` with its one occurrence of `from` replaced by `to`; fails the test when `from` is
// not there exactly once, so a case cannot silently test nothing.
inline std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no " << from;
    if (at == std::string::npos) {
        return text;
    }
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " occurs twice";
    return text.replace(at, from.size(), to);
}

// The whole text of a fixture file.
inline std::string ReadFixture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int CountLinesStartingWith(const LogCapture& log, std::string_view prefix) {
    int n = 0;
    for (const auto& line : log.Lines()) {
        if (line.text.starts_with(prefix)) {
            ++n;
        }
    }
    return n;
}

}  // namespace Vostrel::Testing
