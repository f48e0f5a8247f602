/*
 * Reads the authored stat JSON into a table with one slot per STATTYPE and tells which unit a
 * stat's effect has. LoadStats fills a local table, lets problems gather in the document and hands
 * the table over only when the document is still Ok, so a failed load leaves the caller's content
 * as it was. Records may come in any order, because Kind picks the slot.
 */
#include "progress/StatScriptableObject.h"

#include <optional>

#include "platform/StrictJson.h"
#include "progress/GameConstProperty.h"

namespace Vostrel {

namespace {

// Reports emptiness only for a member that is present and a string, so a missing or wrongly typed
// value is not also called empty.
std::string NonEmptyText(const JsonValue& record, std::string_view key) {
    const std::string text = record.Required<std::string>(key);
    if (record.Has(key) && record.Member(key).IsString() && text.empty()) {
        record.Member(key).Fail("must not be empty");
    }
    return text;
}

}  // namespace

StatShownAs StatShownAsOf(STATTYPE stat) {
    // Every kind is listed and there is no default, so a compiler that warns about unhandled
    // enumerators points here when STATTYPE grows.
    switch (stat) {
        case STATTYPE::DEFEND:
        case STATTYPE::LEVELUPUPGRADEEQUIPMENT:
        case STATTYPE::COMBODAMAGE:
        case STATTYPE::GOLDMASTER:
            return StatShownAs::PERCENT;
        case STATTYPE::COMBOTIME:
            return StatShownAs::SECONDS;
        case STATTYPE::TIMEREWARD:
            return StatShownAs::GOLD;
        case STATTYPE::MAXHP:
        case STATTYPE::ATTACKPOWER:
        case STATTYPE::HEALINGPACKHEAL:
        case STATTYPE::LEVELUPHEAL:
            break;
    }
    return StatShownAs::PLAIN;
}

std::string LoadStats(const JsonDocument& document, StatContent& out) {
    if (!document.Parsed()) {
        return document.FirstError();
    }
    const JsonValue root = document.Root();
    root.AllowOnly({"Stats"});
    StatContent stats;
    // Indexed by STATTYPE value like Records, so both sizes must follow the enum.
    std::array<bool, 10> seen{};
    const JsonValue list = root.Array("Stats");
    for (const JsonValue& record : list.Items()) {
        record.AllowOnly(
            {"Kind", "Name", "Introduce", "Sprite", "MaxLv", "StartPrice", "UgradePrice"});
        const JsonValue kindValue = record.Member("Kind");
        const std::string kindName = kindValue.As<std::string>();
        const std::optional<STATTYPE> kind = ParseEnum<STATTYPE>(kindName);
        StatScriptableObject stat;
        stat.Name = NonEmptyText(record, "Name");
        stat.Introduce = NonEmptyText(record, "Introduce");
        stat.Sprite = NonEmptyText(record, "Sprite");
        // -1 is no cap; a cap stays far below the level bound that loading holds levels to,
        // so the random upgrade's levels beyond the cap always have room.
        stat.MaxLv = record.Required<std::int32_t>("MaxLv", -1, 9999);
        // The range above lets 0 through, but BelowMax(0) would then test 0 < 0 and the first
        // level could never be bought.
        if (stat.MaxLv == 0) {
            record.Member("MaxLv").Fail("a stat that can never be raised: use 1 or more, or -1");
        }
        stat.StartPrice =
            record.Required<std::int32_t>("StartPrice", 0, GameConstProperty::MaxPrice);
        stat.UgradePrice =
            record.Required<std::int32_t>("UgradePrice", 0, GameConstProperty::MaxPrice);
        // Judged after the other fields, so their checks run even for an unknown kind. Without a
        // kind there is no slot to fill.
        if (!kind) {
            if (kindValue.IsString()) {
                kindValue.Fail("unknown stat \"" + kindName + "\"");
            }
            continue;
        }
        stat.Kind = *kind;
        const auto slot = static_cast<std::size_t>(*kind);
        if (seen[slot]) {
            kindValue.Fail("stat " + kindName + " is defined twice");
        }
        seen[slot] = true;
        stats.Records[slot] = std::move(stat);
    }
    // Skipped when Stats is no array, since every stat would then count as missing. One missing
    // stat is enough, as a single message is returned.
    if (list.IsArray()) {
        for (std::size_t slot = 0; slot < seen.size(); ++slot) {
            if (!seen[slot]) {
                list.Fail("stat " + std::string(EnumName(static_cast<STATTYPE>(slot))) +
                          " is missing");
                break;
            }
        }
    }
    if (!document.Ok()) {
        return document.FirstError();
    }
    out = std::move(stats);
    return {};
}

}  // namespace Vostrel
