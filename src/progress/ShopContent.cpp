/*
 * Turns the two parsed JSON documents into the shop's tables and keeps the pointer through which
 * the rest of the game reaches the tables in use. LoadShopContent drives the reading: chests, gold
 * packs and gifts from the first document, then the package chain from the second. The helpers do
 * not stop at a bad value; they note it with Fail on the JSON value and carry on, and the loader
 * asks the document for Ok() afterwards. Loading does not publish anything by itself, as
 * SetCurrent is a separate call.
 */
#include "progress/ShopContent.h"

#include <numeric>

#include "framework/GameEnums.h"
#include "platform/StrictJson.h"
#include "progress/GameConstProperty.h"

namespace Vostrel {

namespace {

// Not owned: the content passed to SetCurrent has to outlive its use through Current(), and stays
// null until then.
const ShopContent* g_current = nullptr;

// Relies on the numeric order of PACKAGEE: RANDOMNORMALEQUIPMENT and whatever is numbered after it
// counts as equipment, so inserting another kind there changes which entries get the count limit.
bool IsEquipmentKind(PACKAGEE kind) {
    return static_cast<int>(kind) >= static_cast<int>(PACKAGEE::RANDOMNORMALEQUIPMENT);
}

void ReadChest(const JsonValue& record, ChestTable& chest) {
    record.AllowOnly({"Chances", "Price", "ReopenPrice"});
    const JsonValue chances = record.Array("Chances");
    if (chances.ExpectSize(6)) {
        for (std::size_t i = 0; i < 6; ++i) {
            chest.Chances[i] = chances.At(i).As<int>(0, 100);
        }
        // Opening a chest rolls 0..99 against the running sum of these chances, so a lower total
        // would leave rolls that match no rarity, and a higher one would cut off the last
        // rarities.
        if (std::accumulate(chest.Chances.begin(), chest.Chances.end(), 0) != 100) {
            chances.Fail("the chances must sum to 100");
        }
    }
    chest.Price = record.Required<int>("Price", 1, GameConstProperty::MaxPrice);
    chest.ReopenPrice = record.Required<int>("ReopenPrice", 1, GameConstProperty::MaxPrice);
    if (chest.ReopenPrice > chest.Price) {
        record.Member("ReopenPrice").Fail("opening again must not cost more than the first time");
    }
}

void ReadGoldPack(const JsonValue& record, GoldPack& pack) {
    record.AllowOnly({"Sprite", "Dia", "Gold", "Coins"});
    pack.Sprite = record.Required<std::string>("Sprite");
    pack.Dia = record.Required<int>("Dia", 1, GameConstProperty::MaxPrice);
    pack.Gold = record.Required<int>("Gold", 1, GameConstProperty::MaxGold);
    pack.Coins = record.Required<int>("Coins", 1, 20);
}

// Accepts an amount either as a fixed Value or as a Min and an excluded Max, and stores both forms
// as a half-open range, so the drawing code needs no special case.
GiftChoice ReadGiftChoice(const JsonValue& list) {
    GiftChoice choice;
    if (list.IsArray() && list.Size() == 0) {
        list.Fail("a gift needs at least one entry");
    }
    for (const JsonValue& entry : list.Items()) {
        entry.AllowOnly({"PackageEnum", "Min", "Max", "Value"});
        const JsonValue kindValue = entry.Member("PackageEnum");
        const std::string kindName = kindValue.As<std::string>();
        GiftEntryRange range;
        if (entry.Has("Value")) {
            range.Min = entry.Required<int>("Value", 1, GameConstProperty::MaxGold);
            // A Value of 5 becomes 5..6 with 6 excluded, so the draw can only give 5.
            range.Max = range.Min + 1;
            if (entry.Has("Min") || entry.Has("Max")) {
                entry.Fail("either a fixed Value or a Min and Max, not both");
            }
        } else {
            range.Min = entry.Required<int>("Min", 0, GameConstProperty::MaxGold - 1);
            range.Max = entry.Required<int>("Max", 1, GameConstProperty::MaxGold);
            if (range.Max <= range.Min) {
                entry.Member("Max").Fail("Max (excluded) must be above Min");
            }
        }
        const std::optional<PACKAGEE> kind = ParseEnum<PACKAGEE>(kindName);
        if (!kind) {
            // Only a string gets this message; another kind of value was already asked for as a
            // string above. Either way the entry is dropped.
            if (kindValue.IsString()) {
                kindValue.Fail("unknown package kind \"" + kindName + "\"");
            }
            continue;
        }
        range.Kind = *kind;
        // Max is excluded, so the largest count that can be drawn is Max - 1, and that is what the
        // limit applies to.
        if (IsEquipmentKind(range.Kind) && range.Max - 1 > kMaxPackageEquipment) {
            entry.Member("Max").Fail("at most " + std::to_string(kMaxPackageEquipment) +
                                     " equipment items per entry");
        }
        choice.push_back(range);
    }
    return choice;
}

void ReadFreePackages(const JsonValue& root, std::vector<AchieveScriptableObject>& out) {
    root.AllowOnly({"FreePackages"});
    const JsonValue list = root.Array("FreePackages");
    if (list.IsArray() && list.Size() == 0) {
        list.Fail("the chain needs at least one package");
    }
    for (const JsonValue& record : list.Items()) {
        AchieveScriptableObject package = ReadAchieveScriptableObject(record);
        const JsonValue goals = record.Array("_AchieveWithVlAr");
        // The goals read and their JSON source are walked by the same index so that a failure
        // names the exact goal; both sizes bound the loop.
        for (std::size_t i = 0; i < package._AchieveWithVlAr.size() && i < goals.Size(); ++i) {
            const AchieveWithVl& goal = package._AchieveWithVlAr[i];
            // A goal of 0 is met before the package is even shown: a slip, not a gift.
            if (goal._AchieveType != ACHIEVETYPEE::NULL_ && goal.Value <= 0) {
                goals.At(i).Member("Value").Fail("a free package goal must be 1 or more");
            }
        }
        out.push_back(std::move(package));
    }
}

}  // namespace

// The index matches the order LoadShopContent fills: 0 normal, 1 rare. Any type other than RARE
// gets the normal table.
const ChestTable& ShopContent::Chest(CHESTTYPE chest) const {
    return Chests[chest == CHESTTYPE::RARE ? 1 : 0];
}

const ShopContent* ShopContent::Current() {
    return g_current;
}

void ShopContent::SetCurrent(const ShopContent* content) {
    g_current = content;
}

std::string LoadShopContent(const JsonDocument& shop, const JsonDocument& freePackages,
                            ShopContent& out) {
    if (!shop.Parsed()) {
        return shop.FirstError();
    }
    if (!freePackages.Parsed()) {
        return freePackages.FirstError();
    }
    // Filled locally and moved to `out` only at the end, so a failed load leaves the caller's
    // tables as they were.
    ShopContent content;
    const JsonValue root = shop.Root();
    root.AllowOnly({"NormalChest", "RareChest", "GoldPacks", "SpecialGift"});
    ReadChest(root.Object("NormalChest"), content.Chests[0]);
    ReadChest(root.Object("RareChest"), content.Chests[1]);
    const JsonValue packs = root.Array("GoldPacks");
    if (packs.ExpectSize(content.GoldPacks.size())) {
        for (std::size_t i = 0; i < content.GoldPacks.size(); ++i) {
            ReadGoldPack(packs.At(i), content.GoldPacks[i]);
        }
    }
    const JsonValue gifts = root.Array("SpecialGift");
    if (gifts.ExpectSize(ShopContent::kGiftTiers)) {
        for (std::size_t c = 0; c < ShopContent::kGiftTiers; ++c) {
            const JsonValue tier = gifts.At(c);
            if (!tier.ExpectSize(ShopContent::kGiftChoices)) {
                continue;
            }
            for (std::size_t d = 0; d < ShopContent::kGiftChoices; ++d) {
                content.SpecialGift[c][d] = ReadGiftChoice(tier.At(d));
            }
        }
    }
    // Asked before the second document is read, so a problem in the shop tables is the one
    // reported when both have faults.
    if (!shop.Ok()) {
        return shop.FirstError();
    }
    ReadFreePackages(freePackages.Root(), content.FreePackages);
    if (!freePackages.Ok()) {
        return freePackages.FirstError();
    }
    out = std::move(content);
    return {};
}

}  // namespace Vostrel
