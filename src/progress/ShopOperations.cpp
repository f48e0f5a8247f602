/*
 * Carries out the shop's trades on the saved data: chests, gold packs, the free package chain, the
 * special gift and Dia for advertisements. Each trade follows the same path: test whether it is
 * allowed, build a cost and a reward, then pass both to GameDataManager::Exchange. Timers, flags
 * and counters that belong to a trade are changed in the callback given to Exchange, not beside
 * it. Refusals come back as an empty optional, false or 0. VisitBetweenRuns chains several of
 * these trades for the career bot.
 */
#include "progress/ShopOperations.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Random.h"
#include "progress/AchieveManage.h"
#include "progress/BotEquipmentSpending.h"
#include "progress/GCP_Shop.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"

namespace Vostrel::Shop {

// Picks a rarity by running sum, with r expected in 0..99. With chances 50, 30, 15, 5, 0, 0 a roll
// of 79 passes 50 and falls under 80, giving rarity 1, while 80 gives rarity 2. A chance of 0
// leaves the sum unchanged, so that rarity cannot be rolled.
int ChestRarity(const std::array<int, 6>& chances, int r) {
    int sum = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (r < sum) {
            return static_cast<int>(i);
        }
    }
    // Only a roll past a table that sums below 100 gets here (content refuses such tables):
    // the dearest rarity the table can give.
    for (std::size_t i = chances.size(); i > 0; --i) {
        // Counts down from the size and reads i - 1, because an unsigned index could not go below
        // zero to end the loop.
        if (chances[i - 1] > 0) {
            return static_cast<int>(i - 1);
        }
    }
    return 0;
}

// The upper bound of Range is excluded, so type and design are 0..3 and the rarity roll is 0..99.
// The draws are taken in the order type, design, rarity; reordering them gives other items from
// the same random stream.
EquipmentData DrawChestItem(const ChestTable& chest, Random& random) {
    EquipmentData item;
    item._type = random.Range(0, 4);
    item._equipmentindex = random.Range(0, 4);
    item._rare = ChestRarity(chest.Chances, random.Range(0, 100));
    item._Level = 1;
    item.IfNew = true;
    return item;
}

int ChestKeys(const BasicData& data, CHESTTYPE chest) {
    return chest == CHESTTYPE::RARE ? data.RareChestKeyNumber : data.NormalChestKeyNumber;
}

int ChestCoolTime(const BasicData& data, CHESTTYPE chest) {
    return chest == CHESTTYPE::RARE ? data.RareChestFreeVideoLeftTime
                                    : data.NormalChestFreeVideoLeftTime;
}

// Gives 0 to 2. A timer at 0 or below means that chest's free opening is ready, the same test
// OpenChest makes.
int FreeChestCount(const BasicData& data) {
    return (data.NormalChestFreeVideoLeftTime <= 0 ? 1 : 0) +
           (data.RareChestFreeVideoLeftTime <= 0 ? 1 : 0);
}

// Only the payment chosen puts something into the cost: one key of the chest's kind, or diaPrice,
// which the caller picks, so first opening and reopening share this path. A free opening costs
// nothing but needs its timer run out. Empty means the opening was refused.
std::optional<EquipmentData> OpenChest(GameDataManager& data, const ChestTable& chest,
                                       CHESTTYPE type, ChestPayment payment, int diaPrice,
                                       Random& random) {
    GameReward cost;
    switch (payment) {
        case ChestPayment::FREE:
            if (ChestCoolTime(data.GameData._BasicData, type) > 0) {
                return std::nullopt;
            }
            break;
        case ChestPayment::KEY:
            (type == CHESTTYPE::RARE ? cost.RareChestKey : cost.NormalChestKey) = 1;
            break;
        case ChestPayment::DIA:
            cost.Dia = diaPrice;
            break;
    }
    // Checked before the draw, so a refused opening leaves the random stream as it was.
    if (cost.Dia > data.GameData._BasicData.Dia ||
        cost.NormalChestKey > data.GameData._BasicData.NormalChestKeyNumber ||
        cost.RareChestKey > data.GameData._BasicData.RareChestKeyNumber) {
        return std::nullopt;
    }
    GameReward reward;
    reward.EquipmentDataList.push_back(DrawChestItem(chest, random));
    const bool free = payment == ChestPayment::FREE;
    // Restarts the timer of the opened chest only, and only for a free opening; paying with a key
    // or Dia leaves both timers alone.
    if (!data.Exchange(cost, reward, [free, type](BasicData& basic) {
            if (free) {
                (type == CHESTTYPE::RARE ? basic.RareChestFreeVideoLeftTime
                                         : basic.NormalChestFreeVideoLeftTime) =
                    type == CHESTTYPE::RARE ? GCP_Shop::RareChestAdsCoolTime
                                            : GCP_Shop::NormalChestAdsCoolTime;
            }
        })) {
        return std::nullopt;
    }
    return reward.EquipmentDataList.front();
}

