/*
 * Works out the equipment rules from the saved data and hands the changes to GameDataManager.
 * Items are named by their index in EquipmentDataList, and NowEquipmentArray holds such an index
 * per loadout slot, negative when the slot is free. Merge checks and copies three records, derives
 * the result and the refund from the copies, and only then asks for the change. Costs and level
 * caps come from GCP_Equipment, except that UpgradeCostUpTo sums the same prices with its own
 * formula.
 */
#include "progress/EquipmentInventory.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/Log.h"
#include "progress/GCP_Equipment.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"

namespace Vostrel::EquipmentInventory {

namespace {

bool ValidIndex(const BasicData& data, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < data.EquipmentDataList.size();
}

// Sums are made in 64 bits and narrowed here, so a large refund stops at MaxGold instead of
// wrapping. Scrolls share the gold limit.
int Held(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, GameConstProperty::MaxGold));
}

}  // namespace

// An unknown kind gives -1, which callers must test before using the result as an array index.
int FirstSlot(int type) {
    static constexpr std::array<int, 4> first{0, 1, 2, 4};
    return type >= 0 && type < 4 ? first[static_cast<std::size_t>(type)] : -1;
}

int SlotCount(int type) {
    return type == static_cast<int>(EQUIPMENTTYPE::ACCESSORY) ||
                   type == static_cast<int>(EQUIPMENTTYPE::MARBLE)
               ? 2
               : (type >= 0 && type < 4 ? 1 : 0);
}

int EquippedSlot(const BasicData& data, int index) {
    // Free slots hold a negative number, so a search for -1 would report the first free slot as
    // the item's own.
    if (index < 0) {
        return -1;
    }
    const auto& slots = data.NowEquipmentArray;
    const auto it = std::find(slots.begin(), slots.end(), index);
    return it != slots.end() ? static_cast<int>(it - slots.begin()) : -1;
}

EquipToggleResult EquipToggle(GameDataManager& data, int index) {
    BasicData& basic = data.GameData._BasicData;
    if (!ValidIndex(basic, index)) {
        Log::Error("EquipmentInventory.EquipToggle: no equipment at index " +
                   std::to_string(index));
        return EquipToggleResult::Refused;
    }
    // Being equipped is tested before the kind, so an equipped item can be taken off even if its
    // kind is unknown.
    if (EquippedSlot(basic, index) >= 0) {
        data.UnEquip(index);
        return EquipToggleResult::Unequipped;
    }
    const int type = basic.EquipmentDataList[static_cast<std::size_t>(index)]._type;
    const int first = FirstSlot(type);
    if (first < 0) {
        return EquipToggleResult::Refused;
    }
    // A pair is tried from its lower slot up: a marble goes to slot 4 if that is free, else to
    // slot 5.
    for (int slot = first; slot < first + SlotCount(type); ++slot) {
        // A weapon or shield takes its one slot whatever is there; a pair fills its free frame.
        if (SlotCount(type) == 1 || basic.NowEquipmentArray[static_cast<std::size_t>(slot)] < 0) {
            data.Equip(slot, index);
            return EquipToggleResult::Equipped;
        }
    }
    // Only a pair with both slots taken gets here; the caller then asks for a frame and calls
    // EquipChoice.
    return EquipToggleResult::ChooseSlot;
}

bool EquipChoice(GameDataManager& data, int index, int choice) {
    BasicData& basic = data.GameData._BasicData;
    if (!ValidIndex(basic, index) || choice < 0) {
        return false;
    }
    const int type = basic.EquipmentDataList[static_cast<std::size_t>(index)]._type;
    // The bound keeps a choice inside its own kind: choice 1 for a weapon would be slot 0 + 1,
    // which is the shield's.
    if (FirstSlot(type) < 0 || choice >= SlotCount(type)) {
        return false;
    }
    // Already in the other frame of the pair: it moves rather than sitting in both.
    if (const int held = EquippedSlot(basic, index); held >= 0) {
        // Choosing the frame the item already sits in clears that frame and fills it again.
        basic.NowEquipmentArray[static_cast<std::size_t>(held)] = -1;
    }
    data.Equip(FirstSlot(type) + choice, index);
    return true;
}

// A kind without an entry in the dictionary counts as zero scrolls.
int ScrollsOwned(const GameDataManager& data, int type) {
    const auto& scrolls = data.GameDataHelper._BasicData.EquipmentIngredientDic;
    const auto owned = scrolls.find(static_cast<EQUIPMENTTYPE>(type));
    return owned != scrolls.end() ? owned->second : 0;
}

