/*
 * Lets the player pick three matching items, previews what they would become, merges them in the
 * saved data and then plays the fusion as a show. The selection is an array of three record
 * indices, with -1 for a free slot; list, slots, preview and merge button are redrawn from it
 * after a press that changes it. The indices are positions in the owned list, so they hold only
 * until that list changes. A successful merge hands copies of the consumed and resulting records
 * to the second window, whose timed sequence ends by running the caller's follow-up.
 */
#include "shell/menu/MergeEquipmentPopUp.h"

#include <algorithm>
#include <cmath>

#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizationUtil.h"
#include "framework/LocalizingManagement.h"
#include "items/EquipmentScriptableObj.h"
#include "platform/Audio.h"
#include "platform/UiTween.h"
#include "progress/EquipmentInventory.h"
#include "progress/EquipmentTool.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "progress/RewardPopUp.h"
#include "shell/menu/EquipmentPager.h"
#include "shell/menu/MainElement_Equipment.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// Slots are 120 wide and stand 130 apart, which leaves a gap of 10 between neighbours.
constexpr float kSlotSize = 120.0f;
// Shared by the items in the slots and the flying copies, so a copy ends or starts its flight at
// about the size of the item in the slot.
constexpr float kSlotScale = 0.55f;
constexpr float kFlySeconds = 0.5f;
constexpr std::array<float, 3> kSlotX{-255.0f, -125.0f, 5.0f};
constexpr float kSlotY = 322.0f;
// The fusion's scales (1.5, 1.2, 3) are of a picture half the size of ours.
constexpr float kToolBase = 0.5f;

// Does nothing while no popup manager exists, so the button handlers can call it without a test of
// their own.
void Toggle(MAINPOPUPTYPE type) {
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}

// Returns a reference into the live save data, or to a static empty list that outlives the call.
// Fetch it again after a merge instead of keeping it, because indices and references into it may
// no longer fit.
const std::vector<EquipmentData>& Owned() {
    static const std::vector<EquipmentData> none;
    const GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? data->GameData._BasicData.EquipmentDataList : none;
}

// Makes an item picture that cannot be pressed itself: its button is removed and the pointer
// cleared, so code that handles such a tool must not reach through _Button. It starts hidden, and
// whoever fills it with Set also has to activate it.
EquipmentTool& ShowOnly(UINode& parent, const std::string& name, float scale) {
    EquipmentTool& tool = parent.AddChild<EquipmentTool>(name);
    tool.SetLocalScale(scale);
    tool.RemoveButton();
    tool._Button = nullptr;
    tool.SetActive(false);
    return tool;
}

// "Iron Bulwark, Uncommon": the design's name and the rarity (with a legend grade).
std::string NameAndRarity(const EquipmentData& record) {
    // Without the asset container or a matching design the name is left out and the text is the
    // rarity alone.
    std::string text;
    if (const AssetContainer* assets = AssetContainer::Instance()) {
        if (const EquipmentScriptableObj* design =
                assets->GetEquipmentScObj(record._type, record._equipmentindex)) {
            text = LocalizingManagement::GetLocalizingTex(design->Name) + " \u00b7 ";
        }
    }
    text += LocalizationUtil::GetRareString(record._rare);
    const int legend = static_cast<int>(EQUIPMENTRARE::LEGEND);
    // Rarities above LEGEND are grades of it: two steps above gives " +2", while LEGEND itself
    // gets no suffix.
    if (record._rare > legend) {
        text += " +" + std::to_string(record._rare - legend);
    }
    return text;
}

}  // namespace

