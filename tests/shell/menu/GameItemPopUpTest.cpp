/*
 * Tests the game item window: its rows, the switch that puts an item in or out of use, and the two
 * offers that hand out random items. Counts, switches, Dia and the cooldown are read from the
 * shared player data, so a test can tell what a press really changed from what the window shows.
 * Items are given before the window opens, and offers are pressed by button or by handler. Because
 * the items are random, the offers are judged by the total owned.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"

#include "framework/LocalizationText.h"
#include "framework/SingleTonCanvas.h"
#include "framework/TextLogger.h"
#include "progress/GameDataManager.h"
#include "shell/menu/GameItemPopUp.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"

namespace Vostrel {
namespace {

using Testing::MenuFixture;

class GameItems : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        popUp = dynamic_cast<GameItemPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::GAMEITME));
        ASSERT_NE(popUp, nullptr);
    }
    int Owned(GAMEITEME item) { return data->GameDataHelper._BasicData.GameItemDic[item]; }
    // Walks every member of the enum, since an offer may spread its items over the kinds in any
    // way and only their sum is known beforehand.
    int OwnedInAll() {
        int total = 0;
        for (const GAMEITEME item : EnumMembers<GAMEITEME>()) {
            total += Owned(item);
        }
        return total;
    }
    void Open() {
        MainManager::Instance()->GamePane()->Button_GameItem();
        game.Run(0.5f);
        ASSERT_TRUE(popUp->ActiveSelf());
    }

    GameItemPopUp* popUp = nullptr;
};

TEST_F(GameItems, RowsShowCountsAndTheSwitchOnlyForItemsOwned) {
    data->GetGameItem(GAMEITEME::FIRSTCOMBO, 3);
    Open();
    ASSERT_EQ(popUp->GameItemElementLists.size(), 4u);
    // Rows stand in the order of the enum, so an item's value is also its place in the list.
    const GameItemElement& combo =
        *popUp->GameItemElementLists[static_cast<std::size_t>(GAMEITEME::FIRSTCOMBO)];
    EXPECT_EQ(combo._NumberTex->GetText()->Value, "x3");
    EXPECT_TRUE(combo._UseBtn->ActiveSelf());
    // The label names what a press would do, not the present state: "StopUse" means the item is in
    // use, which it is as soon as it is owned.
    EXPECT_EQ(combo._UseTex->ShownKey(), "StopUse");
    EXPECT_EQ(combo._NameTex->ShownKey(), "GameItem_FirstCombo_Name");
    const GameItemElement& maxHp =
        *popUp->GameItemElementLists[static_cast<std::size_t>(GAMEITEME::MAXHP)];
    EXPECT_EQ(maxHp._NumberTex->GetText()->Value, "x0");
    EXPECT_FALSE(maxHp._UseBtn->ActiveSelf());

    // The switch turns off and on again, and the game pane follows.
    combo._UseBtn->GetButton()->Click();
    EXPECT_FALSE(data->GameDataHelper._BasicData.GameItemUsingDic[GAMEITEME::FIRSTCOMBO]);
    EXPECT_EQ(combo._UseTex->ShownKey(), "Use");
    // Entry 2 is this item's icon on the pane. The test never refreshes the pane, so the switch
    // itself must have done it.
    EXPECT_FALSE(MainManager::Instance()->GamePane()->_GameItemObjAr[2]->ActiveSelf());
    combo._UseBtn->GetButton()->Click();
    EXPECT_TRUE(data->GameDataHelper._BasicData.GameItemUsingDic[GAMEITEME::FIRSTCOMBO]);
    EXPECT_TRUE(MainManager::Instance()->GamePane()->_GameItemObjAr[2]->ActiveSelf());

    // The question mark tells what the item does.
    combo._IntroduceBtn->GetButton()->Click();
    EXPECT_TRUE(popUp->_StatIntroduce->ActiveSelf());
    EXPECT_EQ(popUp->_StatIntroduceTex->ShownKey(), "GameItem_FirstCombo_Introduce");
}

TEST_F(GameItems, TheFreeOfferGivesTwentyAndThenWaitsSixHours) {
    Open();
    EXPECT_TRUE(popUp->_GetRandomItem_GetButtonObj->ActiveSelf());
    EXPECT_FALSE(popUp->_GetRandomItem_CoolTimeObj->ActiveSelf());
    EXPECT_EQ(popUp->_GetRandomItem_ByFreeTex->GetText()->Value, "20 random items");
    popUp->_GetRandomItem_GetButtonObj->GetButton()->Click();
    EXPECT_EQ(OwnedInAll(), 20);
    // Six hours in seconds: 6 x 3600 = 21600.
    EXPECT_EQ(data->GameData._BasicData.GetRandomItemCoolTime, 21600);
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::REWARD));
    game.Run(0.2f);
    EXPECT_FALSE(popUp->_GetRandomItem_GetButtonObj->ActiveSelf());
    EXPECT_TRUE(popUp->_GetRandomItem_CoolTimeObj->ActiveSelf());
    EXPECT_FALSE(popUp->_GetRandomItem_CoolTimeTex->GetText()->Value.empty());
    // A second press while it waits gives nothing.
    popUp->Button_GetItemByAds();
    // The handler is called directly because the button is hidden by now, so the refusal has to
    // come from the handler itself.
    EXPECT_EQ(OwnedInAll(), 20);
}

TEST_F(GameItems, TheDiaOfferTakesFiftyForThirtyAndRefusesWithLess) {
    Open();
    EXPECT_EQ(popUp->_GetRandomItem_ByDiaPriceTex->GetText()->Value, "X50");
    // One below the price of 50, the closest balance that must still be refused.
    data->GameData._BasicData.Dia = 49;
    popUp->Button_GetItemByDia();
    EXPECT_EQ(data->GameData._BasicData.Dia, 49);
    EXPECT_EQ(OwnedInAll(), 0);
    // Both pointers are checked with ASSERT because the next line goes through them, and a null
    // would end the whole test program.
    ASSERT_NE(SingleTonCanvas::Instance(), nullptr);
    ASSERT_NE(SingleTonCanvas::Instance()->TexLogger, nullptr);
    EXPECT_EQ(SingleTonCanvas::Instance()->TexLogger->LineText().ShownKey(), "DiaisLack");
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::REWARD));

    data->GameData._BasicData.Dia = 50;
    popUp->Button_GetItemByDia();
    EXPECT_EQ(data->GameData._BasicData.Dia, 0);
    // Exactly 30, counted from zero, which also shows that the refused press above gave nothing.
    EXPECT_EQ(OwnedInAll(), 30);
    // The Dia offer leaves the free one's clock alone.
    EXPECT_EQ(data->GameData._BasicData.GetRandomItemCoolTime, 0);
}

}  // namespace
}  // namespace Vostrel