// Each price is for leaving the current level: going from level 3 to 4 takes 3 scrolls and 150
// gold, or MaxPrice if that is lower.
bool CanUpgrade(const GameDataManager& data, const EquipmentData& record) {
    const int scrollsOwned = ScrollsOwned(data, record._type);
    return record._Level < GCP_Equipment::GetMaxEquipmentLv(record._rare) &&
           scrollsOwned >= GCP_Equipment::GetEquipmentUpgradeNeedMaterial(record._Level) &&
           data.GameData._BasicData.Gold >= GCP_Equipment::GetEquipmentUpgradePrice(record._Level);
}

// Makes no test of its own; the answer is whatever BuyEquipmentUpgrade returns.
bool Upgrade(GameDataManager& data, int index) {
    return data.BuyEquipmentUpgrade(index);
}

// Sorts indexes and leaves the records in place, because loadout slots and merges refer to items
// by list index. Take three items of one design: 0 is kind 1 rarity 5, 1 is kind 0 rarity 2, 2 is
// kind 0 rarity 5. TYPE gives 2, 1, 0, and RARE gives 0, 2, 1, where the tie between 0 and 2 keeps
// list order.
std::vector<int> SortOrder(const std::vector<EquipmentData>& records, EQUIPMENTSORT sort) {
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    const auto at = [&](int i) -> const EquipmentData& {
        return records[static_cast<std::size_t>(i)];
    };
    switch (sort) {
        case EQUIPMENTSORT::GETTED:
            break;
        case EQUIPMENTSORT::TYPE:
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                if (at(a)._type != at(b)._type) {
                    return at(a)._type < at(b)._type;
                }
                if (at(a)._rare != at(b)._rare) {
                    return at(a)._rare > at(b)._rare;
                }
                return at(a)._equipmentindex < at(b)._equipmentindex;
            });
            break;
        // Kind is not compared here, so items of different kinds mix within a rarity. Higher
        // designs come first, the reverse of the TYPE order.
        case EQUIPMENTSORT::RARE:
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                if (at(a)._rare != at(b)._rare) {
                    return at(a)._rare > at(b)._rare;
                }
                return at(a)._equipmentindex > at(b)._equipmentindex;
            });
            break;
    }
    return order;
}

EQUIPMENTSORT NextSort(EQUIPMENTSORT sort) {
    switch (sort) {
        case EQUIPMENTSORT::GETTED:
            return EQUIPMENTSORT::TYPE;
        case EQUIPMENTSORT::TYPE:
            return EQUIPMENTSORT::RARE;
        case EQUIPMENTSORT::RARE:
            break;
    }
    // RARE wraps round to the start, and so does a value outside the enum.
    return EQUIPMENTSORT::GETTED;
}

const char* SortLabelKey(EQUIPMENTSORT sort) {
    switch (sort) {
        case EQUIPMENTSORT::GETTED:
            break;
        case EQUIPMENTSORT::TYPE:
            return "Main_Equipment_SortbyType";
        case EQUIPMENTSORT::RARE:
            return "Main_Equipment_SortbyRare";
    }
    return "Main_Equipment_SortbyGetted";
}

bool CanMergeWith(const EquipmentData& first, const EquipmentData& candidate) {
    return first._rare < MaxMergeRare && candidate._type == first._type &&
           candidate._equipmentindex == first._equipmentindex && candidate._rare == first._rare;
}

// Takes any number of records without checking that they match; Merge does that with CanMergeWith.
// An empty selection gives a default record.
EquipmentData MergePreview(const std::vector<EquipmentData>& selected) {
    EquipmentData result;
    if (selected.empty()) {
        return result;
    }
    const EquipmentData& first = selected.front();
    result._type = first._type;
    result._equipmentindex = first._equipmentindex;
    // Lowering the rarity to 98 before adding 1 means the result never passes MaxMergeRare and the
    // addition cannot overflow.
    result._rare = std::min(first._rare, MaxMergeRare - 1) + 1;
    result._Level = 1;
    for (const EquipmentData& record : selected) {
        result._Level = std::max(result._Level, record._Level);
    }
    result.IfNew = true;
    return result;
}

