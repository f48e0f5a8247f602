/*
 * Prices, sells and describes stat levels on the saved game. Levels and gold are read from the
 * GameDataManager each time and changed only through it, so nothing is cached here. CanBuy answers
 * whether a purchase would fit, Buy asks the manager to make it, and BuyBetweenRuns repeats the
 * two until nothing fits. RandomUpgrade goes round both price and cap.
 */
#include "progress/StatShop.h"

#include <charconv>
#include <optional>

#include "platform/FloatChars.h"
#include "platform/Random.h"
#include "progress/GCP_Stat.h"
#include "progress/GameDataManager.h"

namespace Vostrel::StatShop {

int Level(const GameDataManager& data, STATTYPE stat) {
    // Looked up with find, since the data is const and a missing stat must not gain an entry.
    const auto& levels = data.GameDataHelper._BasicData.StatUpgradeDic;
    const auto it = levels.find(stat);
    return it == levels.end() ? 0 : it->second;
}

// The price follows the saved level, so ask again after each purchase.
std::int64_t NextPrice(const GameDataManager& data, const StatScriptableObject& stat) {
    return GCP_Stat::StatPrice(stat.StartPrice, stat.UgradePrice, Level(data, stat.Kind));
}

bool CanBuy(const GameDataManager& data, const StatScriptableObject& stat) {
    const int level = Level(data, stat.Kind);
    // MaxStatLevel also stops a stat without a cap. Gold equal to the price is enough.
    return stat.BelowMax(level) && level < GCP_Stat::MaxStatLevel &&
           data.GameData._BasicData.Gold >= NextPrice(data, stat);
}

bool Buy(GameDataManager& data, const StatScriptableObject& stat) {
    return data.BuyStatUpgrade(stat.Kind, NextPrice(data, stat), stat.MaxLv);
}

// Each stat is held against the whole gold on its own: with 100 gold and two stats at 80 the count
// is 2, though only one can be bought.
int AffordableCount(const GameDataManager& data, const StatContent& stats) {
    int count = 0;
    for (const StatScriptableObject& stat : stats.Records) {
        count += CanBuy(data, stat) ? 1 : 0;
    }
    return count;
}

STATTYPE RandomUpgrade(GameDataManager& data, Random& random) {
    // The cast needs STATTYPE to run from 0 without gaps, and the upper bound of the draw to be
    // exclusive.
    const auto winner =
        static_cast<STATTYPE>(random.Range(0, static_cast<int>(EnumCount<STATTYPE>())));
    data.StatUpgrade(winner);
    return winner;
}

std::string EffectText(STATTYPE stat, int L) {
    // Combo time is the one fractional effect, so it skips the integer path; its case below only
    // completes the switch.
    if (stat != STATTYPE::COMBOTIME) {
        int value = 0;
        switch (stat) {
            case STATTYPE::MAXHP:
                value = GCP_Stat::Stat_MaxHp(L);
                break;
            case STATTYPE::ATTACKPOWER:
                value = GCP_Stat::Stat_Attack(L);
                break;
            case STATTYPE::HEALINGPACKHEAL:
                value = GCP_Stat::Stat_HealingPackHeal(L);
                break;
            case STATTYPE::DEFEND:
                value = GCP_Stat::Stat_Defend(L);
                break;
            case STATTYPE::LEVELUPHEAL:
                value = GCP_Stat::Stat_LevelUpHeal(L);
                break;
            case STATTYPE::LEVELUPUPGRADEEQUIPMENT:
                value = GCP_Stat::Stat_LevelUpUpgradeEquipment(L);
                break;
            case STATTYPE::COMBODAMAGE:
                value = GCP_Stat::Stat_ComboDamage(L);
                break;
            case STATTYPE::GOLDMASTER:
                value = GCP_Stat::Stat_GoldMaster(L);
                break;
            case STATTYPE::TIMEREWARD:
                value = GCP_Stat::Stat_TimeReward(L);
                break;
            case STATTYPE::COMBOTIME:
                break;
        }
        return std::to_string(value);
    }
    // The shortest text that reads back as the same float: 0.1 x 3 shows as 0.3.
    char digits[32];
    // The string is built up to the returned end, so no terminator is needed.
    const auto end = FloatToChars(digits, digits + sizeof digits, GCP_Stat::Stat_ComboTime(L)).ptr;
    return std::string(digits, end);
}

void BuyBetweenRuns(GameDataManager& data, const StatContent& stats,
                    std::vector<std::string>& bought) {
    // Prices and gold change with each purchase, so every round scans afresh. With 250 gold, A at
    // 100 (then 150) and B at 120, it buys A, then B, and stops with 30 left.
    for (;;) {
        const StatScriptableObject* cheapest = nullptr;
        std::int64_t lowest = 0;
        for (const StatScriptableObject& stat : stats.Records) {
            // The time reward pays nothing inside a run: not worth the bot's gold.
            if (stat.Kind == STATTYPE::TIMEREWARD || !CanBuy(data, stat)) {
                continue;
            }
            const std::int64_t price = NextPrice(data, stat);
            // On equal prices the earlier stat in STATTYPE order wins.
            if (cheapest == nullptr || price < lowest) {
                cheapest = &stat;
                lowest = price;
            }
        }
        // A refused purchase ends the visit too; trying again with nothing changed would loop
        // forever.
        if (cheapest == nullptr || !Buy(data, *cheapest)) {
            return;
        }
        bought.push_back("stat:" + std::string(EnumName(cheapest->Kind)) + ":" +
                         std::to_string(Level(data, cheapest->Kind)));
    }
}

}  // namespace Vostrel::StatShop
