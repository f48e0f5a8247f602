/*
 * Tests the AssetContainer lookups that turn a kind, design, rarity or chest type into a sprite
 * name or a colour. One fixture fills the container with names that spell out their own position,
 * so a lookup that picks the wrong entry shows which one it took. The rarity tests pin which
 * grades share a picture or colour, and the last test pins what comes back when no entry exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AssetContainer.h"
#include "platform/Log.h"

namespace Vostrel {
namespace {

class Assets : public ::testing::Test {
protected:
    // Sixteen design rows stand for four kinds of four designs each, so a row is type * 4 +
    // design, and the letters a to d are its rarity pictures. Lists not filled here stay empty,
    // which the missing-entry test relies on.
    Assets() {
        for (int design = 0; design < 16; ++design) {
            const std::string d = std::to_string(design);
            assets._EquipmentSprites.push_back({d + "a", d + "b", d + "c", d + "d"});
        }
        for (int rare = 0; rare < 6; ++rare) {
            assets.EquipmentToolSprite.push_back("frame" + std::to_string(rare));
            assets.EquipmentToolCoverSprite.push_back("cover" + std::to_string(rare));
        }
        assets.EquipmentTypeSprite = {"sword", "shield", "ring", "marble"};
        assets.CostumeSprites = {"c0", "c1"};
        assets.ChestNotOpen_Normal = "n-closed";
        assets.ChestOpened_Rare = "r-open";
        assets.RareChestKey = "r-key";
        assets.NormalTexColor = Color(0.5f, 0.5f, 0.5f);
        assets.RareTexColor = Color(0, 1, 0);
        assets.SuperRareTexcolor = Color(0, 0, 1);
        assets.EpicTexColor = Color(1, 0, 1);
        assets.LegendTexColor = Color(1, 0.8f, 0);
    }
    AssetContainer assets;
};

TEST_F(Assets, PicturesFollowTheRarityRules) {
    // Weapons (type 0) change picture with rarity; other kinds keep their first picture.
    const std::vector<std::pair<int, std::string>> weapon = {
        {0, "2a"}, {1, "2b"}, {2, "2b"}, {3, "2c"}, {4, "2c"}, {5, "2d"}, {9, "2d"}};
    // Type 0, design 2 is row 2. Grades 1 and 2 share b, 3 and 4 share c, and 5 and 9 both end at
    // d.
    for (const auto& [rare, sprite] : weapon) {
        EXPECT_EQ(assets.GetEquipmentSprite(0, 2, rare), sprite) << rare;
    }
    // Row 1 * 4 + 3 = 7, and still picture a although the grade is 5.
    EXPECT_EQ(assets.GetEquipmentSprite(1, 3, 5), "7a");
    EXPECT_EQ(assets.GetEquipmentSprite(3, 0, 3), "12a");

    EXPECT_EQ(assets.GetEquipmentToolSprite(4), "frame4");
    EXPECT_EQ(assets.GetEquipmentToolSprite(5), "frame5");
    EXPECT_EQ(assets.GetEquipmentToolCoverSprite(8), "cover5") << "merged grades use legend's";
    EXPECT_EQ(assets.GetEquipmentTypeSprite(2), "ring");
    EXPECT_EQ(assets.GetChestNotOpenSprite(CHESTTYPE::NORMAL), "n-closed");
    EXPECT_EQ(assets.GetChestOpenedSprite(CHESTTYPE::RARE), "r-open");
    EXPECT_EQ(assets.GetChestKeySprite(CHESTTYPE::RARE), "r-key");
}

TEST_F(Assets, RarityColours) {
    const std::vector<std::pair<int, Color>> cases = {
        {0, assets.NormalTexColor}, {1, assets.RareTexColor}, {2, assets.SuperRareTexcolor},
        {3, assets.EpicTexColor},   {4, assets.EpicTexColor}, {5, assets.LegendTexColor},
        {7, assets.LegendTexColor}, {-1, Color::White()},
    };
    // Grades 3 and 4 share the epic colour, 5 and 7 the legend colour, and a negative grade gives
    // white.
    for (const auto& [rare, colour] : cases) {
        EXPECT_EQ(assets.GetRareTexColor(rare), colour) << rare;
    }
}

TEST_F(Assets, MissingEntriesAreLoggedAndEmptyInsteadOfReadPastTheEnd) {
    LogCapture log;
    // Type 4, design 0 would be row 16, one past the last.
    EXPECT_EQ(assets.GetEquipmentSprite(4, 0, 0), "");
    // Row 4 exists but belongs to type 1, so a bounds check on the computed row alone would not
    // catch this; the design must be checked too.
    EXPECT_EQ(assets.GetEquipmentSprite(0, 4, 0), "") << "no wrapping into the next kind";
    EXPECT_EQ(assets.GetEquipmentToolSprite(-1), "");
    EXPECT_EQ(assets.GetCostumeSprite(2), "");
    EXPECT_EQ(assets.GetEquipmentMaterialSprite(0), "");
    EXPECT_EQ(assets.GetEquipmentScObj(0, 0), nullptr);
    EXPECT_EQ(assets.GetStatTypeScriptableObj(10), nullptr);
    EXPECT_EQ(assets.GetChestKeySprite(static_cast<CHESTTYPE>(2)), "");
    // One line for each of the eight lookups above, including the two that return null.
    EXPECT_EQ(log.Lines().size(), 8u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
    }
}

}  // namespace
}  // namespace Vostrel
