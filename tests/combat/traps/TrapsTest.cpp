#include <gtest/gtest.h>

#include "../enemies/CombatHarness.h"
#include "combat/projectiles/Projectiles.h"
#include "combat/traps/Traps.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

class TrapsTest : public ::testing::Test {
protected:
    Combat combat;

    void SetUp() override { combat.StandOn({0, -5}); }

    CubeScriptableObj& Kind(const char* slug, const char* className, int damage = 10) {
        CubeScriptableObj& k = combat.Kind(slug, className);
        k.Params.Set("BaseDamage", std::int64_t{damage});
        return k;
    }
};

TEST_F(TrapsTest, TheSideFacingTheCharacterDecidesTheCactus) {
    struct Case {
        DIRECT spikes;
        CubeLocation at;
        DIRECT press;
        bool hurts;
    };
    const Case cases[] = {
        {DIRECT::UP, {0, -6}, DIRECT::DOWN, true},      // below the character, from above
        {DIRECT::LEFT, {1, -5}, DIRECT::RIGHT, true},   // to its right, from its left
        {DIRECT::RIGHT, {-1, -5}, DIRECT::LEFT, true},  // to its left, from its right
        {DIRECT::UP, {1, -5}, DIRECT::RIGHT, false},   {DIRECT::DOWN, {0, -6}, DIRECT::DOWN, false},
    };
    CubeScriptableObj& cactus = Kind("cactus", "Trap_Cactus");
    for (const Case& c : cases) {
        combat.StandOn({0, -5});
        auto* trap = combat.Place<Trap_Cactus>(cactus, c.at);
        ASSERT_NE(trap, nullptr);
        trap->SetDirection(c.spikes);
        const int before = combat.Hp();
        combat.Press(c.press);
        EXPECT_EQ(before - combat.Hp(), c.hurts ? trap->Damage : 0)
            << static_cast<int>(c.spikes) << " pressed " << static_cast<int>(c.press);
        EXPECT_FALSE(trap->IsLive());  // it breaks either way
        EXPECT_EQ(combat.Character().location, c.at);
    }
}

TEST_F(TrapsTest, TheSideThornTurnsAQuarterClockwiseEveryTwoSeconds) {
    CubeScriptableObj& kind = Kind("sidethorn", "Trap_SideThorn");
    kind.Params.Set("_Direction", std::string("UP,LEFT"));
    auto* trap = combat.Place<Trap_SideThorn>(kind, {3, -7});
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->_Direction, (std::vector<DIRECT>{DIRECT::UP, DIRECT::LEFT}));
    combat.Seconds(1.1f);
    EXPECT_EQ(trap->RotateInt, 0);  // the logical turn comes halfway through the picture's
    combat.Seconds(0.1f);
    EXPECT_EQ(trap->_Direction, (std::vector<DIRECT>{DIRECT::RIGHT, DIRECT::UP}));
    EXPECT_EQ(trap->RotateInt, 1);
    combat.Seconds(6.2f);  // three more turns, the last picture step done
    EXPECT_EQ(trap->_Direction, (std::vector<DIRECT>{DIRECT::UP, DIRECT::LEFT}));
    EXPECT_EQ(trap->RotateInt, 0);
    EXPECT_FLOAT_EQ(trap->_MainSpriteRenderer->LocalRotation(), 0.0f);

    // Thorns on the side the character meets hurt.
    trap->TurnQuarter();  // RIGHT, UP
    combat.StandOn({2, -7});
    combat.Press(DIRECT::RIGHT);  // meets the trap's left side
    EXPECT_EQ(combat.Lost(), 0);
    EXPECT_EQ(combat.Character().location, (CubeLocation{3, -7}));
    auto* again = combat.Place<Trap_SideThorn>(kind, {3, -8});
    // Broken, it came back in some orientation, the authored sides turned with it.
    EXPECT_EQ(again, trap);
    EXPECT_EQ(again->_Direction.size(), 2u);
    const DIRECT facing = again->caculateDirect();
    EXPECT_EQ(facing, DIRECT::UP);
    const bool thorny = std::find(again->_Direction.begin(), again->_Direction.end(), facing) !=
                        again->_Direction.end();
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(combat.Lost(), thorny ? again->Damage : 0);
}

