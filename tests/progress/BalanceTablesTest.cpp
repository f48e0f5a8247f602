/*
 * Pins the balance formulas and the time and gold texts to fixed expected numbers, so a changed
 * constant or rounding shows up as a failed row. Equipment values are checked at level 1 and at
 * each rarity's level cap, and the loadout test then adds some of those same values to a base and
 * to the stat levels. Each test builds its own input and calls the functions directly, so the
 * tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include "progress/GCP_Equipment.h"
#include "progress/GCP_Shop.h"
#include "progress/GameConstProperty.h"
#include "progress/GameData.h"
#include "progress/GeneralUtil.h"

namespace Vostrel {
namespace {

// The designers' table of telling values (level 1 / level cap per rarity); every number must
// come out of the formulas.
TEST(GCP_Equipment, TellingValuesComeOutOfTheFormulas) {
    struct Row {
        int rare, cap, weapon1, weaponCap, shield1, shieldCap, accessory1, accessoryCap, marble1,
            marbleCap;
    };
    const Row rows[] = {
        {0, 10, 5, 86, 20, 245, 13, 121, 15, 150},
        {1, 20, 23, 232, 60, 630, 35, 301, 40, 382},
        {2, 30, 59, 436, 140, 1155, 79, 543, 90, 699},
        {3, 40, 113, 698, 260, 1820, 145, 847, 165, 1101},
        {4, 45, 185, 933, 420, 2400, 233, 1113, 265, 1453},
        {5, 50, 275, 1206, 620, 3070, 343, 1421, 390, 1860},
        {6, 52, 383, 1454, 860, 3665, 475, 1699, 540, 2223},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rare);
        const int cap = GCP_Equipment::GetMaxEquipmentLv(r.rare);
        EXPECT_EQ(cap, r.cap);
        for (int index = 0; index < 4; ++index) {  // the design never matters
            EXPECT_EQ(
                GCP_Equipment::GetEquipmentAttackPlus(EQUIPMENTTYPE::WEAPON, index, r.rare, 1),
                r.weapon1);
            EXPECT_EQ(GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, index, r.rare, 1),
                      r.shield1);
        }
        EXPECT_EQ(GCP_Equipment::GetEquipmentAttackPlus(EQUIPMENTTYPE::WEAPON, 0, r.rare, cap),
                  r.weaponCap);
        EXPECT_EQ(GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, r.rare, cap),
                  r.shieldCap);
        EXPECT_EQ(GCP_Equipment::GetAccessoryPlusDamage(r.rare, 1), r.accessory1);
        EXPECT_EQ(GCP_Equipment::GetAccessoryPlusDamage(r.rare, cap), r.accessoryCap);
        EXPECT_EQ(GCP_Equipment::GetMarbleDamage(r.rare, 1), r.marble1);
        EXPECT_EQ(GCP_Equipment::GetMarbleDamage(r.rare, cap), r.marbleCap);
    }
}

TEST(GCP_Equipment, KindsAndCosts) {
    EXPECT_EQ(GCP_Equipment::GetMaxEquipmentLv(6), 52);
    EXPECT_EQ(GCP_Equipment::GetMaxEquipmentLv(7), 54);
    // Level 10 to 11: 10 scrolls and 500 gold.
    EXPECT_EQ(GCP_Equipment::GetEquipmentUpgradeNeedMaterial(10), 10);
    EXPECT_EQ(GCP_Equipment::GetEquipmentUpgradePrice(10), 500);
    // At 50 gold per level this would be 5,000,000,000, more than a 32-bit int holds, so the
    // result has to be the price ceiling and not a wrapped number.
    EXPECT_EQ(GCP_Equipment::GetEquipmentUpgradePrice(100000000), GameConstProperty::MaxPrice);

    // A kind asked for a bonus it does not carry gets 0. Accessories and marbles have damage
    // functions of their own, and a shield gives heart instead.
    for (const EQUIPMENTTYPE kind :
         {EQUIPMENTTYPE::SHIELD, EQUIPMENTTYPE::ACCESSORY, EQUIPMENTTYPE::MARBLE}) {
        EXPECT_EQ(GCP_Equipment::GetEquipmentAttackPlus(kind, 0, 5, 50), 0);
        EXPECT_EQ(GCP_Equipment::GetEquipmentAtttackMulPerc(kind, 0, 5, 50), 0);
    }
    EXPECT_EQ(GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::WEAPON, 0, 5, 50), 0);
    EXPECT_EQ(GCP_Equipment::GetEquipmentAtttackMulPerc(EQUIPMENTTYPE::WEAPON, 0, 1, 20), 0);
    // The percentage starts at rarity 2: rarity 1 has none even at its cap of 20, while rarity 2
    // has 5 from level 1. That 5 is the factor 1.05 in the loadout test below.
    EXPECT_EQ(GCP_Equipment::GetEquipmentAtttackMulPerc(EQUIPMENTTYPE::WEAPON, 0, 2, 1), 5);
    EXPECT_EQ(GCP_Equipment::GetEquipmentHpMulPerc(EQUIPMENTTYPE::SHIELD, 0, 5, 50), 0);
}

// Merging raises rarity without bound; the numbers must stay positive, never wrap.
TEST(GCP_Equipment, HugeLegendGradesAreHeldAtTheStatCap) {
    EXPECT_EQ(GCP_Equipment::GetEquipmentAttackPlus(EQUIPMENTTYPE::WEAPON, 0, 100000, 1),
              GameConstProperty::MaxIntVl);
    EXPECT_EQ(GCP_Equipment::GetMarbleDamage(2000000000, 2000000000), GameConstProperty::MaxIntVl);
    EXPECT_EQ(GCP_Equipment::GetMaxEquipmentLv(2000000000), GameConstProperty::MaxIntVl);
}

TEST(GameConstProperty, LevelCurves) {
    // Level 9 fits a rise of 50 per level, 200 + 8 x 50 = 600. Level 10 then jumps to 1800 and
    // level 11 adds 150, so these rows hold both sides of the break.
    const int account[][2] = {{1, 200}, {2, 250}, {9, 600}, {10, 1800}, {11, 1950}};
    for (const auto& [level, need] : account) {
        EXPECT_EQ(GameConstProperty::Main_LevelUpNeedExp(level), need) << level;
    }
    const int run[] = {20, 35, 65, 110, 170, 245};
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(GameConstProperty::Game_LevelUpNeedExp(level), run[level - 1]) << level;
    }
    EXPECT_EQ(GCP_Shop::GetDiaAdsLevelUpExp(7), 7);
    EXPECT_EQ(GCP_Shop::GetHowManyDiaByLv(7), 14);
}

// The equipment pane's summary of a saved loadout.
TEST(GameConstProperty, HeartAndAttackOfTheLoadout) {
    BasicData data;
    BasicDataHelper helper;
    EXPECT_EQ(GameConstProperty::GetHeart(data, helper), 50);
    EXPECT_EQ(GameConstProperty::GetAttack(data, helper), 20);

    // A RARE weapon at level 1 and no attack levels: round(79 * 1.05 = 82.95) = 83.
    data.EquipmentDataList.push_back({2, 0, 1, 1, true, true});
    // A slot holds a position in EquipmentDataList, not the item, so an owned item counts only
    // once a slot names its position.
    data.NowEquipmentArray[0] = 0;
    EXPECT_EQ(GameConstProperty::GetAttack(data, helper), 83);

    // Stats and shields count; an UNCOMMON weapon adds without the multiplier; unequipped
    // items and slots that name nothing do not count.
    helper.StatUpgradeDic[STATTYPE::MAXHP] = 3;
    // Three MAXHP levels give 60 heart, 20 each; two ATTACKPOWER levels give 14 attack, 7 each,
    // added before the multiplier.
    helper.StatUpgradeDic[STATTYPE::ATTACKPOWER] = 2;
    data.EquipmentDataList.push_back({0, 1, 0, 10, true, true});  // shield: 245
    data.EquipmentDataList.push_back({1, 0, 0, 1, true, true});   // weapon: 23
    data.EquipmentDataList.push_back({5, 1, 0, 1, true, true});   // not equipped
    // Position 3 is owned but in no slot, -1 is an empty slot and 17 lies past the end of the
    // four-item list; all are passed over. The weapon at position 2 counts although it sits in the
    // third slot, since the sum goes by the item's own kind.
    data.NowEquipmentArray = {0, 1, 2, -1, 17, -1};
    EXPECT_EQ(GameConstProperty::GetHeart(data, helper), 50 + 60 + 245);
    // (20 + 14 + 59 + 23) * 1.05 = 121.8 -> 122
    EXPECT_EQ(GameConstProperty::GetAttack(data, helper), 122);
}

TEST(GeneralUtil, Formats) {
    // Minutes show even when zero, hours only from 3600 seconds on. Hours never roll over into
    // days, and a negative time reads as zero.
    const std::pair<int, const char*> times[] = {
        {0, "0m 0s"},       {59, "0m 59s"},     {61, "1m 1s"},         {3599, "59m 59s"},
        {3600, "1h 0m 0s"}, {3661, "1h 1m 1s"}, {172800, "48h 0m 0s"}, {-5, "0m 0s"},
    };
    for (const auto& [seconds, text] : times) {
        EXPECT_EQ(Util::GeneralUtil::IntToTimeString(seconds), text) << seconds;
    }
    const std::pair<int, const char*> gold[] = {{0, "0"},
                                                {999, "999"},
                                                {1000, "1,000"},
                                                {1234567, "1,234,567"},
                                                {999999999, "999,999,999"}};
    for (const auto& [amount, text] : gold) {
        EXPECT_EQ(Util::GeneralUtil::GoldString(amount), text) << amount;
    }
}

}  // namespace
}  // namespace Vostrel
