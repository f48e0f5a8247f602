#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "progress/EquipmentData.h"
#include "progress/GameReward.h"

namespace Vostrel {

class GameDataManager;
struct BasicData;

// The order of the equipment pane's grid.
enum class EQUIPMENTSORT : int { GETTED = 0, TYPE = 1, RARE = 2 };

// What pressing an item's equip button did.
enum class EquipToggleResult {
    Unequipped,
    Equipped,
    // Both frames of its kind (accessories, marbles) are full: the player picks one.
    ChooseSlot,
    Refused,
};

// What a merge did: the three records it consumed (in selection order), the one it made and
// the refund that went with it.
struct MergeOutcome {
    bool ok = false;
    std::array<EquipmentData, 3> consumed{};
    EquipmentData result;
    GameReward refund;
};

// The rules of the equipment pane and the merge window over the saved data: equipping,
// upgrading, sorting, and what a merge makes and pays back. The menu's windows and the bot's
// spending between runs both go through these, so they cannot disagree on a rule.
namespace EquipmentInventory {

// Merging stops at this rarity (legend grade +94). Each grade takes three of the one below, so
// no account gets near it by playing; it only keeps a damaged save's huge rarity from
// overflowing when one more is added.
inline constexpr int MaxMergeRare = 99;

// The loadout slots of a kind: weapon 0, shield 1, accessories 2 and 3, marbles 4 and 5.
int FirstSlot(int type);
int SlotCount(int type);
// The loadout slot holding `index`, or -1.
int EquippedSlot(const BasicData& data, int index);

// Unequips an equipped item; else equips it into its kind's free slot (the weapon and shield
// replace what is there). With both accessory or marble frames full nothing changes and the
// answer is ChooseSlot.
EquipToggleResult EquipToggle(GameDataManager& data, int index);
// Equips `index` into frame `choice` (0 or 1) of its kind's pair, replacing what is there.
bool EquipChoice(GameDataManager& data, int index, int choice);

// The scrolls of a kind owned.
int ScrollsOwned(const GameDataManager& data, int type);
// Scrolls of its kind and gold enough for the next level, and its rarity's cap not reached.
bool CanUpgrade(const GameDataManager& data, const EquipmentData& record);
// Takes the price and the scrolls and raises the level, all or nothing.
bool Upgrade(GameDataManager& data, int index);

// Indexes of the records in the order of the sort (ties keep the order of gain).
std::vector<int> SortOrder(const std::vector<EquipmentData>& records, EQUIPMENTSORT sort);
EQUIPMENTSORT NextSort(EQUIPMENTSORT sort);
// The sort button's label key.
const char* SortLabelKey(EQUIPMENTSORT sort);

// Whether `candidate` can join a merge whose first selected record is `first`: the same kind,
// design and rarity, below the merge ceiling.
bool CanMergeWith(const EquipmentData& first, const EquipmentData& candidate);
// The record a merge of these makes: kind and design of the first, the highest level, the
// next rarity, new.
EquipmentData MergePreview(const std::vector<EquipmentData>& selected);
// Which of the three keeps its level: the highest, the earliest of equal ones.
int KeptRecord(const std::array<EquipmentData, 3>& selected);
// The gold and scrolls that went into upgrading the two records that are not kept (levels 1 to
// L - 1 of each), held to the currency cap.
GameReward MergeRefund(const std::array<EquipmentData, 3>& selected);
// The gold and scrolls that took one record from level 1 to `level`, held to the cap.
std::pair<int, int> UpgradeCostUpTo(int level);
// Merges the records at these list indexes (in selection order) with their refund, in one save.
// Refused unless they are three different owned records that may merge together.
MergeOutcome Merge(GameDataManager& data, std::array<int, 3> selected);

// The pane's badge: equipped items that can be upgraded now, and records not looked at yet.
int CountUpgradableEquipped(const GameDataManager& data);
int CountNew(const GameDataManager& data);

}  // namespace EquipmentInventory

}  // namespace Vostrel