MergeEquipmentPopUp::MergeEquipmentPopUp()
    : PopUp("MergeEquipmentPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    // Kept as a member because InPanel converts positions into this node's space for the flying
    // copies.
    panel_ = &MenuParts::Window(*this, {680.0f, 920.0f}, "Merge_Title");
    UINode& panel = *panel_;
    // The slot number is captured by value, so each button keeps its own. Frame, plus mark and
    // item picture are stored under that same number, and SelectedInt uses it too.
    for (int slot = 0; slot < 3; ++slot) {
        UINode& frame =
            MenuParts::Button(panel, "EquipToolTransform", {kSlotSize, kSlotSize},
                              {kSlotX[static_cast<std::size_t>(slot)], kSlotY}, MenuParts::kPanel,
                              [this, slot] { Button_ClickEquipTool(slot); });
        _SlotMarks[static_cast<std::size_t>(slot)] =
            &MenuParts::Plain(frame, "Plus", {kSlotSize, kSlotSize}, {0.0f, 0.0f}, 56.0f, "+",
                              TextAlignment::MiddleCenter, MenuParts::kDimText);
        EquipToolTransform[static_cast<std::size_t>(slot)] = &frame;
        _EquipmentTool[static_cast<std::size_t>(slot)] =
            &ShowOnly(frame, "_EquipmentTool", kSlotScale);
    }
    MenuParts::Picture(panel, "Arrow", {56.0f, 56.0f}, {110.0f, kSlotY}, "ui_btn_right");
    _FinalEquipToolTransform = &MenuParts::Picture(
        panel, "_FinalEquipToolTransform", {150.0f, 150.0f}, {225.0f, kSlotY}, MenuParts::kPanel);
    // The question mark and the preview item share the frame; CheckFinalEuipment shows one and
    // hides the other.
    _FinalMark =
        &MenuParts::Plain(*_FinalEquipToolTransform, "Mark", {150.0f, 150.0f}, {0.0f, 0.0f}, 56.0f,
                          "?", TextAlignment::MiddleCenter, MenuParts::kDimText);
    _FinalEquipmentTool = &ShowOnly(*_FinalEquipToolTransform, "_FinalEquipmentTool", 0.7f);

    _PreviewTex = &MenuParts::Plain(panel, "_PreviewTex", {600.0f, 50.0f}, {0.0f, 228.0f}, 30.0f,
                                    "", TextAlignment::MiddleCenter, MenuParts::kGold);
    _HintTex = &MenuParts::Label(panel, "_HintTex", {600.0f, 48.0f}, {0.0f, 180.0f}, 26.0f,
                                 "Merge_Hint", TextAlignment::MiddleCenter, MenuParts::kDimText);

    _EquipmentList = &panel.AddChild<EquipmentPager>("_EquipmentList");
    _EquipmentList->SetAnchoredPosition({0.0f, -66.0f});
    // The pager reports the index of a record in the owned list, which is what SelectedInt stores.
    _EquipmentList->OnClick = [this](int index) { Button_ClickEquipment(index); };

    MergeBtn = &MenuParts::Button(
        panel, "MergeBtn", {280.0f, 96.0f}, {-150.0f, -374.0f}, MenuParts::kGoldButton,
        [this] { Button_Merge(); }, "Merge_Button", 36.0f);
    MenuParts::Button(
        panel, "BackButton", {280.0f, 96.0f}, {150.0f, -374.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);

    // The copies that fly between the list and the slots, over everything in the window.
    for (int k = 0; k < 3; ++k) {
        // One copy for each slot, so a flight for one slot can still be running when another
        // slot's begins. They are children of the panel, the space InPanel converts into.
        EquipmentTool& moving = ShowOnly(panel, "_MovingEquipmentTool", kSlotScale);
        _MovingEquipmentTool[static_cast<std::size_t>(k)] = &moving;
    }
    SetActive(false);
}

// Begins with empty slots, since indices from an earlier opening could name other records by now.
void MergeEquipmentPopUp::BeforeSet() {
    ClearSelection();
    RefreshList();
}

// Calls Set on the equipment pane on the way out, because merges made here change the records it
// deals with.
void MergeEquipmentPopUp::BeforeUnSet() {
    ClearSelection();
    if (_Pane != nullptr) {
        _Pane->Set();
    }
}

void MergeEquipmentPopUp::ClearSelection() {
    // Has to come first: the list, the preview and the button below are all worked out from this
    // array.
    SelectedInt = {-1, -1, -1};
    for (int slot = 0; slot < 3; ++slot) {
        ShowSlot(slot, -1);
    }
    CheckEquipment();
    CheckFinalEuipment();
    SetMergeButton();
}

void MergeEquipmentPopUp::RefreshList() {
    const std::vector<EquipmentData>& owned = Owned();
    const GameDataManager* data = GameDataManager::Instance();
    // The list is ordered by type, but the callback still gets the record's index in the owned
    // list, not its place in that order. It captures this, so it reads the selection as it stands
    // when it runs.
    _EquipmentList->Show(owned, EquipmentInventory::SortOrder(owned, EQUIPMENTSORT::TYPE),
                         [this, data](EquipmentTool& tool, int index) {
                             tool._EquippedImg->SetActive(
                                 data != nullptr && EquipmentInventory::EquippedSlot(
                                                        data->GameData._BasicData, index) >= 0);
                             const CanMergeState state = StateOf(index);
                             tool._Merge_CheckObj->SetActive(state == CanMergeState::CHECK);
                             tool._Merge_LockObj->SetActive(state == CanMergeState::LOCK);
                             // Picked items are dimmed slightly and locked ones strongly.
                             tool._CanvasGroup->Alpha = state == CanMergeState::NORMAL  ? 1.0f
                                                        : state == CanMergeState::CHECK ? 0.8f
                                                                                        : 0.3f;
                             // A picked item stays pressable, because pressing it again is how it
                             // leaves its slot.
                             tool._Button->Interactable = state != CanMergeState::LOCK;
                         });
}

// Counts the filled slots, wherever they are; free ones hold -1 and fail the test.
int MergeEquipmentPopUp::SelectedCount() const {
    return static_cast<int>(std::count_if(SelectedInt.begin(), SelectedInt.end(),
                                          [](int index) { return index >= 0; }));
}

// Slots can be emptied in any order, so the first filled one need not be slot 0: {-1, 7, 9} gives
// 7. Returns -1 when nothing is picked.
int MergeEquipmentPopUp::FirstSelected() const {
    for (const int index : SelectedInt) {
        if (index >= 0) {
            return index;
        }
    }
    return -1;
}

// The order of the tests matters. Picked records are recognised first, so they stay CHECK even
// when all three slots are full and everything else is locked.
CanMergeState MergeEquipmentPopUp::StateOf(int index) const {
    if (std::find(SelectedInt.begin(), SelectedInt.end(), index) != SelectedInt.end()) {
        return CanMergeState::CHECK;
    }
    const std::vector<EquipmentData>& owned = Owned();
    const int first = FirstSelected();
    if (index < 0 || static_cast<std::size_t>(index) >= owned.size()) {
        return CanMergeState::LOCK;
    }
    const EquipmentData& record = owned[static_cast<std::size_t>(index)];
    if (first < 0) {
        // Nothing picked yet: anything that can merge at all may start a selection.
        return EquipmentInventory::CanMergeWith(record, record) ? CanMergeState::NORMAL
                                                                : CanMergeState::LOCK;
    }
    // Must precede the comparison below, or a fourth matching record would look free to pick with
    // no slot left for it.
    if (SelectedCount() >= 3) {
        return CanMergeState::LOCK;
    }
    // Later picks were let in by this same test, so the first filled slot stands for the whole
    // selection.
    return EquipmentInventory::CanMergeWith(owned[static_cast<std::size_t>(first)], record)
               ? CanMergeState::NORMAL
               : CanMergeState::LOCK;
}

// Redraws the whole list rather than one item, because a single pick or release can lock or unlock
// many other records.
void MergeEquipmentPopUp::CheckEquipment() {
    RefreshList();
}

// Works out the preview from one, two or three picks. With none it returns early and
// _FinalEquipmentData keeps its former value, so that field means something only while an item is
// picked.
void MergeEquipmentPopUp::CheckFinalEuipment() {
    const std::vector<EquipmentData>& owned = Owned();
    std::vector<EquipmentData> selected;
    for (const int index : SelectedInt) {
        if (index >= 0 && static_cast<std::size_t>(index) < owned.size()) {
            selected.push_back(owned[static_cast<std::size_t>(index)]);
        }
    }
    _FinalEquipmentTool->SetActive(!selected.empty());
    _FinalMark->SetActive(selected.empty());
    _PreviewTex->SetActive(!selected.empty());
    if (selected.empty()) {
        _LocalizationTexExtension::SetTex(*_HintTex, "Merge_Hint");
        return;
    }
    // Called with an incomplete selection too, so the player sees the outcome from the first pick
    // on.
    _FinalEquipmentData = EquipmentInventory::MergePreview(selected);
    _FinalEquipmentTool->Set(_FinalEquipmentData, false, true, true);
    MenuParts::Composed(*_PreviewTex, NameAndRarity(_FinalEquipmentData) + " Lv." +
                                          std::to_string(_FinalEquipmentData._Level));
    // The refund needs three records, and selected[1] and selected[2] exist only past this point.
    if (selected.size() < 3) {
        _LocalizationTexExtension::SetTex(*_HintTex, "Merge_Hint");
        return;
    }
    // All three chosen: what the merge pays back for the levels of the two that go.
    const GameReward refund =
        EquipmentInventory::MergeRefund({selected[0], selected[1], selected[2]});
    // Clamped because it indexes the refund's scrolls: a type of 5 would read entry 3 and a
    // negative one entry 0. The first pick's type serves for all three, as they share one design.
    const int kind = std::clamp(selected[0]._type, 0, 3);
    // The same test in Button_Merge decides whether the reward window follows, so this hint and
    // that window agree. Change the two together.
    if (refund.Gold > 0) {
        _LocalizationTexExtension::SetTex(
            *_HintTex, "Merge_Refund",
            {Util::GeneralUtil::GoldString(refund.Gold),
             Util::GeneralUtil::GoldString(refund.Scroll[static_cast<std::size_t>(kind)])});
    } else {
        _LocalizationTexExtension::SetTex(*_HintTex, "Merge_Ready");
    }
}

// Goes by the count of filled slots alone. The fading to 0.4 is only the look; Interactable is
// what blocks the press.
void MergeEquipmentPopUp::SetMergeButton() {
    const bool ready = SelectedCount() == 3;
    MergeBtn->GetButton()->Interactable = ready;
    MergeBtn->GetImage()->Color = Color(1.0f, 1.0f, 1.0f, ready ? 1.0f : 0.4f);
}

// Changes the picture and not the selection, so callers write SelectedInt themselves. An index
// outside the owned list is shown as an empty slot.
void MergeEquipmentPopUp::ShowSlot(int slot, int index) {
    const std::vector<EquipmentData>& owned = Owned();
    const bool shown = index >= 0 && static_cast<std::size_t>(index) < owned.size();
    EquipmentTool& tool = *_EquipmentTool[static_cast<std::size_t>(slot)];
    tool.SetActive(shown);
    _SlotMarks[static_cast<std::size_t>(slot)]->SetActive(!shown);
    if (shown) {
        tool.Set(owned[static_cast<std::size_t>(index)], false, false, true);
    }
}

// Goes through canvas space because list items and slot frames have different parents, and their
// anchored positions cannot be compared directly.
Vector2 MergeEquipmentPopUp::InPanel(const UINode& node) const {
    return panel_->CanvasToLocal(node.LocalToCanvas({0.0f, 0.0f}));
}

// Sends a fading copy from the list item to the slot, or back when `into` is false. It touches
// neither the selection nor the slot's own picture. The index must be valid, as the owned list is
// read here without a range test.
void MergeEquipmentPopUp::Fly(int slot, int index, bool into) {
    EquipmentTool& moving = *_MovingEquipmentTool[static_cast<std::size_t>(slot)];
    const EquipmentTool* listed = _EquipmentList->Tool(index);
    const UINode& frame = *EquipToolTransform[static_cast<std::size_t>(slot)];
    // An item that has no visible tool in the list gives no point to fly from or to, so the flight
    // is skipped while the caller still updates the slot.
    if (listed == nullptr || !listed->ActiveInHierarchy()) {
        return;
    }
    // The copy is reused, so an unfinished flight is stopped before the position and alpha are set
    // anew; otherwise the old tweens would go on writing to the same node.
    flyMove_[static_cast<std::size_t>(slot)].Kill();
    flyFade_[static_cast<std::size_t>(slot)].Kill();
    moving.Set(Owned()[static_cast<std::size_t>(index)], false, false, true);
    moving.SetAsLastSibling();
    moving.SetActive(true);
    moving._CanvasGroup->Alpha = 1.0f;
    // A copy on its way into a slot is a tenth larger, 0.55 * 1.1 = 0.605, and keeps that size
    // throughout.
    moving.SetLocalScale(into ? kSlotScale * 1.1f : kSlotScale);
    moving.SetAnchoredPosition(into ? InPanel(*listed) : InPanel(frame));
    flyMove_[static_cast<std::size_t>(slot)] =
        TweenAnchoredPosition(moving, into ? InPanel(frame) : InPanel(*listed), kFlySeconds);
    // The lambdas run after this function has returned, so they hold a copy of the pointer instead
    // of a reference to a local.
    EquipmentTool* movingPtr = &moving;
    flyFade_[static_cast<std::size_t>(slot)] =
        TweenFloat(
            moving, [movingPtr] { return movingPtr->_CanvasGroup->Alpha; },
            [movingPtr](float a) { movingPtr->_CanvasGroup->Alpha = a; }, 0.0f, kFlySeconds)
            .OnComplete([movingPtr] { movingPtr->SetActive(false); });
}

// Works as a toggle: a picked record leaves its slot, while an unpicked one takes the first free
// slot if StateOf allows it.
void MergeEquipmentPopUp::Button_ClickEquipment(int index) {
    const std::vector<EquipmentData>& owned = Owned();
    if (index < 0 || static_cast<std::size_t>(index) >= owned.size()) {
        return;
    }
    SoundManager::Button();
    const auto chosen = std::find(SelectedInt.begin(), SelectedInt.end(), index);
    if (chosen != SelectedInt.end()) {
        const int slot = static_cast<int>(chosen - SelectedInt.begin());
        // The flight starts before the list is redrawn below, while the item's tool is still where
        // the player pressed it.
        Fly(slot, index, false);
        ShowSlot(slot, -1);
        *chosen = -1;
    } else {
        // Tested here as well as in the list's look, so a press on a locked record changes
        // nothing.
        if (StateOf(index) != CanMergeState::NORMAL) {
            return;
        }
        // A gap left by an earlier release is filled first: with {4, -1, 9} the new record goes to
        // slot 1, and the others stay put.
        const auto free = std::find(SelectedInt.begin(), SelectedInt.end(), -1);
        if (free == SelectedInt.end()) {
            return;
        }
        const int slot = static_cast<int>(free - SelectedInt.begin());
        *free = index;
        Fly(slot, index, true);
        ShowSlot(slot, index);
    }
    // Runs once SelectedInt has been written in either branch, since all three calls read it.
    CheckEquipment();
    SetMergeButton();
    CheckFinalEuipment();
}

// Pressing a filled slot is the same as pressing its record in the list, which releases it. An
// empty slot ignores the press.
void MergeEquipmentPopUp::Button_ClickEquipTool(int slot) {
    if (slot < 0 || slot >= 3 || SelectedInt[static_cast<std::size_t>(slot)] < 0) {
        return;
    }
    Button_ClickEquipment(SelectedInt[static_cast<std::size_t>(slot)]);
}

void MergeEquipmentPopUp::Button_Merge() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || SelectedCount() != 3) {
        return;
    }
    SoundManager::Button();
    // The merge itself happens here, before any animation; the fusion window only shows an outcome
    // that is already decided.
    const MergeOutcome merged =
        EquipmentInventory::Merge(*data, {SelectedInt[0], SelectedInt[1], SelectedInt[2]});
    // On failure no fusion is shown, and the player starts again from empty slots.
    if (!merged.ok) {
        ClearSelection();
        return;
    }
    // Stays empty when no gold is paid back, and the fusion window tests for that before calling
    // it.
    std::function<void()> then;
    if (merged.refund.Gold > 0) {
        // Copied for the closure, which runs when the fusion ends, long after `merged` has gone
        // out of scope.
        const GameReward refund = merged.refund;
        RewardPopUp* reward = _RewardPopUp;
        then = [refund, reward] {
            Toggle(MAINPOPUPTYPE::REWARD);
            if (reward != nullptr) {
                reward->SetReward(refund);
            }
        };
    }
    Toggle(MAINPOPUPTYPE::MERGEEQUIPMENTFINISH);
    if (_MergeEquipmentFinishPopUp != nullptr) {
        // Set before the fusion starts, so the callback is in place when the new item appears.
        _MergeEquipmentFinishPopUp->OnFused = [this] { RefreshList(); };
        _MergeEquipmentFinishPopUp->Set(merged.consumed, merged.result, std::move(then));
    }
    // The three indices named places in the list before the merge, so they must not be used again.
    ClearSelection();
}

