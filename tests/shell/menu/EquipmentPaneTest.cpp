#include <gtest/gtest.h>

#include "MenuFixture.h"

#include "framework/LocalizationText.h"
#include "progress/EquipmentTool.h"
#include "progress/GameDataManager.h"
#include "progress/RewardPopUp.h"
#include "shell/menu/EquipmentPager.h"
#include "shell/menu/MainElement_Equipment.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MergeEquipmentPopUp.h"
#include "shell/menu/SelectEquipmentPopUp.h"

namespace Vostrel {
namespace {

using Testing::MenuFixture;

class EquipmentPane : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        pane = dynamic_cast<MainElement_Equipment*>(MainManager::Instance()->ElementsObj[1]);
        ASSERT_NE(pane, nullptr);
        item =
            dynamic_cast<SelectEquipmentPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::SELECTEQUIPMENT));
        merge = dynamic_cast<MergeEquipmentPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::MERGEEQUIPMENT));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(merge, nullptr);
    }
    void Give(int type, int design, int rare, int level) {
        data->GetEquipment({rare, type, design, level, true, true});
    }
    void OpenPane() {
        MainManager::Instance()->ElementButtons(1);
        game.Run(0.5f);
    }
    bool Open(MAINPOPUPTYPE type) { return popUps->PopUpIsOpened(type); }
    void Press(UINode* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->GetButton(), nullptr);
        node->GetButton()->Click();
        game.Run(0.2f);
    }
    int& Scrolls(EQUIPMENTTYPE kind) {
        return data->GameDataHelper._BasicData.EquipmentIngredientDic[kind];
    }

    MainElement_Equipment* pane = nullptr;
    SelectEquipmentPopUp* item = nullptr;
    MergeEquipmentPopUp* merge = nullptr;
};

