/*
 * Exercises the enemies that fight by turns: the plain counter enemy, those that leave loot, the
 * shielded cuber and the orcs that strike sideways. A press makes the character strike its
 * neighbour, which lowers hit points and counter, while StandOn puts the character beside an orc
 * to set off its side attack. Later tests cover scaling at placement and the reuse of pooled orcs.
 * Where a side matters it is set by hand, so the outcome does not hang on the placement.
 */
#include <gtest/gtest.h>

#include "CombatHarness.h"
#include "board/CubePullingUtil.h"
#include "combat/enemies/Cuber.h"
#include "combat/enemies/Orcs.h"
#include "combat/enemies/TurnEnemy.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

class TurnEnemyTest : public ::testing::Test {
protected:
    Combat combat;
    // Built through Tough, which uses combat, so it has to stay declared after it: members are
    // initialised in the order of their declaration.
    CubeScriptableObj& kind = Tough("brute", "TurnEnemy");

    CubeScriptableObj& Tough(const char* slug, const char* className) {
        CubeScriptableObj& k = combat.Kind(slug, className);
        k.Params.Set("BaseMaxHp", std::int64_t{1000});
        k.Params.Set("BaseDamage", std::int64_t{7});
        k.Params.Set("MaxTime", std::int64_t{3});
        return k;
    }
    // Asks the character's current attack power, so the expected hit points follow it when a test
    // changes the stat.
    int Strike() const { return combat.h->Character().AttackPower.Value(); }
};

TEST_F(TurnEnemyTest, HitsBackOnTheStrikeThatEmptiesItsCounter) {
    // The counter runs 3, 2, 1 and would reach 0 on the third strike. That strike is answered with
    // 7 damage, and the counter starts again at 3.
    auto* enemy = combat.Place<TurnEnemy>(kind, {0, -1});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->LeftTime, 3);
    combat.Press(DIRECT::DOWN);
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(enemy->LeftTime, 1);
    EXPECT_EQ(combat.Lost(), 0);
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(combat.Lost(), 7);
    EXPECT_EQ(enemy->LeftTime, 3);
    EXPECT_EQ(enemy->Hp, 1000 - 3 * Strike());
    EXPECT_EQ(CombatLinks::LastLandedSource(), "brute");
    // The character stayed on its cell all along.
    EXPECT_EQ(combat.Character().location, (CubeLocation{0, 0}));
}

TEST_F(TurnEnemyTest, AKillingStrikeNeverHitsBackAndTheCharacterMovesIn) {
    auto* enemy = combat.Place<TurnEnemy>(kind, {0, -1});
    // The next strike would both empty the counter and kill. Death comes first, so there is no
    // answer and the freed cell lets the character in.
    enemy->LeftTime = 1;
    enemy->Hp = Strike();
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(combat.Lost(), 0);
    EXPECT_FALSE(enemy->IsLive());
    EXPECT_EQ(combat.Character().location, (CubeLocation{0, -1}));
}

TEST_F(TurnEnemyTest, SplashDamageLeavesTheCounterAndACounterBelowOneNeverStrikes) {
    auto* enemy = combat.Place<TurnEnemy>(kind, {0, -1});
    // Damage of the type ETC costs hit points but no turn, unlike a strike by the character.
    enemy->GetDamaged(100, DAMAGETYPE::ETC);
    EXPECT_EQ(enemy->Hp, 900);
    EXPECT_EQ(enemy->LeftTime, 3);
    // From 0 the four strikes take the counter to -4. It hits back on the step from 1 to 0, so one
    // that is already below 1 just keeps falling.
    enemy->LeftTime = 0;
    for (int i = 0; i < 4; ++i) {
        combat.Press(DIRECT::DOWN);
    }
    EXPECT_EQ(combat.Lost(), 0);
    enemy->DelayAct(5);  // from -4 to 1: the next strike hits back
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(combat.Lost(), 7);
    enemy->GetDamaged(5000, DAMAGETYPE::ETC);
    EXPECT_FALSE(enemy->IsLive());
}

