/*
 * Builds the picture of an equipment item as a fixed tree of child nodes, then fills it from a
 * record. The constructor creates the nodes and hides the marks; Set copies the record into _data
 * and refreshes pictures, texts and marks from it. OnOffCanUpgrade and MergeElementSet adjust the
 * look afterwards from that stored copy, so they need an earlier Set to show a real item. Whether
 * an upgrade is possible is asked of the saved data at each call and not remembered.
 */
#include "progress/EquipmentTool.h"

#include <algorithm>
#include <utility>

#include "framework/AssetContainer.h"
#include "progress/EquipmentInventory.h"
#include "progress/GameDataManager.h"

namespace Vostrel {

namespace {

UINode& AddPicture(UINode& parent, std::string name, const RectTransform& rect) {
    UINode& node = parent.AddNode(std::move(name), rect);
    // Pictures do not take raycasts, so they do not catch presses meant for the tool's own button.
    node.AddImage().RaycastTarget = false;
    return node;
}

UINode& AddLabel(UINode& parent, std::string name, const RectTransform& rect, float fontSize,
                 TextAlignment alignment) {
    UINode& node = parent.AddNode(std::move(name), rect);
    Text& text = node.AddText();
    text.FontSize = fontSize;
    text.Alignment = alignment;
    return node;
}

}  // namespace

EquipmentTool::EquipmentTool(std::string name)
    : UINode(std::move(name), RectTransform::Fixed({kSize, kSize})) {
    // These pointers are set once here, and the other methods use them without a null test.
    _CanvasGroup = &AddCanvasGroup();
    _Button = &AddButton();
    _ToolImg = &AddPicture(*this, "_ToolImg", RectTransform::Stretch());
    _EquipmentImg = &AddPicture(*this, "_EquipmentImg", RectTransform::Stretch(24.0f));
    _EquipmentImg->GetImage()->PreserveAspect = true;
    _CoverImg = &AddPicture(*this, "_CoverImg", RectTransform::Stretch());
    _TypeImg = &AddPicture(*this, "_TypeImg",
                           RectTransform::Fixed({56.0f, 56.0f}, {36.0f, -36.0f}, {0.0f, 1.0f}));
    _EquippedImg =
        &AddPicture(*this, "_EquippedImg",
                    RectTransform::Fixed({56.0f, 56.0f}, {-36.0f, -36.0f}, {1.0f, 1.0f}));
    _NewImg = &AddPicture(*this, "_NewImg",
                          RectTransform::Fixed({64.0f, 40.0f}, {-40.0f, -24.0f}, {1.0f, 1.0f}));
    _CanUpgradeImg =
        &AddPicture(*this, "_CanUpgradeImg",
                    RectTransform::Fixed({48.0f, 48.0f}, {-32.0f, 32.0f}, {1.0f, 0.0f}));
    _LegendGradeTex = &AddLabel(*this, "_LegendGradeTex",
                                RectTransform::Fixed({90.0f, 50.0f}, {50.0f, 30.0f}, {0.0f, 0.0f}),
                                36.0f, TextAlignment::MiddleLeft);
    _LvTex = &AddLabel(*this, "_LvTex",
                       RectTransform::Fixed({160.0f, 44.0f}, {0.0f, 26.0f}, {0.5f, 0.0f}), 32.0f,
                       TextAlignment::MiddleCenter);
    // The merge marks sit in the middle, over the picture, small enough to leave it readable.
    _Merge_LockObj = &AddPicture(*this, "_Merge_LockObj", RectTransform::Fixed({96.0f, 96.0f}));
    _Merge_CheckObj = &AddPicture(*this, "_Merge_CheckObj", RectTransform::Fixed({150.0f, 150.0f}));

    _NewImg->GetImage()->Sprite = "EquipmentTool_New";
    _CanUpgradeImg->GetImage()->Sprite = "EquipmentTool_CanUpgrade";
    _EquippedImg->GetImage()->Sprite = "EquipmentTool_Equipped";
    _Merge_LockObj->GetImage()->Sprite = "EquipmentTool_MergeLock";
    _Merge_CheckObj->GetImage()->Sprite = "EquipmentTool_MergeCheck";
    // Set decides on most of these at each call, but it does not touch the two merge marks.
    // Nothing in this class shows them, so their user must switch them on and also off again when
    // the tool is reused.
    for (UINode* hidden : {_NewImg, _CanUpgradeImg, _EquippedImg, _LegendGradeTex, _LvTex,
                           _Merge_LockObj, _Merge_CheckObj}) {
        hidden->SetActive(false);
    }
}

void EquipmentTool::Set(const EquipmentData& data, bool SetCanUpgrade, bool SetNew, bool SetLevel) {
    // Stored before the marks are set, because IfCanUpgrade() below reads _data and would
    // otherwise judge the previous item.
    _data = data;
    _NewImg->SetActive(SetNew && data.IfNew);
    // Without an AssetContainer the pictures keep their earlier sprites, while the texts and marks
    // still follow the new record.
    if (const AssetContainer* assets = AssetContainer::Instance()) {
        _ToolImg->GetImage()->Sprite = assets->GetEquipmentToolSprite(data._rare);
        _CoverImg->GetImage()->Sprite = assets->GetEquipmentToolCoverSprite(data._rare);
        _EquipmentImg->GetImage()->Sprite =
            assets->GetEquipmentSprite(data._type, data._equipmentindex, data._rare);
        _TypeImg->GetImage()->Sprite = assets->GetEquipmentTypeSprite(data._type);
    }
    const int legend = static_cast<int>(EQUIPMENTRARE::LEGEND);
    // The grade counts from LEGEND: with LEGEND at 5, rarity 7 reads "+2" and rarity 5 shows
    // nothing.
    _LegendGradeTex->SetActive(data._rare > legend);
    if (data._rare > legend) {
        _LegendGradeTex->GetText()->Value = "+" + std::to_string(data._rare - legend);
    }
    _LvTex->SetActive(SetLevel);
    if (SetLevel) {
        _LvTex->GetText()->Value = "Lv." + std::to_string(data._Level);
    }
    _CanUpgradeImg->SetActive(SetCanUpgrade && IfCanUpgrade());
    // Set clears the mark each time, so whoever wants it shown must switch it on after the call,
    // not before.
    _EquippedImg->SetActive(false);
}

bool EquipmentTool::IfCanUpgrade(const EquipmentData& data) {
    const GameDataManager* manager = GameDataManager::Instance();
    return manager != nullptr && EquipmentInventory::CanUpgrade(*manager, data);
}

bool EquipmentTool::IfCanUpgrade() const {
    return IfCanUpgrade(_data);
}

// Tests again when switching on, so calling it with true after gold or scrolls change brings the
// mark up to date.
void EquipmentTool::OnOffCanUpgrade(bool on) {
    _CanUpgradeImg->SetActive(on && IfCanUpgrade());
}

// Shows the level even if the last Set was told to leave it out.
void EquipmentTool::MergeElementSet() {
    _TypeImg->SetActive(true);
    _LvTex->SetActive(true);
    _LvTex->GetText()->Value = "Lv." + std::to_string(_data._Level);
}

}  // namespace Vostrel
