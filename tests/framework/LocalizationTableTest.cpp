/*
 * Checks the content of the localization table that ships with the game rather than the code that
 * reads it. The first test splits the raw text with the game's own splitters and compares each row
 * with the header and with its English cell. The second parses the table once per language and
 * looks up a fixed list of keys, so a removed or renamed row fails here instead of showing a raw
 * key on screen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "framework/LocalizingManagement.h"

namespace Vostrel {
namespace {

using LM = LocalizingManagement;

// The order must match the header after its key field, because field c of a row is reported under
// kColumns[c - 1].
const std::vector<std::string> kColumns = {"En", "Kr", "Jp", "Ch_Tr", "Ch_sim",
                                           "Fr", "Ge", "Sp", "Po",    "In"};

// Opened in binary so the line ends reach SplitLines unchanged. A file that cannot be opened gives
// an empty string, which the first test rejects before it goes on.
std::string ShippedTable() {
    std::ifstream in(CUBEDIVE_CONTENT_DIR "/LocalizationCSV/Localization.csv", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns a set, so a translation may reorder or repeat placeholders: "[V_1] / [V_0]" equals
// "[V_0] of [V_1]".
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    for (std::size_t at = text.find("[V_"); at != std::string::npos;
         at = text.find("[V_", at + 1)) {
        const std::size_t close = text.find(']', at);
        // A marker with no closing bracket is left out, so it shows up as a difference from the
        // English set when the English cell is complete.
        if (close != std::string::npos) {
            out.insert(text.substr(at, close - at + 1));
        }
    }
    return out;
}

// Every row carries every language, with the same placeholders as English: a gap would make
// that language silently show the key, a lost placeholder would drop a number.
TEST(ShippedLocalizationTable, EveryRowHasAllTenLanguages) {
    const std::string text = ShippedTable();
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> lines = LM::SplitLines(text);
    ASSERT_GT(lines.size(), 1u);
    std::vector<std::string> header = LM::SplitFields(lines[0]);
    // One more than the languages, for the key field in front.
    ASSERT_EQ(header.size(), kColumns.size() + 1);
    EXPECT_EQ(std::vector<std::string>(header.begin() + 1, header.end()), kColumns);

    std::set<std::string> keys;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        // A line break at the end of the file leaves an empty last piece, which is not a row.
        if (lines[n].empty()) {
            continue;
        }
        const std::vector<std::string> fields = LM::SplitFields(lines[n]);
        // This has to stop the test: a row with extra fields would make the loop below read past
        // the end of kColumns. The message adds 1 because n counts from 0 and editors count lines
        // from 1.
        ASSERT_EQ(fields.size(), kColumns.size() + 1) << "line " << n + 1 << ": " << lines[n];
        EXPECT_TRUE(keys.insert(fields[0]).second) << "duplicate key " << fields[0];
        const std::set<std::string> english = Placeholders(fields[1]);
        for (std::size_t c = 1; c < fields.size(); ++c) {
            std::string cell = fields[c];
            // SplitFields leaves the quotes on a field, so an empty quoted cell arrives as two
            // quote characters and not as an empty string.
            EXPECT_FALSE(cell.empty() || cell == "\"\"")
                << fields[0] << " has no " << kColumns[c - 1] << " text";
            EXPECT_EQ(Placeholders(cell), english) << fields[0] << " in " << kColumns[c - 1];
        }
    }
}

TEST(ShippedLocalizationTable, HoldsEveryKeyTheGameAsksFor) {
    const std::string text = ShippedTable();
    const char* keys[] = {"DiaisLack",
                          "NeedNetworkConnection",
                          "OnedayAdsisLimit",
                          "NeedPlayServiceLogin",
                          "SaveComplete",
                          "LoadComplete",
                          "Onedaysavetimeislimit",
                          "Common",
                          "UnCommon",
                          "Rare",
                          "Epic",
                          "PerfectEpic",
                          "Legend",
                          "Achieve_PlayTime",
                          "Achieve_PlayAdsTime",
                          "Achieve_FloorNumber",
                          "Achieve_ReachLevel",
                          "Achieve_DungeonOneFloor",
                          "Achieve_DungeonTwoFloor",
                          "Achieve_DungeonThreeFloor",
                          "Achieve_DungeonFourFloor",
                          "Achieve_DungeonFiveFloor",
                          "Achieve_DungeonSixFloor",
                          "Achieve_DungeonSevenFloor",
                          "Achieve_DungeonEightFloor"};
    // Each language gets a fresh map, so a text from one column cannot stand in for a gap in
    // another.
    for (const std::string& column : kColumns) {
        std::map<std::string, std::string, std::less<>> table;
        EXPECT_EQ(LM::ParseTable(text, column, table), 0) << column;
        for (const char* key : keys) {
            const auto it = table.find(key);
            ASSERT_NE(it, table.end()) << key << " missing";
            EXPECT_FALSE(it->second.empty()) << key << " in " << column;
        }
    }
}

}  // namespace
}  // namespace Vostrel
