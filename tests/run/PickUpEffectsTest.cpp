/*
 * Plays short pieces of a headless run and checks the pictures that follow a pick-up, a move or a
 * gold gain. The tests act through the harness: they place or clear a cell, press a direction or
 * earn gold, then step the clock and look at what the effect layers hold. Finished icons and
 * sparks are told by their destroyed flag, finished puffs by being inactive in their pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/kinds/PickUpCubes.h"
#include "combat/Player.h"
#include "items/PlayerReward.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "run/Game_PopUpManagement.h"
#include "run/GetGameItemPulling.h"
#include "run/GetGoldEffectPulling.h"
#include "run/MoveEffectPulling.h"
#include "run/RunEndHarness.h"
#include "run/SpriteEffect.h"

namespace Vostrel {
namespace {

class PickUpEffectsTest : public ::testing::Test {
protected:
    RunFixtures::RunEndHarness h;
    // Counts icons still in flight. Children marked destroyed are skipped, so the length of the
    // child list alone is not the answer.
    int Icons() {
        int n = 0;
        for (const auto& child : h.End().ItemIcons->Children()) {
            n += child->IsDestroyed() ? 0 : 1;
        }
        return n;
    }
};

TEST_F(PickUpEffectsTest, AGameItemOfSevenShowsFiveIconsThatFlyIntoTheCharacter) {
    Cube* cube = h.Place(*h.content->gameItem, CubeLocation(0, -1));
    auto* item = dynamic_cast<Cube_GameItem*>(cube);
    ASSERT_NE(item, nullptr);
    // Seven is above the five icons shown, so the reward and the picture count can be told apart;
    // the scroll test's two gives two icons.
    item->number = 7;
    const int index = item->index;
    h.Manager().DownButton();
    // The full seven are credited at the press, before an icon lands. The same check after the
    // flight shows that landing adds nothing more.
    EXPECT_EQ(h.Character()._PlayerReward->_Reward.GameItem[static_cast<std::size_t>(index)], 7);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(Icons(), 5);
    const GetItemIcon* icon =
        dynamic_cast<const GetItemIcon*>(h.End().ItemIcons->Children().front());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Sprite, GetGameItemPulling::GameItemSprite(index));
    EXPECT_FLOAT_EQ(icon->Position().z, -0.1f);
    // Up and out first, then straight at the character.
    h.Seconds(0.2f);
    EXPECT_FALSE(icon->IsMoving());
    h.Seconds(4.0f);
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(h.Character()._PlayerReward->_Reward.GameItem[static_cast<std::size_t>(index)], 7);
}

TEST_F(PickUpEffectsTest, EquipmentAndScrollsShowTheirOwnPictures) {
    auto* scroll = dynamic_cast<Cube_Scroll*>(h.Place(*h.content->scroll, CubeLocation(-1, 0)));
    ASSERT_NE(scroll, nullptr);
    scroll->number = 2;
    h.Manager().LeftButton();
    ASSERT_EQ(Icons(), 2);
    const auto* icon = dynamic_cast<const GetItemIcon*>(h.End().ItemIcons->Children().back());
    EXPECT_EQ(icon->Sprite, GetGameItemPulling::ScrollSprite(scroll->index));
    EquipmentData data;
    data._type = 2;
    data._equipmentindex = 3;
    EXPECT_EQ(GetGameItemPulling::EquipmentSprite(data), "equipment_2_3");
}

TEST_F(PickUpEffectsTest, EveryMoveLeavesAPuffOppositeTheMoveThatGoesAfterThreeSeconds) {
    MoveEffectPulling& puffs = *h.End().MovePuffs;
    struct Case {
        DIRECT direct;
        CubeLocation cell;
        Vector2 offset;
        float rotation;
    };
    // The moves chain from (0, 0): left enters (-1, 0), right returns to (0, 0), down enters (0,
    // -1). Each cell is the one its move enters, so the rows cannot be reordered alone. The offset
    // points back to where the character came from, as +0.35 in x for a move left.
    const Case cases[] = {{DIRECT::LEFT, CubeLocation(-1, 0), {0.35f, 0.0f}, 90.0f},
                          {DIRECT::RIGHT, CubeLocation(0, 0), {-0.35f, 0.0f}, -90.0f},
                          {DIRECT::DOWN, CubeLocation(0, -1), {0.0f, 0.7f}, 0.0f}};
    for (const Case& c : cases) {
        h.Clear(c.cell);
        if (c.direct == DIRECT::LEFT) {
            h.Manager().LeftButton();
        } else if (c.direct == DIRECT::RIGHT) {
            h.Manager().RightButton();
        } else {
            h.Manager().DownButton();
        }
        const MoveEffect* puff = nullptr;
        for (const MoveEffect* p : puffs.MoveEffectList) {
            // Puffs of earlier moves can still be active here, so the rotation, different in each
            // case, picks out this move's puff.
            if (p->ActiveSelf() && p->EmitterRotation == c.rotation) {
                puff = p;
            }
        }
        ASSERT_NE(puff, nullptr);
        const Vector3 at = h.Character().Position();
        EXPECT_NEAR(puff->Position().x, at.x + c.offset.x, 1e-4f);
        EXPECT_NEAR(puff->Position().y, at.y + c.offset.y, 1e-4f);
        EXPECT_FLOAT_EQ(puff->LocalRotation(), c.rotation);
    }
    // No puff was free for reuse during the three moves, so the pool grew to one for each.
    EXPECT_EQ(puffs.MoveEffectList.size(), 3u);
    h.Seconds(3.1f);
    for (const MoveEffect* p : puffs.MoveEffectList) {
        EXPECT_FALSE(p->ActiveSelf());
    }
    // A puff that went back to the pool is used again.
    h.Clear(CubeLocation(0, -2));
    h.Manager().DownButton();
    EXPECT_EQ(puffs.MoveEffectList.size(), 3u);
}

TEST_F(PickUpEffectsTest, GoldSparksFlyToTheGoldIconTwoAtTheStartAndOneAGain) {
    GetGoldEffectPulling& sparks = *h.End().GoldSparks;
    auto live = [&sparks] {
        int n = 0;
        for (const auto& child : sparks.Children()) {
            n += child->IsDestroyed() ? 0 : 1;
        }
        return n;
    };
    // No gold has been earned yet; these two belong to the start of the run and must be gone
    // before the gain is counted.
    EXPECT_EQ(live(), 2);
    h.Seconds(2.1f);
    EXPECT_EQ(live(), 0);
    h.Character()._PlayerReward->EarnGold(10);
    EXPECT_EQ(live(), 1);
    // It leaves from where the character shows on the screen.
    const Vector2 at =
        GetGoldEffectPulling::WorldToCanvas({2.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -10.0f}, 5.0f);
    // The canvas centre is (540, 960), and 960 / 5 gives 192 canvas units for each world unit. So
    // (2, -1) lands at x = 540 + 384 = 924 and y = 960 - 192 = 768.
    EXPECT_FLOAT_EQ(at.x, 540.0f + 2.0f * 192.0f);
    EXPECT_FLOAT_EQ(at.y, 960.0f - 192.0f);
}

TEST_F(PickUpEffectsTest, GoldSparksFlyUnderEveryPopUp) {
    GetGoldEffectPulling& sparks = *h.End().GoldSparks;
    // The window opens before the gold is earned, so a spark created later must still come earlier
    // in the draw list.
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    h.Character()._PlayerReward->EarnGold(10);
    const std::vector<UINode*> order = h.run->Scene().UI->DrawList();
    auto place = [&order](const UINode* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    const UINode* pause = Game_PopUpManagement::Instance()->GetPopUp(GAMEPOPUPTYPE::PAUSE);
    // A node that is not in the list gets place order.size(). Without this check a missing window
    // would let every drawn spark pass.
    ASSERT_LT(place(pause), static_cast<std::ptrdiff_t>(order.size()));
    int flying = 0;
    for (GameObject* child : sparks.Children()) {
        if (auto* spark = dynamic_cast<UINode*>(child); spark != nullptr && spark->IsVisible()) {
            ++flying;
            EXPECT_LT(place(spark), place(pause)) << "a spark is drawn before the window";
        }
    }
    // Keeps the test from passing when the loop found no visible spark to compare.
    EXPECT_GT(flying, 0);
}

TEST_F(PickUpEffectsTest, PopInPicturesSettleThenVanish) {
    GameObject& layer = *h.Manager()._EffectParent;
    SpriteEffect& sprite = layer.AddChild<SpriteEffect>();
    sprite.SetSprite = "hit_star";
    h.Frames(1);
    EXPECT_EQ(sprite.Sprite, "hit_star");
    EXPECT_GT(sprite.LocalScale().x, 1.15f);
    h.Seconds(0.27f);
    // About 0.27 seconds in, the picture has shrunk from its oversized start to normal size and is
    // still opaque; the next 0.45 seconds take both scale and alpha to zero.
    EXPECT_NEAR(sprite.LocalScale().x, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(sprite.Color.a, 1.0f);
    h.Seconds(0.45f);
    EXPECT_NEAR(sprite.LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(sprite.Color.a, 0.0f, 1e-4f);

    ImageEffect& image = h.run->Scene().UI->AddChild<ImageEffect>();
    image.SetSprite = "gift_box";
    h.Frames(1);
    // The canvas version comes in by filling up instead of by shrinking from a larger scale, then
    // vanishes the same way.
    EXPECT_LT(image.GetImage()->FillAmount, 0.6f);
    h.Seconds(0.27f);
    EXPECT_NEAR(image.GetImage()->FillAmount, 1.0f, 0.01f);
    h.Seconds(0.45f);
    EXPECT_NEAR(image.LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(image.GetImage()->Color.a, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Vostrel
