/*
 * Tests the helpers that sit on top of the localization table: achievement and rarity texts, the
 * font for each language and the column name for each language. The text tests mostly load a small
 * table whose values identify their own key, so a wrong mapping is visible in the result. The
 * static language and table are reset around them because later tests share that state.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/LocalizationFontAssetHelper.h"
#include "framework/LocalizationUtil.h"
#include "framework/LocalizingManagement.h"
#include "platform/Services.h"

namespace Vostrel {
namespace {

using LM = LocalizingManagement;

class LocalizationBuilders : public ::testing::Test {
protected:
    void SetUp() override {
        LM::Reset();
        // Installs services with neither preferences nor a device, so no stored or device language
        // is available and the texts come out in English.
        scope = std::make_unique<ScopedServices>(Services{});
    }
    void TearDown() override { LM::Reset(); }
    std::unique_ptr<ScopedServices> scope;
};

TEST_F(LocalizationBuilders, AchieveTextsUseTheKeyOfTheirGoalType) {
    // Each text names its own key so a crossed mapping shows.
    std::string table = "Key,En\n";
    // Listed in the order of the goal types, which start at 1, so type 5 must use keys[4],
    // Achieve_DungeonOneFloor.
    const char* keys[] = {
        "Achieve_PlayTime",          "Achieve_PlayAdsTime",       "Achieve_FloorNumber",
        "Achieve_ReachLevel",        "Achieve_DungeonOneFloor",   "Achieve_DungeonTwoFloor",
        "Achieve_DungeonThreeFloor", "Achieve_DungeonFourFloor",  "Achieve_DungeonFiveFloor",
        "Achieve_DungeonSixFloor",   "Achieve_DungeonSevenFloor", "Achieve_DungeonEightFloor"};
    for (const char* key : keys) {
        // Type 1 therefore gives "Achieve_PlayTime 500" for a goal of 500.
        table += std::string(key) + "," + key + " [V_0]\n";
    }
    LM::SetTableText(table);
    for (int type = 1; type <= 12; ++type) {
        EXPECT_EQ(LocalizationUtil::GetAchieveTex(static_cast<ACHIEVETYPEE>(type), 500),
                  std::string(keys[type - 1]) + " 500");
    }
    // Both neighbours of the valid range, 0 and 13, give an empty text rather than a raw key.
    EXPECT_EQ(LocalizationUtil::GetAchieveTex(ACHIEVETYPEE::NULL_, 500), "");
    EXPECT_EQ(LocalizationUtil::GetAchieveTex(static_cast<ACHIEVETYPEE>(13), 500), "");
}

TEST_F(LocalizationBuilders, ShippedAchieveTextReadsNaturally) {
    // No table text is set in this test, so the lookup reads the shipped table.
    EXPECT_EQ(LocalizationUtil::GetAchieveTex(ACHIEVETYPEE::DUNGEONONEFLOOR, 1000),
              "Reach floor 1000 in Dungeon 1");
}

TEST_F(LocalizationBuilders, RarityNamesCoverMergedGrades) {
    LM::SetTableText("Key,En\nCommon,c\nUnCommon,u\nRare,r\nEpic,e\nPerfectEpic,p\nLegend,l\n");
    // Shifted by one so that grade -1 sits at index 0. It reads as common like grade 0, and grades
    // 6 and 7 keep the name of grade 5.
    const char* expected[] = {"c", "c", "u", "r", "e", "p", "l", "l", "l"};
    for (int rare = -1; rare <= 7; ++rare) {
        EXPECT_EQ(LocalizationUtil::GetRareString(rare), expected[rare + 1]) << rare;
    }
}

TEST(LocalizationFonts, EachLanguageGetsAFontThatCarriesItsScript) {
    struct Case {
        LocalLanguageEnum language;
        FontAssetRole role;
        const char* family;
    };
    // Japanese and both Chinese variants share a role but need different families, since the same
    // code points are drawn differently in each. The value 5 has no language of its own and gets
    // the European font.
    const Case cases[] = {
        {LocalLanguageEnum::EN, FontAssetRole::KrEngAsset, "Noto Sans CJK KR"},
        {LocalLanguageEnum::KR, FontAssetRole::KrEngAsset, "Noto Sans CJK KR"},
        {LocalLanguageEnum::JP, FontAssetRole::JpChAsset, "Noto Sans CJK JP"},
        {LocalLanguageEnum::CH_Tr, FontAssetRole::JpChAsset, "Noto Sans CJK TC"},
        {LocalLanguageEnum::CH_Sim, FontAssetRole::JpChAsset, "Noto Sans CJK SC"},
        {LocalLanguageEnum::FR, FontAssetRole::EuropeanEngAsset, ""},
        {LocalLanguageEnum::IN, FontAssetRole::EuropeanEngAsset, ""},
        {static_cast<LocalLanguageEnum>(5), FontAssetRole::EuropeanEngAsset, ""},
    };
    LocalizationFontAssetHelper helper;
    for (const Case& c : cases) {
        const FontAsset font = helper.FontFor(c.language);
        EXPECT_EQ(font.role, c.role);
        EXPECT_EQ(font.family, c.family);
        // The Korean and the Japanese/Chinese roles expect the same file; the family name is what
        // selects the face inside it.
        EXPECT_EQ(font.file, c.role == FontAssetRole::EuropeanEngAsset ? helper.EuropeanEngAsset
                                                                       : helper.KrEngAsset);
    }

    // GetFontAsset follows the current static language. This test has no fixture, so it must reset
    // that language itself.
    LM::LocalizationLanguage = LocalLanguageEnum::JP;
    EXPECT_EQ(helper.GetFontAsset().role, FontAssetRole::JpChAsset);
    LM::Reset();
}

TEST(LocalizationColumns, UnusedValuesReadTheEnglishColumn) {
    EXPECT_EQ(LocalLanguageColumn(LocalLanguageEnum::CH_Sim), "Ch_sim");
    // 3 lies in a gap between the language values and 99 beyond them; both must fall back instead
    // of failing.
    EXPECT_EQ(LocalLanguageColumn(static_cast<LocalLanguageEnum>(3)), "En");
    EXPECT_EQ(LocalLanguageColumn(static_cast<LocalLanguageEnum>(99)), "En");
}

}  // namespace
}  // namespace Vostrel
