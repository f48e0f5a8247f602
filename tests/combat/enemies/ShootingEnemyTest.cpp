/*
 * Drives the wizards and their projectiles through simulated time: charging while the character is
 * in range, shooting after about 2 s, resting, and what the shots do on arrival. Wizards learn of
 * the character through StandOn, which announces the move to the cubes, while shots are looked up
 * in the run's projectile layer. Bombs and lightning are also built straight from their templates,
 * so that their delays can be measured without a wizard. Most checks come in pairs, one just
 * before and one just after the expected moment.
 */
#include <gtest/gtest.h>

#include "CombatHarness.h"
#include "combat/enemies/ShootingEnemy.h"
#include "combat/projectiles/Projectiles.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

class ShootingEnemyTest : public ::testing::Test {
protected:
    Combat combat;

    // Cubes live only on rows below the start row, within the window's reach.
    void SetUp() override { combat.StandOn({0, -5}); }

    // Also used for the TurnEnemy that gets bombed, where MaxTime 99 keeps the counter far from a
    // hit back.
    CubeScriptableObj& Wizard(const char* slug, const char* className, int damage = 4) {
        CubeScriptableObj& k = combat.Kind(slug, className);
        k.Params.Set("BaseMaxHp", std::int64_t{1000});
        k.Params.Set("BaseDamage", std::int64_t{damage});
        k.Params.Set("MaxTime", std::int64_t{99});
        return k;
    }
    // The list is a snapshot: a shot can vanish while time runs, so the tests ask again after each
    // wait instead of keeping the pointers.
    template <class T>
    std::vector<T*> Shots() {
        return combat.Manager()._ProjectileParent->FindObjectsOfType<T>();
    }
};

TEST_F(ShootingEnemyTest, AWizardChargesOnlyWithTheCharacterInRange) {
    // Seven cells from the character at (0, -5), one more than the range of 6.
    auto* wizard = combat.Place<FireWizard>(Wizard("fire", "FireWizard"), {0, -12});
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(wizard->IsFiring);
    combat.Seconds(3.0f);
    EXPECT_EQ(wizard->ChargeFill(), 0.0f);
    EXPECT_TRUE(Shots<DamageProjectile>().empty());

    combat.StandOn({0, -6});  // 6 cells away
    EXPECT_TRUE(wizard->IsFiring);
    combat.Seconds(1.0f);
    EXPECT_GT(wizard->ChargeFill(), 0.4f);
    // 2.05 s in range: the shot has just left and the charge is back at 0.
    combat.Seconds(1.05f);
    EXPECT_EQ(Shots<DamageProjectile>().size(), 1u);
    EXPECT_EQ(wizard->ChargeFill(), 0.0f);
    // The fireball flies 6 cells at 2 a second and hits on the way in.
    combat.Seconds(3.2f);
    EXPECT_EQ(combat.Lost(), 4);
    EXPECT_EQ(CombatLinks::LastLandedSource(), "fire");
    EXPECT_TRUE(Shots<DamageProjectile>().empty());
}

TEST_F(ShootingEnemyTest, AWizardThatFindsTheCharacterGoneStopsAfterItsRest) {
    // Distance is the sum of both axes: from (3, -8) to (0, -5) it is 3 + 3 = 6, which is still in
    // range.
    auto* wizard = combat.Place<FireWizard>(Wizard("fire", "FireWizard"), {3, -8});
    ASSERT_TRUE(wizard->IsFiring);
    combat.Seconds(2.1f);
    combat.StandOn({-2, -3});  // 10 away: out of range
    // The shot at about 2 s is followed by a rest of about 4 s. At 6.2 s the rest is over and the
    // wizard has found nobody in range.
    combat.Seconds(4.1f);
    EXPECT_FALSE(wizard->IsFiring);
    combat.Seconds(3.0f);
    EXPECT_EQ(wizard->ChargeFill(), 0.0f);
    combat.StandOn({-1, -4});  // 8 away: still out
    EXPECT_FALSE(wizard->IsFiring);
    combat.StandOn({0, -5});  // 6 away: at once
    EXPECT_TRUE(wizard->IsFiring);
}