int KeptRecord(const std::array<EquipmentData, 3>& selected) {
    int kept = 0;
    for (int i = 1; i < 3; ++i) {
        // The strict comparison keeps the earlier of equal levels: 3, 5, 5 gives position 1.
        if (selected[static_cast<std::size_t>(i)]._Level >
            selected[static_cast<std::size_t>(kept)]._Level) {
            kept = i;
        }
    }
    return kept;
}

std::pair<int, int> UpgradeCostUpTo(int level) {
    // Level l -> l + 1 costs min(50 l, MaxPrice) gold and l scrolls; summed in closed form so a
    // damaged save's level of two billion costs no time and cannot overflow.
    const std::int64_t steps = std::max<std::int64_t>(0, static_cast<std::int64_t>(level) - 1);
    // Splits the steps into those priced at 50 l and those at the flat cap. If MaxPrice were 200,
    // level 7 would have 6 steps, 4 of them cheap: 50 * 10 + 2 * 200 = 900, the same as 50 + 100 +
    // 150 + 200 + 200 + 200.
    const std::int64_t cheap =
        std::min<std::int64_t>(steps, GameConstProperty::MaxPrice / 50);  // 50 l below the cap
    const std::int64_t gold =
        50 * (cheap * (cheap + 1) / 2) +
        (steps - cheap) * static_cast<std::int64_t>(GameConstProperty::MaxPrice);
    const std::int64_t scrolls = steps * (steps + 1) / 2;
    return {Held(gold), Held(scrolls)};
}

// The kept record's upgrades live on in the result's level, so only the other two are paid back.
// Levels 5, 3 and 1 refund 150 gold and 3 scrolls, all from the level 3 item, as level 1 cost
// nothing.
GameReward MergeRefund(const std::array<EquipmentData, 3>& selected) {
    GameReward refund;
    const int kept = KeptRecord(selected);
    std::int64_t gold = 0;
    std::int64_t scrolls = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == kept) {
            continue;
        }
        const auto [g, s] = UpgradeCostUpTo(selected[static_cast<std::size_t>(i)]._Level);
        gold += g;
        scrolls += s;
    }
    refund.Gold = Held(gold);
    const int type = selected[0]._type;
    // Scroll is indexed by kind, so an unknown kind gets its gold back but no scrolls.
    if (type >= 0 && type < 4) {
        refund.Scroll[static_cast<std::size_t>(type)] = Held(scrolls);
    }
    return refund;
}

// On a refusal ok stays false, yet consumed may already be partly filled, so callers must test ok
// before reading the rest.
MergeOutcome Merge(GameDataManager& data, std::array<int, 3> selected) {
    MergeOutcome outcome;
    const BasicData& basic = data.GameData._BasicData;
    for (int i = 0; i < 3; ++i) {
        const int index = selected[static_cast<std::size_t>(i)];
        // The count catches an index given twice, which would otherwise let one item stand for
        // two.
        if (!ValidIndex(basic, index) || std::count(selected.begin(), selected.end(), index) > 1) {
            Log::Error("EquipmentInventory.Merge: needs three different owned items");
            return outcome;
        }
        outcome.consumed[static_cast<std::size_t>(i)] =
            basic.EquipmentDataList[static_cast<std::size_t>(index)];
    }
    // Comparing with the first record is enough: if both others equal it in kind, design and
    // rarity, they equal each other.
    for (const EquipmentData& record : outcome.consumed) {
        if (!CanMergeWith(outcome.consumed[0], record)) {
            Log::Error("EquipmentInventory.Merge: the three items do not merge together");
            return outcome;
        }
    }
    outcome.result = MergePreview({outcome.consumed.begin(), outcome.consumed.end()});
    outcome.refund = MergeRefund(outcome.consumed);
    outcome.ok = data.MergeEquipment(selected, outcome.result, outcome.refund);
    return outcome;
}

int CountUpgradableEquipped(const GameDataManager& data) {
    const BasicData& basic = data.GameData._BasicData;
    int count = 0;
    for (const int index : basic.NowEquipmentArray) {
        // Skips free slots, which hold a negative number, and slots whose index lies past the end
        // of the list.
        if (ValidIndex(basic, index) &&
            CanUpgrade(data, basic.EquipmentDataList[static_cast<std::size_t>(index)])) {
            ++count;
        }
    }
    return count;
}

int CountNew(const GameDataManager& data) {
    const auto& list = data.GameData._BasicData.EquipmentDataList;
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const EquipmentData& e) { return e.IfNew; }));
}

}  // namespace Vostrel::EquipmentInventory