// Makes no balance check of its own; the result is whatever Exchange answers. pack.Coins plays no
// part in the trade.
bool BuyGoldPack(GameDataManager& data, const GoldPack& pack) {
    GameReward cost;
    cost.Dia = pack.Dia;
    GameReward reward;
    reward.Gold = pack.Gold;
    return data.Exchange(cost, reward);
}

// ----- the free package chain

const AchieveScriptableObject* CurrentFreePackage(const ShopContent& shop, const BasicData& data) {
    // An index equal to the chain's length means the last package has been taken, and gives null.
    // The pointer returned leads into shop.FreePackages, so it is good only while that vector
    // stays unchanged.
    const int index = data.FreePackageIndex;
    if (index < 0 || index >= static_cast<int>(shop.FreePackages.size())) {
        return nullptr;
    }
    return &shop.FreePackages[static_cast<std::size_t>(index)];
}

// Builds one row per real goal; NULL_ entries are empty places and give no row. The three counter
// goals use the counters kept for the current package and show partial progress, while other goals
// are asked of AchieveManage and show 0 of 1 or 1 of 1.
std::vector<FreePackageGoal> FreePackageGoals(const AchieveScriptableObject& package,
                                              const GameDataManager& data) {
    const BasicData& basic = data.GameData._BasicData;
    std::vector<FreePackageGoal> goals;
    for (const AchieveWithVl& goal : package._AchieveWithVlAr) {
        FreePackageGoal row;
        row.Goal = goal;
        switch (goal._AchieveType) {
            case ACHIEVETYPEE::NULL_:
                continue;
            case ACHIEVETYPEE::PLAYTIME:
            case ACHIEVETYPEE::PLAYADSTIME:
            case ACHIEVETYPEE::FLOORNUMBER: {
                const int progress =
                    goal._AchieveType == ACHIEVETYPEE::PLAYTIME      ? basic.FreePackagePlayTime
                    : goal._AchieveType == ACHIEVETYPEE::PLAYADSTIME ? basic.FreePackagePlayAdsTime
                                                                     : basic.FreePackageFloorNumber;
                row.Counter = true;
                // Target is at least 1 and Progress stays within 0..Target, so a goal of 5 with 7
                // counted shows 5 of 5. Met compares the raw numbers.
                row.Target = std::max(goal.Value, 1);
                row.Progress = std::clamp(progress, 0, row.Target);
                row.Met = progress >= goal.Value;
                break;
            }
            default:
                row.Met = AchieveManage::GetClear(static_cast<int>(goal._AchieveType), goal.Value,
                                                  data.GameData, data.GameDataHelper);
                row.Target = 1;
                row.Progress = row.Met ? 1 : 0;
                break;
        }
        goals.push_back(row);
    }
    return goals;
}

bool CanTakeFreePackage(const ShopContent& shop, const GameDataManager& data) {
    const AchieveScriptableObject* package = CurrentFreePackage(shop, data.GameData._BasicData);
    if (package == nullptr) {
        return false;
    }
    const std::vector<FreePackageGoal> goals = FreePackageGoals(*package, data);
    // all_of is true for an empty list, so a package with only NULL_ goals can be taken at once.
    return std::all_of(goals.begin(), goals.end(), [](const FreePackageGoal& g) { return g.Met; });
}

std::optional<GameReward> TakeFreePackage(GameDataManager& data, const ShopContent& shop) {
    if (!CanTakeFreePackage(shop, data)) {
        return std::nullopt;
    }
    const int index = data.GameData._BasicData.FreePackageIndex;
    Log::Info("BuyPackageIndex:" + std::to_string(index));
    // The pointer needs no null test, since CanTakeFreePackage has just found a package at this
    // index.
    GameReward reward = Util::GeneralUtil::GetRewardByPackageItemList(
        CurrentFreePackage(shop, data.GameData._BasicData)->PackageItemLists);
    // Moving on to the next package and clearing the counters belong together: counts left over
    // would be credited to the next package's goals.
    data.Exchange({}, reward, [](BasicData& basic) {
        ++basic.FreePackageIndex;
        basic.FreePackagePlayTime = 0;
        basic.FreePackagePlayAdsTime = 0;
        basic.FreePackageFloorNumber = 0;
    });
    return reward;
}