TEST_F(ShootingEnemyTest, TheEliteHomingWizardFiresTwoBallsASecondApart) {
    CubeScriptableObj& kind = Wizard("homing", "HomingWizard");
    kind.Params.Set("IsElite", true);
    kind.Params.Set("ProjectileSpeed", 0.0);  // balls that cannot reach the character
    auto* wizard = combat.Place<HomingWizard>(kind, {4, -5});
    combat.Seconds(0.05f);
    // An even 2 s charge would stand at 0.025 after 0.05 s; this one already shows 0.05.
    EXPECT_FLOAT_EQ(wizard->ChargeFill(), 1.0f / 20.0f);  // the homing fill runs a step ahead
    combat.Seconds(2.0f);
    EXPECT_EQ(Shots<Projectile_HomingBall>().size(), 1u);
    combat.Seconds(1.0f);
    EXPECT_EQ(Shots<Projectile_HomingBall>().size(), 2u);
    // A ball that cannot reach the character goes when its lifetime is over.
    combat.Seconds(5.1f);
    EXPECT_EQ(Shots<Projectile_HomingBall>().size(), 1u);
    EXPECT_EQ(combat.Lost(), 0);
}

TEST_F(ShootingEnemyTest, AHomingBallFollowsTheCharacterAndHits) {
    auto* wizard = combat.Place<HomingWizard>(Wizard("homing", "HomingWizard", 6), {3, -5});
    ASSERT_NE(wizard, nullptr);
    combat.Seconds(2.05f);
    ASSERT_EQ(Shots<Projectile_HomingBall>().size(), 1u);
    // The ball is already in the air when the character moves two cells down, so the hit proves
    // that it steers and does not fly to where it was aimed.
    combat.StandOn({0, -7});
    combat.Seconds(2.5f);
    EXPECT_EQ(combat.Lost(), 6);
    EXPECT_TRUE(Shots<Projectile_HomingBall>().empty());
}

TEST_F(ShootingEnemyTest, TheIceWizardsBallFreezes) {
    combat.Place<IceWizard>(Wizard("icewiz", "IceWizard"), {2, -5});
    // About 2 s of charge, which leaves 1.6 s for the flight over two cells. The single entry in
    // the list is the hold that the ice puts on the character.
    combat.Seconds(3.6f);
    EXPECT_EQ(combat.Character().CantMoveEList.size(), 1u);
    EXPECT_TRUE(Shots<Projectile_IceBall>().empty());
}

TEST_F(ShootingEnemyTest, TheHyperWizardFiresItsExtraBalls) {
    CubeScriptableObj& kind = Wizard("hyper", "HyperFireWizard");
    // The parameter counts the balls beyond the usual one, so 3 gives 4 shots.
    kind.Params.Set("PlusFireNumber", std::int64_t{3});
    combat.Place<HyperFireWizard>(kind, {5, -5});
    combat.Seconds(2.05f);
    EXPECT_EQ(Shots<DamageProjectile>().size(), 4u);
}

TEST_F(ShootingEnemyTest, BombsBlastTheirThreeByThreeOnCubesAndTheCharacter) {
    auto* wizard = combat.Place<BombWizard>(Wizard("bomber", "BombWizard", 3), {4, -9});
    // Switched off before time passes, it never shoots, and its cell can take the gold placed
    // below.
    wizard->SetActive(false);  // its own shots are not wanted here
    CubeScriptableObj& target = Wizard("target", "TurnEnemy");
    auto* enemy = combat.Place<TurnEnemy>(target, {3, -8});
    auto* plain = combat.Place<Cube>(*combat.Content().goldSmall, {4, -9});

    auto& layer = *combat.Manager()._ProjectileParent;
    // The board and the source are set before Set arms the bomb. The layer takes ownership, and
    // the raw pointer stays good because only the unique_ptr moves, not the bomb.
    auto bomb = [&](CubeLocation cell, int damage) {
        auto built = TemplateRegistry::Main().Create("Projectile_Bomb");
        auto* b = dynamic_cast<Projectile_Bomb*>(built.get());
        b->_Board = &combat.Board();
        b->Source = "bomber";
        layer.AdoptChild(std::move(built));
        b->Set(damage, cell);
        return b;
    };
    // The blast reaches one cell around its centre: x 3 to 5 and y -9 to -7, which holds the enemy
    // at (3, -8) and the gold at (4, -9).
    bomb({4, -8}, 30);  // covers the enemy and the gold, not the character
    bomb({1, -6}, 30);  // covers the character at (0, -5) from its corner
    bomb({1, -6}, 30);  // the same cell twice: two blasts
    combat.Seconds(2.4f);
    EXPECT_EQ(enemy->Hp, 1000);
    EXPECT_EQ(combat.Lost(), 0);
    // The blasts come between 2.4 s and 2.6 s. The enemy loses one blast of 30, the character two
    // of them, so 60.
    combat.Seconds(0.2f);
    EXPECT_EQ(enemy->Hp, 970);
    EXPECT_TRUE(plain->IsLive());  // pick-ups ignore splash damage
    EXPECT_EQ(combat.Lost(), 60);
    EXPECT_EQ(CombatLinks::LastLandedSource(), "bomber");
    combat.Seconds(0.6f);
    EXPECT_TRUE(Shots<Projectile_Bomb>().empty());
}