TEST_F(TurnEnemyTest, DeathLoadsTurnIntoTheirPickUps) {
    CubeScriptableObj& chestling = Tough("chestling", "TurnEnemyWithDeathLoad");
    // This class takes a single cube here, the triple one below a list under the same parameter
    // name.
    chestling.Params.SetCube("_DeathLoadObj", combat.Content().goldBig);
    auto* enemy = combat.Place<TurnEnemy>(chestling, {0, -1});
    enemy->Hp = 1;
    combat.Press(DIRECT::DOWN);
    Cube* left = combat.At({0, -1});
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Kind(), combat.Content().goldBig);
    // The load fills the cell at once, so the character stays outside, whereas a plain killing
    // strike lets it move in.
    EXPECT_EQ(combat.Character().location, (CubeLocation{0, 0}));

    // The triple load also turns the one-cell cubes beside it, and only those.
    CubeScriptableObj& hoarder = Tough("hoarder", "TurnEnemyWithTrippleDeathLoad");
    // With one entry in the list there is no doubt which kind each turned cell must show.
    hoarder.Params.SetCubeList("_DeathLoadObj", {combat.Content().goldSmall});
    auto* triple = combat.Place<TurnEnemy>(hoarder, {2, -3});
    combat.Place<Cube>(*combat.Content().dirt, {1, -3});
    // This cube touches the hoarder's right side but is two cells wide, so it has to survive as
    // the same object.
    Cube* bigCube = combat.h->Place(combat.Kind("big2", "TurnEnemy", 2), {3, -3});
    ASSERT_NE(bigCube, nullptr);
    triple->DestroyCube();
    EXPECT_EQ(combat.At({2, -3})->Kind(), combat.Content().goldSmall);
    EXPECT_EQ(combat.At({1, -3})->Kind(), combat.Content().goldSmall);
    EXPECT_EQ(combat.At({3, -3}), bigCube);
}

TEST_F(TurnEnemyTest, TheCubersShieldHalvesStrikesOnItsSideOnly) {
    struct Case {
        DIRECT shield;
        CubeLocation cuber;
        DIRECT press;
        bool shielded;
    };
    // A press strikes the side that faces the character: pressing DOWN hits the cuber's upper
    // side, so a shield at UP halves it and one at LEFT does not.
    const Case cases[] = {
        {DIRECT::UP, {0, -1}, DIRECT::DOWN, true},    // struck from above
        {DIRECT::UP, {1, 0}, DIRECT::RIGHT, false},   // struck on its left side
        {DIRECT::LEFT, {1, 0}, DIRECT::RIGHT, true},  // left side, from its left
        {DIRECT::LEFT, {0, -1}, DIRECT::DOWN, false},
        {DIRECT::RIGHT, {-1, 0}, DIRECT::LEFT, true},  // right side, from its right
        {DIRECT::RIGHT, {1, 0}, DIRECT::RIGHT, false},
    };
    CubeScriptableObj& cuberKind = Tough("cuber", "Cuber");
    for (const Case& c : cases) {
        auto* cuber = combat.Place<Cuber>(cuberKind, c.cuber);
        ASSERT_NE(cuber, nullptr);
        cuber->Shield(c.shield);
        combat.Press(c.press);
        const int strike = Strike();
        EXPECT_EQ(cuber->Hp, 1000 - (c.shielded ? strike / 2 : strike))
            << static_cast<int>(c.shield) << " pressed " << static_cast<int>(c.press);
        // Clears the cuber away before the next case, which may use the same cell. One strike
        // leaves its counter at 2, so it never hits back here.
        cuber->SetActive(false);
    }
}

TEST_F(TurnEnemyTest, AShieldedStrikeOfFifteenShowsFifteenAndTakesSeven) {
    auto* cuber = combat.Place<Cuber>(Tough("cuber", "Cuber"), {0, -1});
    cuber->Shield(DIRECT::UP);
    combat.Character().AttackPower = CustomStat(15, 0, 0);
    combat.Press(DIRECT::DOWN);
    // Halving is done in whole numbers, so 15 / 2 takes 7 and leaves 993.
    EXPECT_EQ(cuber->Hp, 1000 - 7);
}

TEST_F(TurnEnemyTest, TheWarriorOrcHitsOnceWhenTheCharacterStepsOntoItsSide) {
    CubeScriptableObj& orcKind = Tough("orc", "WarriorOrc");
    // An odd damage makes the halving visible: 9 / 2 is 4 in whole numbers.
    orcKind.Params.Set("BaseDamage", std::int64_t{9});
    auto* orc = combat.Place<WarriorOrc>(orcKind, {4, -10});
    ASSERT_NE(orc, nullptr);
    // Placement may pick either side, so the facing is fixed before the character comes near.
    orc->Face(DIRECT::RIGHT);
    const int half = orc->Damage / 2;
    combat.StandOn({6, -10});
    EXPECT_EQ(combat.Lost(), 0);
    combat.StandOn({5, -10});
    EXPECT_EQ(combat.Lost(), half);
    EXPECT_TRUE(orc->IsAttacked());
    EXPECT_FALSE(orc->_AttackSprite()->ActiveSelf());
    // Stepping away and back must not set off a second hit: the side attack is spent until the orc
    // is placed anew.
    combat.StandOn({5, -11});
    combat.StandOn({5, -10});
    EXPECT_EQ(combat.Lost(), half);
    // Standing on the side it does not face does nothing.
    auto* other = combat.Place<WarriorOrc>(orcKind, {8, -10});
    other->Face(DIRECT::LEFT);
    combat.StandOn({9, -10});
    EXPECT_EQ(combat.Lost(), half);
    combat.StandOn({7, -10});
    EXPECT_EQ(combat.Lost(), 2 * half);
}

