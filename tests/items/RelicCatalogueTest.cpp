// Every relic of the catalogue at level 1 and at its cap in the shipped content (a level well
// past any sense for the uncapped ones), the clamps that keep high levels sane, and the live
// pieces relics put on the board.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "board/CubeClassRegistry.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/status/StatusCatalogue.h"
#include "items/Equipment.h"
#include "items/ItemContent.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerRelic.h"
#include "items/Relic.h"
#include "items/relics/ComboRelics.h"
#include "items/relics/HookRelics.h"
#include "items/relics/RelicCatalogue.h"
#include "items/relics/RelicObjects.h"
#include "items/relics/StatRelics.h"
#include "items/relics/TimedRelics.h"
#include "platform/Rounding.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "run/RunHarness.h"
#include "run/TheDarker.h"

namespace Vostrel {
namespace {

// An enemy that notes the splash damage it takes and survives strikes.
class TakingEnemy : public Enemy {
public:
    // A running sum, so a cube hit twice by one effect shows double the figure instead of hiding
    // the second hit.
    int taken = 0;
    // The base version is not called, so the damage is noted here and has no other effect, however
    // large it is.
    void GetDamaged(int damage, DAMAGETYPE) override { taken += damage; }
    void InteractWithPlayer(int, bool) override {}
};

// The content is loaded once, on the first call, and then shared by all callers. Being static, it
// outlives every harness, so relic pointers taken from it stay valid across Fresh(). A load error
// is a non-fatal failure in whichever test calls first; the content is returned all the same.
const ItemContent& Shipped() {
    static const ItemContent content = [] {
        ItemContent loaded;
        const std::string error = LoadItemContent(CUBEDIVE_CONTENT_DIR, nullptr, loaded);
        EXPECT_EQ(error, "");
        return loaded;
    }();
    return content;
}

// The cap of a shipped relic; 20 for one without a cap.
int CapOf(const std::string& id) {
    // An unknown id fails the test but does not stop it, hence the null check below, which falls
    // back to 20 instead of dereferencing.
    const RelicScriptableObject* relic = Shipped().FindRelic(id);
    EXPECT_NE(relic, nullptr) << id;
    return relic != nullptr && relic->HasCap() ? relic->MaxLv : 20;
}

class RelicCatalogueTest : public ::testing::Test {
protected:
    // The Main() registries outlive a single test, while SetUp runs before each one. The Has
    // checks keep the second and later tests from registering the same name again.
    void SetUp() override {
        if (!CubeClassRegistry::Main().Has("TestTakingEnemy")) {
            CubeClassRegistry::Main().RegisterType<TakingEnemy>("TestTakingEnemy");
        }
        if (!StatusCatalogue::Main().Has("Barrier")) {
            StatusCatalogue::Main().Add("Barrier", {"Status_Barrier", "PlayerStatus_Barrier"});
        }
        Fresh();
    }
    // A new run: the one before goes first (one character at a time).
    void Fresh() {
        // The explicit reset matters: assigning make_unique straight to h would build the new
        // harness while the old one still exists, giving two characters for a moment.
        h.reset();
        h = std::make_unique<RunFixtures::Harness>();
        // Both kinds belong to the new harness's content, so the pointers from the previous run
        // are stale and must be set again here. The last argument is the size: 1 cell for small, 2
        // for big.
        small = &h->content->Kind("Small", "TestTakingEnemy", 1);
        big = &h->content->Kind("Big", "TestTakingEnemy", 2);
        // Nothing but what a test does: the darkness waits.
        h->Manager()._Darker->SetActive(false);
    }
    // The reference is good until the next Fresh(), which destroys the character with its harness.
    Player& P() { return h->Character(); }
    // Gains the shipped relic `id` `level` times; returns its live object.
    template <class T = Relic>
    T* Gain(const std::string& id, int level = 1) {
        // Each gain goes through GetRelic, so the first one creates the relic and the others raise
        // its level. The object returned is the last one in RelicLists. If another relic was
        // gained in between, raising an older one gives back the newer relic, or null when the
        // cast to T fails, so tests keep the pointer from the first gain.
        const RelicScriptableObject* relic = Shipped().FindRelic(id);
        EXPECT_NE(relic, nullptr) << id;
        for (int i = 0; i < level; ++i) {
            P()._PlayerRelic->GetRelic(relic);
        }
        const auto& held = P()._PlayerRelic->RelicLists;
        return held.empty() ? nullptr : dynamic_cast<T*>(held.back());
    }
    // Runs the strike hooks alone, without a move: the result is the strike's damage after the
    // held relics have changed it, and their side effects on the board happen too. The target
    // therefore need not stand next to the character.
    int Strike(int v, Cube* target, DIRECT direct) {
        return P().CubeInteractDamageFuncList.Run(v, target, direct);
    }
    // Runs the hooks for a hit without taking hit points off. The result is the damage left over,
    // or a negative number for a miss.
    int Hit(int d, DAMAGETYPE type) { return P().OnGetDamagedFuncList.RunOverCopy(d, type); }
    // Raises the combo to exactly `combo` by one counted step.
    void ComboTo(int combo) {
        // The combo is written directly to one below the goal, so relics see a single step.
        // ComboTo(300) goes from 299 to 300 without passing 100 or 200 on the way. A relic that
        // adds to the combo, such as Harp, can carry it past the goal.
        P().Combo = combo - 1;
        P().TempCombo = 3;
        P().ComboUp();
    }
    // A marble in the loadout, as the run start would have made it.
    Marble& EquipMarble() {
        // Relics act on the marble they find when they are gained or levelled, so call this before
        // Gain. The parent transform owns the marble; _FirstMarble just points to it. The 5 is the
        // starting value from which the Icosahedron check counts down.
        Marble& marble = P()._PlayerEquipment->_EquipmentParentTr->AddChild<Marble>();
        marble.MaxFloorUp = 5;
        P()._PlayerEquipment->_FirstMarble = &marble;
        return marble;
    }