TEST_F(ShootingEnemyTest, ABombWizardsBombsCarryTenTimesItsDamage) {
    CubeScriptableObj& kind = Wizard("bomber", "BombWizard", 2);
    kind.Params.Set("BombNumber", std::int64_t{2});
    combat.Place<BombWizard>(kind, {2, -5});
    // Late enough for the wizard's shot at about 2 s, too early for its bombs to blast, so both
    // can still be inspected.
    combat.Seconds(2.05f);
    const auto bombs = Shots<Projectile_Bomb>();
    ASSERT_EQ(bombs.size(), 2u);
    for (const Projectile_Bomb* b : bombs) {
        EXPECT_EQ(b->Damage, 20);
        // With the character at (0, -5) the targets lie from two cells below its coordinates to
        // one above them on both axes: x -2 to 1, y -7 to -4.
        EXPECT_GE(b->_CubeLocation.x, -2);
        EXPECT_LE(b->_CubeLocation.x, 1);
        EXPECT_GE(b->_CubeLocation.y, -7);
        EXPECT_LE(b->_CubeLocation.y, -4);
        EXPECT_FLOAT_EQ(b->Position().z, 9.0f);
    }
}

TEST_F(ShootingEnemyTest, LightningStrikesItsCellAfterTwoSeconds) {
    auto& layer = *combat.Manager()._ProjectileParent;
    auto built = TemplateRegistry::Main().Create("Electricity");
    auto* strike = dynamic_cast<Electricity*>(built.get());
    strike->_Board = &combat.Board();
    layer.AdoptChild(std::move(built));
    // The strike is aimed at the character's own cell and needs no flight, so the hit between 1.95
    // s and 2.05 s measures its delay alone.
    strike->Set(11, {0, -5});
    combat.Seconds(1.95f);
    EXPECT_EQ(combat.Lost(), 0);
    combat.Seconds(0.1f);
    EXPECT_EQ(combat.Lost(), 11);
    combat.Seconds(0.5f);
    EXPECT_TRUE(Shots<Electricity>().empty());
}

TEST_F(ShootingEnemyTest, TheIceBlastFreezesANeighbourEverySixSeconds) {
    CubeScriptableObj& kind = Wizard("iceblast", "IceBlast");
    combat.Content().dungeon->MonsterHpMul = 1.5f;
    // A diagonal neighbour of the character at (0, -5), which is close enough. Row 6 adds no
    // growth by depth, so 1000 x 1.5 = 1500 is the dungeon's multiplier alone.
    auto* blast = combat.Place<IceBlast>(kind, {1, -6});
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->MaxHp, 1500);  // scaled by the dungeon like every enemy
    combat.Seconds(5.9f);
    EXPECT_TRUE(combat.Character().CantMoveEList.empty());
    combat.Seconds(0.2f);
    EXPECT_EQ(combat.Character().CantMoveEList.size(), 1u);
    combat.StandOn({3, -5});  // out of reach: no more ice
    // At 12.1 s the second blast has gone off, since Blasts is 2, but two cells away it adds no
    // second hold.
    combat.Seconds(6.0f);
    EXPECT_EQ(combat.Character().CantMoveEList.size(), 1u);
    EXPECT_EQ(blast->Blasts, 2);
}

}  // namespace
}  // namespace Vostrel
