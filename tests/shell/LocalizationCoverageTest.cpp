#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LocalizingManagement.h"
#include "platform/StrictJson.h"

namespace Vostrel {
namespace {

using LM = LocalizingManagement;
using Table = std::map<std::string, std::string, std::less<>>;

const char* const kColumns[] = {"En", "Kr", "Jp", "Ch_Tr", "Ch_sim", "Fr", "Ge", "Sp", "Po", "In"};

// The fields of the content records that hold a key of the table rather than a text.
// "None" and "Null" are the records' way of saying "no line here".
const char* const kKeyFields[] = {"Name",       "Introduce",  "StatIntroduce", "NormalOption",
                                  "RareOption", "EpicOption", "DungeonName"};

struct ContentKey {
    std::string key;
    std::string where;  // file and JSON path, for the failure message
    // How many arguments the game passes with it: the first normal option of an equipment
    // design gets the item's value, every other record text is looked up bare.
    int arguments = 0;
};

std::map<std::string, Table> ShippedTables() {
    std::ifstream in(CUBEDIVE_CONTENT_DIR "/LocalizationCSV/Localization.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, Table> tables;
    for (const char* column : kColumns) {
        LM::ParseTable(text, column, tables[column]);
    }
    return tables;
}

void CollectKeys(const JsonValue& value, const std::string& file, std::vector<ContentKey>& out) {
    if (value.IsArray()) {
        for (const JsonValue& item : value.Items()) {
            CollectKeys(item, file, out);
        }
        return;
    }
    if (!value.IsObject()) {
        return;
    }
    for (const auto& [name, member] : value.Members()) {
        const bool keyField =
            std::find(std::begin(kKeyFields), std::end(kKeyFields), name) != std::end(kKeyFields);
        if (keyField && member.IsString()) {
            out.push_back({member.As<std::string>(), file + ": " + member.Path(), 0});
        } else if (keyField && member.IsArray()) {
            const std::vector<JsonValue> items = member.Items();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].IsString()) {
                    const int arguments = name == "NormalOption" && i == 0 ? 1 : 0;
                    out.push_back(
                        {items[i].As<std::string>(), file + ": " + items[i].Path(), arguments});
                }
            }
        } else {
            CollectKeys(member, file, out);
        }
    }
}

// Every record file at the top of content/. The generation tables under dungeon_tables/ are
// left out on purpose: their option names are labels for whoever edits them, never shown.
std::vector<ContentKey> ShippedContentKeys(std::set<std::string>& fieldsSeen) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CUBEDIVE_CONTENT_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<ContentKey> keys;
    for (const auto& path : files) {
        const JsonDocument document = JsonDocument::ReadFile(path);
        EXPECT_TRUE(document.Parsed()) << document.FirstError();
        std::vector<ContentKey> found;
        CollectKeys(document.Root(), path.filename().string(), found);
        for (ContentKey& key : found) {
            fieldsSeen.insert(key.where.substr(key.where.rfind('.') + 1));
            keys.push_back(std::move(key));
        }
    }
    return keys;
}

std::set<std::string> Placeholders(std::string_view text) {
    std::set<std::string> out;
    for (std::size_t at = text.find("[V_"); at != std::string_view::npos;
         at = text.find("[V_", at + 1)) {
        const std::size_t close = text.find(']', at);
        if (close != std::string_view::npos) {
            out.emplace(text.substr(at, close - at + 1));
        }
    }
    return out;
}

std::set<std::string> ExpectedPlaceholders(int arguments) {
    std::set<std::string> out;
    for (int n = 0; n < arguments; ++n) {
        out.insert("[V_" + std::to_string(n) + "]");
    }
    return out;
}

// A key is covered when every language has a text for it with exactly one placeholder per
// argument the game passes: a missing one shows the raw key, an extra one stays on screen as
// "[V_1]" and a lost one drops the number.
void ExpectCovered(const std::map<std::string, Table>& tables, const std::string& key,
                   int arguments, const std::string& where) {
    for (const char* column : kColumns) {
        const Table& table = tables.at(column);
        const auto it = table.find(key);
        if (it == table.end() || it->second.empty()) {
            ADD_FAILURE() << key << " (" << where << ") has no " << column << " text";
            continue;
        }
        EXPECT_EQ(Placeholders(it->second), ExpectedPlaceholders(arguments))
            << key << " (" << where << ") in " << column << ": " << it->second;
    }
}

// A content record added without its texts fails here, naming the file and the field.
TEST(LocalizationCoverage, EveryNameAndDescriptionOfTheShippedContentHasItsTexts) {
    const std::map<std::string, Table> tables = ShippedTables();
    std::set<std::string> fieldsSeen;
    const std::vector<ContentKey> keys = ShippedContentKeys(fieldsSeen);
    for (const ContentKey& key : keys) {
        if (key.key == "None" || key.key == "Null") {
            continue;
        }
        ExpectCovered(tables, key.key, key.arguments, key.where);
    }
    // The scan must keep finding the fields it is meant to check: a renamed field would
    // otherwise pass here by finding nothing.
    for (const char* field : kKeyFields) {
        const bool seen = std::any_of(fieldsSeen.begin(), fieldsSeen.end(),
                                      [&](const std::string& s) { return s.starts_with(field); });
        EXPECT_TRUE(seen) << "no " << field << " found in the shipped content";
    }
}

// The texts the run's pop-ups and notices ask for by name, with the arguments they pass.
TEST(LocalizationCoverage, EveryTextTheRunAsksForHasItsTexts) {
    struct Case {
        const char* key;
        int arguments;
    };
    const Case cases[] = {
        {"InGameLevelUpgrade", 1},  // the level being reached
        {"BreakThroughFloor", 1},   // the floor of the save marker
        {"Darkeriscoming", 0},
        {"Darkerhurryup", 0},
        {"AskGoOrStop", 0},
        {"AskGoToMenu", 0},
        {"AskRestart", 0},
        {"Go", 0},
        {"Stop", 0},
        {"Yes", 0},
        {"No", 0},
        {"Back", 0},
        {"Pause", 0},
        {"Menu", 0},
        {"Restart", 0},
        {"Resume", 0},
    };
    const std::map<std::string, Table> tables = ShippedTables();
    for (const Case& c : cases) {
        ExpectCovered(tables, c.key, c.arguments, "run");
    }
}

}  // namespace
}  // namespace Vostrel