    // Owns the run, the character and the cube kinds; the two pointers below lead into its
    // content.
    std::unique_ptr<RunFixtures::Harness> h;
    const CubeScriptableObj* small = nullptr;
    const CubeScriptableObj* big = nullptr;
};

// Uses a registry of its own, so what other tests registered cannot hide a missing class. The
// equal counts catch a registered relic class without a shipped relic, which the loop over the
// relics would not notice.
TEST(RelicCatalogue, EveryShippedRelicHasItsClassAndTheSetsGrowWithEachDungeon) {
    TemplateRegistry templates;
    RegisterRelicTemplates(templates);
    const ItemContent& content = Shipped();
    EXPECT_EQ(content.Relics.size(), RelicTemplateNames().size());
    for (const auto& relic : content.Relics) {
        EXPECT_TRUE(templates.Has(relic->Resource)) << relic->Id;
        EXPECT_NE(relic->MaxLv, 0) << relic->Id;
    }
    EXPECT_GE(content.RelicScriptableObjList.size(), 20u);
    // Fatal on a mismatch, because the loop below indexes eight entries.
    ASSERT_EQ(content.AchieveWithRelicList.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FALSE(content.AchieveWithRelicList[i].RelicScriptableObjects.empty())
            << "dungeon " << i;
    }
}

// ----- strikes

struct StrikeCase {
    const char* id;
    // The cap is looked up in the content when the case runs, so a changed cap needs no new row.
    bool atCap;
    bool bigTarget;
    DIRECT direct;
    int expected;  // of a strike of 100; < 0: computed by the case's own rule below
};

TEST_F(RelicCatalogueTest, StrikeRelicsAtLevelOneAndAtTheirCap) {
    // GiantHunter multiplies by 2 x level + 1 on a big cube: 300 at level 1, 700 at level 3, and
    // nothing extra on a small one. The trinkets add 30 percent a level, so level 4 makes 220 of
    // 100. GoldTrinket works on downward strikes and SilverTinket on sideways ones; the rows with
    // 100 check the direction each ignores.
    const int giant = CapOf("GiantHunter");
    const int trinket = CapOf("GoldTrinket");
    const StrikeCase cases[] = {
        {"GiantHunter", false, true, DIRECT::DOWN, 300},
        {"GiantHunter", true, true, DIRECT::DOWN, 100 * (2 * giant + 1)},
        {"GiantHunter", true, false, DIRECT::DOWN, 100},
        {"GoldTrinket", false, false, DIRECT::DOWN, 130},
        {"GoldTrinket", true, false, DIRECT::DOWN,
         Util::RoundToInt(100.0f * (0.3f * static_cast<float>(trinket) + 1.0f))},
        {"GoldTrinket", true, false, DIRECT::LEFT, 100},
        {"SilverTinket", false, false, DIRECT::RIGHT, 130},
        {"SilverTinket", true, false, DIRECT::LEFT,
         Util::RoundToInt(100.0f * (0.3f * static_cast<float>(CapOf("SilverTinket")) + 1.0f))},
        {"SilverTinket", true, false, DIRECT::DOWN, 100},
    };
    for (const StrikeCase& c : cases) {
        // Held relics add up in the same hook list, so each case needs a run without those of the
        // case before.
        Fresh();
        Cube* target = h->Place(c.bigTarget ? *big : *small, {3, -3});
        Gain(c.id, c.atCap ? CapOf(c.id) : 1);
        EXPECT_EQ(Strike(100, target, c.direct), c.expected)
            << c.id << (c.atCap ? " at cap" : " at 1");
    }
}

TEST_F(RelicCatalogueTest, DevilWingDoublesAtNoHitPointsAndNecromiconChargesOneStrike) {
    Cube* target = h->Place(*small, {3, -3});
    Gain("DevilWing");
    EXPECT_EQ(Strike(100, target, DIRECT::DOWN), 100);  // full hit points
    // Integer halving can round down, so the share is worked out from the real Hp. With 101
    // maximum hit points, Hp is 50, the share about 0.495 and the strike 150; at exactly half it
    // is also 150, and the factor nears 2 as Hp nears 0.
    P().Hp = P().MaxHp.Value() / 2;
    const float share = static_cast<float>(P().Hp) / static_cast<float>(P().MaxHp.Value());
    EXPECT_EQ(Strike(100, target, DIRECT::DOWN), Util::RoundToInt(100.0f * (2.0f - share)));
    EXPECT_EQ(CapOf("DevilWing"), 1);  // its level changes nothing

    Fresh();
    // The charge is set by a hit that really takes hit points and is used up by the next strike,
    // which is multiplied by 1.5 x level: 300 of 100 at level 2. The strikes before, between and
    // after the hits check each of those states.
    auto* book = Gain<Necromicon>("Necromicon", CapOf("Necromicon"));
    ASSERT_NE(book, nullptr);
    // Fresh() destroyed the board along with the old target, so a new one is needed.
    target = h->Place(*small, {3, -3});
    EXPECT_EQ(Strike(100, target, DIRECT::DOWN), 100);
    P().GetDamaged(0, DAMAGETYPE::TRAP);  // nothing taken: nothing charged
    EXPECT_EQ(Strike(100, target, DIRECT::DOWN), 100);
    P().GetDamaged(5, DAMAGETYPE::TRAP);
    EXPECT_EQ(Strike(100, target, DIRECT::DOWN),
              Util::RoundToInt(100.0f * static_cast<float>(book->Lv) * 1.5f));
    EXPECT_EQ(Strike(100, target, DIRECT::DOWN), 100);  // spent
}

TEST_F(RelicCatalogueTest, MagicStickRemovesEnemiesByItsChanceAndLeavesTheStrikeAlone) {
    auto* stick = Gain<MagicStick>("MagicStick");
    int removed = 0;
    for (int i = 0; i < 1000; ++i) {
        // A new target each round, since the previous one may have been removed. The strike must
        // return 100 even then: the relic acts on the cube, not on the damage.
        Cube* target = h->Place(*small, {3, -3});
        EXPECT_EQ(Strike(100, target, DIRECT::DOWN), 100);
        removed += target->IsLive() ? 0 : 1;
    }
    // The expected count is 20 with a spread of about 4.4, so both bounds lie more than three
    // spreads away and a chance failure is rare.
    EXPECT_GT(removed, 5);  // 2 percent of 1000, give or take
    EXPECT_LT(removed, 45);
    // Writing Lv skips the gains and any level-up work; the chance is read from Lv at the strike,
    // 2 x 50 = 100 percent.
    stick->Lv = 50;  // 100 percent: every enemy goes, dirt never
    Cube* enemy = h->Place(*small, {3, -3});
    Strike(100, enemy, DIRECT::DOWN);
    EXPECT_FALSE(enemy->IsLive());
    Cube* dirt = h->Place(*h->content->dirt, {3, -3});
    Strike(100, dirt, DIRECT::DOWN);
    EXPECT_TRUE(dirt->IsLive());
}

// ----- hits taken

TEST_F(RelicCatalogueTest, ArmorAndHelmetResistTheirKindOfHitAndNeverReachAHundred) {
    // Each level blocks a fifth of what still gets through: 20, then 20 + 16 = 36, then 36 + 12.8,
    // rounded to 49. The gain shrinks with each level, which is why the sum can stay below 100.
    auto* armor = Gain<GoldenArmor>("GoldenArmor");
    EXPECT_EQ(Hit(100, DAMAGETYPE::NEARDAMGE), 80);
    EXPECT_EQ(Hit(100, DAMAGETYPE::TRAP), 100);
    const int expected[] = {20, 36, 49, 59, 67};
    // The check comes before the gain, so this loop ends with the relic at level 6, and the next
    // loop adds the levels from there to the cap.
    for (int lv = 1; lv <= 5; ++lv) {
        EXPECT_EQ(armor->NormalEnemyResistance, expected[lv - 1]) << lv;
        Gain("GoldenArmor");
    }
    for (int lv = 6; lv < CapOf("GoldenArmor"); ++lv) {
        Gain("GoldenArmor");
    }
    EXPECT_LT(armor->NormalEnemyResistance, 100);
    EXPECT_GT(Hit(100, DAMAGETYPE::NEARDAMGE), 0);

    // The armor is still held but leaves traps alone, so the 51 is the helmet's work alone. A
    // projectile passes both.
    auto* helmet = Gain<IronHelmet>("IronHelmet", 3);
    EXPECT_EQ(helmet->TrapResistance, 49);
    EXPECT_EQ(Hit(100, DAMAGETYPE::TRAP), 51);
    EXPECT_EQ(Hit(100, DAMAGETYPE::PROJECTILE), 100);
}

TEST_F(RelicCatalogueTest, WizardHatMissesByItsChanceAndNeverAlways) {
    auto* hat = Gain<WizardHat>("WizardHat");
    EXPECT_EQ(hat->MissPercent(), 5);
    const int cap = CapOf("WizardHat");
    hat->Lv = cap;
    EXPECT_EQ(hat->MissPercent(), 5 * cap);
    EXPECT_LT(hat->MissPercent(), 100);
    // At level 20 the plain formula reaches 5 x 20 = 100 percent and the player could not be hit
    // again; the ceiling prevents that. For INT_MAX the product does not fit an int, so the limit
    // must hold without relying on it.
    for (const int lv : {20, 100, INT_MAX}) {
        hat->Lv = lv;
        EXPECT_EQ(hat->MissPercent(), WizardHat::kMaxMissPercent) << lv;
    }
    // The loop above left the level at INT_MAX, so this measures the ceiling itself. A miss comes
    // back as -5. The bounds lie evenly around half of the 2000 hits.
    int misses = 0;
    for (int i = 0; i < 2000; ++i) {
        const int result = Hit(100, DAMAGETYPE::NEARDAMGE);
        EXPECT_TRUE(result == 100 || result == -5) << result;
        misses += result < 0 ? 1 : 0;
    }
    EXPECT_GT(misses, 800);
    EXPECT_LT(misses, 1200);
}

// ----- heals, experience, portals

TEST_F(RelicCatalogueTest, TorchJewelMushroomAndPearlAtLevelOneAndAtTheirCap) {
    // atOne is a plain number, so a mistake shared by the relic and the formula in atLevel still
    // shows at level 1. measure runs just the hook that the relic changes.
    struct Case {
        const char* id;
        std::function<int(Player&)> measure;
        int atOne;
        std::function<int(int)> atLevel;
    };
    const Case cases[] = {
        {"Torch", [](Player& p) { return p.OnGetHealedFuncList.Run(100, HEALTYPE::HEALBOX); }, 140,
         [](int lv) { return 40 * lv + 100; }},
        {"GoldJewel", [](Player& p) { return p.OnExpChangedFuncList.Run(10, true); }, 15,
         [](int lv) { return Util::RoundToInt(10.0f * (0.5f * static_cast<float>(lv) + 1.0f)); }},
        {"YellowMushroom",
         [](Player& p) {
             // Written directly, so no combo hooks run. The mushroom's bonus grows with the combo:
             // 0.2 x 1 x 200 / 100 = 0.4, which makes 14 of 10 at level 1.
             p.Combo = 200;
             return p.OnExpChangedFuncList.Run(10, true);
         },
         14,
         [](int lv) {
             return Util::RoundToInt(10.0f *
                                     (0.2f * static_cast<float>(lv) * 200.0f / 100.0f + 1.0f));
         }},
        {"Pearl", [](Player& p) { return p.OnPortalMoveFuncList.Run(10); }, 60,
         [](int lv) { return 10 + 50 * lv; }},
    };
    for (const Case& c : cases) {
        for (const bool atCap : {false, true}) {
            Fresh();
            const int lv = atCap ? CapOf(c.id) : 1;
            Gain(c.id, lv);
            EXPECT_EQ(c.measure(P()), atCap ? c.atLevel(lv) : c.atOne) << c.id << " " << lv;
        }
    }
    EXPECT_EQ(P().OnGetHealedFuncList.Run(100, HEALTYPE::ETC), 100);
}

// ----- one-shot changes

TEST_F(RelicCatalogueTest, HammerHeartAndAxeChangeTheStatsOnEveryLevel) {
    // Starting values are read first and changes compared with them, so other base stats for the
    // character do not break the test. Five levels of Hammer at 20 each give 100.
    const int attack = P().AttackPower.WholeMultiple;
    Gain("Hammer");
    EXPECT_EQ(P().AttackPower.WholeMultiple, attack + 20);
    Gain("Hammer", 4);
    EXPECT_EQ(P().AttackPower.WholeMultiple, attack + 100);

    // The size of the raise is left open; what is fixed is that current hit points rise by the
    // same amount as the maximum, so the gain does not leave a wound.
    const int maxHp = P().MaxHp.Value();
    const int hp = P().Hp;
    Gain("HeartBag");
    EXPECT_GT(P().MaxHp.Value(), maxHp);
    EXPECT_EQ(P().Hp - hp, P().MaxHp.Value() - maxHp);

    const float critical = P().CriticalPercent;
    const int bonus = P().CriticalMulPerc;
    const int cap = CapOf("BurningAx");
    Gain("BurningAx", cap);
    EXPECT_FLOAT_EQ(P().CriticalPercent, critical + 7.0f * static_cast<float>(cap));
    EXPECT_EQ(P().CriticalMulPerc, bonus + 10 * cap);
}

TEST_F(RelicCatalogueTest, AmmoSlowsTheDarknessAndScopeWidensTheViewDownToItsFloor) {
    TheDarker& darker = *h->Manager()._Darker;
    // A set starting speed makes the first drop readable, 10 to 7. Further levels may slow it
    // more, but not below MinSpeed.
    darker.Speed = 10.0f;
    Gain("Ammo");
    EXPECT_FLOAT_EQ(darker.Speed, 7.0f);
    Gain("Ammo", CapOf("Ammo") - 1);
    EXPECT_GE(darker.Speed, darker.MinSpeed);

    const float before = h->Manager().CameraAspect;
    Gain("Scope");
    // The expected value comes from NextAspect itself, so this shows that one gain applies one
    // step. The direction of the step is checked on the next line and the floor in the loop below.
    EXPECT_FLOAT_EQ(h->Manager().CameraAspect, Scope::NextAspect(before));
    EXPECT_LT(h->Manager().CameraAspect, before);
    Gain("Scope", CapOf("Scope") - 1);
    EXPECT_GE(h->Manager().CameraAspect, Scope::kMinAspect);
    // Many more steps than the cap allows: the value must settle on the floor and stay there, not
    // creep past it.
    float aspect = 1.0f;
    for (int i = 0; i < 100; ++i) {
        aspect = Scope::NextAspect(aspect);
    }
    EXPECT_FLOAT_EQ(aspect, Scope::kMinAspect);
}

TEST_F(RelicCatalogueTest, MarbleRelicsChangeEachEquippedMarbleAndNothingWithoutOne) {
    // Without a marble each is gained and does nothing.
    for (const char* id : {"AmmoniteFossil", "CoralReefFossil", "FishFossil", "Icosahedron"}) {
        EXPECT_NE(Gain(id), nullptr) << id;
    }

    Fresh();
    Marble& marble = EquipMarble();
    Gain("AmmoniteFossil");
    // Fatal if unset, because calling an empty function below would throw.
    ASSERT_TRUE(marble.GetMarbleDamageFunc);
    EXPECT_EQ(marble.GetMarbleDamageFunc(100), 120);
    Gain("AmmoniteFossil", CapOf("AmmoniteFossil") - 1);
    // The bonus is 20 percent a level on the original damage, not compounded: level 3 gives 160 of
    // 100.
    EXPECT_EQ(marble.GetMarbleDamageFunc(100), 100 + 20 * CapOf("AmmoniteFossil"));
    // A fifth more than INT_MAX does not fit an int, so the result has to stop at INT_MAX instead
    // of wrapping to a negative number.
    EXPECT_EQ(marble.GetMarbleDamageFunc(INT_MAX), INT_MAX);

    Gain("CoralReefFossil");
    EXPECT_EQ(marble.MarbleCriticalPerc, 10);
    Gain("CoralReefFossil", CapOf("CoralReefFossil") - 1);
    EXPECT_EQ(marble.MarbleCriticalPerc, 10 * CapOf("CoralReefFossil"));
    Gain("FishFossil", CapOf("FishFossil"));
    // The critical multiplier starts at 100 and the critical chance above at 0, hence the
    // different bases.
    EXPECT_EQ(marble.MarbleCriticalDamageMulPerc, 100 + 10 * CapOf("FishFossil"));
    Gain("Icosahedron", 2);
    EXPECT_EQ(marble.MaxFloorUp, 4);  // once, not once a level
}

TEST_F(RelicCatalogueTest, ShieldRingShowsAShieldALevelAndStopsProjectiles) {
    auto* master = Gain<ShieldMaster>("ShieldMaster");
    ASSERT_NE(master, nullptr);
    // The first gain creates the ring and shows one shield; each later level reveals another until
    // all are out.
    ShieldParent* ring = master->ShieldParent;
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Shown(), 1);
    Gain("ShieldMaster", CapOf("ShieldMaster") - 1);
    EXPECT_EQ(ring->Shown(), ShieldParent::kShields);
    // Called on the relic directly, past GetRelic, to go one level beyond the cap.
    master->LevelUpRelic();  // past the ring's size: nothing more
    EXPECT_EQ(ring->Shown(), ShieldParent::kShields);
    h->Frames(30);
    for (Relic_Shield* shield : ring->ShieldObj) {
        EXPECT_FLOAT_EQ(shield->Rotation(), 0.0f);  // circles without turning
    }

