/*
 * Follows equipment from the saved data to the character in a run, then checks marbles and the
 * reward purse on their own. The loadout tests read the weapon, shield and marble objects hanging
 * on the player and use dynamic_cast to see which class was made for a slot. The marble tests add
 * marbles by hand to a running harness and drive the combo through the character, so the marbles
 * react as they would in play. The reward test needs no run.
 */
#include <gtest/gtest.h>

#include "combat/Player.h"
#include "items/Equipment.h"
#include "items/Fist.h"
#include "items/ItemContent.h"
#include "items/Marbles.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerReward.h"
#include "items/Shields.h"
#include "platform/StrictJson.h"
#include "platform/Templates.h"
#include "progress/GCP_Equipment.h"
#include "progress/GameDataManager.h"
#include "run/GameManager.h"
#include "run/RunHarness.h"

namespace Vostrel {
namespace {

TEST(LoadoutTest, AnEmptyWeaponSlotGivesTheBareHandWhoseFistsTakeTurns) {
    RunFixtures::Harness h;
    Weapon* weapon = h.Character()._PlayerEquipment->_Weapon;
    auto* fist = dynamic_cast<Fist*>(weapon);
    ASSERT_NE(fist, nullptr);
    EXPECT_EQ(fist->Rare, 0);
    EXPECT_EQ(fist->Lv, 0);
    EXPECT_EQ(fist->GetDamage(37), 37);
    GameObject& effects = *h.Manager()._EffectParent;
    // Two blows in a row: the first effect sits at x -0.1 and the second at 0.1, which shows the
    // hands alternating. The direction sets the rotation, -90 for LEFT and 0 for DOWN.
    fist->SetEffect(1.0f, 2.0f, DIRECT::LEFT, 1.0f);
    fist->SetEffect(1.0f, 2.0f, DIRECT::DOWN, 1.0f);
    ASSERT_EQ(effects.ChildCount(), 2u);
    auto* first = dynamic_cast<FistEffect*>(effects.GetChild(0));
    auto* second = dynamic_cast<FistEffect*>(effects.GetChild(1));
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->SpriteEffectObj->LocalPosition().x, -0.1f);
    EXPECT_FLOAT_EQ(second->SpriteEffectObj->LocalPosition().x, 0.1f);
    EXPECT_FLOAT_EQ(first->LocalRotation(), -90.0f);
    EXPECT_FLOAT_EQ(second->LocalRotation(), 0.0f);
    EXPECT_FLOAT_EQ(first->Position().z, 5.0f);
    // The effects remove themselves.
    h.Seconds(1.0f);
    EXPECT_EQ(effects.ChildCount(), 0u);
}

TEST(LoadoutTest, EquippedItemsGiveTheirFlatStatsAndPlayAsTheirOwnDesign) {
    RunFixtures::Content content;
    ASSERT_EQ(
        LoadEquipment(JsonDocument::ReadFile(std::string(CUBEDIVE_CONTENT_DIR) + "/equipment.json",
                                             "equipment.json"),
                      content.items),
        "");
    HeadlessRun::Options options;
    HeadlessRun run(content.run, options);
    GameDataManager& data = run.Data();
    // The index is left unset, and the checks below expect design 0, the IronShield.
    EquipmentData shield;
    shield._type = static_cast<int>(EQUIPMENTTYPE::SHIELD);
    shield._rare = 2;
    shield._Level = 5;
    EquipmentData marble;
    marble._type = static_cast<int>(EQUIPMENTTYPE::MARBLE);
    marble._equipmentindex = 2;
    marble._rare = 3;
    marble._Level = 2;
    // The order matters: the shield becomes entry 0 and the marble entry 1, the numbers that Equip
    // takes as its second argument. The first argument is the slot, 1 for the shield and 4 for the
    // first marble.
    data.GetEquipment(shield);
    data.GetEquipment(marble);
    data.Equip(1, 0);
    data.Equip(4, 1);
    // The items are put on before the run starts, since the checks read the loadout the character
    // has once it is running.
    ASSERT_TRUE(run.Start());
    Player& player = *run.Character();
    // 50 is the health without equipment; the shield adds its bonus for rarity 2 and level 5.
    EXPECT_EQ(player.MaxHp.Value(),
              50 + GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, 2, 5));
    PlayerEquipment& loadout = *player._PlayerEquipment;
    EXPECT_NE(dynamic_cast<IronShield*>(loadout._Shield), nullptr);
    auto* orange = dynamic_cast<OrangeMarble*>(loadout._FirstMarble);
    ASSERT_NE(orange, nullptr);
    EXPECT_EQ(orange->Rare, 3);
    EXPECT_EQ(orange->Lv, 2);
    EXPECT_EQ(orange->MarbleDamageMulPerc, 10);
    EXPECT_EQ(orange->MaxFloorUp, 5);
    // An empty marble slot stays null, unlike the weapon slot, which falls back to the bare hand.
    EXPECT_EQ(loadout._SecondMarble, nullptr);
    EXPECT_NE(dynamic_cast<Fist*>(loadout._Weapon), nullptr);
    // The rare shield's heart-box option is on the character: a heal of 9 heals 10.
    EXPECT_EQ(player.OnGetHealedFuncList.Run(9, HEALTYPE::HEALBOX), 10);
}