void MergeEquipmentPopUp::Button_Back() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::MERGEEQUIPMENT);
}

// ----- the fusion

MergeEquipmentFinishPopUp::MergeEquipmentFinishPopUp()
    : PopUp("MergeEquipmentFinishPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    // The whole screen is the window: a press anywhere closes it once the item stands.
    UINode& back = MenuParts::Button(*this, "Backdrop", {720.0f, 1280.0f}, {0.0f, 0.0f}, "",
                                     [this] { Button_Back(); });
    // Replaces the fixed size given above, so the backdrop takes presses over the whole stretched
    // window.
    back.SetRectTransform(RectTransform::Stretch());
    back.GetImage()->Color = Color(0.02f, 0.01f, 0.05f, 0.9f);
    // The light swells behind the items, so they stay in sight through the flash.
    _MergeLightImg = &MenuParts::Picture(*this, "_MergeLightImg", {900.0f, 900.0f}, {0.0f, 80.0f},
                                         "merge_light", Color(1.0f, 1.0f, 1.0f, 0.0f));
    for (int k = 0; k < kSparks; ++k) {
        _Sparks[static_cast<std::size_t>(k)] =
            &MenuParts::Picture(*this, "Spark", {40.0f, 40.0f}, {0.0f, 80.0f}, "icon_star");
        _Sparks[static_cast<std::size_t>(k)]->SetActive(false);
    }
    for (int k = 0; k < 3; ++k) {
        // The starting scale is 1.5 * 0.5 = 0.75, and Set restores it for each run because the
        // animation leaves the tools enlarged.
        EquipmentToolEl[static_cast<std::size_t>(k)] =
            &ShowOnly(*this, "EquipmentToolEl", 1.5f * kToolBase);
    }
    FinalEquipmentTool = &ShowOnly(*this, "FinalEquipmentTool", 1.6f);
    // Set reads this position back as the centre of the triangle and the sparks. The light has the
    // same place written out separately, so move both together.
    FinalEquipmentTool->SetAnchoredPosition({0.0f, 80.0f});
    _TapToCloseObj =
        &MenuParts::Label(*this, "_TapToCloseObj", {500.0f, 60.0f}, {0.0f, -320.0f}, 32.0f,
                          "TapToClose", TextAlignment::MiddleCenter, MenuParts::kDimText);
    SetActive(false);
}

