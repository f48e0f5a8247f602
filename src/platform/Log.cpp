/*
 * Sends each message to one process-wide sink, which prints to stderr unless replaced. The level
 * threshold belongs to that default sink alone, so a replacement receives every level. LogCapture
 * installs its own sink and puts the former one back when destroyed.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace Vostrel {
namespace {

LogLevel g_stderrLevel = LogLevel::Warning;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

void StderrSink(LogLevel level, std::string_view message) {
    if (level < g_stderrLevel) {
        return;
    }
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "cubedive [%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink& CurrentSink() {
    // Built on first use, so logging during static initialisation works.
    static Log::Sink sink = StderrSink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    CurrentSink()(level, message);
}

void Log::SetStderrLevel(LogLevel level) {
    g_stderrLevel = level;
}

LogLevel Log::StderrLevel() {
    return g_stderrLevel;
}

Log::Sink Log::SetSink(Sink sink) {
    if (!sink) {
        sink = StderrSink;
    }
    return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back(Line{level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.text == text) {
            ++n;
        }
    }
    return n;
}

}  // namespace Vostrel
