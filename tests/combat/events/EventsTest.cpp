/*
 * Exercises the event windows that stop a run (angel, devil and two roulette wheels), the
 * splitting of name lists, and the mystery cell that opens an event or turns into another cube.
 * Tests open an event through the fixture, which builds it from its template and stops time, then
 * call its button methods and compare hit points, relics and the pause. An answered event can
 * still be found until a frame has passed, so a frame is run before the list of open events is
 * expected to be empty. The mystery cell is struck many times over and its results counted,
 * because its outcome is drawn at random.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../enemies/CombatHarness.h"
#include "board/CubePullingUtil.h"
#include "combat/enemies/TurnEnemy.h"
#include "combat/events/DungeonEvents.h"
#include "framework/LocalizationText.h"
#include "items/PlayerRelic.h"
#include "platform/UiCanvas.h"
#include "platform/UiNode.h"
#include "run/GameControllerManager.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

// Holds one combat with the character at {0, -5}. Helpers read the state afresh on each call, so a
// value taken before a button press must be kept in a local if it is to be compared later.
class EventsTest : public ::testing::Test {
protected:
    Combat combat;

    void SetUp() override { combat.StandOn({0, -5}); }
    Player& Character() { return combat.Character(); }
    // Sets a plain maximum with no bonuses and fills the hit points to it. Tests that want a
    // wounded character must lower Hp after this call, not before.
    void MaxHp(int value) {
        Character().MaxHp = CustomStat(value, 0, 0);
        Character().Hp = value;
    }
    // Builds the named template and returns it as T, or null if the template holds another type.
    // The raw pointer is taken before the move, because the parent node owns the event from then
    // on; it dangles once the event is destroyed.
    template <class T>
    T* Open(const char* name) {
        auto built = TemplateRegistry::Main().Create(name);
        T* event = dynamic_cast<T*>(built.get());
        // The hold on time is put on here by the opener, and the event's answer has to lift it.
        // Without this line the later checks that the run is no longer paused would prove nothing.
        GeneralTimer::Instance()->TimeScaleAdd(TimeManageE::EVENT);
        combat.Manager()._CubeFunctionParent->AdoptChild(std::move(built));
        combat.Frames(1);  // shown
        return event;
    }
    // Adds up levels, not entries, so a relic going from level 1 to level 2 counts as one more
    // even though the list does not grow.
    int Relics() {
        int n = 0;
        for (const auto& held : Character()._PlayerRelic->RelicScWithLvLists) {
            n += held.Lv;
        }
        return n;
    }
    std::vector<DungeonEventBase*> OpenEvents() {
        return combat.Manager()._CubeFunctionParent->FindObjectsOfType<DungeonEventBase>();
    }
};

// The names in an event's parameters: commas part them, spaces anywhere are dropped, and
// nothing is made of empty parts.
TEST(SplitNamesTest, CommasPartSpacesAndEmptyPartsGo) {
    // The last rows are the edge cases: an empty text and a text of blanks and commas both give no
    // names, and a blank inside a name is dropped too, so " An gel " reads as "Angel".
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"", {}},
        {"Angel", {"Angel"}},
        {"Angel,Devil", {"Angel", "Devil"}},
        {" An gel , Devil ", {"Angel", "Devil"}},
        {",,Angel,, ,Devil,", {"Angel", "Devil"}},
        {" , ", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitNames(c.text), c.names) << '"' << c.text << '"';
    }
}

TEST_F(EventsTest, TheAngelsAndDevilsAmountsFollowTheMaximum) {
    struct Case {
        int maxHp;
        int heal;
        int maxLoss;
        int damage;
    };
    // Heal and maximum loss are a fifth of the maximum and damage is three tenths, rounded to
    // whole numbers. For 125 that is 25, 25 and 37.5, which becomes 38; for 117 it is 23.4 and
    // 35.1, which become 23 and 35.
    const Case cases[] = {{150, 30, 30, 45}, {125, 25, 25, 38}, {117, 23, 23, 35}};
    for (const Case& c : cases) {
        MaxHp(c.maxHp);
        auto* angel = Open<Event_Angel>("Event_Angel");
        EXPECT_EQ(angel->HealAmount(), c.heal) << c.maxHp;
        EXPECT_EQ(angel->GetHealedTex->ShownKey(), "EventFunction_Heal");
        // The devil opens while the angel is still open, so two events hold the run together. Both
        // are answered before the next row, and the check after the loop finds nothing left
        // holding time.
        auto* devil = Open<Event_Devil>("Event_Devil");
        EXPECT_EQ(devil->MaxHpLossShown(), c.maxLoss) << c.maxHp;
        EXPECT_EQ(devil->DamageAmount(), c.damage) << c.maxHp;
        devil->Button_Ignore();
        angel->Button_Heal();
    }
    EXPECT_FALSE(combat.Paused());
}

TEST_F(EventsTest, TheAngelHealsOrGivesItsRelicAndLetsTheRunGoOn) {
    MaxHp(150);
    Character().Hp = 50;
    auto* angel = Open<Event_Angel>("Event_Angel");
    EXPECT_TRUE(combat.Paused());
    ASSERT_NE(angel->RelicScriptableObj, nullptr);
    angel->Button_Heal();
    angel->Button_Relic();  // a second press of a finished event does nothing
    // 50 plus a fifth of 150 is 80. The relic count staying at 0 shows that the second press gave
    // nothing on top.
    EXPECT_EQ(Character().Hp, 80);
    EXPECT_EQ(Relics(), 0);
    EXPECT_FALSE(combat.Paused());
    combat.Frames(1);
    EXPECT_TRUE(OpenEvents().empty());

    auto* again = Open<Event_Angel>("Event_Angel");
    again->Button_Relic();
    EXPECT_EQ(Relics(), 1);
    // Taking the relic leaves the hit points at the 80 of the first visit: the angel gives one or
    // the other.
    EXPECT_EQ(Character().Hp, 80);
}

TEST_F(EventsTest, TheWindowIsOnTheScreenAndATapOnItsButtonAnswers) {
    MaxHp(150);
    Character().Hp = 50;
    auto* angel = Open<Event_Angel>("Event_Angel");
    Scene& scene = *Character().GetScene();
    // The window is on the run's canvas, drawn there, over the board's buttons.
    UINode* window = angel->_Window;
    ASSERT_NE(window->GetScene(), nullptr);
    EXPECT_EQ(window->Parent(), combat.Manager()._EventWindowParent);
    EXPECT_TRUE(window->IsVisible());
    // Presses and releases at the same point and returns what the release reports, which is true
    // for the heal button and false for the backdrop.
    auto tap = [&scene](Vector2 at) {
        Canvas::ScenePointerDown(scene, at);
        return Canvas::ScenePointerUp(scene, at);
    };
    // A tap on the down button beside the panel falls on the backdrop: the board stays still.
    auto* down = dynamic_cast<UINode*>(
        combat.Manager()._GameControllerManager->FindInDescendants("DownButton"));
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(tap(down->CanvasRect().Center()));
    EXPECT_EQ(Character().location, (CubeLocation{0, -5}));
    EXPECT_TRUE(combat.Paused());

    // The button is looked up by its node name under the panel, so renaming it in the window's
    // layout breaks this test.
    UINode* heal = dynamic_cast<UINode*>(angel->_Panel->Find("HealButton"));
    ASSERT_NE(heal, nullptr);
    EXPECT_TRUE(tap(heal->CanvasRect().Center()));
    EXPECT_EQ(Character().Hp, 80);
    EXPECT_FALSE(combat.Paused());
    EXPECT_FALSE(window->IsVisible()) << "the window goes with the choice";
    combat.Frames(1);
    EXPECT_TRUE(OpenEvents().empty());
}

TEST_F(EventsTest, TheWheelOnTheWindowTurnsWithTheWheelThatDecides) {
    auto* wheel = Open<Event_RandomRoulette_Relic>("Event_RandomRoulette_Relic");
    ASSERT_EQ(wheel->SegmentIcons.size(), wheel->Segments().size());
    wheel->Button_Spin();
    // Some frames must pass before the angles are compared; at rest both could be zero and agree
    // without the picture following the wheel.
    combat.Frames(20);
    EXPECT_NE(wheel->Roulette->LocalRotation(), 0.0f);
    EXPECT_FLOAT_EQ(wheel->WheelImg->LocalRotation(), wheel->Roulette->LocalRotation());
    EXPECT_TRUE(wheel->WheelImg->IsVisible());
}

TEST_F(EventsTest, TheDevilsPricesAndItsIgnore) {
    MaxHp(150);
    Open<Event_Devil>("Event_Devil")->Button_LoseMaxHp();
    // The price is a fifth of the maximum: 150 less 30 leaves 120, and that lower maximum carries
    // on into the rest of this test.
    EXPECT_EQ(Character().MaxHp.Value(), 120);
    EXPECT_EQ(Relics(), 1);

    Open<Event_Devil>("Event_Devil")->Button_Ignore();
    EXPECT_EQ(Relics(), 1);
    EXPECT_FALSE(combat.Paused());

    // Paying with damage at low hit points ends the life, and the relic is still given.
    Character().Hp = 20;
    auto* devil = Open<Event_Devil>("Event_Devil");
    const int damage = devil->DamageAmount();
    devil->Button_Damage();
    // Three tenths of the 120 left by the first bargain, not of the starting 150. With 20 hit
    // points the blow is larger than what remains, and Hp stops at 0 instead of going to -16.
    EXPECT_EQ(damage, 36);
    EXPECT_EQ(Character().Hp, 0);
    EXPECT_EQ(Relics(), 2);
    EXPECT_EQ(combat.Manager().FirstLifeZeroCause, RunEndCause::HITPOINTS);
    EXPECT_EQ(CombatLinks::LastLandedSource(), "Event_Devil");
}

TEST_F(EventsTest, TheRelicWheelsOutcomes) {
    struct Case {
        const char* segment;
        int maxHp;
        int hp;
        int relics;
    };
    // Every row starts from 75 of 100 hit points. A raise gives 75 + 50 = 125 of 150, damage gives
    // 75 - 30 = 45, and a name that matches no segment changes nothing.
    const Case cases[] = {
        {"MaxHpPlus", 150, 125, 0},  // +50 percent of 100, and as many hit points
        {"MaxHpMinus", 80, 75, 0},   // hit points cut to the new maximum
        {"Heal", 100, 100, 0},       // 500, up to the maximum
        {"Damage", 100, 45, 0},      // 30 percent of the maximum, not a flat amount
        {"Relic_2", 100, 75, 1},    {"Nowhere", 100, 75, 0},
    };
    for (const Case& c : cases) {
        // Rows alter the maximum and the hit points, so both are set again each time. Relics pile
        // up instead, which is why they are compared with the count before the row.
        MaxHp(100);
        Character().Hp = 75;
        const int relicsBefore = Relics();
        auto* wheel = Open<Event_RandomRoulette_Relic>("Event_RandomRoulette_Relic");
        ASSERT_NE(wheel->RelicScObjAr[2], nullptr);
        wheel->RouletteSelect(c.segment);
        EXPECT_EQ(Character().MaxHp.Value(), c.maxHp) << c.segment;
        EXPECT_EQ(Character().Hp, c.hp) << c.segment;
        EXPECT_EQ(Relics() - relicsBefore, c.relics) << c.segment;
        // RouletteSelect is called without a spin here, so the wheel is closed by its ignore
        // button to release the run before the next row opens another.
        wheel->Button_Ignore();
    }
}

TEST_F(EventsTest, TheCubeWheelTurnsAboutHalfTheCubesAround) {
    CubeScriptableObj& goblin = combat.Kind("goblin", "TurnEnemy");
    auto* wheel = Open<Event_RandomRoulette_Cube>("Event_RandomRoulette_Cube");
    // The enemy and heal kinds are given by hand and the teleport kind is left out, which the
    // "Teleport" call below relies on.
    wheel->_EnemyCube = &goblin;
    wheel->_HealCube = combat.Content().rest;
    const auto around = combat.Manager()._CubePullingUtil->GetAroundCube(5, {0, -5});
    // Enough cubes are needed for a share of them to mean something; with a handful, a random half
    // could easily fall outside the bounds below.
    ASSERT_GT(around.size(), 40u);
    wheel->RouletteSelect("Nothing");
    wheel->RouletteSelect("Teleport");  // no teleport kind given: nothing
    int changed = 0;
    for (Cube* cube : combat.Manager()._CubePullingUtil->GetAroundCube(5, {0, -5})) {
        changed += cube->Kind() != combat.Content().dirt ? 1 : 0;
    }
    EXPECT_EQ(changed, 0);
    wheel->RouletteSelect("Enemy");
    int enemies = 0;
    int total = 0;
    // The cubes are fetched again instead of reusing the earlier list, since turning a cube into
    // another kind may replace the object.
    for (Cube* cube : combat.Manager()._CubePullingUtil->GetAroundCube(5, {0, -5})) {
        ++total;
        enemies += cube->Kind() == &goblin ? 1 : 0;
    }
    // The bounds are whole-number divisions of the cube count: for 60 cubes they are 18 and 42, so
    // 19 to 41 enemies pass.
    EXPECT_GT(enemies, total * 3 / 10);
    EXPECT_LT(enemies, total * 7 / 10);
    wheel->Button_Ignore();
}

TEST_F(EventsTest, ASpinTurnsInRealTimeStopsReleasesTheRunAndPicksASegment) {
    MaxHp(100);
    auto* wheel = Open<Event_RandomRoulette_Relic>("Event_RandomRoulette_Relic");
    wheel->Button_Spin();
    EXPECT_TRUE(wheel->isspin);
    EXPECT_GE(wheel->spinspeed, 550.0f);
    EXPECT_LT(wheel->spinspeed, 650.0f);
    EXPECT_FALSE(wheel->SpinButton->ActiveSelf());
    int frames = 0;
    // The cap makes a wheel that never stops fail the checks below instead of hanging the test.
    while (wheel->isspin && frames < 400) {
        combat.Frames(1);
        ++frames;
        // On the very frame the wheel stops, the run must already be released; while it still
        // spins, either state is accepted.
        EXPECT_TRUE(wheel->isspin || !combat.Paused());
    }
    EXPECT_GE(frames, 220);
    EXPECT_LE(frames, 261);
    EXPECT_FALSE(combat.Paused());
    EXPECT_TRUE(wheel->Pointer->Enabled());
    // Segment names are gathered now, because the wheel is destroyed within the next few frames
    // and its pointer must not be used after that. A set is used so that two segments sharing a
    // name would show as fewer than eight.
    std::set<std::string> names;
    for (GameObject* segment : wheel->Segments()) {
        names.insert(segment->Name());
    }
    // A handle can be asked whether its object still lives, which the raw pointer cannot.
    ObjectHandle<Event_RandomRoulette_Relic> handle(wheel);
    combat.Frames(3);
    ASSERT_FALSE(handle.IsAlive());
    EXPECT_EQ(names.size(), 8u);
    EXPECT_TRUE(OpenEvents().empty());
}

TEST_F(EventsTest, IgnoringAWheelReleasesTheRun) {
    auto* wheel = Open<Event_RandomRoulette_Cube>("Event_RandomRoulette_Cube");
    wheel->Button_Ignore();
    EXPECT_FALSE(combat.Paused());
    combat.Frames(1);
    EXPECT_TRUE(OpenEvents().empty());
}

// Adds a mystery kind whose parameters name two events and one cube kind for each other result. No
// enemy list is set here, so a test that wants enemies has to fill the dungeon's list itself.
class UnknownTest : public EventsTest {
protected:
    // These references are set up after the base class, so the combat they are taken from already
    // exists.
    CubeScriptableObj& kind = combat.Kind("unknown", "Unknown");
    CubeScriptableObj& mimic = combat.Kind("mimic", "Mimic");

    void SetUp() override {
        EventsTest::SetUp();
        kind.Params.Set("Events", std::string("Event_Angel, Event_Devil"));
        kind.Params.SetCubeList("GoldScObj", {combat.Content().goldBig});
        kind.Params.SetCubeList("TelportScObj", {combat.Content().smallPortal});
        kind.Params.SetCubeList("ChestObj", {combat.Content().chest});
        kind.Params.SetCubeList("MiMicObj", {&mimic});
    }

    // Strikes a fresh mystery cell on `row` below the character and says what it became.
    std::string StrikeOne(int row = 6) {
        // The character stands one row above the cell: for row 6 it is at -5 and the cell at -6.
        combat.StandOn({0, -(row - 1)});
        combat.Place<Unknown>(kind, {0, -row});
        combat.Press(DIRECT::DOWN);
        // An event lets the character step into the cell, while any other result leaves it where
        // it stood. The position checks in the two branches tell these apart.
        if (!OpenEvents().empty()) {
            EXPECT_TRUE(combat.Paused());
            EXPECT_EQ(Character().location, (CubeLocation{0, -row}));
            // No button is pressed, so the events are destroyed and the time holds removed by
            // hand; otherwise the next strike would start in a paused run.
            for (DungeonEventBase* event : OpenEvents()) {
                Destroy(event);
            }
            GeneralTimer::Instance()->AllTimeScaleRemove();
            return "event";
        }
        EXPECT_EQ(Character().location, (CubeLocation{0, -(row - 1)}));
        Cube* became = combat.At({0, -row});
        return became != nullptr && became->Kind() != nullptr ? became->Kind()->objectslug : "?";
    }
};

TEST_F(UnknownTest, BecomesEveryKindOfThingAndTheDefaultCubeWithoutEnemies) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 120; ++i) {
        seen[StrikeOne()] += 1;
        combat.Frames(40);  // the turned-away cube goes
    }
    // The limits lie well below what 120 strikes are expected to give, so chance seldom breaks the
    // test.
    EXPECT_GT(seen["event"], 20);
    EXPECT_GT(seen["Cube_Gold_Big"], 3);
    EXPECT_GT(seen["SmallPortal"], 3);
    EXPECT_GT(seen["Cube_Chest_Etc"] + seen["mimic"], 3);
    EXPECT_GT(seen["None"], 25);  // draws 6 to 8 with no enemy list
    EXPECT_EQ(seen["?"], 0);
}

TEST_F(UnknownTest, HidesAMimicOnlyFromItsFirstMimicFloorOn) {
    // One row is shallow and the other is the first that may hide a mimic. The same comparison
    // serves both: mimics must turn up exactly when the row has reached that floor.
    for (const int row : {6, Unknown::kFirstMimicFloor}) {
        SCOPED_TRACE(row);
        std::map<std::string, int> seen;
        // A mimic has to turn up by chance at least once on the deeper row, hence many more
        // strikes than in the other tests.
        for (int i = 0; i < 400; ++i) {
            seen[StrikeOne(row)] += 1;
            combat.Frames(40);
        }
        EXPECT_GT(seen["Cube_Chest_Etc"], 0);
        EXPECT_EQ(seen["mimic"] > 0, row >= Unknown::kFirstMimicFloor);
    }
}

TEST_F(UnknownTest, BecomesAnEnemyOfTheDungeonsList) {
    CubeScriptableObj& goblin = combat.Kind("goblin", "TurnEnemy");
    // With an enemy listed, the draws that fell back to the default cube now give goblins, so
    // "None" must not appear.
    combat.Content().dungeon->UnknwonEnemyCubeLists = {&goblin};
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        seen[StrikeOne()] += 1;
        combat.Frames(40);
    }
    EXPECT_GT(seen["goblin"], 8);
    EXPECT_EQ(seen["None"], 0);
}

}  // namespace
}  // namespace Vostrel
