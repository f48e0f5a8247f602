// The readouts of the board hang on the objects they tell about, as world-space UI nodes the
// front end draws where those objects show: they must exist, be switched on with their owner,
// follow it, and be gone with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/kinds/PickUpCubes.h"
#include "combat/CustomSlider.h"
#include "combat/DamageTex.h"
#include "combat/HpBar.h"
#include "combat/enemies/ShootingEnemy.h"
#include "combat/enemies/TurnEnemy.h"
#include "enemies/CombatHarness.h"
#include "platform/Scene.h"
#include "platform/TextFormat.h"
#include "platform/UiCanvas.h"
#include "platform/UiNode.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

// GoogleTest builds this fixture anew for each test, so a moved owner or a hidden readout cannot
// leak from one test into the next.
class WorldReadoutsTest : public ::testing::Test {
protected:
    Combat combat;

    // The character leaves the start row because cubes live on the rows below it; the tests put
    // their enemies around (0, -5).
    void SetUp() override { combat.StandOn({0, -5}); }

    // With 1000 hit points the bar's fill is a plain fraction, and MaxTime 3 is what the counter
    // shows before the first strike.
    CubeScriptableObj& Enemy(const char* slug, const char* className) {
        CubeScriptableObj& k = combat.Kind(slug, className);
        k.Params.Set("BaseMaxHp", std::int64_t{1000});
        k.Params.Set("BaseDamage", std::int64_t{3});
        k.Params.Set("MaxTime", std::int64_t{3});
        return k;
    }
    Scene& TheScene() { return *combat.Character().GetScene(); }
    // Whether `node` is drawn as a world-space readout now: inside one of the scene's
    // world-space trees and shown.
    bool OnScreenLayer(const UINode& node) {
        // The climb starts at the node itself, so a root counts as inside its own tree. A node
        // under none of the roots gives false, whatever its own visibility says.
        for (UINode* root : WorldSpaceUiRoots(TheScene())) {
            for (const GameObject* o = &node; o != nullptr; o = o->Parent()) {
                if (o == root) {
                    return node.IsVisible();
                }
            }
        }
        return false;
    }
};

TEST_F(WorldReadoutsTest, EveryReadoutOfTheBoardRidesOnItsOwnerAndLeavesWithIt) {
    auto* brute = combat.Place<TurnEnemy>(Enemy("brute", "TurnEnemy"), {1, -7});
    auto* wizard = combat.Place<FireWizard>(Enemy("fire", "FireWizard"), {-1, -8});
    auto* item = dynamic_cast<Cube_GameItem*>(combat.h->Place(*combat.Content().gameItem, {1, -6}));
    ASSERT_NE(brute, nullptr);
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(item, nullptr);
    PlayerHpBar* overHead = combat.Character().FindObjectOfType<PlayerHpBar>();
    ASSERT_NE(overHead, nullptr);

    struct Case {
        const char* what;
        GameObject* owner;
        UINode* readout;
    };
    const Case cases[] = {
        {"an enemy's hit-point bar", brute, brute->_HpSlider},
        {"an enemy's counter", brute, brute->_TimeTex},
        {"a wizard's bar", wizard, wizard->_HpSlider},
        {"a wizard's charge", wizard, wizard->_ShootingTimeFillImg},
        {"a pick-up's count", item, item->_Tex},
        {"the bar over the character", &combat.Character(), overHead->_HpSlider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.readout, nullptr);
        EXPECT_TRUE(OnScreenLayer(*c.readout));
        // Within the owner's cell (or just over the character's head), wherever the owner is.
        const Vector3 offset = c.readout->Position() - c.owner->Position();
        EXPECT_LE(std::fabs(offset.x), 0.5f);
        EXPECT_LE(std::fabs(offset.y), 0.8f);
        const Vector3 before = c.owner->Position();
        // The offset is compared, not the place: a readout 0.3 above its owner must still be 0.3
        // above it after the jump by (3, -2).
        c.owner->SetPosition(before + Vector3{3.0f, -2.0f, 0.0f});
        const Vector3 moved = c.readout->Position() - c.owner->Position();
        EXPECT_NEAR(moved.x, offset.x, 1e-4f);
        EXPECT_NEAR(moved.y, offset.y, 1e-4f);
        // Some owners stand in the table twice, so each goes back before the next case measures
        // it.
        c.owner->SetPosition(before);
    }
    EXPECT_EQ(item->_Tex->GetText()->Value, Util::Format("x{0}", item->number));
    EXPECT_EQ(brute->_TimeTex->GetText()->Value, "3");

    for (const Case& c : cases) {
        // The character is no cube that leaves the board, so the bar over it is left out of this
        // half.
        if (c.owner == &combat.Character()) {
            continue;
        }
        SCOPED_TRACE(c.what);
        // The brute and the wizard are switched off again by their second case, which must not
        // bring a readout back.
        c.owner->SetActive(false);
        EXPECT_FALSE(OnScreenLayer(*c.readout)) << "a cube that left the board takes it along";
    }
}

