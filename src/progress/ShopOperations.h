#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/ChestType.h"
#include "progress/EquipmentData.h"
#include "progress/GameReward.h"
#include "progress/ShopContent.h"

namespace Vostrel {

class GameDataManager;
class Random;
struct BasicData;

// How a chest opening is paid.
enum class ChestPayment : int { FREE = 0, KEY = 1, DIA = 2 };

// The shop's rules on the saved data, shared by the shop pane, its windows and the career bot.
// Every paying operation checks the whole price before anything is taken and changes the
// account with one save, so a refused purchase leaves nothing changed and a crash never keeps
// the price without the goods.
namespace Shop {

// The rarity a roll `r` (0..99) gives: the first index at which r is below the running sum of
// the chances.
int ChestRarity(const std::array<int, 6>& chances, int r);
// The item of one opening: kind, design, then the rarity roll (in that order of draws).
EquipmentData DrawChestItem(const ChestTable& chest, Random& random);

int ChestKeys(const BasicData& data, CHESTTYPE chest);
int ChestCoolTime(const BasicData& data, CHESTTYPE chest);
// Chests whose free opening is ready (the shop tab's badge), 0 to 2.
int FreeChestCount(const BasicData& data);

// Opens a chest: takes a key (KEY) or `diaPrice` Dia (DIA), or for FREE starts the chest's
// cooldown, and adds the drawn item, all with one save. Empty, with nothing changed, when the
// key or the Dia are short or a free opening is not ready.
std::optional<EquipmentData> OpenChest(GameDataManager& data, const ChestTable& chest,
                                       CHESTTYPE type, ChestPayment payment, int diaPrice,
                                       Random& random);

// Buys a gold pack with Dia; false (nothing changed) when the Dia are short.
bool BuyGoldPack(GameDataManager& data, const GoldPack& pack);

// ----- the free package chain

// One goal row of the current free package.
struct FreePackageGoal {
    AchieveWithVl Goal;
    int Progress = 0;  // held to the goal
    int Target = 1;
    bool Met = false;
    // Runs, adverts and floors since the last package count up; other goals are met or not.
    bool Counter = false;
};

// The package to take next, or null after the last one.
const AchieveScriptableObject* CurrentFreePackage(const ShopContent& shop, const BasicData& data);
// Its goals (a NULL goal has no row).
std::vector<FreePackageGoal> FreePackageGoals(const AchieveScriptableObject& package,
                                              const GameDataManager& data);
bool CanTakeFreePackage(const ShopContent& shop, const GameDataManager& data);
// Takes the current package: its reward is drawn, granted and the chain moves on, with one
// save. Empty when a goal is not met or the chain is done.
std::optional<GameReward> TakeFreePackage(GameDataManager& data, const ShopContent& shop);

// ----- the special gift

bool CanTakeSpecialGift(const BasicData& data);
// The gift's package for `unlocked` (the highest dungeon index whose unlock goal is met, held
// to the table) and the choice `d`, amounts drawn from their ranges.
std::vector<PackageItem> SpecialGiftPackage(const ShopContent& shop, int unlocked, int d,
                                            Random& random);
// Takes today's gift: draws the choice and the amounts, grants the reward and marks the gift
// taken with one save. Empty when it is not ready.
std::optional<GameReward> TakeSpecialGift(GameDataManager& data, const ShopContent& shop,
                                          int unlocked, Random& random);

// ----- Dia for an advertisement

// The Dia one advertisement gives at the offer's level now.
int DiaAdsReward(const BasicData& data);
// An advertisement was watched: adds the Dia and advances the offer (cooldown, level), with
// one save. Returns the Dia given; 0 (nothing changed) while the cooldown runs.
int WatchDiaAds(GameDataManager& data);

// ----- the career bot

// The bot's visit to the shop between runs, through the same operations as the pane: the
// free package and the special gift when ready, then every chest it holds a key for (Dia are
// kept for revivals). Appends one line per step to `bought` ("chest:rare:weapon.2 rare lv1").
void VisitBetweenRuns(GameDataManager& data, const ShopContent& shop, int unlocked, Random& random,
                      std::vector<std::string>& bought);

}  // namespace Shop

}  // namespace Vostrel
