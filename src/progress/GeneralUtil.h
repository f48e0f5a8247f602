#pragma once

#include <string>
#include <vector>

#include "progress/GameReward.h"

namespace Vostrel::Util {

// Number and time formats shown to the player, and the reward-package helpers.
class GeneralUtil {
public:
    // The amount with thousands grouped by commas ("#,##0"): 0 -> "0", 1234567 -> "1,234,567".
    static std::string GoldString(int amount);
    // "{0}m {1}s" below an hour, else "{0}h {1}m {2}s". A negative time shows as 0m 0s.
    static std::string IntToTimeString(int seconds);

    // Splits `number` at random into `part` non-negative parts that sum to it (draws from the
    // gameplay stream). An empty list when `part` is below 1.
    static std::vector<int> DivideRandomInt(int number, int part);
    // Builds a new reward from a package, entries in list order (draws from the gameplay stream).
    static GameReward GetRewardByPackageItemList(const std::vector<PackageItem>& list);
};

}  // namespace Vostrel::Util
