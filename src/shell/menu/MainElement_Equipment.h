#pragma once

#include <array>
#include <string>
#include <vector>

#include "progress/EquipmentInventory.h"
#include "shell/menu/MainElement.h"

namespace Vostrel {

class EquipmentPager;
class EquipmentTool;
class LocalizationText;
class SelectEquipmentPopUp;

// One scroll counter of the pane: the kind's scroll and "x12".
class IngredientTool : public UINode {
public:
    IngredientTool(std::string name, const RectTransform& rect);
    UINode* _IconImg = nullptr;
    UINode* _NumberTex = nullptr;
};

// The equipment pane: the six loadout frames around the character, the hit points and attack
// they give, the scrolls owned per kind, and the grid of the items that are not equipped,
// sorted by gain, kind or rarity. A press on an item opens the item window; the merge button
// opens the merge window.
class MainElement_Equipment : public MainElement {
public:
    explicit MainElement_Equipment(std::string name = "MainElement_Equipment");

    UINode* _CostumeImg = nullptr;
    UINode* _HeartTex = nullptr;
    UINode* _AttackTex = nullptr;
    EQUIPMENTSORT _EquipmentSortType = EQUIPMENTSORT::GETTED;
    LocalizationText* _ToggleSortLocalizingTex = nullptr;
    UINode* _EquipmentIngredientLineObj = nullptr;
    std::vector<IngredientTool*> _IngredientToolElementList;  // by EQUIPMENTTYPE
    std::array<EquipmentTool*, 6> _NowEquippedTool{};         // by loadout slot
    EquipmentPager* _EquipmentGrid = nullptr;
    SelectEquipmentPopUp* _SelectEquipmentPopUp = nullptr;
    UINode* _EmptyTex = nullptr;

    void Set() override;
    void UnSet() override;
    void Refresh() override;
    int IfHasUpgrade() override;
    int IfHasNew() override;

    // The summaries, the frames and the grid again (after every equip change).
    void EquipmentChange();
    void CostumeChange();
    // Opens the costume window.
    void Buttton_Costume();
    void SetIngredient();

    void Button_EquipmentClick(int index);
    void Button_ToggleSort();
    void Button_MergeEqupment();

    // Where loadout frame `slot` sits in the pane (the replace window puts its choices there).
    Vector2 FramePosition(int slot) const;

private:
    void SetAll();
    void SetEquipment();
    void UpdateBadge();
};

}  // namespace Vostrel