TEST_F(WorldReadoutsTest, AStrikeShowsItsNumberAtTheEnemyAndTheBarsAndCounterFollow) {
    auto* brute = combat.Place<TurnEnemy>(Enemy("brute", "TurnEnemy"), {0, -6});
    combat.Press(DIRECT::DOWN);
    const auto& numbers = combat.Manager()._DamageTexPulling->DamageTexLists;
    ASSERT_EQ(numbers.size(), 1u);
    // This reference is read again after the number's life has ended, so a spent number has to
    // stay allocated and merely be hidden.
    const DamageTex& number = *numbers.front();
    EXPECT_TRUE(OnScreenLayer(*number._Tex));
    // Taking the damage from the hit points lost works for whatever attack power the character
    // has: a strike of 20 leaves 980 and must show "20".
    EXPECT_EQ(number.Shown(), std::to_string(1000 - brute->Hp));
    // Drawn in the board's plane, from the enemy's own cell.
    EXPECT_NEAR(number._Tex->Position().z, brute->Position().z, 1e-4f);
    EXPECT_NEAR(number._Tex->Position().x, brute->Position().x, 0.2f);
    EXPECT_NEAR(brute->_HpSlider->FrontFill(), static_cast<float>(brute->Hp) / 1000.0f, 1e-5f);
    EXPECT_EQ(brute->_TimeTex->GetText()->Value, "2");
    combat.Seconds(0.5f);
    EXPECT_GT(number._Tex->Position().y, brute->Position().y) << "the number rises";
    // Together 3.2 s after the strike, past the number's life.
    combat.Seconds(2.7f);
    EXPECT_FALSE(OnScreenLayer(*number._Tex)) << "and is gone after its life";
}

TEST_F(WorldReadoutsTest, AWizardsChargeFillsWhileItAimsAndEmptiesWhenItShoots) {
    auto* wizard = combat.Place<FireWizard>(Enemy("fire", "FireWizard"), {0, -8});
    combat.Seconds(1.0f);
    const Image& fill = *wizard->_ShootingTimeFillImg->GetImage();
    EXPECT_TRUE(OnScreenLayer(*wizard->_ShootingTimeFillImg));
    // A charge takes about 2 s, so 1 s gives roughly half; the wide bounds leave room for the
    // steps in which the fill grows.
    EXPECT_GT(fill.FillAmount, 0.3f);
    EXPECT_LT(fill.FillAmount, 0.7f);
    EXPECT_FALSE(fill.Sprite.empty()) << "a drawn fill, not a blank box";
    // At 2.5 s the shot has gone and the wizard rests, so the fill is exactly 0 and not the start
    // of a new charge.
    combat.Seconds(1.5f);
    EXPECT_EQ(fill.FillAmount, 0.0f);
}

}  // namespace
}  // namespace Vostrel
