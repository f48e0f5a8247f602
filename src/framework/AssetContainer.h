#pragma once

#include <string>
#include <vector>

#include "framework/ChestType.h"
#include "framework/SingleInstance.h"
#include "platform/Math.h"

namespace Vostrel {

struct EquipmentScriptableObj;
struct GameItemScriptableObject;
struct StatScriptableObject;

// The process-wide registry of the art and authored records that many screens share. Sprites
// are keys of the front end's atlas. Every look-up checks its index: a missing entry is
// logged and yields an empty key (or null record, or white), never a read past the end.
class AssetContainer : public PersistentInstance<AssetContainer> {
public:
    AssetContainer() : PersistentInstance("AssetContainer") {}

    // The sixteen equipment designs at index type x 4 + design.
    std::vector<const EquipmentScriptableObj*> _EquipmentScriptableObj;
    // The pictures of each design, at the same index (weapons have four by rarity, the other
    // kinds use the first).
    std::vector<std::vector<std::string>> _EquipmentSprites;
    std::vector<const GameItemScriptableObject*> _GameItemScObj;  // by GAMEITEME
    // The costume catalogue: costume i is picture i and name i (localization keys).
    std::vector<std::string> CostumeSprites;
    std::vector<std::string> CostumeNames;
    std::vector<std::string> EquipmentToolSprite;         // frame per rarity (0..5)
    std::vector<std::string> EquipmentToolCoverSprite;    // cover per rarity (0..5)
    std::vector<std::string> EquipmentTypeSprite;         // per EQUIPMENTTYPE
    std::vector<std::string> EquipmentIngredientSprite;   // per EQUIPMENTTYPE
    std::vector<const StatScriptableObject*> _StatScObj;  // by STATTYPE
    std::string ChestNotOpen_Normal;
    std::string ChestOpened_Normal;
    std::string ChestNotOpen_Rare;
    std::string ChestOpened_Rare;
    std::string NormalChestKey;
    std::string RareChestKey;
    Color NormalTexColor = Color::White();
    Color RareTexColor = Color::White();
    Color SuperRareTexcolor = Color::White();
    Color EpicTexColor = Color::White();
    Color LegendTexColor = Color::White();

    static constexpr int kDesignsPerType = 4;
    static constexpr int kEquipmentTypes = 4;

    // The design record of (type, design index).
    const EquipmentScriptableObj* GetEquipmentScObj(int type, int index) const;
    // Weapons have four pictures by rarity: 0 -> 0, 1-2 -> 1, 3-4 -> 2, 5 and above -> 3;
    // other kinds use their design's first picture.
    std::string GetEquipmentSprite(int type, int index, int rare) const;
    // Entry `rare`; rarities above 4 (legend and its "+n" grades) use entry 5.
    std::string GetEquipmentToolSprite(int rare) const;
    std::string GetEquipmentToolCoverSprite(int rare) const;
    std::string GetEquipmentTypeSprite(int type) const;
    std::string GetEquipmentMaterialSprite(int type) const;
    const GameItemScriptableObject* GetGameItemScriptableObj(int index) const;
    std::string GetCostumeSprite(int index) const;
    std::string GetCostumeName(int index) const;
    // The picture of the costume worn: the starting costume's when `index` is not in the
    // catalogue, so the character is never drawn as nothing.
    std::string WornCostumeSprite(int index) const;
    int CostumeCount() const { return static_cast<int>(CostumeSprites.size()); }
    const StatScriptableObject* GetStatTypeScriptableObj(int index) const;
    std::string GetChestNotOpenSprite(CHESTTYPE chest) const;
    std::string GetChestOpenedSprite(CHESTTYPE chest) const;
    std::string GetChestKeySprite(CHESTTYPE chest) const;
    // 0 NormalTexColor, 1 RareTexColor, 2 SuperRareTexcolor, 3 and 4 EpicTexColor,
    // 5 and above (the merged "+n" grades) LegendTexColor, anything else white.
    Color GetRareTexColor(int rare) const;

    // The picture index of a design's list for a rarity (see GetEquipmentSprite).
    static int EquipmentSpriteIndex(int type, int rare);
    // The frame / cover entry for a rarity (see GetEquipmentToolSprite).
    static int ToolSpriteIndex(int rare);
};

}  // namespace Vostrel
