#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/EquipmentScriptableObj.h"
#include "items/GameItemScriptableObject.h"
#include "items/RelicScriptableObject.h"

namespace Vostrel {

class JsonDocument;

// The authored relics and equipment designs, loaded and checked once at start. Records are
// owned here and never move, so the rest of the game points at them.
struct ItemContent {
    static constexpr std::size_t kDungeonCount = 8;
    static constexpr std::size_t kEquipmentDesignCount = 16;

    // Every relic design, in file order.
    std::vector<std::unique_ptr<RelicScriptableObject>> Relics;
    // The relics on offer from the first run on.
    std::vector<const RelicScriptableObject*> RelicScriptableObjList;
    // One unlockable set per dungeon, in dungeon order.
    std::vector<AchieveWithRelic> AchieveWithRelicList;

    // The sixteen designs in the order kind x 4 + design index.
    std::array<std::unique_ptr<EquipmentScriptableObj>, kEquipmentDesignCount> Equipment;

    // One record per kind of game item, in GAMEITEME order.
    std::array<GameItemScriptableObject, 4> GameItems;

    const RelicScriptableObject* FindRelic(std::string_view id) const;
    // Null for a kind or index out of range.
    const EquipmentScriptableObj* GetEquipment(EQUIPMENTTYPE kind, int index) const;
};

// Which relic templates exist in code; the loader refuses a relic whose live object cannot be
// made.
using KnownTemplate = std::function<bool(std::string_view)>;

// Each returns "" on success, else one message naming the file, the JSON path and the problem.
std::string LoadRelics(const JsonDocument& document, const KnownTemplate& knownRelicTemplate,
                       ItemContent& out);
std::string LoadEquipment(const JsonDocument& document, ItemContent& out);
// Every kind exactly once; a kind with a number (GameItemHasValue) must give it, GODSFAVOR
// must not.
std::string LoadGameItems(const JsonDocument& document, ItemContent& out);
// Reads `<directory>/relics.json`, `equipment.json` and `gameitems.json`; files are named in
// messages by the folder's name and the file's ("content/relics.json").
std::string LoadItemContent(const std::filesystem::path& directory,
                            const KnownTemplate& knownRelicTemplate, ItemContent& out);

}  // namespace Vostrel
