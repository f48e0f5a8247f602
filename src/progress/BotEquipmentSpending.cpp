/*
 * Spends a player's resources on equipment in three passes: merge matching trios, wear the pieces
 * with the highest main value, then upgrade what is worn. The order matters, because merging
 * changes the inventory list that the later passes index into, and upgrades should go to the final
 * loadout. Records are handled as list indices, looked up afresh after each change. Each
 * successful action adds one readable line to the caller's list.
 */
#include "progress/BotEquipmentSpending.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <tuple>

#include "framework/GameEnums.h"
#include "progress/EquipmentInventory.h"
#include "progress/GCP_Equipment.h"
#include "progress/GameDataManager.h"

namespace Vostrel {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string RareName(int rare) {
    const int legend = static_cast<int>(EQUIPMENTRARE::LEGEND);
    // Rarities beyond LEGEND have no name of their own: two steps above it reads "legend+2".
    // Negative values are shown as the lowest rarity.
    if (rare > legend) {
        return "legend+" + std::to_string(rare - legend);
    }
    return Lower(EnumName(static_cast<EQUIPMENTRARE>(std::max(rare, 0))));
}

// The index is not checked, and the reference holds only until the list changes.
const EquipmentData& At(const GameDataManager& data, int index) {
    return data.GameData._BasicData.EquipmentDataList[static_cast<std::size_t>(index)];
}

std::string Describe(const EquipmentData& e) {
    return DescribeEquipment(e._type, e._equipmentindex, e._rare, e._Level);
}

// Merges while any three records share kind, design and rarity.
void MergeAll(GameDataManager& data, std::vector<std::string>& bought) {
    for (;;) {
        const auto& list = data.GameData._BasicData.EquipmentDataList;
        // Rebuilt every round, because a merge changes the list and makes old indices stale, and
        // its result may complete another trio. The map's ordering makes the choice repeatable:
        // lowest kind first, then design, then rarity.
        std::map<std::tuple<int, int, int>, std::vector<int>> groups;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const EquipmentData& e = list[static_cast<std::size_t>(i)];
            // Records at the merge limit are never grouped, so they cannot be picked again and
            // again.
            if (e._rare < EquipmentInventory::MaxMergeRare) {
                groups[{e._type, e._equipmentindex, e._rare}].push_back(i);
            }
        }
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [](const auto& entry) { return entry.second.size() >= 3; });
        if (group == groups.end()) {
            return;
        }
        std::vector<int> members = group->second;
        // Takes the highest levels first: of levels 5, 1, 3 and 2, the pieces at 5, 3 and 2 are
        // merged and the one at 1 stays.
        std::stable_sort(members.begin(), members.end(),
                         [&](int a, int b) { return list[a]._Level > list[b]._Level; });
        const MergeOutcome merged =
            EquipmentInventory::Merge(data, {members[0], members[1], members[2]});
        // Stopping is needed here: the next round would pick the same trio and loop forever.
        if (!merged.ok) {
            return;
        }
        // The refund keeps scrolls per equipment kind, so only the merged kind's count is
        // reported.
        const int kind = merged.result._type;
        bought.push_back("merge " + Describe(merged.result) + " refund " +
                         std::to_string(merged.refund.Gold) + " gold " +
                         std::to_string(merged.refund.Scroll[static_cast<std::size_t>(kind)]) +
                         " scrolls");
    }
}

int Worth(const EquipmentData& e) {
    return GCP_Equipment::GetMainValue(e._type, e._equipmentindex, e._rare, e._Level);
}

// The best records of a kind, best first.
std::vector<int> Ranked(const GameDataManager& data, int type) {
    const auto& list = data.GameData._BasicData.EquipmentDataList;
    std::vector<int> ranked;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[static_cast<std::size_t>(i)]._type == type) {
            ranked.push_back(i);
        }
    }
    // Equal main values are decided by rarity, and full ties keep list order, so the ranking is
    // the same on every run.
    std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) {
        const EquipmentData& x = list[static_cast<std::size_t>(a)];
        const EquipmentData& y = list[static_cast<std::size_t>(b)];
        return std::tuple(Worth(x), x._rare) > std::tuple(Worth(y), y._rare);
    });
    return ranked;
}

