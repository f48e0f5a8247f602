#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vostrel {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The one debug log of the game. Lines quoted by the design ("There is no PopUp!") go through
// here so tests can capture and assert them; the format of the sink is not part of any contract.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Lines below this level are dropped by the default sink (stderr). Captures see everything.
    static void SetStderrLevel(LogLevel level);
    static LogLevel StderrLevel();

    // Replaces the sink; returns the previous one so it can be restored. An empty sink
    // restores the default stderr sink.
    static Sink SetSink(Sink sink);
};

// Records every line written while it lives (and keeps them off stderr). Tests use it to
// assert the exact lines the game logs.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // How many captured lines are exactly `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace Vostrel
