#pragma once

// Shared by the fuzz targets: the input as text, a check that stops the fuzzer with a message
// when an invariant breaks, and the game's log kept quiet (a million "could not read" lines
// would only slow the run).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"

namespace Vostrel::Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

}  // namespace Vostrel::Fuzz