TEST_F(TurnEnemyTest, TheIceOrcFreezesAndScalesLikeTheRestOfTheCast) {
    // Set before the orc is placed, because its stats are worked out at that moment. Its 1000 hit
    // points grow by 4 x 20 percent to 1800 and then double to 3600.
    combat.Content().dungeon->MonsterHpMul = 2.0f;
    combat.Content().dungeon->MonsterDamageMul = 1.5f;
    CubeScriptableObj& iceKind = Tough("iceorc", "IceOrc");
    auto* orc = combat.Place<IceOrc>(iceKind, {-3, -400});
    ASSERT_NE(orc, nullptr);
    // Row 400 of a 2000-row cycle: four fifths more hit points, four tenths more damage.
    EXPECT_EQ(orc->MaxHp, 1800 * 2);
    EXPECT_EQ(orc->Hp, orc->MaxHp);
    EXPECT_EQ(orc->Damage, 15);  // 7 + 2.8 = 9.8, rounded 10, times 1.5
    orc->Face(DIRECT::LEFT);
    combat.StandOn({-4, -400});
    const auto& holds = combat.Character().CantMoveEList;
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0], CantMoveE::ICE);
}

TEST_F(TurnEnemyTest, APooledIceOrcPlacedAgainIsWhole) {
    // Beaten to exactly zero, far below zero, or only hurt: the next placement of the same
    // pooled object starts with full hit points, a full counter and its side attack ready.
    CubeScriptableObj& iceKind = Tough("iceorc", "IceOrc");
    // These are the hit points the orc goes back to the pool with: exactly dead, far overkilled,
    // or alive with 3.
    for (const int left : {0, -500, 3}) {
        auto* orc = combat.Place<IceOrc>(iceKind, {-3, -10});
        ASSERT_NE(orc, nullptr);
        orc->Face(DIRECT::LEFT);
        combat.StandOn({-4, -10});
        ASSERT_TRUE(orc->IsAttacked());
        orc->LeftTime = 1;
        if (left <= 0) {
            // Dealing Hp - left lands exactly on the wanted value: for -500 the blow is 500 more
            // than the orc has.
            orc->GetDamaged(orc->Hp - left, DAMAGETYPE::ETC);
            ASSERT_FALSE(orc->IsLive());
        } else {
            orc->Hp = left;
            // Switching off a living orc hands it back to the pool without a death, the way that
            // skips the damage code.
            orc->SetActive(false);
        }
        auto* again = combat.Place<IceOrc>(iceKind, {-3, -12});
        // The other checks mean something only if this is the same object, as a fresh orc would be
        // whole anyway.
        EXPECT_EQ(again, orc) << "the pool hands the same orc out again";
        EXPECT_EQ(again->Hp, again->MaxHp) << left;
        EXPECT_GT(again->Hp, 0);
        EXPECT_EQ(again->LeftTime, 3);
        EXPECT_FALSE(again->IsAttacked());
        again->SetActive(false);
    }
}

TEST_F(TurnEnemyTest, OrcsFaceBothSidesOverManyPlacements) {
    CubeScriptableObj& orcKind = Tough("orc", "WarriorOrc");
    int left = 0;
    for (int i = 0; i < 40; ++i) {
        auto* orc = combat.Place<WarriorOrc>(orcKind, {2, -5});
        left += orc->_LeftOrRightDirect() == DIRECT::LEFT ? 1 : 0;
        // The picture is mirrored by a negative x scale, so the drawn side must agree with the
        // side that strikes.
        EXPECT_EQ(orc->_Picture->LocalScale().x,
                  orc->_LeftOrRightDirect() == DIRECT::LEFT ? -1.0f : 1.0f);
        orc->SetActive(false);
    }
    // A fair choice gives about 20 of 40, and 5 or fewer, or 35 or more, turns up about once in a
    // million runs.
    EXPECT_GT(left, 5);
    EXPECT_LT(left, 35);
}

}  // namespace
}  // namespace Vostrel
