#pragma once

#include <string>

#include "platform/UiNode.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

// The picture of one equipment item: rarity frame and cover, the design's picture, the kind
// icon, and the marks (new, can upgrade, equipped, legend grade, level). Used in the
// inventory grid, the loadout frames, the reward grid and the pop-ups.
class EquipmentTool : public UINode {
public:
    static constexpr float kSize = 200.0f;

    explicit EquipmentTool(std::string name = "EquipmentTool");

    CanvasGroup* _CanvasGroup = nullptr;
    UINode* _NewImg = nullptr;
    UINode* _CanUpgradeImg = nullptr;
    UINode* _ToolImg = nullptr;
    UINode* _EquipmentImg = nullptr;
    UINode* _CoverImg = nullptr;
    UINode* _EquippedImg = nullptr;
    UINode* _TypeImg = nullptr;
    UINode* _LegendGradeTex = nullptr;
    UINode* _LvTex = nullptr;
    Button* _Button = nullptr;
    UINode* _Merge_LockObj = nullptr;
    UINode* _Merge_CheckObj = nullptr;
    EquipmentData _data;

    // Shows the record. The new mark shows with SetNew when the record is new; the level
    // "Lv.{0}" only with SetLevel; the upgrade mark with SetCanUpgrade when the item can be
    // upgraded now; legend grades above 5 show "+n". The equipped mark is hidden.
    void Set(const EquipmentData& data, bool SetCanUpgrade, bool SetNew, bool SetLevel);
    // Scrolls and gold enough for the next level, and the rarity's level cap not reached.
    bool IfCanUpgrade() const;
    // The same test on any record, against the saved data (false without saved data).
    static bool IfCanUpgrade(const EquipmentData& data);
    void OnOffCanUpgrade(bool on);
    // The merge list's look: the kind icon and "Lv." with the level.
    void MergeElementSet();
};

}  // namespace Vostrel