    GameObject& shot = h->Character().GetScene()->Root().AddChild<GameObject>("Shot");
    shot.SetTag("Projectile");
    shot.AddTriggerCircle(0.1f);
    // Read after the 30 frames, since the shields move: the shot must overlap the shield where it
    // is now.
    shot.SetPosition(ring->ShieldObj[0]->Position());
    // A handle turns null when its object is destroyed, whereas the reference shot would dangle
    // after the hit.
    ObjectHandle<GameObject> alive(&shot);
    h->Frames(3);
    EXPECT_EQ(alive.Get(), nullptr);
}

// ----- combo relics

TEST_F(RelicCatalogueTest, MushroomsGrowWithEveryHundredAndGiveItAllBack) {
    // At level 1 each full hundred adds 7. ComboMul counts the hundreds already paid for, so going
    // from 100 to 200 adds one more 7, for 14 in all. ComboFail must take back exactly what was
    // added and return the count to 0, or the bonus would leak into the next combo.
    auto* white = Gain<WhiteMushroom>("WhiteMushroom");
    const float critical = P().CriticalPercent;
    ComboTo(99);
    EXPECT_FLOAT_EQ(P().CriticalPercent, critical);
    ComboTo(100);
    EXPECT_FLOAT_EQ(P().CriticalPercent, critical + 7.0f);
    ComboTo(200);
    EXPECT_FLOAT_EQ(P().CriticalPercent, critical + 14.0f);
    P().ComboFail();
    EXPECT_FLOAT_EQ(P().CriticalPercent, critical);
    EXPECT_EQ(white->ComboMul, 0);

    const int capBlue = CapOf("BlueMushroom");
    const int capDark = CapOf("DarkMushroom");
    Gain("BlueMushroom", capBlue);
    Gain("DarkMushroom", capDark);
    // Taken after both gains, so that the difference comes from the combo alone. With a cap of 5,
    // three hundreds would give 7 x 5 x 3 = 105.
    const int multiple = P().AttackPower.WholeMultiple;
    const int bonus = P().CriticalMulPerc;
    ComboTo(300);  // three hundreds at once
    EXPECT_EQ(P().AttackPower.WholeMultiple, multiple + 7 * capBlue * 3);
    EXPECT_EQ(P().CriticalMulPerc, bonus + 5 * capDark * 3);
    P().ComboFail();
    EXPECT_EQ(P().AttackPower.WholeMultiple, multiple);
    EXPECT_EQ(P().CriticalMulPerc, bonus);
}

TEST_F(RelicCatalogueTest, CherryHealsOnHundredsAndHarpJumpsTheCombo) {
    Gain("Cherry", CapOf("Cherry"));
    // Nearly empty, to leave room for the heal. A level gives a twentieth of the maximum: with 100
    // hit points, level 2 heals 10 and ends at 11. The min covers a cap high enough to fill the
    // bar.
    P().Hp = 1;
    ComboTo(99);
    EXPECT_EQ(P().Hp, 1);
    ComboTo(100);
    const float maxHp = static_cast<float>(P().MaxHp.Value());
    EXPECT_EQ(P().Hp,
              std::min(P().MaxHp.Value(),
                       1 + Util::RoundToInt(maxHp / 20.0f * static_cast<float>(CapOf("Cherry")))));

    Fresh();
    auto* harp = Gain<Harp>("Harp", CapOf("Harp"));
    int jumps = 0;
    for (int i = 0; i < 300; ++i) {
        const int before = P().Combo;
        // Sets the combo to its present value and takes one step, so the combo keeps climbing
        // through the loop. Without a jump it rises by 1, with one by 1 + level.
        ComboTo(before + 1);
        const int step = P().Combo - before;
        EXPECT_TRUE(step == 1 || step == 1 + harp->Lv) << step;
        jumps += step > 1 ? 1 : 0;
    }
    // The expected count is 100 with a spread of about 8, so the bounds leave wide room for luck.
    EXPECT_GT(jumps, 60);  // one in three
    EXPECT_LT(jumps, 140);
}

// ----- timed relics

TEST_F(RelicCatalogueTest, WaitsFollowTheirFormulasAndNeverFallBelowOnePhysicsStep) {
    constexpr float kStep = 0.02f;
    // The checked waits fit 5 minus the level: 4 at level 1 and 0 at level 5, where one physics
    // step takes over. Lv is written directly throughout, so NextWait is tested as a plain
    // function of the level.
    auto* arrows = Gain<ArrowMaster>("ArrowMaster");
    EXPECT_FLOAT_EQ(arrows->NextWait(), 4.0f);
    arrows->Lv = CapOf("ArrowMaster");
    EXPECT_GT(arrows->NextWait(), kStep);
    for (const int lv : {5, 6, 50}) {
        arrows->Lv = lv;
        EXPECT_FLOAT_EQ(arrows->NextWait(), kStep) << lv;
    }

    auto* laser = Gain<LaserMaster>("LaserMaster");
    EXPECT_FLOAT_EQ(laser->NextWait(), 13.0f);
    laser->Lv = CapOf("LaserMaster");
    EXPECT_FLOAT_EQ(laser->NextWait(), 15.0f - 2.0f * static_cast<float>(laser->Lv));
    // The formula still gives 1 second at level 7; at level 8 it would be 15 - 16 = -1, so the
    // floor applies from there.
    for (const int lv : {8, 9, 50}) {
        laser->Lv = lv;
        EXPECT_FLOAT_EQ(laser->NextWait(), kStep) << lv;
    }

    auto* helix = Gain<FossilizedHelix>("FossilizedHelix");
    // Each call draws a new random wait, so the pairs of bounds test separate draws, and the
    // repeats make it likely that values near both ends turn up.
    for (int i = 0; i < 50; ++i) {
        helix->Lv = 1;
        EXPECT_GE(helix->NextWait(), 4.5f);
        EXPECT_LE(helix->NextWait(), 6.5f);
        helix->Lv = CapOf("FossilizedHelix");
        EXPECT_GE(helix->NextWait(), 5.0f - 0.5f * static_cast<float>(helix->Lv));
        for (const int lv : {10, 12, 13}) {  // draws of 0 and below
            helix->Lv = lv;
            EXPECT_GE(helix->NextWait(), kStep) << lv;
        }
        // Here the whole range is far below zero, and the wait is a fixed 1 second.
        helix->Lv = 40;
        EXPECT_FLOAT_EQ(helix->NextWait(), 1.0f);
    }

    auto* barrier = Gain<BarrierMaster>("BarrierMaster");
    EXPECT_GE(barrier->NextWait(), 18.0f);
    EXPECT_LE(barrier->NextWait(), 23.0f);
    barrier->Lv = CapOf("BarrierMaster");
    EXPECT_GE(barrier->NextWait(), 20.0f - 2.0f * static_cast<float>(barrier->Lv));
    // The low end 20 - 2 x 10 reaches 0 at this level, and the wait becomes a fixed second instead
    // of a draw.
    barrier->Lv = 10;
    EXPECT_FLOAT_EQ(barrier->NextWait(), 1.0f);
}

TEST_F(RelicCatalogueTest, CloverHealsEveryTenSecondsAndTheBarrierComes) {
    Gain("Clover", CapOf("Clover"));
    Gain("BarrierMaster", CapOf("BarrierMaster"));
    P().Hp = 1;
    // Stops short of the tenth second to show there is no early heal; the second more that follows
    // crosses it once. Each level heals a hundredth of the maximum.
    h->Seconds(9.5f);
    EXPECT_EQ(P().Hp, 1);
    h->Seconds(1.0f);
    const float maxHp = static_cast<float>(P().MaxHp.Value());
    EXPECT_EQ(P().Hp, 1 + Util::RoundToInt(maxHp / 100.0f * static_cast<float>(CapOf("Clover"))));
    // At the cap the barrier comes within 25 - 2 x cap seconds of the gain.
    bool barrier = !P().FrontPlayerStatusParent->Children().empty();
    // The frame limit makes a barrier that never comes fail the test instead of hanging it. It may
    // already have appeared during the seconds above, and then the loop is skipped.
    for (int frame = 0; frame < 60 * 15 && !barrier; ++frame) {
        h->Frames(1);
        barrier = !P().FrontPlayerStatusParent->Children().empty();
    }
    EXPECT_TRUE(barrier);
}

TEST_F(RelicCatalogueTest, AnArrowFallsOntoTheFirstEnemyBelowAndAMissedOneGoes) {
    auto* master = Gain<ArrowMaster>("ArrowMaster");
    // A flat attack with no multipliers, so the arrow's damage reads directly as 37.
    P().AttackPower = CustomStat(37, 0, 0);
    // The cast holds because small is registered with TakingEnemy as its class.
    auto* enemy = static_cast<TakingEnemy*>(h->Place(*small, {0, -4}));
    master->Shoot();
    auto arrows = h->Character().GetScene()->Root().FindObjectsOfType<Relic_Arrow>();
    // Fatal unless there is exactly one, since the first is indexed next.
    ASSERT_EQ(arrows.size(), 1u);
    ObjectHandle<Relic_Arrow> arrow(arrows[0]);
    h->Seconds(1.2f);  // 4 cells at 5 a second, through the dirt between
    EXPECT_EQ(enemy->taken, 37);
    EXPECT_EQ(arrow.Get(), nullptr);

    // With the enemy gone the second arrow has nothing to hit, so its lifetime has to end it. The
    // two waits look 0.2 seconds before and after that moment.
    h->Clear({0, -4});
    master->Shoot();
    ObjectHandle<Relic_Arrow> missed(
        h->Character().GetScene()->Root().FindObjectOfType<Relic_Arrow>());
    ASSERT_NE(missed.Get(), nullptr);
    h->Seconds(Relic_Arrow::kLifetime - 0.2f);
    EXPECT_NE(missed.Get(), nullptr);
    h->Seconds(0.4f);
    EXPECT_EQ(missed.Get(), nullptr);
}

TEST_F(RelicCatalogueTest, TheLaserHitsEnemiesAlongTheRowOnceEachWithTwiceTheAttack) {
    auto* master = Gain<LaserMaster>("LaserMaster");
    ASSERT_NE(master->_RelicLaser, nullptr);
    P().AttackPower = CustomStat(40, 0, 0);
    // The last cell the beam reaches on this side; the enemy one past kReach on the other side is
    // the first it must miss.
    auto* left = static_cast<TakingEnemy*>(h->Place(*small, {-Relic_LaserElement::kReach, 0}));
    auto* beyond = static_cast<TakingEnemy*>(h->Place(*small, {Relic_LaserElement::kReach + 1, 0}));
    auto* giant = static_cast<TakingEnemy*>(h->Place(*big, {1, 0}));  // two cells of the beam
    auto* below = static_cast<TakingEnemy*>(h->Place(*small, {-1, -2}));
    master->_RelicLaser->LaserOn();
    EXPECT_EQ(left->taken, 80);
    // The giant fills two cells of the beam, so 160 here would mean it was hit once per cell.
    EXPECT_EQ(giant->taken, 80);
    EXPECT_EQ(beyond->taken, 0);
    EXPECT_EQ(below->taken, 0);
    EXPECT_TRUE(master->_RelicLaser->Showing());
    EXPECT_TRUE(master->_RelicLaser->_RelicLaserElement_One->_Beam->IsDrawn());
    h->Seconds(1.0f);
    EXPECT_FALSE(master->_RelicLaser->_RelicLaserElement_Two->_Beam->IsDrawn());
    // And by itself on its timer.
    h->Seconds(master->NextWait() + 0.1f);
    // 80 from the direct call and 80 from the timer. The wait at level 1 is 13 seconds and about
    // 14.1 have passed since the gain, enough for one shot but not two.
    EXPECT_EQ(left->taken, 160);
}

// ----- products held in range

TEST_F(RelicCatalogueTest, SiderAndPeneraterAtLevelOneAndAtTheirCap) {
    for (const bool atCap : {false, true}) {
        Fresh();
        // One enemy beside the target and one behind it in the direction of the strike, so each
        // relic has its own cube to hit and neither figure mixes with the other.
        auto* left = static_cast<TakingEnemy*>(h->Place(*small, {-1, -1}));
        auto* behind = static_cast<TakingEnemy*>(h->Place(*small, {0, -2}));
        Cube* target = h->Place(*small, {0, -1});
        const int sider = atCap ? CapOf("Sider") : 1;
        const int penerater = atCap ? CapOf("Penerater") : 1;
        Gain("Sider", sider);
        Gain("Penerater", penerater);
        Strike(100, target, DIRECT::DOWN);
        // The division comes first and drops the remainder: level 3 gives 3 x 33 = 99, not 100.
        EXPECT_EQ(left->taken, sider * (100 / 3)) << atCap;
        EXPECT_EQ(behind->taken, (100 / 2) * penerater) << atCap;
    }
}

TEST_F(RelicCatalogueTest, SiderAndPeneraterSaturateInsteadOfWrapping) {
    auto* side = h->Place(*small, {1, -1});
    auto* behind = h->Place(*small, {0, -2});
    h->Place(*small, {-1, -1});
    Cube* target = h->Place(*small, {0, -1});
    Relic* sider = Gain("Sider");
    Relic* penerater = Gain("Penerater");
    // Set directly to reach a level no run of gains would. A third of the strike times a million
    // is about 6.7 x 10^14, far beyond an int, and a wrapped product could even be negative, so
    // INT_MAX is expected.
    sider->Lv = 1'000'000;
    penerater->Lv = 1'000'000;
    Strike(2'000'000'000, target, DIRECT::DOWN);
    EXPECT_EQ(static_cast<TakingEnemy*>(side)->taken, INT_MAX);
    EXPECT_EQ(static_cast<TakingEnemy*>(behind)->taken, INT_MAX);
}

}  // namespace
}  // namespace Vostrel
