#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/AchieveType.h"
#include "progress/GameReward.h"

namespace Vostrel {

class JsonValue;

// An authored goal list with its reward: one per achievement and one per link of the free
// package chain. Only the first goal decides whether an achievement can be claimed; a free
// package needs all of its goals.
struct AchieveScriptableObject {
    std::string Name;    // localization key
    std::string Sprite;  // picture key
    std::vector<AchieveWithVl> _AchieveWithVlAr;
    std::vector<PackageItem> PackageItemLists;
};

// A named reward package (chests, gifts, shop products).
struct PackageScriptableObject {
    std::string Name;  // localization key
    std::vector<PackageItem> PackageItemLists;
};

// Equipment items one package entry may give at most: each becomes a record of the inventory,
// so a slipped digit must not hand out a million.
inline constexpr std::int32_t kMaxPackageEquipment = 100;

// Readers for authored records. Each reports a problem on the JSON value it concerns (so the
// document's first error names the file and path) and returns what it could read.

// {"_AchieveType": "FLOORNUMBER", "Value": 500}; the value is 0 to 99,999,999.
std::optional<AchieveWithVl> ReadAchieveWithVl(const JsonValue& goal);
// [{"PackageEnum": "GOLD", "Value": 100}, ...]: at least one entry, each value 1 to 999,999,999
// (an entry that gives nothing is an authoring slip), an equipment entry at most 100 items.
std::vector<PackageItem> ReadPackageItems(const JsonValue& list);
// {"Name", "Sprite", "_AchieveWithVlAr": [goals], "PackageItemLists": [entries]}; goals may be
// empty (always met).
AchieveScriptableObject ReadAchieveScriptableObject(const JsonValue& record);
// {"Name", "PackageItemLists": [entries]}.
PackageScriptableObject ReadPackageScriptableObject(const JsonValue& record);

}  // namespace Vostrel