// The grid, the item window, equipping into the frames, the replace question and an upgrade,
// all through the pane's own buttons.
TEST_F(EquipmentPane, ItemWindowEquipsReplacesAndUpgrades) {
    Give(0, 1, 2, 10);  // a rare weapon at level 10
    Give(2, 0, 0, 1);
    Give(2, 1, 0, 1);
    Give(2, 2, 0, 1);
    data->GameData._BasicData.Gold = 1000;
    Scrolls(EQUIPMENTTYPE::WEAPON) = 10;
    OpenPane();
    EXPECT_EQ(pane->IfHasNew(), 4);
    EXPECT_EQ(pane->_HeartTex->GetText()->Value, "50");
    EXPECT_FALSE(pane->_EmptyTex->ActiveSelf());
    EXPECT_TRUE(pane->_IngredientToolElementList[0]->ActiveSelf());
    EXPECT_EQ(pane->_IngredientToolElementList[0]->_NumberTex->GetText()->Value, "x10");
    EXPECT_FALSE(pane->_IngredientToolElementList[1]->ActiveSelf()) << "no shield scrolls";

    // The weapon: the window tells its level of the cap, and equips it into the first frame.
    pane->_EquipmentGrid->Tool(0)->_Button->Click();
    game.Run(0.3f);
    ASSERT_TRUE(Open(MAINPOPUPTYPE::SELECTEQUIPMENT));
    EXPECT_FALSE(data->GameData._BasicData.EquipmentDataList[0].IfNew);
    EXPECT_EQ(item->_LvTex->GetText()->Value, "Lv.10/30");
    EXPECT_EQ(item->_NameTex->ShownKey(), "Equipment_IcyBlade_Name");
    EXPECT_EQ(item->_EquipToggleTex->ShownKey(), "Equip");
    EXPECT_TRUE(item->_UpgradeBtn->GetButton()->Interactable);
    Press(item->_EquipToggleBtn);
    EXPECT_FALSE(Open(MAINPOPUPTYPE::SELECTEQUIPMENT));
    EXPECT_EQ(data->GameData._BasicData.NowEquipmentArray[0], 0);
    EXPECT_TRUE(pane->_NowEquippedTool[0]->ActiveSelf());
    EXPECT_FALSE(pane->_EquipmentGrid->Tool(0)->ActiveSelf()) << "equipped items leave the grid";
    // (20 + 59 + 9 x 13) x 1.05 for a rare weapon at level 10.
    EXPECT_EQ(pane->_AttackTex->GetText()->Value, "206");

    // Upgrade from its frame: 500 gold and 10 scrolls, then the scrolls are gone and the
    // button says so.
    pane->_NowEquippedTool[0]->_Button->Click();
    game.Run(0.3f);
    ASSERT_TRUE(Open(MAINPOPUPTYPE::SELECTEQUIPMENT));
    EXPECT_EQ(item->_EquipToggleTex->ShownKey(), "UnEquip");
    Press(item->_UpgradeBtn);
    EXPECT_EQ(data->GameData._BasicData.EquipmentDataList[0]._Level, 11);
    EXPECT_EQ(data->GameData._BasicData.Gold, 500);
    EXPECT_EQ(Scrolls(EQUIPMENTTYPE::WEAPON), 0);
    EXPECT_EQ(item->_LvTex->GetText()->Value, "Lv.11/30");
    EXPECT_FALSE(item->_UpgradeBtn->GetButton()->Interactable);
    // A press that still arrives on the stale button takes nothing.
    item->Button_Upgrade();
    EXPECT_EQ(data->GameData._BasicData.Gold, 500);
    EXPECT_EQ(data->GameData._BasicData.EquipmentDataList[0]._Level, 11);
    Press(item->_EquipToggleBtn);  // unequips
    EXPECT_EQ(data->GameData._BasicData.NowEquipmentArray[0], -1);

    // Two rings fill both frames; the third asks which one it replaces.
    for (int ring : {1, 2}) {
        pane->_EquipmentGrid->Tool(ring)->_Button->Click();
        game.Run(0.3f);
        Press(item->_EquipToggleBtn);
    }
    EXPECT_EQ(data->GameData._BasicData.NowEquipmentArray[2], 1);
    EXPECT_EQ(data->GameData._BasicData.NowEquipmentArray[3], 2);
    pane->_EquipmentGrid->Tool(3)->_Button->Click();
    game.Run(0.3f);
    Press(item->_EquipToggleBtn);
    ASSERT_TRUE(Open(MAINPOPUPTYPE::EQUIPMENTSELECTCHANGE));
    auto* change = dynamic_cast<Equipment_SelectChange*>(
        popUps->GetPopUp(MAINPOPUPTYPE::EQUIPMENTSELECTCHANGE));
    ASSERT_NE(change, nullptr);
    // The choices lie over the two accessory frames.
    EXPECT_EQ(change->TapToChoice[1]->CanvasRect().Center().x,
              pane->_NowEquippedTool[3]->CanvasRect().Center().x);
    Press(change->TapToChoice[1]);
    EXPECT_FALSE(Open(MAINPOPUPTYPE::EQUIPMENTSELECTCHANGE));
    EXPECT_EQ(data->GameData._BasicData.NowEquipmentArray[3], 3);
    EXPECT_TRUE(pane->_EquipmentGrid->Tool(2)->ActiveSelf()) << "the replaced ring is back";

    // The sort button turns round in three presses.
    UINode* sort = pane->_ToggleSortLocalizingTex->ParentNode();
    for (const char* key : {"Main_Equipment_SortbyType", "Main_Equipment_SortbyRare",
                            "Main_Equipment_SortbyGetted"}) {
        Press(sort);
        EXPECT_EQ(pane->_ToggleSortLocalizingTex->ShownKey(), key);
    }
}

