/*
 * Checks the shipped localization table against the text keys that the end of a run, the tutorial
 * and the game services use. It gathers the keys from the classes that own them, parses the CSV
 * once for each language column and looks up each key in the result. The checks do not stop at the
 * first failure, so one run reports all the gaps with their key and column.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/LocalizingManagement.h"
#include "run/AchievementManager.h"
#include "run/Game_AskedOneMoreTimePopUp.h"
#include "run/Game_GameOverNotices.h"
#include "run/Game_GameOverPopUp.h"
#include "run/Game_GameOver_GoldDoublePopUp.h"
#include "run/TutorialManagement.h"
#include "shell/services/EasyCustomGPGS.h"
#include "shell/services/LocalGameServices.h"

namespace Vostrel {
namespace {

// Every text the end of a run, the tutorial and the game services' screens show is in the
// shipped table in every language; a missing one would show its key to the player.
TEST(RunEndTexts, EveryKeyIsThereInEveryLanguage) {
    // Binary mode keeps the line endings as they are in the file. If the file cannot be opened,
    // the text stays empty and the lookups below fail.
    std::ifstream in(CUBEDIVE_CONTENT_DIR "/LocalizationCSV/Localization.csv", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keys listed by name have to be added here by hand when a screen gains a text; the loops
    // below follow their page count and name arrays by themselves.
    std::vector<std::string> keys = {Game_AskedOneMoreTimePopUp::TitleKey,
                                     Game_AskedOneMoreTimePopUp::FreeRevivalKey,
                                     Game_AskedOneMoreTimePopUp::DiaRevivalKey,
                                     Game_AskedOneMoreTimePopUp::AdsRevivalKey,
                                     Game_AskedOneMoreTimePopUp::DiaisLackKey,
                                     Game_GameOver_GoldDoublePopUp::TitleKey,
                                     Game_GameOver_GoldDoublePopUp::WatchKey,
                                     Game_GameOver_GoldDoublePopUp::NoKey,
                                     Game_GameOverPopUp::FloorKey,
                                     Game_GameOverPopUp::TitleKey,
                                     Game_GameOverPopUp::RestartKey,
                                     Game_GameOverPopUp::GotoMainKey,
                                     Game_GameOverLevelUpRewardPopUp::LevelUpKey,
                                     Game_GameOverLevelUpRewardPopUp::TapToCloseKey,
                                     Game_GameOverUnlockRelicPopUp::TitleKey,
                                     TutorialManagement::LeftKey,
                                     TutorialManagement::RightKey,
                                     TutorialManagement::DownKey,
                                     TutorialManagement::TapToNextKey,
                                     LocalGameServices::LeaderboardsTitleKey,
                                     LocalGameServices::AchievementsTitleKey,
                                     LocalGameServices::NoScoreKey,
                                     LocalGameServices::LockedKey,
                                     LocalGameServices::UnlockedKey,
                                     LocalGameServices::CloseKey};
    for (int page = 0; page < TutorialManagement::kExplainPages; ++page) {
        keys.push_back(TutorialManagement::ExplainKey(page));
    }
    for (const char* name : EasyCustomGPGS::kLeaderboardNames) {
        keys.push_back(LocalGameServices::LeaderboardNameKey(name));
    }
    for (const char* name : AchievementManager::kAchievementNames) {
        keys.push_back(LocalGameServices::AchievementNameKey(name));
    }
    for (const char* column : {"En", "Kr", "Jp", "Ch_Tr", "Ch_sim", "Fr", "Ge", "Sp", "Po", "In"}) {
        // A fresh table for each language, so a text found in one column cannot hide a gap in the
        // next.
        std::map<std::string, std::string, std::less<>> table;
        EXPECT_EQ(LocalizingManagement::ParseTable(text, column, table), 0) << column;
        for (const std::string& key : keys) {
            const auto it = table.find(key);
            // A key with an empty text counts as missing too. The end check comes first because
            // the iterator may not be dereferenced otherwise.
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << key << " in " << column;
        }
        // The two texts with arguments take them all.
        EXPECT_NE(table["Floor"].find("[V_0]"), std::string::npos) << column;
        // For an absent key, operator[] inserts an empty string, so the search finds nothing and
        // the check fails without a crash. It has to follow the key loop, which would otherwise
        // find that inserted entry.
        EXPECT_NE(table["LevelUp"].find("[V_1]"), std::string::npos) << column;
    }
}

}  // namespace
}  // namespace Vostrel
