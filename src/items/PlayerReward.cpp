/*
 * Adds the run's gains to _Reward and then raises the matching event, so listeners see the record
 * already updated. Gold first runs through the OnEarnGoldFunc adjusters; scrolls and game items go
 * in as given, and all three share one capped addition.
 */
#include "items/PlayerReward.h"

#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "progress/GameConstProperty.h"

namespace Vostrel {

namespace {
// Amounts saturate at the account's cap instead of wrapping.
int AddCapped(int value, int amount) {
    // Widened to 64 bits first, since the sum of two large ints could overflow before it is
    // compared with the cap.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    if (sum > GameConstProperty::MaxGold) {
        return GameConstProperty::MaxGold;
    }
    if (sum < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int>(sum);
}

bool ValidIndex(int index, const char* what) {
    if (index < 0 || index > 3) {
        Log::Error(std::string(what) + ": no such index " + std::to_string(index));
        return false;
    }
    return true;
}
}  // namespace

void PlayerReward::EarnScroll(int index, int amount) {
    if (!ValidIndex(index, "EarnScroll")) {
        return;
    }
    int& slot = _Reward.Scroll[static_cast<std::size_t>(index)];
    slot = AddCapped(slot, amount);
    OnEarnScroll.Raise(index, amount);
}

void PlayerReward::EarnGameItem(int index, int amount) {
    if (!ValidIndex(index, "EarnGameItem")) {
        return;
    }
    int& slot = _Reward.GameItem[static_cast<std::size_t>(index)];
    slot = AddCapped(slot, amount);
    OnEarnGameItem.Raise(index, amount);
}

void PlayerReward::GetEquipment(const EquipmentData& data) {
    _Reward.EquipmentDataList.push_back(data);
    OnGetEquipment.Raise(data);
}

void PlayerReward::EarnGold(int amount) {
    const int adjusted = OnEarnGoldFunc.Run(amount);
    _Reward.Gold = AddCapped(_Reward.Gold, adjusted);
    // Listeners get the adjusted amount even when the cap let less of it in.
    OnEarnGold.Raise(adjusted);
}

bool PlayerReward::LoseGold(int amount) {
    // Spending down to exactly 0 is allowed: with 50 gold, 50 succeeds and 51 is refused.
    if (static_cast<std::int64_t>(_Reward.Gold) - amount < 0) {
        return false;
    }
    _Reward.Gold -= amount;
    OnLoseGold.Raise(amount);
    return true;
}

}  // namespace Vostrel
