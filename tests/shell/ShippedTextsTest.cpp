#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "framework/LocalizingManagement.h"
#include "progress/RewardPopUp.h"
#include "progress/SaveDataNotice.h"
#include "shell/services/AdsManager.h"
#include "shell/services/SimulatedRewardedVideo.h"

namespace Vostrel {
namespace {

// The texts of the adverts, the reward window and the save notice are in the shipped table in
// every language; a missing one would show its key to the player.
TEST(ShippedTexts, EveryKeyTheAdvertsRewardsAndSaveNoticeShowIsThere) {
    std::ifstream in(CUBEDIVE_CONTENT_DIR "/LocalizationCSV/Localization.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* keys[] = {
        AdsManager::NeedNetworkConnectionKey, AdsManager::OnedayAdsisLimitKey,
        AdsManager::AdsNotReadyKey,           SimulatedRewardedVideo::TitleKey,
        SimulatedRewardedVideo::CountdownKey, SimulatedRewardedVideo::CloseKey,
        RewardPopUp::TapToCloseKey,           StartNewRecordsPopUp::AskKey,
        StartNewRecordsPopUp::StartNewKey,    StartNewRecordsPopUp::NotNowKey,
        StartNewRecordsPopUp::StartedKey,     StartNewRecordsPopUp::WriteFailedKey};
    for (const char* column : {"En", "Kr", "Jp", "Ch_Tr", "Ch_sim", "Fr", "Ge", "Sp", "Po", "In"}) {
        std::map<std::string, std::string, std::less<>> table;
        EXPECT_EQ(LocalizingManagement::ParseTable(text, column, table), 0) << column;
        for (const char* key : keys) {
            const auto it = table.find(key);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << key << " in " << column;
        }
    }
}

}  // namespace
}  // namespace Vostrel