// The merge window: marks and locks, the preview, the fusion that cannot be cut short, and the
// refund shown once it ends.
TEST_F(EquipmentPane, MergeMarksPreviewsFusesAndRefunds) {
    Give(3, 1, 0, 4);
    Give(3, 1, 0, 1);
    Give(3, 2, 0, 1);  // another design: never joins
    Give(3, 1, 0, 2);
    data->Equip(4, 0);
    const int gold = data->GameData._BasicData.Gold;
    OpenPane();
    Press(dynamic_cast<UINode*>(pane->FindInDescendants("MergeButton")));
    ASSERT_TRUE(Open(MAINPOPUPTYPE::MERGEEQUIPMENT));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(merge->StateOf(i), CanMergeState::NORMAL) << i;
    }
    EXPECT_FALSE(merge->MergeBtn->GetButton()->Interactable);

    merge->_EquipmentList->Tool(1)->_Button->Click();
    game.Run(0.1f);
    EXPECT_EQ(merge->StateOf(1), CanMergeState::CHECK);
    EXPECT_EQ(merge->StateOf(2), CanMergeState::LOCK);
    EXPECT_FALSE(merge->_EquipmentList->Tool(2)->_Button->Interactable);
    EXPECT_TRUE(merge->_EquipmentList->Tool(2)->_Merge_LockObj->ActiveSelf());
    EXPECT_EQ(merge->_FinalEquipmentData._rare, 1);
    merge->_EquipmentList->Tool(0)->_Button->Click();
    merge->_EquipmentList->Tool(3)->_Button->Click();
    game.Run(0.1f);
    EXPECT_EQ(merge->SelectedInt, (std::array<int, 3>{1, 0, 3}));
    EXPECT_EQ(merge->StateOf(2), CanMergeState::LOCK);
    EXPECT_EQ(merge->_FinalEquipmentData._Level, 4) << "the best level is kept";
    EXPECT_EQ(merge->_HintTex->ShownKey(), "Merge_Refund");
    ASSERT_TRUE(merge->MergeBtn->GetButton()->Interactable);

    // Deselecting through its slot frees it; choosing it again puts it back.
    merge->Button_ClickEquipTool(0);
    EXPECT_EQ(merge->SelectedInt, (std::array<int, 3>{-1, 0, 3}));
    EXPECT_EQ(merge->StateOf(2), CanMergeState::LOCK) << "the next selected one leads";
    merge->_EquipmentList->Tool(1)->_Button->Click();
    EXPECT_EQ(merge->SelectedInt, (std::array<int, 3>{1, 0, 3}));

    Press(merge->MergeBtn);
    // Committed at once, before the fusion is over: the level-2 record pays back 50 gold.
    const auto& list = data->GameData._BasicData.EquipmentDataList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], (EquipmentData{1, 3, 1, 4, true, true}));
    EXPECT_EQ(data->GameData._BasicData.NowEquipmentArray[4], 1) << "the frame keeps the result";
    EXPECT_EQ(data->GameData._BasicData.Gold, gold + 50);
    EXPECT_EQ(data->GameData._StatisticsData.WholeEquipmentMergeNumber, 1);
    ASSERT_TRUE(Open(MAINPOPUPTYPE::MERGEEQUIPMENTFINISH));
    auto* fusion = dynamic_cast<MergeEquipmentFinishPopUp*>(
        popUps->GetPopUp(MAINPOPUPTYPE::MERGEEQUIPMENTFINISH));
    ASSERT_NE(fusion, nullptr);
    // The back key cannot cut the fusion short.
    MainManager::Instance()->BackKey();
    EXPECT_TRUE(Open(MAINPOPUPTYPE::MERGEEQUIPMENTFINISH));
    EXPECT_FALSE(fusion->FinalEquipmentTool->ActiveSelf());
    game.Run(6.6f);
    EXPECT_TRUE(fusion->Complete);
    EXPECT_TRUE(fusion->FinalEquipmentTool->ActiveSelf());
    EXPECT_TRUE(Open(MAINPOPUPTYPE::REWARD)) << "the refund is shown";
    // The list now holds the two records that are left, nothing selected.
    EXPECT_EQ(merge->SelectedInt, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_TRUE(merge->_EquipmentList->Tool(1)->ActiveSelf());
    EXPECT_FALSE(merge->_EquipmentList->Tool(2)->ActiveSelf());
}

}  // namespace
}  // namespace Vostrel
