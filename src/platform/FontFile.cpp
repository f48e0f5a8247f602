/*
 * Finds the family name of each face by walking the font's big-endian tables through a ReadAt
 * callback, so bytes in memory and an open file share one parser. FamilyNames works out where the
 * faces start, FamilyOfFace looks up the 'name' table of one face, and NameOf picks the best
 * record in it and turns it into UTF-8. Nothing is kept between calls. Short reads are no errors
 * here: integers past the end read as 0 and the loops stop at the bytes that came.
 */
#include "platform/FontFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace Vostrel::FontFile {
namespace {

// Far more than any real file has; they keep a damaged header from asking for gigabytes.
constexpr std::uint32_t kMaxFaces = 256;
// A table record is 16 bytes, so this limits one read of records to 8192 bytes.
constexpr std::uint32_t kMaxTables = 512;
constexpr std::uint32_t kMaxNameTableBytes = 1u << 20;

// Big-endian, and 0 when either byte lies past the end, so callers may read a field first and
// check the size later.
std::uint32_t U16(std::string_view b, std::size_t at) {
    return at + 2 > b.size() ? 0u
                             : static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
                                   static_cast<unsigned char>(b[at + 1]);
}
std::uint32_t U32(std::string_view b, std::size_t at) {
    return U16(b, at) << 16 | U16(b, at + 2);
}

// Takes one code point: U+00E9 needs two bytes, 0xC0 | 3 and 0x80 | 0x29, which gives C3 A9.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 big-endian (the Unicode and Windows platforms); a lone surrogate becomes U+FFFD.
std::string FromUtf16(std::string_view b) {
    std::string out;
    // An odd byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        std::uint32_t c = U16(b, i);
        // A high surrogate counts only with a low one right after it: D83D DE00 becomes 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the extra step skips the second half.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < b.size() && U16(b, i + 2) >= 0xDC00 &&
            U16(b, i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (U16(b, i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Mac Roman: only its ASCII half is kept as it is.
std::string FromMacRoman(std::string_view b) {
    std::string out;
    for (char ch : b) {
        out += static_cast<unsigned char>(ch) < 0x80 ? ch : '?';
    }
    return out;
}

// The best record of `nameId`: English on Windows, then any Windows Unicode, then Mac English,
// then the Unicode platform. Empty when the table has none.
std::string NameOf(std::string_view table, std::uint32_t nameId) {
    const std::uint32_t count = U16(table, 2);
    const std::uint32_t strings = U16(table, 4);
    int bestScore = 0;
    std::string best;
    for (std::uint32_t r = 0; r < count; ++r) {
        // The records follow a 6-byte header, 12 bytes each; record 2 starts at byte 30.
        const std::size_t at = 6 + static_cast<std::size_t>(r) * 12;
        if (at + 12 > table.size()) {
            break;
        }
        if (U16(table, at + 6) != nameId) {
            continue;
        }
        const std::uint32_t platform = U16(table, at);
        const std::uint32_t encoding = U16(table, at + 2);
        const std::uint32_t language = U16(table, at + 4);
        int score = 0;
        if (platform == 3 && (encoding == 1 || encoding == 10)) {
            score = language == 0x409 ? 4 : 3;
        } else if (platform == 1 && encoding == 0 && language == 0) {
            score = 2;
        } else if (platform == 0) {
            score = 1;
        }
        const std::size_t start = static_cast<std::size_t>(strings) + U16(table, at + 10);
        const std::size_t length = U16(table, at + 8);
        // A tie keeps the earlier record, and a platform not scored above stays at 0 and never
        // wins. A string that is empty or reaches outside the table is passed over before it can
        // displace a usable one of lower score.
        if (score <= bestScore || start + length > table.size() || length == 0) {
            continue;
        }
        const std::string_view raw = table.substr(start, length);
        best = platform == 1 ? FromMacRoman(raw) : FromUtf16(raw);
        bestScore = score;
    }
    return best;
}

std::string FamilyOfFace(const ReadAt& readAt, std::uint64_t offset) {
    const std::string header = readAt(offset, 12);
    // Reading the count before the size check below is fine, as U16 gives 0 on a short header.
    const std::uint32_t tables = std::min(U16(header, 4), kMaxTables);
    if (header.size() < 12) {
        return {};
    }
    const std::string records = readAt(offset + 12, static_cast<std::size_t>(tables) * 16);
    for (std::size_t at = 0; at + 16 <= records.size(); at += 16) {
        if (records.compare(at, 4, "name") != 0) {
            continue;
        }
        // Table offsets count from the start of the file, not of the face, so `offset` is not
        // added, even in a collection.
        const std::string table =
            readAt(U32(records, at + 8), std::min(U32(records, at + 12), kMaxNameTableBytes));
        std::string family = NameOf(table, 16);  // the typographic family
        return family.empty() ? NameOf(table, 1) : family;
    }
    return {};
}

}  // namespace

std::vector<std::string> FamilyNames(const ReadAt& readAt) {
    const std::string head = readAt(0, 12);
    if (head.size() < 12) {
        return {};
    }
    std::vector<std::uint64_t> offsets;
    if (head.compare(0, 4, "ttcf") == 0) {
        const std::uint32_t faces = std::min(U32(head, 8), kMaxFaces);
        // The face offsets follow the 12-byte head, 4 bytes each; if the file ends early, only
        // those present are used.
        const std::string table = readAt(12, static_cast<std::size_t>(faces) * 4);
        for (std::size_t at = 0; at + 4 <= table.size(); at += 4) {
            offsets.push_back(U32(table, at));
        }
    } else {
        offsets.push_back(0);
    }
    std::vector<std::string> names;
    for (std::uint64_t offset : offsets) {
        // An unnamed face still gets its empty entry, so an index into the result is the face
        // index.
        names.push_back(FamilyOfFace(readAt, offset));
    }
    return names;
}

std::vector<std::string> FamilyNamesOfBytes(std::string_view bytes) {
    return FamilyNames([bytes](std::uint64_t offset, std::size_t length) {
        // substr throws when it starts past the end, hence this check; a length that runs over the
        // end it shortens by itself.
        if (offset >= bytes.size()) {
            return std::string();
        }
        return std::string(bytes.substr(static_cast<std::size_t>(offset), length));
    });
}

std::vector<std::string> FamilyNamesOfFile(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from waiting if the path is a pipe with no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    std::vector<std::string> names = FamilyNames([fd](std::uint64_t offset, std::size_t length) {
        std::string out(length, '\0');
        std::size_t done = 0;
        // pread may return less than asked, so it is repeated until the end of the file or an
        // error.
        while (done < length) {
            const ssize_t n =
                ::pread(fd, out.data() + done, length - done, static_cast<off_t>(offset + done));
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // Cut to what was really read, since the parser tells a short file by the size of the
        // string.
        out.resize(done);
        return out;
    });
    ::close(fd);
    return names;
}

}  // namespace Vostrel::FontFile
