/*
 * Plays the shop page of the main menu through its buttons and pop-ups and checks what they do to
 * the account. The fixture switches the menu to the shop and borrows pointers to the page and its
 * chest pop-up. Tests then set counters and currencies in BasicData, press, and let game time run
 * where an advert or an animation has to end. Account and screen are compared separately, because
 * a purchase is booked before its animation is over.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"

#include "framework/LocalizationText.h"
#include "progress/EquipmentTool.h"
#include "progress/GCP_Shop.h"
#include "progress/GameDataManager.h"
#include "progress/RewardPopUp.h"
#include "shell/menu/MainElement_Shop.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MenuRewardBurst.h"
#include "shell/menu/ShopPopUps.h"

namespace Vostrel {
namespace {

using Testing::MenuFixture;

class ShopPane : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a menu that may not be there.
        if (HasFatalFailure()) {
            return;
        }
        MainManager::Instance()->ElementButtons(static_cast<int>(MAINELEMENTENUM::SHOP));
        game.Run(0.5f);
        pane = dynamic_cast<MainElement_Shop*>(
            MainManager::Instance()->ElementsObj[static_cast<int>(MAINELEMENTENUM::SHOP)]);
        ASSERT_NE(pane, nullptr);
        // The pointer is looked up once and used again each time the pop-up opens. The cast gives
        // null for an object of another type, and the fatal failure then keeps the test body from
        // running.
        chestPopUp = dynamic_cast<Shop_OpenChestPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::OPENCHEST));
        ASSERT_NE(chestPopUp, nullptr);
    }
    BasicData& Basic() { return data->GameData._BasicData; }
    int Owned() { return static_cast<int>(Basic().EquipmentDataList.size()); }
    bool ChestOpen() { return popUps->PopUpIsOpened(MAINPOPUPTYPE::OPENCHEST); }

    MainElement_Shop* pane = nullptr;
    Shop_OpenChestPopUp* chestPopUp = nullptr;
};

TEST_F(ShopPane, AFreeChestForAnAdvertOpensShowsItsItemAndStartsItsCooldown) {
    // A new account: the normal chest is free, the rare one waits two days.
    EXPECT_EQ(pane->_Chest->NormalChestState, CHESTSTATETYPE::ADS_CAN_WATCHADS);
    EXPECT_EQ(pane->_Chest->RareChestState, CHESTSTATETYPE::BUY);
    EXPECT_EQ(pane->IfHasNew(), 1);
    // The click only starts the advert, so the pop-up is awaited for up to 10 seconds of game time
    // and not expected at once.
    pane->_Chest->Cards[0].Button->GetButton()->Click();
    ASSERT_TRUE(game.RunUntil([&] { return ChestOpen(); }, 10.0f));
    // The item is in the account before anything moves; the back key only waits.
    EXPECT_EQ(Owned(), 1);
    EXPECT_EQ(Basic().NormalChestFreeVideoLeftTime, GCP_Shop::NormalChestAdsCoolTime);
    EXPECT_EQ(pane->IfHasNew(), 0);
    EXPECT_EQ(pane->_Chest->NormalChestState, CHESTSTATETYPE::BUY);
    game.app->BackKey();
    EXPECT_TRUE(ChestOpen());
    // The back key closes the pop-up only once Complete is set; the same key just above left it
    // open.
    ASSERT_TRUE(game.RunUntil([&] { return chestPopUp->Complete; }, 5.0f));
    EXPECT_EQ(chestPopUp->EquipmentTool_->_data._type, Basic().EquipmentDataList[0]._type);
    EXPECT_TRUE(chestPopUp->ReopenObj->ActiveSelf());
    EXPECT_TRUE(chestPopUp->Reopen_NotHasKeyObj->ActiveSelf());
    game.app->BackKey();
    EXPECT_FALSE(ChestOpen());
}

TEST_F(ShopPane, KeysFirstThenDiaAndAShortfallOpensNothing) {
    // A cooldown still running rules out the free advert, which leaves the key as the next choice,
    // ahead of Dia.
    Basic().NormalChestFreeVideoLeftTime = 100;
    Basic().NormalChestKeyNumber = 1;
    // 114 is one less than 60 + 55. Two reopenings at 55 fit (114, 59, 4), but charging the full
    // 60 for the first would leave 54 and make the second fail.
    Basic().Dia = 114;
    pane->Refresh();
    EXPECT_EQ(pane->_Chest->NormalChestState, CHESTSTATETYPE::HASKEY);
    EXPECT_EQ(pane->_Chest->Cards[0].KeyNumberTex->GetText()->Value, "1/1");
    EXPECT_TRUE(pane->_Chest->Cards[0].LeftTimeToGetFreeByAds->ActiveSelf());
    pane->_Chest->Button_OpenNormalChest();
    ASSERT_TRUE(ChestOpen());
    EXPECT_EQ(Basic().NormalChestKeyNumber, 0);
    EXPECT_EQ(Basic().Dia, 114);
    // Finish ends the opening at once, so no game time has to pass between one chest and the next.
    chestPopUp->Finish();
    // No key left: opening again costs the reduced 55, twice over 114 Dia, then no more.
    ASSERT_TRUE(chestPopUp->Reopen_NotHasKeyObj->ActiveSelf());
    EXPECT_EQ(chestPopUp->Reopen_PriceTex->GetText()->Value, "x55");
    chestPopUp->ReopenObj->GetButton()->Click();
    EXPECT_EQ(Basic().Dia, 59);
    chestPopUp->Finish();
    chestPopUp->Button_Reopen();
    EXPECT_EQ(Basic().Dia, 4);
    chestPopUp->Finish();
    // 4 Dia do not cover 55, so balance and item count stay put: three items, one for the key and
    // two for Dia.
    chestPopUp->Button_Reopen();
    EXPECT_EQ(Basic().Dia, 4);
    EXPECT_EQ(Owned(), 3);
    chestPopUp->Button_Back();
    // From the shop a chest costs the full 60.
    EXPECT_EQ(pane->_Chest->NormalChestState, CHESTSTATETYPE::BUY);
    EXPECT_EQ(pane->_Chest->Cards[0].PriceTex->GetText()->Value, "x60");
    pane->_Chest->Button_OpenNormalChest();
    EXPECT_FALSE(ChestOpen());
    EXPECT_EQ(Owned(), 3);
}

TEST_F(ShopPane, AGoldPackAsksFirstAndFliesItsCoins) {
    Basic().Dia = 100;
    pane->_Gold->Button_BuyGold_Two();
    ASSERT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::ASKBUYGOLD));
    EXPECT_EQ(Basic().Dia, 100) << "nothing before Yes";
    auto* ask = dynamic_cast<AskBuyGoldPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::ASKBUYGOLD));
    ASSERT_NE(ask, nullptr);
    ask->_YesButton->GetButton()->Click();
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::ASKBUYGOLD));
    EXPECT_EQ(Basic().Dia, 20);
    EXPECT_EQ(Basic().Gold, 240);
    // The gold is already booked while its seven coins are still in flight, so the flight is for
    // show and losing it would cost the player nothing.
    EXPECT_EQ(pane->_RewardBurst->FlyingCount(), 7);
    game.Run(2.5f);
    EXPECT_EQ(pane->_RewardBurst->FlyingCount(), 0) << "the coins reached the counter";
    // Short of Dia: the question closes and nothing changes.
    pane->_Gold->Button_BuyGold_One();
    ask->Button_Yes();
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::ASKBUYGOLD));
    EXPECT_EQ(Basic().Dia, 20);
    EXPECT_EQ(Basic().Gold, 240);
}

TEST_F(ShopPane, GiftsAreShownOnTheirPageAndAClaimShowsTheReward) {
    pane->Button_Page(1);
    EXPECT_TRUE(pane->_FreePackage->ActiveInHierarchy());
    EXPECT_FALSE(pane->_Chest->ActiveInHierarchy());
    EXPECT_FALSE(pane->_FreePackage->GetButton->GetButton()->Interactable);
    // Three counts of play time make the first gift ready; the claim then moves the index to 1,
    // and the button goes dark until the next gift is due.
    for (int run = 0; run < 3; ++run) {
        data->UpPlayTimeCount();
    }
    pane->Refresh();
    ASSERT_TRUE(pane->_FreePackage->GetButton->GetButton()->Interactable);
    pane->_FreePackage->GetButton->GetButton()->Click();
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::REWARD));
    EXPECT_EQ(Basic().FreePackageIndex, 1);
    EXPECT_GT(Basic().Gold, 0);
    EXPECT_FALSE(pane->_FreePackage->GetButton->GetButton()->Interactable) << "the next one";

    EXPECT_FALSE(pane->_SpecialGift->_GetGiftButton->GetButton()->Interactable);
    EXPECT_EQ(pane->_Dia->_Ads_LevelTex->GetText()->Value, "Lv.1");
}

TEST_F(ShopPane, OfflineTheShopSaysSoAndTheFreeChestWaits) {
    game.app->Device().SetNetworkReachable(false);
    pane->Refresh();
    EXPECT_TRUE(pane->_OfflineObj->ActiveSelf());
    EXPECT_FALSE(pane->_OnlineObj->ActiveSelf());
    game.app->Device().SetNetworkReachable(true);
    pane->Refresh();
    EXPECT_TRUE(pane->_OnlineObj->ActiveSelf());
    game.app->Device().SetNetworkReachable(false);
    pane->_Chest->Set();
    EXPECT_EQ(pane->_Chest->NormalChestState, CHESTSTATETYPE::ADS_CANT_WATCHADS);
    pane->_Chest->Button_OpenNormalChest();
    // A refusal gives no event to wait for, so time is allowed for an advert to play before
    // checking that no chest came of it.
    game.Run(7.0f);
    EXPECT_EQ(Owned(), 0);
    EXPECT_FALSE(ChestOpen());
}

}  // namespace
}  // namespace Vostrel