void EquipBest(GameDataManager& data, std::vector<std::string>& bought) {
    for (int type = 0; type < 4; ++type) {
        const int first = EquipmentInventory::FirstSlot(type);
        const int slots = EquipmentInventory::SlotCount(type);
        std::vector<int> wanted = Ranked(data, type);
        // The minimum keeps resize from growing a short list, which would add index 0 as a false
        // wanted piece.
        wanted.resize(std::min<std::size_t>(wanted.size(), static_cast<std::size_t>(slots)));
        for (const int index : wanted) {
            const auto& loadout = data.GameData._BasicData.NowEquipmentArray;
            // A wanted piece that is already worn keeps its frame and never reaches the toggle.
            if (EquipmentInventory::EquippedSlot(data.GameData._BasicData, index) >= 0) {
                continue;
            }
            bool placed = false;
            // Into a free frame, else in place of an equipped one that is not wanted.
            if (EquipmentInventory::EquipToggle(data, index) == EquipToggleResult::Equipped) {
                placed = true;
            } else {
                // With two frames holding 4 and 2 and pieces 4 and 7 wanted, frame 0 is passed
                // over and 7 replaces 2. If EquipChoice refuses, the next frame is tried.
                for (int choice = 0; choice < slots && !placed; ++choice) {
                    const int held = loadout[static_cast<std::size_t>(first + choice)];
                    if (std::find(wanted.begin(), wanted.end(), held) == wanted.end()) {
                        placed = EquipmentInventory::EquipChoice(data, index, choice);
                    }
                }
            }
            if (placed) {
                bought.push_back("equip " + Describe(At(data, index)));
            }
        }
    }
}

void UpgradeEquipped(GameDataManager& data, std::vector<std::string>& bought) {
    for (;;) {
        const BasicData& basic = data.GameData._BasicData;
        int cheapest = -1;
        for (const int index : basic.NowEquipmentArray) {
            // Negative entries are empty frames and must be skipped before At uses them as an
            // index.
            if (index < 0 || !EquipmentInventory::CanUpgrade(data, At(data, index))) {
                continue;
            }
            // Picks the lowest level, not the lowest price: with levels 3, 1 and 2 all upgradable,
            // the piece at 1 goes first. On a tie the earlier frame wins. The search restarts
            // after each upgrade, since that may change what can still be upgraded.
            if (cheapest < 0 || At(data, index)._Level < At(data, cheapest)._Level) {
                cheapest = index;
            }
        }
        if (cheapest < 0) {
            return;
        }
        // Read before the upgrade, because price and scrolls depend on the old level, while the
        // line's description is made afterwards from the upgraded record.
        const int level = At(data, cheapest)._Level;
        const int price = GCP_Equipment::GetEquipmentUpgradePrice(level);
        // A refusal ends the pass; trying again would choose the same piece without end.
        if (!EquipmentInventory::Upgrade(data, cheapest)) {
            return;
        }
        bought.push_back(
            "upgrade " + Describe(At(data, cheapest)) + " for " + std::to_string(price) + " gold " +
            std::to_string(GCP_Equipment::GetEquipmentUpgradeNeedMaterial(level)) + " scrolls");
    }
}

}  // namespace

std::string DescribeEquipment(int type, int design, int rare, int level) {
    // An unknown kind is printed as its number: if 9 is no member, design 2 at LEGEND and level 5
    // reads "9.2 legend lv5".
    const std::string kind = IsEnumMember(static_cast<EQUIPMENTTYPE>(type))
                                 ? Lower(EnumName(static_cast<EQUIPMENTTYPE>(type)))
                                 : std::to_string(type);
    return kind + "." + std::to_string(design) + " " + RareName(rare) + " lv" +
           std::to_string(level);
}

void SpendOnEquipment(GameDataManager& data, std::vector<std::string>& bought) {
    MergeAll(data, bought);
    EquipBest(data, bought);
    UpgradeEquipped(data, bought);
}

}  // namespace Vostrel
