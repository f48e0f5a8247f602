#pragma once

#include <array>

#include "platform/Event.h"
#include "platform/HookList.h"
#include "progress/EquipmentData.h"
#include "progress/GameReward.h"

namespace Vostrel {

// What the run has collected so far: gold, scrolls, game items and equipment. The run end
// hands the record to the account.
class PlayerReward {
public:
    GameReward _Reward;
    std::array<int, 4> GameItem{};  // kept for the record's shape; nothing reads it

    Event<int, int> OnEarnScroll;    // index, amount
    Event<int, int> OnEarnGameItem;  // index, amount
    Event<EquipmentData> OnGetEquipment;
    Event<int> OnEarnGold;
    Event<int> OnLoseGold;
    // The gold adjusters, in registration order (necklaces, then the gold stat).
    HookList<int(int)> OnEarnGoldFunc;

    // Indexes outside 0..3 are refused (logged).
    void EarnScroll(int index, int amount);
    void EarnGameItem(int index, int amount);
    void GetEquipment(const EquipmentData& data);
    void EarnGold(int amount);
    // Refused (false, nothing changes) when the run's gold would go below 0.
    bool LoseGold(int amount);
};

}  // namespace Vostrel
