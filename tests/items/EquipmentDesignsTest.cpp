/*
 * Fits single pieces of equipment to the harness's character and checks the numbers they change.
 * Fitting an item ties it to the character's events and function lists, so the tests raise those
 * events or run those lists directly instead of playing a run. Rarity decides what an item does:
 * its basic effect is there from the start, a further option comes at 2 and another at 3. Fitted
 * items stay in the loadout, so many checks compare with a value read beforehand or clear a
 * function list first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/CubeClassRegistry.h"
#include "combat/Player.h"
#include "combat/enemies/Orcs.h"
#include "combat/enemies/ShootingEnemy.h"
#include "items/Accessories.h"
#include "items/Marbles.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerReward.h"
#include "items/Shields.h"
#include "items/Weapons.h"
#include "progress/GCP_Equipment.h"
#include "run/GameManager.h"
#include "run/RunHarness.h"

namespace Vostrel {
namespace {

// A cube that keeps the damage it takes.
class Recorder : public Cube {
public:
    Recorder() : Cube("Recorder") {}
    int taken = 0;
    // Kept beside the sum so that one blow of 10 can be told from two of 5.
    int hits = 0;
    // A pooled cube starts afresh at every placement.
    void AfterSetCube() override {
        taken = 0;
        hits = 0;
    }
    // Nothing is passed on to Cube, so a recorder just counts and stays in place however much it
    // takes.
    void GetDamaged(int damage, DAMAGETYPE) override {
        taken += damage;
        hits += 1;
    }
};

// One design fitted to the harness's character, as the loadout would do it.
class DesignTest : public ::testing::Test {
protected:
    DesignTest() {
        // The registry is shared by the whole process while this constructor runs for every test,
        // so the type is registered the first time only.
        if (!CubeClassRegistry::Main().Has("Recorder")) {
            CubeClassRegistry::Main().RegisterType<Recorder>("Recorder");
        }
        recorder = &h.content->Kind("Recorder", "Recorder");
    }
    // Empties the eight cells around the character and puts recorders on `cells`.
    std::vector<Recorder*> Around(const std::vector<std::pair<int, int>>& cells) {
        const CubeLocation at = P().location;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // The middle cell is left alone because the character stands there.
                if (dx != 0 || dy != 0) {
                    h.Clear(CubeLocation(at.x + dx, at.y + dy));
                }
            }
        }
        std::vector<Recorder*> placed;
        for (const auto& [dx, dy] : cells) {
            // The cast gives null if the placed cube is not a Recorder, so callers must check an
            // entry before they use it.
            placed.push_back(
                dynamic_cast<Recorder*>(h.Place(*recorder, CubeLocation(at.x + dx, at.y + dy))));
        }
        return placed;
    }
    template <class T>
    T& Fit(int rare, int lv = 1) {
        // An item is added and never swapped in: a second Fit leaves the first item at work, and
        // both hear the same events.
        T& item = Loadout().template AddChild<T>();
        item.Set(rare, lv);
        return item;
    }
    GameObject& Loadout() { return *P()._PlayerEquipment->_EquipmentParentTr; }
    Player& P() { return h.Character(); }
    // Jumps straight to the value with one event. Going from 150 to 300 raises once, so items have
    // to work from the combo itself and cannot count events.
    void ComboTo(int combo) {
        P().Combo = combo;
        P().OnComboUp.Raise();
    }
    RunFixtures::Harness h;
    const CubeScriptableObj* recorder = nullptr;
};

// ----- blades

struct BladeCase {
    const char* name;
    std::function<Weapon*(GameObject&)> make;
    std::vector<int> hitsOf10;  // the first hits with attack 10
};

std::vector<BladeCase> Blades() {
    // With attack 10 the fiery blade alternates 80 and 120 percent, the icy one goes 70, 70, 200
    // and the steel one 80, 80, 160. The fourth hit shows where each cycle starts again. The
    // volcano blade has a flat 100 percent.
    return {
        {"FieryBlade", [](GameObject& at) { return &at.AddChild<FieryBlade>(); }, {8, 12, 8, 12}},
        {"IcyBlade", [](GameObject& at) { return &at.AddChild<IcyBlade>(); }, {7, 7, 20, 7}},
        {"SteelBlade", [](GameObject& at) { return &at.AddChild<SteelBlade>(); }, {8, 8, 16, 8}},
        {"VolcanoBlade",
         [](GameObject& at) { return &at.AddChild<VolcanoBlade>(); },
         {10, 10, 10, 10}},
    };
}

TEST_F(DesignTest, BladesCycleTheirDamageAndGiveFivePercentAttackFromRare) {
    for (const BladeCase& blade : Blades()) {
        SCOPED_TRACE(blade.name);
        for (int rare : {0, 1, 2, 3}) {
            // Read anew each round, because blades from earlier rounds are still fitted and keep
            // their bonus.
            const int before = P().AttackPower.WholeMultiple;
            // A new blade for each rarity starts at the first hit of its cycle.
            Weapon* weapon = blade.make(Loadout());
            weapon->Set(rare, 1);
            EXPECT_EQ(P().AttackPower.WholeMultiple - before, rare >= 2 ? 5 : 0) << rare;
            std::vector<int> hits;
            for (std::size_t i = 0; i < blade.hitsOf10.size(); ++i) {
                hits.push_back(weapon->GetDamage(10));
            }
            EXPECT_EQ(hits, blade.hitsOf10) << rare;
        }
    }
    // The design's own example: a fiery blade with attack 15 deals 12 and then 18.
    FieryBlade& fiery = Fit<FieryBlade>(0);
    EXPECT_EQ(fiery.GetDamage(15), 12);
    EXPECT_EQ(fiery.GetDamage(15), 18);
}

TEST_F(DesignTest, TheStrongHitOfABladeDrawsTheBiggerSlash) {
    GameObject& layer = *h.Manager()._EffectParent;
    IcyBlade& icy = Fit<IcyBlade>(0);
    std::vector<float> scales;
    for (int i = 0; i < 3; ++i) {
        // The damage has to be asked for first: the slash takes its size from the hit just dealt,
        // and the third icy hit is the strong one.
        icy.GetDamage(10);
        icy.SetEffect(0.0f, 0.0f, DIRECT::RIGHT, 1.0f);
        ASSERT_GT(layer.ChildCount(), 0u);
        // New effects are appended, so the last child is the slash just drawn.
        GameObject* effect = layer.GetChild(layer.ChildCount() - 1);
        scales.push_back(effect->LocalScale().x);
        EXPECT_FLOAT_EQ(effect->LocalRotation(), 90.0f);
    }
    EXPECT_EQ(scales, (std::vector<float>{1.5f, 1.5f, 2.0f}));
    h.Seconds(1.0f);
    EXPECT_EQ(layer.ChildCount(), 0u);
}

TEST_F(DesignTest, EpicBladeOptions) {
    // Steel: 3 percent per full hundred of combo, all taken back when the combo breaks.
    SteelBlade& steel = Fit<SteelBlade>(3);
    const int base = P().AttackPower.WholeMultiple;
    ComboTo(150);
    ComboTo(300);
    // Combo 150 holds one full hundred and gives 3, combo 300 holds three and gives 9 in all.
    // Adding the full amount on each event would end at 12.
    EXPECT_EQ(P().AttackPower.WholeMultiple - base, 9);
    EXPECT_EQ(steel.ComboMul, 3);
    P().OnComboFail.Raise();
    EXPECT_EQ(P().AttackPower.WholeMultiple, base);
    SteelBlade& rareSteel = Fit<SteelBlade>(2);
    ComboTo(300);
    // The epic blade fitted above reacts to the same event, so the rare one is judged by its own
    // counter and not by the character's attack.
    EXPECT_EQ(rareSteel.ComboMul, 0);

    // Volcano: melee hits arm one doubled strike, however many there were.
    VolcanoBlade& volcano = Fit<VolcanoBlade>(3);
    // A projectile does not arm the strike. Two melee hits then give one strike of 20, and the
    // next is back at 10.
    P().OnGetDamaged.Raise(4, DAMAGETYPE::PROJECTILE);
    EXPECT_EQ(volcano.GetDamage(10), 10);
    P().OnGetDamaged.Raise(4, DAMAGETYPE::NEARDAMGE);
    P().OnGetDamaged.Raise(4, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(volcano.GetDamage(10), 20);
    EXPECT_EQ(volcano.GetDamage(10), 10);
    P().OnGetDamaged.Raise(4, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(volcano.GetDamage(INT_MAX), INT_MAX);  // doubled in 64 bits, held to int
    VolcanoBlade& rareVolcano = Fit<VolcanoBlade>(2);
    P().OnGetDamaged.Raise(4, DAMAGETYPE::NEARDAMGE);
    // Both volcano blades hear this hit, but below rarity 3 the flag stays unset.
    EXPECT_FALSE(rareVolcano.IsGetDamaged);

    // Fiery: every hundredth floor blazes for ten seconds, and then every hit is strong.
    FieryBlade& fiery = Fit<FieryBlade>(3);
    // Floors are passed as negative numbers, so the hundredth is -100 and -99 must not set it off.
    P().OnFloorUp.Raise(-99);
    EXPECT_FALSE(fiery.MulAttack);
    P().OnFloorUp.Raise(-100);
    EXPECT_TRUE(fiery.MulAttack);
    // Outside the blaze these two hits would be 8 and 12.
    EXPECT_EQ(fiery.GetDamage(10), 12);
    EXPECT_EQ(fiery.GetDamage(10), 12);
    // The extra half second carries the run clearly past the end of the blaze.
    h.Seconds(FieryBlade::kBlazeSeconds + 0.5f);
    EXPECT_FALSE(fiery.MulAttack);
}

// ----- shields

TEST_F(DesignTest, ShieldsResistTheirSourceAndStrengthenTheHeartBoxFromRare) {
    struct Case {
        const char* name;
        std::function<Shield*(GameObject&)> make;
        DAMAGETYPE resisted;
        int healOf9;  // a heart box of 9 with the rare option
    };
    const Case cases[] = {
        {"Iron", [](GameObject& at) { return &at.AddChild<IronShield>(); }, DAMAGETYPE::TRAP, 10},
        {"Wooden", [](GameObject& at) { return &at.AddChild<WoodenShield>(); },
         DAMAGETYPE::NEARDAMGE, 10},
        {"Biking", [](GameObject& at) { return &at.AddChild<BikingShield>(); },
         DAMAGETYPE::PROJECTILE, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two rarities on either side of the step at which the heart box option appears.
        for (int rare : {1, 2}) {
            // Shields from earlier rounds are still fitted. Without clearing, their functions
            // would run as well and the reductions would add up.
            P().OnGetDamagedFuncList.Clear();
            P().OnGetHealedFuncList.Clear();
            Shield* shield = c.make(Loadout());
            shield->Set(rare, 1);
            EXPECT_EQ(shield->Rare, 0);  // a shield keeps its rarity to its options
            for (DAMAGETYPE type : {DAMAGETYPE::TRAP, DAMAGETYPE::NEARDAMGE, DAMAGETYPE::PROJECTILE,
                                    DAMAGETYPE::ETC}) {
                // A hit of 21 becomes 20 from the resisted source and stays 21 from the other
                // three.
                EXPECT_EQ(P().OnGetDamagedFuncList.Run(21, type), type == c.resisted ? 20 : 21);
            }
            EXPECT_EQ(P().OnGetHealedFuncList.Run(9, HEALTYPE::HEALBOX), rare >= 2 ? c.healOf9 : 9);
            // The option is tied to heart boxes, so a heal from another source passes unchanged.
            EXPECT_EQ(P().OnGetHealedFuncList.Run(9, HEALTYPE::ETC), 9);
        }
    }
    // The iron rule is cut in 64 bits, so a huge heal saturates instead of wrapping.
    EXPECT_EQ(Equipment::PercentTruncated(INT_MAX, 120), INT_MAX);
    EXPECT_EQ(Equipment::PercentRounded(INT_MAX, 105), INT_MAX);
}

TEST_F(DesignTest, TheWizardShieldMissesOneHitInTwentyAndGuardsByCombo) {
    P().OnGetDamagedFuncList.Clear();
    WizardShield& wizard = Fit<WizardShield>(3);
    EXPECT_EQ(P().OnGetHealedFuncList.Run(9, HEALTYPE::HEALBOX), 11);
    int misses = 0;
    for (int i = 0; i < 2000; ++i) {
        // A miss is reported as a negative damage value.
        misses += P().OnGetDamagedFuncList.Run(100, DAMAGETYPE::ETC) < 0 ? 1 : 0;
    }
    // One in twenty of 2000 hits is 100 on average. The bounds are wide because the misses are
    // random.
    EXPECT_GT(misses, 60);
    EXPECT_LT(misses, 150);
    ComboTo(1700);
    // Combo 1700 holds 17 full hundreds, but the count stops at 15. At 2 percent each that takes
    // 30 off a hit of 100.
    EXPECT_EQ(wizard.ComboMul, 15);
    EXPECT_EQ(wizard.ComboGuard(100, DAMAGETYPE::ETC), 70);
    // A hit already marked as a miss has to stay negative through the guard, or it would count as
    // a hit again.
    EXPECT_LT(wizard.ComboGuard(-5, DAMAGETYPE::ETC), 0);
    P().OnComboFail.Raise();
    EXPECT_EQ(wizard.ComboGuard(100, DAMAGETYPE::ETC), 100);
}

TEST_F(DesignTest, EpicShieldsCountFloors) {
    WoodenShield& wooden = Fit<WoodenShield>(3);
    const int before = P().MaxHp.Value();
    for (int i = 0; i < 99; ++i) {
        P().OnFloorUp.Raise(-1 - i);
    }
    // 99 floors change nothing. The hundredth raises the maximum health and sets the counter back
    // to 0.
    EXPECT_EQ(P().MaxHp.Value(), before);
    P().OnFloorUp.Raise(-100);
    EXPECT_GT(P().MaxHp.Value(), before);
    EXPECT_EQ(wooden.Floor, 0);

    IronShield& iron = Fit<IronShield>(3);
    for (int i = 0; i < 4; ++i) {
        P().OnFloorUp.Raise(-1 - i);
    }
    EXPECT_EQ(iron.Floor, 4);
    P().OnFloorUp.Raise(-5);  // the fifth floor; no trap is near, so nothing is destroyed
    EXPECT_EQ(iron.Floor, 0);
    IronShield& rareIron = Fit<IronShield>(2);
    P().OnFloorUp.Raise(-6);
    // Below rarity 3 the shield does not even count floors.
    EXPECT_EQ(rareIron.Floor, 0);
}

TEST_F(DesignTest, TheEpicBikingShieldHitsTheCubesAroundEveryHalfSecond) {
    const std::vector<Recorder*> near = Around({{0, -1}, {1, 0}});
    ASSERT_NE(near[0], nullptr);
    ASSERT_NE(near[1], nullptr);
    // Both shields are fitted together, so a single hit per pulse below shows that this one stays
    // idle.
    Fit<BikingShield>(2);  // below EPIC: no pulse
    Fit<BikingShield>(3);
    // The checks fall at 0.4, 0.6 and 1.1 s, around the pulses at 0.5 and 1.0 s. A pulse deals a
    // fifth of the attack power, cut to a whole number.
    h.Seconds(0.4f);
    EXPECT_EQ(near[0]->hits, 0);
    h.Seconds(0.2f);
    EXPECT_EQ(near[0]->hits, 1);
    EXPECT_EQ(near[1]->hits, 1);
    EXPECT_EQ(near[0]->taken, P().AttackPower.Value() / 5);
    h.Seconds(0.5f);
    EXPECT_EQ(near[0]->hits, 2);
}

// ----- necklaces

TEST_F(DesignTest, NecklacesAddTheirBonusWhereTheirConditionHolds) {
    WarriorOrc orc;
    FireWizard wizard;
    EXPECT_EQ(Necklace::EnemyTypeOf(&orc), ENEMYTYPE::NEAR);
    EXPECT_EQ(Necklace::EnemyTypeOf(&wizard), ENEMYTYPE::RANGED);
    // No cube means no enemy type, which the "nothing" case below depends on.
    EXPECT_EQ(Necklace::EnemyTypeOf(nullptr), std::nullopt);
    const int bonus = GCP_Equipment::GetAccessoryPlusDamage(0, 1);
    EXPECT_EQ(bonus, 13);
    struct Case {
        const char* name;
        std::function<Necklace*(GameObject&)> make;
        Cube* cube;
        DIRECT direct;
        bool holds;
    };
    const Case cases[] = {
        {"forest on melee", [](GameObject& g) { return &g.AddChild<ForestNecklace>(); }, &orc,
         DIRECT::LEFT, true},
        {"forest on ranged", [](GameObject& g) { return &g.AddChild<ForestNecklace>(); }, &wizard,
         DIRECT::LEFT, false},
        {"forest on nothing", [](GameObject& g) { return &g.AddChild<ForestNecklace>(); }, nullptr,
         DIRECT::DOWN, false},
        {"amythest on ranged", [](GameObject& g) { return &g.AddChild<AmythestNecklace>(); },
         &wizard, DIRECT::DOWN, true},
        {"amythest on melee", [](GameObject& g) { return &g.AddChild<AmythestNecklace>(); }, &orc,
         DIRECT::DOWN, false},
        {"lucks down", [](GameObject& g) { return &g.AddChild<LucksNecklace>(); }, nullptr,
         DIRECT::DOWN, true},
        {"lucks left", [](GameObject& g) { return &g.AddChild<LucksNecklace>(); }, nullptr,
         DIRECT::LEFT, false},
        {"safaia right", [](GameObject& g) { return &g.AddChild<SafaiaNecklace>(); }, nullptr,
         DIRECT::RIGHT, true},
        {"safaia down", [](GameObject& g) { return &g.AddChild<SafaiaNecklace>(); }, nullptr,
         DIRECT::DOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Necklaces from earlier cases stay fitted, so their bonuses would be added to this one if
        // the list were not cleared.
        P().CubeInteractDamageFuncList.Clear();
        c.make(Loadout())->Set(0, 1);
        // With a bonus of 13 a hit of 20 becomes 33 where the condition holds, and stays 20
        // elsewhere.
        EXPECT_EQ(P().CubeInteractDamageFuncList.Run(20, c.cube, c.direct),
                  c.holds ? 20 + bonus : 20);
    }
}

TEST_F(DesignTest, NecklaceCombosFromRareAndGoldFromEpic) {
    const float chance = P().CriticalPercent;
    const int mul = P().CriticalMulPerc;
    Fit<LucksNecklace>(1);
    ComboTo(200);
    EXPECT_FLOAT_EQ(P().CriticalPercent, chance);
    // Breaks the combo so that the next necklace starts counting from nothing.
    P().OnComboFail.Raise();

    LucksNecklace& lucks = Fit<LucksNecklace>(2);
    ComboTo(100);
    EXPECT_FLOAT_EQ(P().CriticalPercent, chance + 2.0f);
    ComboTo(200);
    ComboTo(250);
    // Combo 250 still holds two full hundreds, so the chance stays at +4 and is not raised again
    // by the third event.
    EXPECT_FLOAT_EQ(P().CriticalPercent, chance + 4.0f);
    EXPECT_EQ(lucks.ComboMul, 2);
    ForestNecklace& forest = Fit<ForestNecklace>(2);
    ComboTo(300);
    // Three full hundreds at 5 each. This necklace was fitted when the combo was already 250 and
    // still reaches the full amount, since it reads the combo and not the events it has seen.
    EXPECT_EQ(P().CriticalMulPerc, mul + 15);
    P().OnComboFail.Raise();
    EXPECT_FLOAT_EQ(P().CriticalPercent, chance);
    EXPECT_EQ(P().CriticalMulPerc, mul);
    EXPECT_EQ(forest.ComboMul, 0);

    // Two epic necklaces: 100 gold becomes 105, then 110.
    Fit<SafaiaNecklace>(3);
    Fit<ForestNecklace>(3);
    // Read after fitting, so the difference is what this one payment brings. The rare necklaces
    // above are still fitted and add no gold.
    const int gold = P()._PlayerReward->_Reward.Gold;
    P()._PlayerReward->EarnGold(100);
    EXPECT_EQ(P()._PlayerReward->_Reward.Gold - gold, 110);
}

// ----- marbles

TEST_F(DesignTest, MarblesStrikeTheirCellsEveryFewFloors) {
    struct Case {
        const char* name;
        std::function<Marble*(GameObject&)> make;
        int every;
        std::vector<std::pair<int, int>> cells;
    };
    // Each row gives the number of floors between strikes and the struck cells as offsets from the
    // character.
    const Case cases[] = {
        {"blue sea", [](GameObject& g) { return &g.AddChild<BlueSeaMarble>(); }, 3, {{0, -1}}},
        {"red sea",
         [](GameObject& g) { return &g.AddChild<RedSeaMarble>(); },
         3,
         {{-1, 0}, {1, 0}}},
        {"orange",
         [](GameObject& g) { return &g.AddChild<OrangeMarble>(); },
         5,
         {{-1, -1}, {1, -1}, {0, -1}}},
        {"rainbow",
         [](GameObject& g) { return &g.AddChild<RainbowMarble>(); },
         7,
         {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}},
    };
    GameObject& layer = *h.Manager()._UIEffectParent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CubeLocation at = P().location;
        const std::vector<Recorder*> targets = Around(c.cells);
        Marble* marble = c.make(Loadout());
        marble->Set(0, 1);
        EXPECT_EQ(marble->MaxFloorUp, c.every);
        const std::size_t effects = layer.ChildCount();
        for (int i = 1; i < c.every; ++i) {
            // The same floor is passed every time, so the marble has to count the events and
            // cannot go by the floor's number.
            P().OnFloorUp.Raise(at.y);
        }
        EXPECT_EQ(layer.ChildCount(), effects);
        P().OnFloorUp.Raise(at.y);
        // One effect is drawn for each struck cell, at the very event that completes the count.
        EXPECT_EQ(layer.ChildCount() - effects, c.cells.size());
        for (Recorder* target : targets) {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->hits, 1);
            EXPECT_EQ(target->taken, GCP_Equipment::GetMarbleDamage(0, 1));
        }
        EXPECT_EQ(marble->FloorUp, 0);
        // A marble left in place would also hear the next round's floors and strike its recorders.
        // The frames after it let the drawn effects run out.
        Destroy(marble);
        h.Frames(90);
    }
}

}  // namespace
}  // namespace Vostrel
