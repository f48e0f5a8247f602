#include <gtest/gtest.h>

#include "combat/enemies/CombatHarness.h"
#include "combat/enemies/Mimic.h"
#include "combat/enemies/TurnEnemy.h"
#include "combat/traps/Traps.h"
#include "run/BotPlayer.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

// The bot's reading of the board: what a player sees of traps, enemies and a woken mimic.
class BotPlayerTest : public ::testing::Test {
protected:
    Combat combat;
    const CubeLocation at{0, -5};

    void SetUp() override { combat.StandOn(at); }

    CubePullingUtil& Board() { return *combat.Manager()._CubePullingUtil; }

    // A turn enemy with `hp` hit points (shallow, so depth adds nothing).
    TurnEnemy* Enemy(CubeLocation cell, int hp) {
        CubeScriptableObj& kind = combat.Kind("wall" + std::to_string(hp), "TurnEnemy");
        kind.Params.Set("BaseMaxHp", std::int64_t{hp});
        kind.Params.Set("BaseDamage", std::int64_t{1});
        kind.Params.Set("MaxTime", std::int64_t{3});
        return combat.Place<TurnEnemy>(kind, cell);
    }
};

TEST_F(BotPlayerTest, ATrapHurtsOnlyFromTheSideItsSpikesFace) {
    CubeScriptableObj& cactusKind = combat.Kind("cactus", "Trap_Cactus");
    cactusKind.Params.Set("BaseDamage", std::int64_t{10});
    auto* cactus = combat.Place<Trap_Cactus>(cactusKind, {0, -6});
    CubeScriptableObj& thornKind = combat.Kind("thorn", "Trap_SideThorn");
    thornKind.Params.Set("BaseDamage", std::int64_t{10});
    thornKind.Params.Set("_Direction", std::string("UP,LEFT"));
    auto* thorn = combat.Place<Trap_SideThorn>(thornKind, {1, -6});
    CubeScriptableObj& upDownKind = combat.Kind("updown", "Trap_UpDownThorn");
    upDownKind.Params.Set("BaseDamage", std::int64_t{10});
    auto* upDown = combat.Place<Trap_UpDownThorn>(upDownKind, {2, -6});
    ASSERT_TRUE(cactus && thorn && upDown);

    struct Case {
        const char* name;
        DIRECT spikes;
        DIRECT press;
        bool hurts;
    };
    const Case cactusCases[] = {
        {"spikes up, pressed from above", DIRECT::UP, DIRECT::DOWN, true},
        {"spikes left, pressed from its left", DIRECT::LEFT, DIRECT::RIGHT, true},
        {"spikes right, pressed from its right", DIRECT::RIGHT, DIRECT::LEFT, true},
        {"spikes up, pressed from its left", DIRECT::UP, DIRECT::RIGHT, false},
        {"spikes down, pressed from above", DIRECT::DOWN, DIRECT::DOWN, false},
    };
    for (const Case& c : cactusCases) {
        cactus->SetDirection(c.spikes);
        EXPECT_EQ(BotPlayer::TrapWouldHurt(*cactus, c.press), c.hurts) << c.name;
    }
    EXPECT_TRUE(BotPlayer::TrapWouldHurt(*thorn, DIRECT::DOWN));   // meets its top
    EXPECT_TRUE(BotPlayer::TrapWouldHurt(*thorn, DIRECT::RIGHT));  // meets its left side
    EXPECT_FALSE(BotPlayer::TrapWouldHurt(*thorn, DIRECT::LEFT));  // meets its right side
    upDown->IsUp = true;
    EXPECT_TRUE(BotPlayer::TrapWouldHurt(*upDown, DIRECT::DOWN));
    upDown->IsUp = false;
    EXPECT_FALSE(BotPlayer::TrapWouldHurt(*upDown, DIRECT::DOWN));
    // A trap that would hurt is worth going round; one that would not breaks like dirt.
    cactus->SetDirection(DIRECT::UP);
    EXPECT_GT(BotPlayer::PressesFor(cactus, 20, DIRECT::DOWN), 3);
    EXPECT_EQ(BotPlayer::PressesFor(cactus, 20, DIRECT::RIGHT), 1);
}

