#pragma once

#include <cstdint>
#include <string_view>

namespace Vostrel {

// CRC-32 as used by zip, PNG and zlib (reflected polynomial 0xEDB88320, initial and final
// value 0xFFFFFFFF), so a save's checksum can be checked with any common tool.
// Crc32("123456789") == 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0);

}  // namespace Vostrel
