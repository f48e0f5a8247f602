/*
 * Plays the timed reveal of a reward by ticking a scene by hand and looking at which pictures are
 * visible. Set fills the grid and shows the first picture at once; later ticks bring the rest,
 * counted kinds first and equipment after them, and finally run the callback. Calling Set again
 * starts over with the same pictures. Time moves solely through Run, so the results do not depend
 * on the real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameClock.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "progress/EquipmentTool.h"
#include "progress/RewardGrid.h"

namespace Vostrel {
namespace {

class RewardGridTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    RewardGridTest() : scene("Main", clock) {
        // The scene owns the canvas and the canvas its grid, so the fixture keeps a plain pointer
        // that is valid as long as the scene.
        grid = &scene.Add<Canvas>().AddChild<RewardGrid>();
        grid->OnPlaySfx.Subscribe(DelegateKey::Tagged(this, 1),
                                  [this](const std::string&) { ++clips; });
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. 0.3 / 0.02 may come out just under 15 in
        // floating point, and plain truncation would then lose a frame.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            scene.Tick(kFrame);
        }
    }
    // The names of the shown elements and pictures, in display order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const RewardGridElement* element : grid->AllRewardGridElement) {
            if (element->ActiveSelf()) {
                names.push_back(element->Name());
            }
        }
        for (const EquipmentTool* display : grid->EquipmentToolList) {
            if (display->ActiveSelf()) {
                names.push_back("equipment " + std::to_string(display->_data._rare));
            }
        }
        return names;
    }
    static EquipmentData Item(int rare) {
        EquipmentData item;
        item._rare = rare;
        return item;
    }

    // Declared before the scene, which is constructed with it.
    GameClock clock;
    Scene scene;
    RewardGrid* grid = nullptr;
    int clips = 0;
};

using Names = std::vector<std::string>;

TEST_F(RewardGridTest, RevealsEveryHeldKindInDisplayOrderThenEachItem) {
    GameReward reward;
    reward.Gold = 1200;
    reward.Dia = 0;
    reward.NormalChestKey = -3;  // nothing to show, however it came about
    reward.FreeRevival = 1;
    reward.Scroll = {0, 0, 4, 0};
    reward.GameItem = {0, 0, 0, 2};
    reward.EquipmentDataList = {Item(2), Item(6)};
    int called = 0;
    grid->Set(reward, [&called] { ++called; });

    EXPECT_EQ(grid->Gold->_NumberTex->GetText()->Value, "x1200");
    EXPECT_EQ(grid->Scroll[2]->_NumberTex->GetText()->Value, "x4");
    EXPECT_FALSE(grid->Dia->canactive);
    EXPECT_FALSE(grid->NormalChestKey->canactive);
    EXPECT_TRUE(grid->GameItem[3]->canactive);

    // One step every 0.3 s: Gold at once, then FreeRevival, the scroll, the item, two pictures.
    const std::vector<Names> steps = {
        {"Gold"},
        {"Gold", "FreeRevival"},
        {"Gold", "FreeRevival", "Scroll_Accessory"},
        {"Gold", "FreeRevival", "Scroll_Accessory", "GameItem_Teleport"},
        {"Gold", "FreeRevival", "Scroll_Accessory", "GameItem_Teleport", "equipment 2"},
        {"Gold", "FreeRevival", "Scroll_Accessory", "GameItem_Teleport", "equipment 2",
         "equipment 6"},
    };
    EXPECT_EQ(Shown(), steps[0]);
    // A picture appears at the reveal scale and settles to 1 over the following frames.
    EXPECT_FLOAT_EQ(grid->Gold->LocalScale().x, RewardGrid::kRevealScale);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        Run(0.3f);
        EXPECT_EQ(Shown(), steps[i]) << "step " << i;
    }
    EXPECT_FLOAT_EQ(grid->Gold->LocalScale().x, 1.0f) << "settled after 0.8 s";
    // Gold, FreeRevival, the scroll and the item make four; the two equipment pictures come
    // without a sound.
    EXPECT_EQ(clips, 4) << "a sound for each counted kind";
    EXPECT_FALSE(grid->EquipmentToolList[1]->_LvTex->ActiveSelf());
    EXPECT_TRUE(grid->EquipmentToolList[1]->_LegendGradeTex->ActiveSelf());

    // The last picture came up at the end of the loop. After 39 more frames the callback is still
    // waiting, and two frames later it has run, which places it at about 0.8 s with a frame to
    // spare on either side.
    Run(0.78f);
    EXPECT_EQ(called, 0);
    Run(0.04f);
    EXPECT_EQ(called, 1) << "half a second after the last picture";
    EXPECT_FALSE(grid->IsRevealing());
}

TEST_F(RewardGridTest, AnotherRewardInTheSameGridReusesThePicturesAndShowsItsOwnItems) {
    GameReward first;
    first.EquipmentDataList = {Item(0), Item(1)};
    grid->Set(first);
    Run(1.2f);
    EXPECT_EQ(Shown(), (Names{"equipment 0", "equipment 1"}));

    GameReward second;
    second.EquipmentDataList = {Item(4)};
    grid->Set(second);
    EXPECT_EQ(Shown(), Names{"equipment 4"}) << "no counted kinds: the first item comes at once";
    Run(1.0f);
    EXPECT_EQ(Shown(), Names{"equipment 4"});
    // The second reward needs one picture, yet both remain: the spare is hidden and kept for
    // reuse, so the list size does not tell how many are shown.
    EXPECT_EQ(grid->EquipmentToolList.size(), 2u);
    EXPECT_EQ(clips, 0);
}

TEST_F(RewardGridTest, ANewRewardDropsTheRevealStillRunning) {
    GameReward reward;
    reward.Gold = 5;
    reward.Dia = 5;
    std::vector<int> called;
    grid->Set(reward, [&called] { called.push_back(1); });
    Run(0.3f);
    grid->Set(reward, [&called] { called.push_back(2); });
    // The first reveal was already past Gold, so Set has to hide what was shown and begin again.
    EXPECT_EQ(Shown(), Names{"Gold"});
    Run(3.0f);
    // Long enough for both reveals to finish. The dropped one must not run its callback, or the
    // caller would be told of the end twice.
    EXPECT_EQ(called, std::vector<int>{2});
}

TEST_F(RewardGridTest, ShownPicturesAreLaidOutInCentredRowsOfFive) {
    GameReward reward;
    reward.Gold = 1;
    reward.EquipmentDataList = {Item(0), Item(0), Item(0), Item(0), Item(0)};
    grid->Set(reward);
    Run(3.0f);
    const float pitch = RewardGrid::kCellSize + RewardGrid::kSpacing;
    // Six pictures make a row of five and a row of one. In the full row, column c sits at (c - 2)
    // * pitch, so Gold in column 0 is at -2 and the fourth equipment picture in column 4 at +2.
    EXPECT_FLOAT_EQ(grid->Gold->AnchoredPosition().x, -2.0f * pitch);
    EXPECT_FLOAT_EQ(grid->EquipmentToolList[3]->AnchoredPosition().x, 2.0f * pitch);
    const Vector2 lonely = grid->EquipmentToolList[4]->AnchoredPosition();
    EXPECT_FLOAT_EQ(lonely.x, 0.0f) << "a row of one is centred";
    EXPECT_FLOAT_EQ(lonely.y, grid->Gold->AnchoredPosition().y - pitch);
}

}  // namespace
}  // namespace Vostrel