TEST_F(BotPlayerTest, AnEnemyCostsTheStrikesItsBarStillNeeds) {
    TurnEnemy* enemy = Enemy({0, -6}, 45);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(BotPlayer::EnemyPressesFor(*enemy, 20), 3);
    enemy->Hp = 40;
    EXPECT_EQ(BotPlayer::EnemyPressesFor(*enemy, 20), 2);
    enemy->Hp = 1;
    EXPECT_EQ(BotPlayer::EnemyPressesFor(*enemy, 20), 1);
    EXPECT_GT(BotPlayer::EnemyPressesFor(*enemy, 0), 50);  // no attack: never through it
}

TEST_F(BotPlayerTest, ItWalksAlongTheRowToTheGapInAWall) {
    // A tough wall under the character, two cells to its left and four to its right: the gap
    // is under x = -3, and none is within reach on the right.
    for (int x = -2; x <= 4; ++x) {
        ASSERT_NE(Enemy({x, -6}, 500), nullptr);
    }
    const std::optional<BotPlayer::Detour> detour = BotPlayer::BestDetour(Board(), at, 20, {});
    ASSERT_TRUE(detour.has_value());
    EXPECT_EQ(detour->side, DIRECT::LEFT);
    EXPECT_EQ(detour->presses, 4);  // three along the row, one down
    // Held to the other side, the best it finds is still through the wall.
    const std::optional<BotPlayer::Detour> right =
        BotPlayer::BestDetour(Board(), at, 20, DIRECT::RIGHT);
    ASSERT_TRUE(right.has_value());
    EXPECT_GT(right->presses, 20);
}

TEST_F(BotPlayerTest, ItRunsFromAWokenMimicAndNeverStrikesIt) {
    CubeScriptableObj& kind = combat.Kind("mimic", "Mimic");
    auto* mimic = combat.Place<Mimic>(kind, {0, -6});
    ASSERT_NE(mimic, nullptr);
    // Asleep it looks like a chest: nothing to run from.
    EXPECT_EQ(BotPlayer::ChasingMimic(Board(), at, 4), nullptr);
    mimic->InteractWithPlayer(1, false);
    ASSERT_EQ(BotPlayer::ChasingMimic(Board(), at, 4), mimic);
    // Below the character, with a tough enemy to the right: it goes left.
    ASSERT_NE(Enemy({1, -5}, 500), nullptr);
    EXPECT_EQ(BotPlayer::FleeMimic(Board(), at, *mimic, 20), DIRECT::LEFT);
    // Beside it, it digs down and away rather than into it.
    combat.h->Clear({0, -6});
    combat.h->Clear({1, -5});
    auto* beside = combat.Place<Mimic>(kind, {-1, -5});
    ASSERT_NE(beside, nullptr);
    beside->InteractWithPlayer(1, false);
    EXPECT_NE(BotPlayer::FleeMimic(Board(), at, *beside, 20), DIRECT::LEFT);
}

// The look round for a chasing mimic is spared while none is awake on a board: a mimic that
// leaves must not hide one still on the chase, and one placed anew comes back asleep.
TEST_F(BotPlayerTest, AWokenMimicIsSeenUntilItLeavesOrIsPlacedAnew) {
    CubeScriptableObj& kind = combat.Kind("mimic", "Mimic");
    auto* near = combat.Place<Mimic>(kind, {0, -6});
    auto* far = combat.Place<Mimic>(kind, {3, -5});
    ASSERT_TRUE(near && far);
    const int asleep = Mimic::WokenCount();
    near->InteractWithPlayer(1, false);
    far->InteractWithPlayer(1, false);
    EXPECT_EQ(Mimic::WokenCount(), asleep + 2);
    EXPECT_EQ(BotPlayer::ChasingMimic(Board(), at, 4), near);
    near->SetActive(false);
    EXPECT_EQ(BotPlayer::ChasingMimic(Board(), at, 4), far);
    far->AfterSetCube();  // what the pool does when it places the object again
    EXPECT_EQ(BotPlayer::ChasingMimic(Board(), at, 4), nullptr);
    EXPECT_EQ(Mimic::WokenCount(), asleep);
    // Switched on again where it was (as a remembered cube comes back), still awake.
    const std::vector<CubeLocation> cell{{0, -6}};
    near->SetCells(cell);
    near->SetActive(true);
    EXPECT_EQ(BotPlayer::ChasingMimic(Board(), at, 4), near);
}

}  // namespace
}  // namespace Vostrel
