/*
 * Turns type, design, rarity and index numbers into the atlas keys, records and colours held in
 * AssetContainer's public lists and fields. Most getters go through Entry, which checks a position
 * against the list's current size; DesignIndex, EquipmentSpriteIndex and ToolSpriteIndex first
 * convert the caller's numbers into such positions. Nothing here fills the lists, so a getter
 * called before they are filled gives its empty result.
 */
#include "framework/AssetContainer.h"

#include <string>

#include "platform/Log.h"

namespace Vostrel {

namespace {

// An entry by index, or the empty value with a log line naming what was asked for.
template <class V>
V Entry(const std::vector<V>& list, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        Log::Error(std::string("AssetContainer: no ") + what + " at index " +
                   std::to_string(index) + ".");
        return V{};
    }
    return list[static_cast<std::size_t>(index)];
}

// Each type owns a block of four positions, so type 2, design 3 gives 2 * 4 + 3 = 11. Type and
// design are checked separately because design 5 of type 1 would otherwise land on 9, inside type
// 2's block. A bad pair gives -1, which no list accepts.
int DesignIndex(int type, int index) {
    if (type < 0 || type >= AssetContainer::kEquipmentTypes || index < 0 ||
        index >= AssetContainer::kDesignsPerType) {
        return -1;
    }
    return type * AssetContainer::kDesignsPerType + index;
}

}  // namespace

// A negative rarity takes picture 0, the same as rarity 0.
int AssetContainer::EquipmentSpriteIndex(int type, int rare) {
    if (type != 0 || rare <= 0) {
        return 0;
    }
    if (rare <= 2) {
        return 1;
    }
    return rare <= 4 ? 2 : 3;
}

// Rarity 4 stays 4, while 5 and 8 both give 5. A negative rarity passes through unchanged and is
// rejected by Entry.
int AssetContainer::ToolSpriteIndex(int rare) {
    return rare > 4 ? 5 : rare;
}

const EquipmentScriptableObj* AssetContainer::GetEquipmentScObj(int type, int index) const {
    // For a bad pair the log line shows index -1, not the type and design that were asked for.
    return Entry(_EquipmentScriptableObj, DesignIndex(type, index), "equipment design");
}

std::string AssetContainer::GetEquipmentSprite(int type, int index, int rare) const {
    const int design = DesignIndex(type, index);
    // The outer list is checked here so the log can name the type and design; Entry then checks
    // the picture within that design, whose own list may be shorter.
    if (design < 0 || static_cast<std::size_t>(design) >= _EquipmentSprites.size()) {
        Log::Error("AssetContainer: no equipment pictures for type " + std::to_string(type) +
                   ", design " + std::to_string(index) + ".");
        return {};
    }
    return Entry(_EquipmentSprites[static_cast<std::size_t>(design)],
                 EquipmentSpriteIndex(type, rare), "equipment picture");
}

std::string AssetContainer::GetEquipmentToolSprite(int rare) const {
    return Entry(EquipmentToolSprite, ToolSpriteIndex(rare), "equipment frame");
}

std::string AssetContainer::GetEquipmentToolCoverSprite(int rare) const {
    return Entry(EquipmentToolCoverSprite, ToolSpriteIndex(rare), "equipment cover");
}

std::string AssetContainer::GetEquipmentTypeSprite(int type) const {
    return Entry(EquipmentTypeSprite, type, "equipment type picture");
}

std::string AssetContainer::GetEquipmentMaterialSprite(int type) const {
    return Entry(EquipmentIngredientSprite, type, "upgrade material picture");
}

const GameItemScriptableObject* AssetContainer::GetGameItemScriptableObj(int index) const {
    return Entry(_GameItemScObj, index, "game item record");
}

std::string AssetContainer::GetCostumeSprite(int index) const {
    return Entry(CostumeSprites, index, "costume picture");
}

std::string AssetContainer::GetCostumeName(int index) const {
    return Entry(CostumeNames, index, "costume name");
}

std::string AssetContainer::WornCostumeSprite(int index) const {
    // Tested here instead of through Entry because falling back to the first costume is a normal
    // result and logs nothing. Only an empty catalogue gives an empty key.
    if (index >= 0 && index < CostumeCount()) {
        return CostumeSprites[static_cast<std::size_t>(index)];
    }
    return CostumeSprites.empty() ? std::string() : CostumeSprites.front();
}

const StatScriptableObject* AssetContainer::GetStatTypeScriptableObj(int index) const {
    return Entry(_StatScObj, index, "stat record");
}

namespace {
std::string ChestVariant(CHESTTYPE chest, const std::string& normal, const std::string& rare) {
    switch (chest) {
        case CHESTTYPE::NORMAL:
            return normal;
        case CHESTTYPE::RARE:
            return rare;
    }
    // Reached only by an integer cast to CHESTTYPE that is neither 0 nor 1.
    Log::Error("AssetContainer: unknown chest " + std::to_string(static_cast<int>(chest)) + ".");
    return {};
}
}  // namespace

std::string AssetContainer::GetChestNotOpenSprite(CHESTTYPE chest) const {
    return ChestVariant(chest, ChestNotOpen_Normal, ChestNotOpen_Rare);
}

std::string AssetContainer::GetChestOpenedSprite(CHESTTYPE chest) const {
    return ChestVariant(chest, ChestOpened_Normal, ChestOpened_Rare);
}

std::string AssetContainer::GetChestKeySprite(CHESTTYPE chest) const {
    return ChestVariant(chest, NormalChestKey, RareChestKey);
}

Color AssetContainer::GetRareTexColor(int rare) const {
    switch (rare) {
        case 0:
            return NormalTexColor;
        case 1:
            return RareTexColor;
        case 2:
            return SuperRareTexcolor;
        case 3:
        case 4:
            return EpicTexColor;
        // Negative rarities also arrive here, hence the test before choosing the legend colour.
        default:
            // Merged grades beyond legend ("+n") count as legend everywhere.
            return rare >= 5 ? LegendTexColor : Color::White();
    }
}

}  // namespace Vostrel
