/*
 * Checks the stat page of the main menu: buying levels with gold, and raising one random stat by
 * watching an advert. The fixture opens the page and borrows it; the tests change gold and levels
 * in the game data and read the result from the rows. The advert test follows one chain, from
 * advert to running reel to result pop-up, with the level booked before the reel starts. The last
 * test needs no menu, since the reel's timing is a static function.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"

#include "progress/GCP_Stat.h"
#include "progress/GameDataManager.h"
#include "progress/StatShop.h"
#include "shell/menu/MainElement_Stat.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"

namespace Vostrel {
namespace {

using Testing::MenuFixture;

class StatPane : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        MainManager::Instance()->ElementButtons(static_cast<int>(MAINELEMENTENUM::STAT));
        game.Run(0.5f);
        pane = dynamic_cast<MainElement_Stat*>(
            MainManager::Instance()->ElementsObj[static_cast<int>(MAINELEMENTENUM::STAT)]);
        ASSERT_NE(pane, nullptr);
        // Row indexes this list without a bounds check, so its size is settled here before a test
        // can use it.
        ASSERT_EQ(pane->StatElementLists.size(), 10u);
    }
    StatElement& Row(STATTYPE stat) {
        // The enumerator's value is the row's position, so the order of STATTYPE and the order of
        // the rows must stay the same.
        return *pane->StatElementLists[static_cast<std::size_t>(stat)];
    }
    int Level(STATTYPE stat) { return StatShop::Level(*data, stat); }
    // The winner of the random upgrade is not known beforehand. Adding up the levels of all stats
    // shows that exactly one level was gained, whichever stat got it.
    int TotalLevels() {
        int total = 0;
        for (const STATTYPE stat : EnumMembers<STATTYPE>()) {
            total += Level(stat);
        }
        return total;
    }

    MainElement_Stat* pane = nullptr;
};

TEST_F(StatPane, RowsOfferWhatTheGoldCoversAndStopAtTheCap) {
    // Toughness (DEFEND): 3,000 gold, then 1,500 more a level, up to level 30.
    data->GameDataHelper._BasicData.StatUpgradeDic[STATTYPE::DEFEND] = 3;
    // Level 3 costs 3,000 + 3 * 1,500 = 7,500, so this is one gold short. The field is written
    // directly, which is why a Refresh follows; GoldChange further down needs none.
    data->GameData._BasicData.Gold = 7'499;
    pane->Refresh();
    StatElement& row = Row(STATTYPE::DEFEND);
    EXPECT_EQ(row._LvTex->GetText()->Value, "Lv 3");
    EXPECT_EQ(row._UpgradeValueTex->GetText()->Value, "3%");
    EXPECT_EQ(row._NextValueTex->GetText()->Value, "4%");
    EXPECT_EQ(row._PriceTex->GetText()->Value, "7,500");
    EXPECT_FALSE(row._UpgradeBtn->GetButton()->Interactable) << "one gold short";

    data->GoldChange(1, true);  // the pane hears of the gold and offers the level
    EXPECT_TRUE(row._UpgradeBtn->GetButton()->Interactable);
    // The count depends on what the other rows cost too, so it is compared with itself and not
    // with a fixed number. Buying takes the gold from 7,500 to 0, while the next level would cost
    // 9,000.
    const int upgradesBefore = pane->IfHasUpgrade();
    row._UpgradeBtn->GetButton()->Click();
    EXPECT_EQ(Level(STATTYPE::DEFEND), 4);
    EXPECT_EQ(data->GameData._BasicData.Gold, 0);
    EXPECT_EQ(row._LvTex->GetText()->Value, "Lv 4");
    EXPECT_LT(pane->IfHasUpgrade(), upgradesBefore);

    data->GameDataHelper._BasicData.StatUpgradeDic[STATTYPE::DEFEND] = 30;
    // Plenty of gold, so that only the cap can be what keeps the button off.
    data->GameData._BasicData.Gold = 1'000'000;
    pane->Refresh();
    EXPECT_EQ(row._LvTex->GetText()->Value, "Lv.Max");
    EXPECT_EQ(row._UpgradeValueTex->GetText()->Value, "30%");
    EXPECT_FALSE(row._NextValueTex->ActiveSelf());
    EXPECT_FALSE(row._GoldObj->ActiveSelf());
    EXPECT_FALSE(row._UpgradeBtn->GetButton()->Interactable);
    // A press that slips through changes nothing.
    pane->Button_Upgrade(static_cast<int>(STATTYPE::DEFEND));
    EXPECT_EQ(Level(STATTYPE::DEFEND), 30);
    EXPECT_EQ(data->GameData._BasicData.Gold, 1'000'000);
    // This row shows its value in seconds, where the one above uses percent.
    EXPECT_EQ(Row(STATTYPE::COMBOTIME)._NextValueTex->GetText()->Value, "0.1s");
}

TEST_F(StatPane, TheAdvertRaisesOneStatAndTheReelShowsItWithoutBeingCutShort) {
    ASSERT_EQ(pane->IfHasNew(), 1);
    pane->Button_RandomUpgrade();
    // The advert plays to its end, then the reel opens with the winner already raised.
    ASSERT_TRUE(game.RunUntil(
        [&] { return popUps->PopUpIsOpened(MAINPOPUPTYPE::STATRANDOMUPGRADE); }, 10.0f));
    EXPECT_EQ(data->GameData._BasicData.StatRandomUpgradeCoolTime,
              GCP_Stat::StatRandomUpgrdeCoolTime);
    EXPECT_EQ(pane->IfHasNew(), 0);
    EXPECT_EQ(TotalLevels(), 1);
    EXPECT_FALSE(pane->_RandomStatUpgrade_Button->GetButton()->Interactable);
    EXPECT_TRUE(pane->_RandomStatUpgrade_CoolTimeObj->ActiveSelf());

    // Neither the back key nor a second toggle closes the reel while it runs.
    game.app->BackKey();
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATRANDOMUPGRADE);
    game.Run(1.0f);
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::STATRANDOMUPGRADE));

    // The reel closes by itself and hands over to the result pop-up, so both are checked: one
    // open, the other gone.
    ASSERT_TRUE(game.RunUntil(
        [&] { return popUps->PopUpIsOpened(MAINPOPUPTYPE::STATUPGRADEFINISH); }, 15.0f));
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::STATRANDOMUPGRADE));
    auto* finish =
        dynamic_cast<Stat_UpgradeFinishPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::STATUPGRADEFINISH));
    ASSERT_NE(finish, nullptr);
    game.app->BackKey();
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::STATUPGRADEFINISH)) << "still growing";
    // CompleteShow is what lets the back key through; before it the pop-up has to survive the key.
    ASSERT_TRUE(game.RunUntil([&] { return finish->CompleteShow; }, 3.0f));
    game.app->BackKey();
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::STATUPGRADEFINISH));
    // Still one level: reel and result only show the upgrade, and neither applies it a second
    // time.
    EXPECT_EQ(TotalLevels(), 1);

    // A second press while the cool time runs asks for no advert.
    pane->Button_RandomUpgrade();
    game.Run(7.0f);
    EXPECT_EQ(TotalLevels(), 1);
}

TEST(RandomUpgradeReel, TheCursorSlowsDownOverThreeRoundsAndStopsOnTheWinner) {
    // Winner 4 of ten: steps 0..34, ending on cell 34 mod 10 = 4.
    const int s = 4;
    const int n = 10;
    const int last = s + 3 * n;
    EXPECT_EQ(last + 1, 35);
    EXPECT_EQ(last % n, s);
    EXPECT_FLOAT_EQ(RandomUpgradeStatPopUp::StepWait(0, s, n), 0.02f);
    // Each wait must be strictly longer than the one before, so the cursor never holds an even
    // pace. With the last under 0.24 seconds, the 35 waits together stay below 35 * 0.24 = 8.4
    // seconds.
    for (int j = 1; j <= last; ++j) {
        EXPECT_GT(RandomUpgradeStatPopUp::StepWait(j, s, n),
                  RandomUpgradeStatPopUp::StepWait(j - 1, s, n));
    }
    EXPECT_LT(RandomUpgradeStatPopUp::StepWait(last, s, n), 0.24f);
}

}  // namespace
}  // namespace Vostrel