class MarbleTest : public ::testing::Test {
protected:
    // Adds a level 1 marble below the character's equipment parent, which owns it. The reference
    // is good only while the harness lives.
    Marble& Make(int rare) {
        Marble& marble = h.Character()._PlayerEquipment->_EquipmentParentTr->AddChild<Marble>();
        marble.Set(rare, 1);
        return marble;
    }
    RunFixtures::Harness h;
};

TEST_F(MarbleTest, OnlyEpicMarblesGainCriticalChanceFromTheCombo) {
    Marble& uncommon = Make(1);
    Marble& rare = Make(2);
    Marble& epic = Make(3);
    EXPECT_EQ(uncommon.MarbleDamageMulPerc, 0);
    EXPECT_EQ(rare.MarbleDamageMulPerc, 10);
    // Starting at 249 lets one ComboUp land on exactly 250. ComboMul then counts the full
    // hundreds, 2, while the rare marble beside it gains no critical chance from the same event.
    h.Character().Combo = 249;
    h.Character().TempCombo = 2;
    h.Character().ComboUp();  // combo 250
    EXPECT_EQ(rare.MarbleCriticalPerc, 0);
    EXPECT_EQ(epic.MarbleCriticalPerc, 7);
    EXPECT_EQ(epic.ComboMul, 2);
    h.Character().ComboUp();  // 251
    EXPECT_EQ(epic.MarbleCriticalPerc, 7);
    // A broken combo takes back the whole gain at once.
    h.Character().ComboFail();
    EXPECT_EQ(epic.MarbleCriticalPerc, 0);
    EXPECT_EQ(epic.ComboMul, 0);
}

TEST_F(MarbleTest, CriticalChanceIsCappedAtThirty) {
    Marble& epic = Make(3);
    // One step leads to 2000. ComboMul goes on to 20, so the limit of 30 holds for the critical
    // chance alone.
    h.Character().Combo = 1999;
    h.Character().TempCombo = 2;
    h.Character().ComboUp();
    EXPECT_EQ(epic.MarbleCriticalPerc, 30);
    EXPECT_EQ(epic.ComboMul, 20);
}

TEST(PlayerRewardTest, GoldPassesTheAdjustersInOrderAndLossesMayNotGoBelowZero) {
    PlayerReward reward;
    int told = 0;
    reward.OnEarnGold.Subscribe(DelegateKey::Tagged(&told, 1), [&](int g) { told = g; });
    // 5 gold becomes (5 + 10) * 2 = 30; in the reverse order it would be 20. The subscriber is
    // told the adjusted amount. Each delegate has its own tag so that the keys differ.
    reward.OnEarnGoldFunc.Add(DelegateKey::Tagged(&told, 2), [](int g) { return g + 10; });
    reward.OnEarnGoldFunc.Add(DelegateKey::Tagged(&told, 3), [](int g) { return g * 2; });
    reward.EarnGold(5);
    EXPECT_EQ(reward._Reward.Gold, 30);
    EXPECT_EQ(told, 30);
    // A loss larger than the purse is refused whole and takes nothing, while losing exactly what
    // is there is allowed.
    EXPECT_FALSE(reward.LoseGold(31));
    EXPECT_EQ(reward._Reward.Gold, 30);
    EXPECT_TRUE(reward.LoseGold(30));
    EXPECT_EQ(reward._Reward.Gold, 0);
    reward.EarnScroll(3, 2);
    reward.EarnScroll(4, 2);  // no such kind: refused
    EXPECT_EQ(reward._Reward.Scroll[3], 2);
}

}  // namespace
}  // namespace Vostrel
