/*
 * Turns authored JSON into goal lists and reward packages. The two record readers check the
 * allowed keys, then pass each goal and the package list to the smaller readers. A problem is
 * recorded on the JSON value and reading goes on, so a returned record may be incomplete: callers
 * have to check the document for errors before using it.
 */
#include "progress/AchieveScriptableObject.h"

#include "framework/AchieveTypeNames.h"
#include "framework/GameEnums.h"
#include "platform/StrictJson.h"

namespace Vostrel {

namespace {

constexpr std::int32_t kMaxGoalValue = 99999999;
constexpr std::int32_t kMaxPackageValue = 999999999;

std::string RequiredText(const JsonValue& record, std::string_view key) {
    const std::string text = record.Required<std::string>(key);
    // Only a present, empty string is reported here; a missing key or a wrong type is left to
    // Required, which avoids a second error for one slip.
    if (record.Has(key) && record.Member(key).IsString() && text.empty()) {
        record.Member(key).Fail("must not be empty");
    }
    return text;
}

}  // namespace

std::optional<AchieveWithVl> ReadAchieveWithVl(const JsonValue& goal) {
    goal.AllowOnly({"_AchieveType", "Value"});
    const JsonValue typeValue = goal.Member("_AchieveType");
    const std::string name = typeValue.As<std::string>();
    const std::int32_t value = goal.Required<std::int32_t>("Value", 0, kMaxGoalValue);
    // The position in the name table is used as the enum value, so the table must keep the order
    // of ACHIEVETYPEE.
    for (std::size_t i = 0; i < kAchieveTypeNames.size(); ++i) {
        if (kAchieveTypeNames[i] == name) {
            return AchieveWithVl{static_cast<ACHIEVETYPEE>(i), value};
        }
    }
    // A value that is no string is left to As, so only a misspelt name gets this message.
    if (typeValue.IsString()) {
        typeValue.Fail("unknown achievement type \"" + name + "\"");
    }
    return std::nullopt;
}

std::vector<PackageItem> ReadPackageItems(const JsonValue& list) {
    std::vector<PackageItem> items;
    if (list.IsArray() && list.Size() == 0) {
        list.Fail("a reward package needs at least one entry");
    }
    for (const JsonValue& entry : list.Items()) {
        entry.AllowOnly({"PackageEnum", "Value"});
        const JsonValue kindValue = entry.Member("PackageEnum");
        const std::string kindName = kindValue.As<std::string>();
        const std::int32_t value = entry.Required<std::int32_t>("Value", 1, kMaxPackageValue);
        // Every PACKAGEE member from RANDOMNORMALEQUIPMENT onward is treated as equipment, so a
        // new kind placed after it also gets the cap: 100 passes, 101 fails.
        if (const std::optional<PACKAGEE> kind = ParseEnum<PACKAGEE>(kindName)) {
            // Each equipment entry becomes that many records in the reward (and the
            // inventory): a slipped digit must not hand out a million items.
            if (*kind >= PACKAGEE::RANDOMNORMALEQUIPMENT && value > kMaxPackageEquipment) {
                entry.Member("Value").Fail("at most " + std::to_string(kMaxPackageEquipment) +
                                           " equipment items per entry");
            }
            // Reached even when the cap was exceeded; it is the recorded error, not a dropped
            // entry, that marks the package as bad.
            items.push_back(PackageItem{*kind, value});
        } else if (kindValue.IsString()) {
            kindValue.Fail("unknown package kind \"" + kindName + "\"");
        }
    }
    return items;
}

AchieveScriptableObject ReadAchieveScriptableObject(const JsonValue& record) {
    record.AllowOnly({"Name", "Sprite", "_AchieveWithVlAr", "PackageItemLists"});
    AchieveScriptableObject out;
    out.Name = RequiredText(record, "Name");
    out.Sprite = RequiredText(record, "Sprite");
    // Unreadable goals are left out and later ones move up, so after an error the front goal may
    // not be the first one authored.
    for (const JsonValue& goal : record.Array("_AchieveWithVlAr").Items()) {
        if (std::optional<AchieveWithVl> read = ReadAchieveWithVl(goal)) {
            out._AchieveWithVlAr.push_back(*read);
        }
    }
    out.PackageItemLists = ReadPackageItems(record.Array("PackageItemLists"));
    return out;
}

PackageScriptableObject ReadPackageScriptableObject(const JsonValue& record) {
    record.AllowOnly({"Name", "PackageItemLists"});
    PackageScriptableObject out;
    out.Name = RequiredText(record, "Name");
    out.PackageItemLists = ReadPackageItems(record.Array("PackageItemLists"));
    return out;
}

}  // namespace Vostrel
