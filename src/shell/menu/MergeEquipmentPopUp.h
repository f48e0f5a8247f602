#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/PopUp.h"
#include "platform/Tween.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

class EquipmentPager;
class EquipmentTool;
class LocalizationText;
class MainElement_Equipment;
class MergeEquipmentFinishPopUp;
class RewardPopUp;

// The look of one item in the merge list.
enum class CanMergeState : int { NORMAL = 0, LOCK = 1, CHECK = 2 };

// The merge window (MAINPOPUPTYPE MERGEEQUIPMENT): every owned item in a list; three of one
// design and rarity are picked into the three slots (the others are locked while they cannot
// join), the result is previewed, and the merge button fuses them.
class MergeEquipmentPopUp : public PopUp {
public:
    MergeEquipmentPopUp();

    MainElement_Equipment* _Pane = nullptr;
    RewardPopUp* _RewardPopUp = nullptr;
    MergeEquipmentFinishPopUp* _MergeEquipmentFinishPopUp = nullptr;
    std::array<UINode*, 3> EquipToolTransform{};
    UINode* _FinalEquipToolTransform = nullptr;
    std::array<EquipmentTool*, 3> _EquipmentTool{};
    EquipmentTool* _FinalEquipmentTool = nullptr;
    std::array<EquipmentTool*, 3> _MovingEquipmentTool{};
    EquipmentPager* _EquipmentList = nullptr;
    UINode* _PreviewTex = nullptr;
    LocalizationText* _HintTex = nullptr;
    UINode* MergeBtn = nullptr;

    std::array<int, 3> SelectedInt{-1, -1, -1};
    EquipmentData _FinalEquipmentData;

    void Button_ClickEquipment(int index);
    void Button_ClickEquipTool(int slot);
    void Button_Merge();
    void Button_Back();

    // The look of record `index` in the list now.
    CanMergeState StateOf(int index) const;
    // Rebuilds the list from the saved data (after a merge).
    void RefreshList();

protected:
    void BeforeSet() override;
    void BeforeUnSet() override;

private:
    int SelectedCount() const;
    int FirstSelected() const;
    void CheckEquipment();
    void CheckFinalEuipment();
    void SetMergeButton();
    void ClearSelection();
    void Fly(int slot, int index, bool into);
    // Selection slot `slot` shows record `index`, or its "+" when -1.
    void ShowSlot(int slot, int index);
    Vector2 InPanel(const UINode& node) const;

    UINode* panel_ = nullptr;
    UINode* _FinalMark = nullptr;
    std::array<UINode*, 3> _SlotMarks{};
    std::array<Tween, 3> flyMove_;
    std::array<Tween, 3> flyFade_;
};

// The fusion (MAINPOPUPTYPE MERGEEQUIPMENTFINISH): the three items circle in, close on one
// another, a flash, and the new item stands in their place. It cannot be closed until then.
class MergeEquipmentFinishPopUp : public PopUp {
public:
    static constexpr float FirstDistance = 230.0f;
    static constexpr float LongDistance = 250.0f;
    static constexpr float LeastDistance = 40.0f;
    static constexpr float FirstMovingTime = 1.0f;
    static constexpr float SecondMovingTime = 2.0f;
    static constexpr int kSparks = 12;

    MergeEquipmentFinishPopUp();

    bool Complete = false;
    std::array<EquipmentTool*, 3> EquipmentToolEl{};
    EquipmentTool* FinalEquipmentTool = nullptr;
    UINode* _TapToCloseObj = nullptr;
    UINode* _MergeLightImg = nullptr;
    std::array<UINode*, kSparks> _Sparks{};
    // Called once the new item stands (the merge window rebuilds its list).
    std::function<void()> OnFused;

    // Plays the fusion of `consumed` into `result`; `then` runs at its end.
    void Set(const std::array<EquipmentData, 3>& consumed, const EquipmentData& result,
             std::function<void()> then);
    void Button_Back();
    // Where corner `i` of the triangle lies at distance d from the centre.
    static Vector2 Corner(int i, float d);

private:
    Sequence timeline_;
    std::vector<Tween> sparks_;
};

}  // namespace Vostrel
