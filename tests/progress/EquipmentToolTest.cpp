/*
 * Checks when an equipment item may be upgraded and which marks its picture shows. The fixture
 * owns a GameDataManager backed by in-memory stores, and AffordNextLevel puts gold and scrolls
 * into it. The upgrade check receives just the item, so it has to read that wealth from the
 * manager; the tests therefore set the wealth first and ask afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "progress/EquipmentTool.h"
#include "progress/GCP_Equipment.h"
#include "progress/GameDataManager.h"

namespace Vostrel {
namespace {

class EquipmentToolTest : public ::testing::Test {
protected:
    EquipmentToolTest() : data(saves, preferences) {}

    // Exactly what the next level of `item` costs, in gold and in scrolls of its kind.
    void AffordNextLevel(const EquipmentData& item, int goldShort = 0, int scrollsShort = 0) {
        data.GameData._BasicData.Gold =
            GCP_Equipment::GetEquipmentUpgradePrice(item._Level) - goldShort;
        data.GameDataHelper._BasicData
            .EquipmentIngredientDic[static_cast<EQUIPMENTTYPE>(item._type)] =
            GCP_Equipment::GetEquipmentUpgradeNeedMaterial(item._Level) - scrollsShort;
    }

    // Declared before data because the constructor hands both stores to the manager: members are
    // built in declaration order and destroyed in reverse, so the stores are ready before it and
    // outlive it.
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    GameDataManager data;
};

TEST_F(EquipmentToolTest, CanUpgradeWithEnoughGoldAndScrollsBelowTheRarityCap) {
    struct Case {
        const char* name;
        int rare;
        int level;
        int goldShort;
        int scrollsShort;
        bool can;
    };
    const Case cases[] = {
        {"just enough", 0, 1, 0, 0, true},
        {"a gold short", 0, 1, 1, 0, false},
        {"a scroll short", 0, 1, 0, 1, false},
        {"one below the cap", 0, GCP_Equipment::MaxEquipmentLv_Normal - 1, 0, 0, true},
        {"at the cap", 0, GCP_Equipment::MaxEquipmentLv_Normal, 0, 0, false},
        {"a legend grade lifts the cap", 7, GCP_Equipment::MaxEquipmentLv_Legend, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EquipmentData item;
        item._type = static_cast<int>(EQUIPMENTTYPE::SHIELD);
        item._rare = c.rare;
        item._Level = c.level;
        AffordNextLevel(item, c.goldShort, c.scrollsShort);
        EXPECT_EQ(EquipmentTool::IfCanUpgrade(item), c.can);
    }
}

TEST_F(EquipmentToolTest, SetShowsOnlyTheMarksItIsAskedFor) {
    EquipmentTool tool;
    EquipmentData item;
    item._rare = 8;
    item._Level = 3;
    item.IfNew = true;
    // The upgrade is affordable here, so the hidden upgrade mark below is due to the false
    // arguments and not to missing gold or scrolls.
    AffordNextLevel(item);

    tool.Set(item, false, false, false);
    EXPECT_FALSE(tool._NewImg->ActiveSelf());
    EXPECT_FALSE(tool._LvTex->ActiveSelf());
    EXPECT_FALSE(tool._CanUpgradeImg->ActiveSelf());
    EXPECT_FALSE(tool._EquippedImg->ActiveSelf());
    EXPECT_TRUE(tool._LegendGradeTex->ActiveSelf());
    EXPECT_EQ(tool._LegendGradeTex->GetText()->Value, "+3");

    tool.Set(item, true, true, true);
    EXPECT_TRUE(tool._NewImg->ActiveSelf());
    EXPECT_TRUE(tool._CanUpgradeImg->ActiveSelf());
    EXPECT_EQ(tool._LvTex->GetText()->Value, "Lv.3");

    // The level stays at 3, so the grade text disappears on account of the rarity, while clearing
    // IfNew hides the new mark even though it is asked for.
    item._rare = 5;
    item.IfNew = false;
    tool.Set(item, true, true, true);
    EXPECT_FALSE(tool._LegendGradeTex->ActiveSelf()) << "plain legend has no grade";
    EXPECT_FALSE(tool._NewImg->ActiveSelf());
}

}  // namespace
}  // namespace Vostrel