// ----- the special gift

bool CanTakeSpecialGift(const BasicData& data) {
    return !data.SpecialGiftGetted && data.SpecialGiftPlayTime >= GCP_Shop::SpecialGiftPlayTime &&
           data.SpecialGiftPlayAdsTime >= GCP_Shop::SpecialGiftPlayAdsTime;
}

// Both indexes are clamped to the table, so 9 unlocked dungeons use the last tier, 7. Each entry
// takes one draw in list order; a range of 10 to 21 gives 10..20.
std::vector<PackageItem> SpecialGiftPackage(const ShopContent& shop, int unlocked, int d,
                                            Random& random) {
    const auto tier =
        static_cast<std::size_t>(std::clamp(unlocked, 0, ShopContent::kGiftTiers - 1));
    const auto choice = static_cast<std::size_t>(std::clamp(d, 0, ShopContent::kGiftChoices - 1));
    std::vector<PackageItem> package;
    for (const GiftEntryRange& entry : shop.SpecialGift[tier][choice]) {
        package.push_back(PackageItem{entry.Kind, random.Range(entry.Min, entry.Max)});
    }
    return package;
}

std::optional<GameReward> TakeSpecialGift(GameDataManager& data, const ShopContent& shop,
                                          int unlocked, Random& random) {
    if (!CanTakeSpecialGift(data.GameData._BasicData)) {
        return std::nullopt;
    }
    // The choice is drawn before its amounts, and only once the gift is known to be due, so a
    // refusal uses no random numbers.
    const int d = random.Range(0, ShopContent::kGiftChoices);
    GameReward reward = Util::GeneralUtil::GetRewardByPackageItemList(
        SpecialGiftPackage(shop, unlocked, d, random));
    data.Exchange({}, reward, [](BasicData& basic) { basic.SpecialGiftGetted = true; });
    return reward;
}

// ----- Dia for an advertisement

int DiaAdsReward(const BasicData& data) {
    // A saved level outside the offer's range is pulled to the nearest end before the lookup.
    return GCP_Shop::GetHowManyDiaByLv(std::clamp(data.DiaAdsLevel, GCP_Shop::GetDiaByAdsStartLevel,
                                                  GCP_Shop::GetDiaByAdsMaxLevel));
}

int WatchDiaAds(GameDataManager& data) {
    if (data.GameData._BasicData.DiaAdsCoolTime > 0) {
        return 0;
    }
    GameReward reward;
    // Worked out before the exchange, because AdvanceDiaAdsOffer then gets the record and the
    // amount returned must be the one paid out.
    reward.Dia = DiaAdsReward(data.GameData._BasicData);
    data.Exchange({}, reward, &GameDataManager::AdvanceDiaAdsOffer);
    return reward.Dia;
}

// ----- the career bot

void VisitBetweenRuns(GameDataManager& data, const ShopContent& shop, int unlocked, Random& random,
                      std::vector<std::string>& bought) {
    // Read before the package is taken, since taking it moves the index on and the entry would
    // name the next package.
    const int index = data.GameData._BasicData.FreePackageIndex;
    if (TakeFreePackage(data, shop)) {
        bought.push_back("freepackage:" + std::to_string(index));
    }
    if (TakeSpecialGift(data, shop, unlocked, random)) {
        bought.push_back("gift:" + std::to_string(unlocked));
    }
    // Comes after the package and the gift, so keys they bring can be spent in the same visit.
    // Normal chests go first, which also fixes the order of the random draws.
    for (const CHESTTYPE chest : {CHESTTYPE::NORMAL, CHESTTYPE::RARE}) {
        while (ChestKeys(data.GameData._BasicData, chest) > 0) {
            const std::optional<EquipmentData> item =
                OpenChest(data, shop.Chest(chest), chest, ChestPayment::KEY, 0, random);
            // A refused opening spends no key, so without this break the loop would never end.
            if (!item) {
                break;
            }
            bought.push_back(
                std::string("chest:") + (chest == CHESTTYPE::RARE ? "rare:" : "normal:") +
                DescribeEquipment(item->_type, item->_equipmentindex, item->_rare, item->_Level));
        }
    }
}

}  // namespace Vostrel::Shop
