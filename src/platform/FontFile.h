#pragma once

// Reads which faces a font file holds without opening them: the family name of each face of
// an OpenType/TrueType font or collection, from the table directory and the 'name' table.
// Opening a face of a large CJK collection costs a millisecond or more; this reads a few
// kilobytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vostrel::FontFile {

// Returns up to `length` bytes of the file from `offset` (fewer at its end, none past it).
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t length)>;

// The family of every face in face order (the typographic family where the face names one,
// else its font family; English names first), as UTF-8. A face without a readable name has
// an empty one; a file that is no font gives no faces.
std::vector<std::string> FamilyNames(const ReadAt& readAt);
std::vector<std::string> FamilyNamesOfBytes(std::string_view bytes);
std::vector<std::string> FamilyNamesOfFile(const std::filesystem::path& path);

}  // namespace Vostrel::FontFile