TEST_F(TrapsTest, TheUpDownThornHurtsOnlyWhileUp) {
    CubeScriptableObj& kind = Kind("updown", "Trap_UpDownThorn");
    auto* trap = combat.Place<Trap_UpDownThorn>(kind, {0, -6});
    EXPECT_TRUE(trap->IsUp);  // first placement starts raised
    combat.Seconds(2.05f);
    EXPECT_FALSE(trap->IsUp);
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(combat.Lost(), 0);
    EXPECT_FALSE(trap->IsLive());

    auto* raised = combat.Place<Trap_UpDownThorn>(kind, {0, -7});
    ASSERT_TRUE(raised->IsUp);
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(combat.Lost(), raised->Damage);
    EXPECT_EQ(CombatLinks::LastLandedSource(), "updown");
}

TEST_F(TrapsTest, TheArrowTrapShootsOnceAtACharacterInItsLine) {
    CubeScriptableObj& kind = Kind("arrow", "Trap_Arrow");
    kind.Params.Set("Damage", std::int64_t{13});
    kind.Params.Set("Range", std::int64_t{3});
    auto* trap = combat.Place<Trap_Arrow>(kind, {2, -3});
    ASSERT_NE(trap, nullptr);
    trap->SetDirect(DIRECT::DOWN);
    EXPECT_EQ(trap->Damage, 13);  // authored, no depth
    combat.StandOn({2, -7});      // four below: out of range
    EXPECT_FALSE(trap->HasShooted);
    combat.StandOn({1, -5});  // beside the line
    EXPECT_FALSE(trap->HasShooted);
    combat.StandOn({2, -6});  // three below
    EXPECT_TRUE(trap->HasShooted);
    EXPECT_EQ(trap->SpriteIndex, 5);
    combat.Seconds(0.25f);
    EXPECT_EQ(trap->SpriteIndex, 6);
    auto arrows = combat.Manager()._ProjectileParent->FindObjectsOfType<DamageProjectile>();
    ASSERT_EQ(arrows.size(), 1u);
    // The arrow flies to where the character stood when the trap fired: stepping out of the
    // line lets it pass.
    combat.StandOn({1, -6});
    combat.Seconds(1.0f);
    EXPECT_EQ(combat.Lost(), 0);
    EXPECT_TRUE(combat.Manager()._ProjectileParent->FindObjectsOfType<DamageProjectile>().empty());
    combat.StandOn({2, -4});
    combat.StandOn({2, -6});
    combat.Seconds(1.0f);
    EXPECT_EQ(combat.Lost(), 0);  // one shot per placement
}

TEST_F(TrapsTest, AnArrowThatMeetsTheCharacterHitsAsAProjectile) {
    CubeScriptableObj& kind = Kind("arrow", "Trap_Arrow");
    kind.Params.Set("Damage", std::int64_t{13});
    auto* trap = combat.Place<Trap_Arrow>(kind, {-3, -5});
    trap->SetDirect(DIRECT::RIGHT);
    combat.StandOn({0, -5});
    combat.Seconds(1.2f);
    EXPECT_EQ(combat.Lost(), 13);
}

TEST_F(TrapsTest, AnArrowTrapWithoutRangeNeverFires) {
    CubeScriptableObj& kind = Kind("blind", "Trap_Arrow");
    kind.Params.Set("Range", std::int64_t{0});
    auto* trap = combat.Place<Trap_Arrow>(kind, {0, -6});
    trap->SetDirect(DIRECT::UP);
    combat.StandOn({0, -5});
    combat.StandOn({0, -4});
    EXPECT_FALSE(trap->HasShooted);
    combat.Press(DIRECT::DOWN);
    combat.Press(DIRECT::DOWN);
    EXPECT_FALSE(trap->IsLive());  // it breaks like any trap
    EXPECT_EQ(combat.Lost(), 0);
}

}  // namespace
}  // namespace Vostrel
