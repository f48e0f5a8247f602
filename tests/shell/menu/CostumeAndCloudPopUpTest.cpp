/*
 * Drives the costume window, its reveal window and the cloud window inside a running menu,
 * pressing real buttons or calling a window's handlers, and then reads the result from the
 * player's data, the nodes and the local services. Dia, Gold and the costume list live in the one
 * GameData that windows and tests share, so a test sets them there just before a press. Time
 * passes only through game.Run, which is why a wait stands wherever a window has to settle first.
 * Alerts raised by cloud actions stay up until answered, so the tests take them before judging the
 * next step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/LocalizationText.h"
#include "framework/SingleTonCanvas.h"
#include "framework/TextLogger.h"
#include "platform/Services.h"
#include "platform/UiFocus.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "progress/PreventMultipleSave.h"
#include "progress/SaveRecordJson.h"
#include "shell/menu/CloudPopUp.h"
#include "shell/menu/CostumePopUp.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MenuFixture.h"
#include "shell/services/LocalGameServices.h"
#include "shell/services/LocalNativeAlert.h"

namespace Vostrel {
namespace {

class MenuWindows : public Testing::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would go on and use a null popUps.
        if (HasFatalFailure()) {
            return;
        }
        game.Run(0.5f);  // the local services have signed in by now
        costumes = dynamic_cast<CostumePopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::COSTUME));
        reveal = dynamic_cast<GetCostumePopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::GETCOSTUME));
        cloud = dynamic_cast<CloudPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::CLOUD));
        ASSERT_NE(costumes, nullptr);
        ASSERT_NE(reveal, nullptr);
        ASSERT_NE(cloud, nullptr);
        // The tests need the concrete local type, because they read the alert's message and press
        // its OK button themselves.
        alerts = dynamic_cast<LocalNativeAlert*>(Services::Get().alerts);
        ASSERT_NE(alerts, nullptr);
    }
    // Compares by key, such as "DiaisLack", and not by the wording on screen, so the expectations
    // do not hang on the language.
    std::string Message() { return SingleTonCanvas::Instance()->TexLogger->LineText().ShownKey(); }
    void OpenCostumes() {
        popUps->DynamicPopUp(MAINPOPUPTYPE::COSTUME);
        game.Run(0.3f);
        // A failed ASSERT leaves only this helper; the test that called it carries on with its
        // next line.
        ASSERT_TRUE(costumes->ActiveSelf());
    }
    void OpenCloud() {
        MainManager::Instance()->GamePane()->Button_Cloud();
        game.Run(0.3f);
        ASSERT_TRUE(cloud->ActiveSelf());
    }
    // Dismisses every alert, returning their messages in order.
    std::vector<std::string> TakeAlerts() {
        std::vector<std::string> seen;
        // The click has to dismiss the alert on show, because the loop ends only once none is
        // left.
        while (alerts->IsShowing()) {
            seen.push_back(alerts->Message());
            alerts->OkButton().GetButton()->Click();
        }
        return seen;
    }

    CostumePopUp* costumes = nullptr;
    GetCostumePopUp* reveal = nullptr;
    CloudPopUp* cloud = nullptr;
    LocalNativeAlert* alerts = nullptr;
};

TEST_F(MenuWindows, ACostumeIsBoughtRevealedAndWornAndTheDiaMustSuffice) {
    OpenCostumes();
    ASSERT_EQ(costumes->CostumeToolElementList.size(), 6u);
    EXPECT_EQ(costumes->_CosutmeNumberTex->GetText()->Value, "1/6");
    // The list is indexed by costume number, so this element is the costume that OwnsCostume(1)
    // asks about below.
    CostumeToolElement& knight = *costumes->CostumeToolElementList[1];
    EXPECT_FALSE(knight._EquipmentButton->ActiveSelf());
    EXPECT_EQ(knight._CostumeImg->GetImage()->Color.r, 0.0f);  // a silhouette

    // The keys reach every costume's button and the advert's offer.
    game.Frame();
    const std::vector<UINode*> focusable = game.app->Focus().Candidates();
    // Costume 0 is owned and costume 1 is not, so this covers both kinds of button: one to wear a
    // costume and one to buy it.
    for (UINode* button : {knight._BuyButton, costumes->CostumeToolElementList[0]->_EquipmentButton,
                           costumes->_AdsBtn}) {
        EXPECT_NE(std::find(focusable.begin(), focusable.end(), button), focusable.end())
            << button->Name();
    }

    data->GameData._BasicData.Dia = 5;
    knight._BuyButton->GetButton()->Click();
    EXPECT_EQ(Message(), "DiaisLack");
    EXPECT_EQ(data->GameData._BasicData.Dia, 5);
    EXPECT_FALSE(data->OwnsCostume(1));

    // 31 drops to 1, so the price is 30. The one Dia left over tells a deduction from a balance
    // that was simply cleared.
    data->GameData._BasicData.Dia = 31;
    knight._BuyButton->GetButton()->Click();
    EXPECT_EQ(data->GameData._BasicData.Dia, 1);
    EXPECT_TRUE(data->OwnsCostume(1));
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::GETCOSTUME));
    // The reveal cannot be closed before it stands, then a tap closes it.
    reveal->Button_Back();
    EXPECT_TRUE(reveal->ActiveSelf());
    // The reveal needs this time to finish; until Complete is set, Button_Back leaves it open.
    game.Run(0.8f);
    EXPECT_TRUE(reveal->Complete);
    EXPECT_TRUE(reveal->TapToClosdObj->ActiveSelf());
    EXPECT_FLOAT_EQ(reveal->CostumeImg->LocalScale().x, GetCostumePopUp::kSettleScale);
    reveal->Button_Back();
    EXPECT_FALSE(reveal->ActiveSelf());

    // The test never reopens or refreshes the costume window, so the purchase itself must have
    // brought its count and buttons up to date.
    EXPECT_EQ(costumes->_CosutmeNumberTex->GetText()->Value, "2/6");
    ASSERT_TRUE(knight._EquipmentButton->ActiveSelf());
    EXPECT_EQ(knight._EquipmentTex->ShownKey(), "Costume_Choose");
    knight._EquipmentButton->GetButton()->Click();
    EXPECT_EQ(data->GameData._BasicData.NowCostume, 1);
    EXPECT_EQ(knight._EquipmentTex->ShownKey(), "Costume_Wearing");
    // Saved at once.
    BasicData stored;
    // Reads the stored JSON back instead of GameData, which would show the costume even if nothing
    // had been saved.
    ASSERT_TRUE(ReadBasicDataJson(Services::Get().saves->Load("BasicData").body, stored).ok);
    EXPECT_EQ(stored.NowCostume, 1);
    EXPECT_EQ(stored.CostumeList, (std::vector<int>{0, 1}));
}

TEST_F(MenuWindows, TheAdvertCostumeStartsTheCooldownAndVanishesOnceAllAreOwned) {
    OpenCostumes();
    EXPECT_TRUE(costumes->_AdsBtn->ActiveSelf());
    EXPECT_TRUE(costumes->_CanSeeAdsobj->ActiveSelf());
    // Calls the payout directly instead of pressing the advert button. Which costume comes is
    // random, so only the count is checked: 1 owned becomes 2.
    costumes->GiveRandomCostume();
    EXPECT_EQ(data->GameData._BasicData.GetCostumeCoolTime, GameConstProperty::GetCostumeCoolTime);
    EXPECT_EQ(data->GameData._BasicData.CostumeList.size(), 2u);
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::GETCOSTUME));
    game.Run(1.0f);
    reveal->Button_Back();
    // While the cooldown runs the button shows the time left and gives nothing.
    EXPECT_TRUE(costumes->_CoolTimeObj->ActiveSelf());
    EXPECT_FALSE(costumes->_CanSeeAdsobj->ActiveSelf());
    EXPECT_FALSE(costumes->_CoolTimeTex->GetText()->Value.empty());
    // The cooldown is enforced in the payout and not just by hiding the offer, so this direct call
    // leaves the count at 2.
    costumes->GiveRandomCostume();
    EXPECT_EQ(data->GameData._BasicData.CostumeList.size(), 2u);

    // Everything owned: the offer is gone, and an advert that still pays gives nothing.
    for (int i = 0; i < 6; ++i) {
        // The random costume may be any that was missing, so only the numbers still not owned are
        // added.
        if (!data->OwnsCostume(i)) {
            data->GetCostume(i);
        }
    }
    // The costumes were added through the data and not through the window, so the offer has to be
    // worked out again by hand.
    costumes->SetAdsObj();
    EXPECT_FALSE(costumes->_AdsBtn->ActiveSelf());
    // With the clock cleared, the refusal can only come from having nothing left to give. The
    // cooldown starts again all the same.
    data->GameData._BasicData.GetCostumeCoolTime = 0;
    costumes->GiveRandomCostume();
    EXPECT_EQ(data->GameData._BasicData.CostumeList.size(), 6u);
    EXPECT_EQ(data->GameData._BasicData.GetCostumeCoolTime, GameConstProperty::GetCostumeCoolTime);
}

TEST_F(MenuWindows, TheCloudSlotRoundTripsAndTheAllowanceRunsOut) {
    OpenCloud();
    // An empty slot: nothing to load. The back key answers the alert first, then the window.
    ASSERT_TRUE(alerts->IsShowing());
    EXPECT_EQ(alerts->Message(), "There is no save game!");
    game.app->BackKey();
    EXPECT_FALSE(alerts->IsShowing());
    EXPECT_TRUE(cloud->ActiveSelf());
    EXPECT_FALSE(cloud->LoadingBtn->ActiveSelf());

    data->GameData._BasicData.Gold = 4321;
    data->SaveBasicData();
    cloud->Button_Save();
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Save Game Success"});
    // Each successful save takes one from the allowance. It began at 3, and the two saves further
    // down bring it to 0.
    EXPECT_EQ(PreventMultipleSave::Instance()->OnedaySaveTimeLeft, 2);
    EXPECT_TRUE(cloud->LoadingBtn->ActiveSelf());

    // The device moves on; loading the copy brings the gold back, after the question.
    data->GoldChange(4000, false);
    // The gold has moved off 4321, so finding 4321 again proves it came from the copy. Button_Load
    // only opens the question; SureToLoad_Load does the loading.
    cloud->Button_Load();
    ASSERT_TRUE(cloud->SureToLoadObj->ActiveSelf());
    cloud->SureToLoad_Load();
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"MySavedGame"});
    EXPECT_EQ(data->GameData._BasicData.Gold, 4321);
    EXPECT_FALSE(cloud->SureToLoadObj->ActiveSelf());
    EXPECT_EQ(Message(), "LoadComplete");

    cloud->Button_Save();
    cloud->Button_Save();
    // Clears the alerts of the two saves, so the last check speaks of the refused save alone,
    // which logs a line and raises no alert.
    TakeAlerts();
    EXPECT_EQ(PreventMultipleSave::Instance()->OnedaySaveTimeLeft, 0);
    cloud->Button_Save();
    EXPECT_EQ(Message(), "Onedaysavetimeislimit");
    EXPECT_FALSE(alerts->IsShowing());
}

TEST_F(MenuWindows, ADamagedSlotIsNeverOfferedAndNeverLoaded) {
    auto* services = dynamic_cast<LocalGameServices*>(Services::Get().savedGames);
    ASSERT_NE(services, nullptr);
    ASSERT_TRUE(services->IsAuthenticated());
    LocalSavedSlot slot;
    slot.Name = CloudPopUp::savedname;
    // This is well-formed JSON with text where Gold should be a number, so the damage shows only
    // when the fields are read.
    slot.Data = R"({"SlotVersion":1,"BasicData":{"SchemaVersion":1,"Gold":"a lot"}})";
    slot.Modified = {2026, 1, 2, 3, 4, 5};
    ASSERT_EQ(services->Store().SaveSlot(services->PlayerId(), slot), "");
    data->GameData._BasicData.Gold = 12;
    OpenCloud();
    // Whatever opening the window raised is cleared here, so the single alert counted below
    // belongs to the load.
    TakeAlerts();
    EXPECT_FALSE(cloud->LoadingBtn->ActiveSelf());
    // Even asked directly, the copy is refused and the device keeps its gold.
    cloud->SureToLoad_Load();
    const std::vector<std::string> seen = TakeAlerts();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0], "MySavedGame");
    EXPECT_EQ(data->GameData._BasicData.Gold, 12);
}

}  // namespace
}  // namespace Vostrel
