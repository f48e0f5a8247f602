/*
 * Builds tiny font files in memory and checks which family name the reader picks for each face.
 * Records become a name table, the table goes into a face, and faces go into a collection; each
 * layer must know its offsets before the next bytes are added. The tests then cover the choice
 * between records, the order of faces, and input that is cut short or lies about its size.
 */
#include "platform/FontFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Vostrel {
namespace {

// Font files store numbers with the high byte first, whatever the machine. Bits above the lower 16
// are dropped.
void Put16(std::string& b, std::uint32_t v) {
    b += static_cast<char>((v >> 8) & 0xFF);
    b += static_cast<char>(v & 0xFF);
}
void Put32(std::string& b, std::uint32_t v) {
    Put16(b, v >> 16);
    Put16(b, v & 0xFFFF);
}
std::string Utf16(const std::u16string& s) {
    std::string b;
    for (char16_t c : s) {
        Put16(b, c);
    }
    return b;
}

struct NameRecord {
    std::uint32_t platform;
    std::uint32_t encoding;
    std::uint32_t language;
    std::uint32_t nameId;
    std::string bytes;  // already in the platform's encoding
};

std::string NameTable(const std::vector<NameRecord>& records) {
    std::string t;
    Put16(t, 0);
    Put16(t, static_cast<std::uint32_t>(records.size()));
    // Where the text storage begins, counted from the start of the table: a 6-byte header and 12
    // bytes a record, so 18 for one record.
    Put16(t, static_cast<std::uint32_t>(6 + 12 * records.size()));
    std::string strings;
    for (const NameRecord& r : records) {
        Put16(t, r.platform);
        Put16(t, r.encoding);
        Put16(t, r.language);
        Put16(t, r.nameId);
        Put16(t, static_cast<std::uint32_t>(r.bytes.size()));
        // The offset is relative to the text storage and must be taken before this record's bytes
        // are appended; the first record gets 0.
        Put16(t, static_cast<std::uint32_t>(strings.size()));
        strings += r.bytes;
    }
    return t + strings;
}

// One face at `base` in the file: a table directory with a dummy table and the name table
// right after it.
std::string Face(std::uint32_t base, const std::vector<NameRecord>& records) {
    const std::string name = NameTable(records);
    std::string f;
    Put32(f, 0x00010000);
    Put16(f, 2);
    // The three binary search fields stay zero, as do the checksums below. Names are still
    // expected, so the reader must not depend on them.
    Put16(f, 0);
    Put16(f, 0);
    Put16(f, 0);
    f += "head";
    Put32(f, 0);
    Put32(f, base);
    Put32(f, 0);
    f += "name";
    Put32(f, 0);
    // Table offsets count from the start of the file, not of the face, hence base. The header
    // takes 12 bytes and the two directory entries 16 each, which puts the name table at base +
    // 44.
    Put32(f, base + 12 + 32);
    Put32(f, static_cast<std::uint32_t>(name.size()));
    return f + name;
}

std::string Collection(const std::vector<std::vector<NameRecord>>& faces) {
    std::string file = "ttcf";
    Put32(file, 0x00010000);
    Put32(file, static_cast<std::uint32_t>(faces.size()));
    // Must be computed while file holds just the 12-byte header: the first face follows one 4-byte
    // offset per face, so it starts at 20 when there are two.
    const std::size_t directory = file.size() + 4 * faces.size();
    std::string bodies;
    for (const auto& records : faces) {
        Put32(file, static_cast<std::uint32_t>(directory + bodies.size()));
        // The argument is evaluated before bodies grows, so it equals the offset just written.
        // With two kWinFamily faces of 82 bytes each, they start at 20 and 102.
        bodies += Face(static_cast<std::uint32_t>(directory + bodies.size()), records);
    }
    return file + bodies;
}

const NameRecord kWinFamily{3, 1, 0x409, 1, Utf16(u"Plain Sans")};

TEST(FontFileTest, ReadsTheFamilyOfEachFaceAsFreeTypeNamesIt) {
    struct Case {
        const char* what;
        std::vector<NameRecord> records;
        std::string family;
    };
    // In the three cases about preference the losing record stands first, so a reader that simply
    // took the first one would fail.
    const std::vector<Case> cases = {
        {"the font family", {kWinFamily}, "Plain Sans"},
        {"the typographic family before it",
         {kWinFamily, {3, 1, 0x409, 16, Utf16(u"Plain")}},
         "Plain"},
        {"English before another language",
         {{3, 1, 0x411, 1, Utf16(u"Other")}, kWinFamily},
         "Plain Sans"},
        {"Windows before Mac", {{1, 0, 0, 1, "Mac Name"}, kWinFamily}, "Plain Sans"},
        {"Mac when alone", {{1, 0, 0, 1, "Mac Name"}}, "Mac Name"},
        {"beyond the basic plane and accents",
         {{3, 10, 0x409, 1, Utf16(u"Caf\u00e9 \U0001F600")}},
         "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a lone surrogate replaced",
         {{3, 1, 0x409, 1, Utf16(std::u16string(1, u'\xD800'))}},
         "\xEF\xBF\xBD"},
        {"no family at all", {{3, 1, 0x409, 4, Utf16(u"Full Name")}}, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> names = FontFile::FamilyNamesOfBytes(Face(0, c.records));
        ASSERT_EQ(names.size(), 1u) << c.what;
        EXPECT_EQ(names[0], c.family) << c.what;
    }
}

TEST(FontFileTest, ACollectionListsItsFacesInOrder) {
    const std::string file = Collection({{{3, 1, 0x409, 1, Utf16(u"Face JP")}},
                                         {{3, 1, 0x409, 1, Utf16(u"Face KR")}},
                                         {{1, 0, 0, 1, "Face SC"}}});
    EXPECT_EQ(FontFile::FamilyNamesOfBytes(file),
              (std::vector<std::string>{"Face JP", "Face KR", "Face SC"}));
}

// Whatever the bytes, the reader answers: no faces, or faces without names.
TEST(FontFileTest, DamagedFilesGiveNoNamesAndNoCrash) {
    const std::string good = Collection({{kWinFamily}, {kWinFamily}});
    EXPECT_TRUE(FontFile::FamilyNamesOfBytes("").empty());
    EXPECT_TRUE(FontFile::FamilyNamesOfBytes("ttcf").empty());
    // From 12 bytes on the header is whole and still promises two faces. A name may be missing at
    // any cut, but never partly read.
    for (std::size_t cut = 12; cut < good.size(); ++cut) {
        for (const std::string& name : FontFile::FamilyNamesOfBytes(good.substr(0, cut))) {
            EXPECT_TRUE(name.empty() || name == "Plain Sans") << cut;
        }
    }
    std::string huge = good;
    // Bytes 8 to 11 hold the face count, after the tag and the version.
    huge[8] = huge[9] = huge[10] = huge[11] = '\xFF';  // four billion faces promised
    EXPECT_LE(FontFile::FamilyNamesOfBytes(huge).size(), 256u);
    EXPECT_TRUE(FontFile::FamilyNamesOfFile("/nonexistent/font.ttf").empty());
}

}  // namespace
}  // namespace Vostrel