// All three corners lie exactly d from the centre: corner 0 on the vertical axis, the others at
// -d/3 with the side found by Pythagoras. For d = 230 they are (0, 230) and about (-217, -77) and
// (217, -77), a wider and flatter shape than an equilateral triangle.
Vector2 MergeEquipmentFinishPopUp::Corner(int i, float d) {
    if (i == 0) {
        return {0.0f, d};
    }
    const float side = std::sqrt(d * d - d * d / 9.0f);
    return {i == 1 ? -side : side, -d / 3.0f};
}

void MergeEquipmentFinishPopUp::Set(const std::array<EquipmentData, 3>& consumed,
                                    const EquipmentData& result, std::function<void()> then) {
    // The nodes are reused from one fusion to the next, so whatever remains of an earlier run is
    // stopped before they are reset.
    timeline_.Kill();
    for (Tween& spark : sparks_) {
        spark.Kill();
    }
    sparks_.clear();
    CanClose = false;
    Complete = false;
    _TapToCloseObj->SetActive(false);
    const AssetContainer* assets = AssetContainer::Instance();
    const int legend = static_cast<int>(EQUIPMENTRARE::LEGEND);
    // Grades above LEGEND share its colour, so the lookup is never asked for a higher rarity.
    const int rare = std::min(result._rare, legend);
    Color light = assets != nullptr ? assets->GetRareTexColor(rare) : Color::White();
    // The light takes the rarity's colour but starts invisible; the timeline raises only its
    // alpha.
    light.a = 0.0f;
    _MergeLightImg->GetImage()->Color = light;
    const Vector2 centre = FinalEquipmentTool->AnchoredPosition();
    FinalEquipmentTool->Set(result, false, false, true);
    FinalEquipmentTool->SetActive(false);
    for (UINode* spark : _Sparks) {
        spark->SetActive(false);
    }

    Sequence timeline = MakeSequence(*this);
    for (int k = 0; k < 3; ++k) {
        EquipmentTool& tool = *EquipmentToolEl[static_cast<std::size_t>(k)];
        tool.Set(consumed[static_cast<std::size_t>(k)], false, false, true);
        tool.SetActive(true);
        tool.SetAnchoredPosition(centre + Corner(k, FirstDistance));
        tool.SetLocalScale(1.5f * kToolBase);
    }
    // (a) out a little, (b) in close while growing, (c) the flash, (d) into one.
    for (int k = 0; k < 3; ++k) {
        EquipmentTool& tool = *EquipmentToolEl[static_cast<std::size_t>(k)];
        // The first item's move opens a new step of the timeline and the other two join it, so the
        // three travel together and not one after another.
        auto add = [&](Tween tween) {
            if (k == 0) {
                timeline.Append(std::move(tween));
            } else {
                timeline.Join(std::move(tween));
            }
        };
        add(TweenAnchoredPosition(tool, centre + Corner(k, LongDistance), FirstMovingTime));
        timeline.Join(TweenScale(tool, 1.2f * kToolBase, FirstMovingTime));
    }
    for (int k = 0; k < 3; ++k) {
        EquipmentTool& tool = *EquipmentToolEl[static_cast<std::size_t>(k)];
        if (k == 0) {
            timeline.Append(
                TweenAnchoredPosition(tool, centre + Corner(k, LeastDistance), SecondMovingTime));
        } else {
            timeline.Join(
                TweenAnchoredPosition(tool, centre + Corner(k, LeastDistance), SecondMovingTime));
        }
        // Scale goes to 3 * 0.5 = 1.5 while the items close in to 40 from the centre.
        timeline.Join(TweenScale(tool, 3.0f * kToolBase, SecondMovingTime));
    }
    timeline.Append(TweenImageAlpha(*_MergeLightImg, 1.0f, 1.0f));
    for (int k = 0; k < 3; ++k) {
        EquipmentTool& tool = *EquipmentToolEl[static_cast<std::size_t>(k)];
        if (k == 0) {
            timeline.Append(TweenAnchoredPosition(tool, centre, SecondMovingTime));
        } else {
            timeline.Join(TweenAnchoredPosition(tool, centre, SecondMovingTime));
        }
    }
    // Reached after 1 + 2 + 1 + 2 = 6 seconds, when the items have met. Centre and rarity are
    // captured by value, as Set has long returned.
    timeline.AppendCallback([this, centre, rare] {
        if (OnFused) {
            OnFused();
        }
        SoundManager::Play(AudioClips::Merge);
        for (EquipmentTool* tool : EquipmentToolEl) {
            tool->SetActive(false);
        }
        FinalEquipmentTool->SetActive(true);
        // Sparks of the new rarity's colour burst from the item.
        const AssetContainer* assets = AssetContainer::Instance();
        const Color colour = assets != nullptr ? assets->GetRareTexColor(rare) : Color::White();
        for (int k = 0; k < kSparks; ++k) {
            UINode& spark = *_Sparks[static_cast<std::size_t>(k)];
            // Twelve sparks spread evenly, 30 degrees apart: k = 3 gives 90 degrees, so that one
            // flies 300 straight along the vertical axis.
            const float angle = 6.2831853f * static_cast<float>(k) / kSparks;
            spark.SetAnchoredPosition(centre);
            // Also replaces the alpha that the fade of an earlier run brought down to 0.
            spark.GetImage()->Color = colour;
            spark.SetActive(true);
            spark.SetAsLastSibling();
            // Kept so that the next Set can stop them; they run apart from the timeline.
            sparks_.push_back(TweenAnchoredPosition(
                spark, centre + Vector2{std::cos(angle), std::sin(angle)} * 300.0f, 0.8f));
            sparks_.push_back(TweenImageAlpha(spark, 0.0f, 0.8f));
        }
        // From here on Button_Back lets the window close, even though the light is still fading.
        CanClose = true;
        Complete = true;
        _TapToCloseObj->SetActive(true);
    });
    timeline.Append(TweenImageAlpha(*_MergeLightImg, 0.0f, 0.5f));
    // Runs half a second after the new item appears, once the light is gone. The function is moved
    // in, so the timeline owns it.
    timeline.AppendCallback([then = std::move(then)] {
        if (then) {
            then();
        }
    });
    timeline_ = timeline;
}

// The backdrop covers the window, so presses during the fusion arrive here too and are dropped
// without a sound.
void MergeEquipmentFinishPopUp::Button_Back() {
    if (!CanClose) {
        return;
    }
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::MERGEEQUIPMENTFINISH);
}

}  // namespace Vostrel
