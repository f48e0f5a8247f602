#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/ChestType.h"
#include "progress/AchieveScriptableObject.h"
#include "progress/GameReward.h"

namespace Vostrel {

class JsonDocument;

// One chest of the shop: the chances of each rarity (percent by EQUIPMENTRARE 0..5, summing
// to 100) and what Dia buys it from the shop and again from the chest window.
struct ChestTable {
    std::array<int, 6> Chances{};
    int Price = 0;
    int ReopenPrice = 0;
};

// A gold pack: Dia paid, gold received, and how many coins fly to the counter.
struct GoldPack {
    std::string Sprite;
    int Dia = 0;
    int Gold = 0;
    int Coins = 0;
};

// An entry of a special-gift reward: a package kind whose amount is drawn from Min up to
// Max - 1 (a fixed amount has Max = Min + 1).
struct GiftEntryRange {
    PACKAGEE Kind = PACKAGEE::GOLD;
    int Min = 0;
    int Max = 1;
};
using GiftChoice = std::vector<GiftEntryRange>;

// The shop's authored tables (shop.json) and the free package chain (free_packages.json).
struct ShopContent {
    static constexpr int kGiftTiers = 8;    // by dungeons unlocked
    static constexpr int kGiftChoices = 3;  // one is drawn

    std::array<ChestTable, 2> Chests;  // by CHESTTYPE
    std::array<GoldPack, 3> GoldPacks;
    std::array<std::array<GiftChoice, kGiftChoices>, kGiftTiers> SpecialGift;
    std::vector<AchieveScriptableObject> FreePackages;

    const ChestTable& Chest(CHESTTYPE chest) const;

    // The tables the running game uses (set once the content is loaded), or null.
    static const ShopContent* Current();
    static void SetCurrent(const ShopContent* content);
};

// Reads both files. "" on success, else one message naming the file, the JSON path and the
// problem: chances that do not sum to 100, a reopen dearer than the shop's price, a free
// package goal of 0, an equipment count out of range, a goal on a counter nothing raises.
std::string LoadShopContent(const JsonDocument& shop, const JsonDocument& freePackages,
                            ShopContent& out);

}  // namespace Vostrel
