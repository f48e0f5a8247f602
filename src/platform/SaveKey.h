#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Vostrel {

// Save keys become file names, so they are limited to letters, digits, '_' and '-' and a
// length that every filesystem accepts: a key can never reach outside the data directory or
// collide with the copies, temp files and lock kept beside the records.
constexpr std::size_t kMaxSaveKeyLength = 64;

// "" when `key` is a valid save key, else why not.
std::string SaveKeyProblem(std::string_view key);

}  // namespace Vostrel
