#pragma once

// Argument checks both programs share. CLI11 takes "-1" for an unsigned number and wraps it
// to 2^64 - 1, and lets "nan" through a range check; seeds and real numbers are checked here.

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/TextFormat.h"

namespace Vostrel::Cli {

// A seed: an unsigned 64-bit number in decimal. Read it with Util::ParseUInt64 afterwards.
inline const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        std::uint64_t ignored = 0;
        return Util::ParseUInt64(text, ignored)
                   ? std::string()
                   : "a seed is a whole number from 0 to 18446744073709551615, not \"" +
                         Util::Printable(text) + "\"";
    },
    "SEED");

// A finite number above zero (not nan, not inf).
inline const CLI::Validator kFinitePositive(
    [](std::string& text) -> std::string {
        double value = 0.0;
        const bool read = CLI::detail::lexical_cast(text, value);
        return read && std::isfinite(value) && value > 0.0
                   ? std::string()
                   : "expected a finite number above 0, not \"" + Util::Printable(text) + "\"";
    },
    "NUMBER");

}  // namespace Vostrel::Cli
