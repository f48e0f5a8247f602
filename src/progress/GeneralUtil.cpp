/*
 * Formats amounts and durations for display and turns package entries into one GameReward. Fixed
 * entries add to their counter, scroll and item entries are spread over four slots by
 * DivideRandomInt, and equipment entries roll separate pieces. The random parts draw from the
 * shared gameplay stream, so changing the number or order of draws changes what later draws
 * return.
 */
#include "progress/GeneralUtil.h"

#include <climits>
#include <cstdint>
#include <utility>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TextFormat.h"

namespace Vostrel::Util {

namespace {

// Adds without wrapping: packages are authored, and a huge value must not turn negative.
int AddHeld(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then held to the int
    // range: INT_MAX plus 1 stays INT_MAX.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum));
}

}  // namespace

std::string GeneralUtil::GoldString(int amount) {
    return GroupThousands(amount);
}

std::string GeneralUtil::IntToTimeString(int seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    // Wrapped at 60 for the hour format: 3725 seconds is 62 minutes, which leaves 2 and gives "1h
    // 2m 5s". Below an hour the unwrapped minutes are used, so 3599 gives "59m 59s". Hours do not
    // roll over into days: 90000 gives "25h 0m 0s".
    const int minutes = seconds / 60 % 60;
    const int rest = seconds % 60;
    if (seconds < 3600) {
        return std::to_string(seconds / 60) + "m " + std::to_string(rest) + "s";
    }
    return std::to_string(seconds / 3600) + "h " + std::to_string(minutes) + "m " +
           std::to_string(rest) + "s";
}

std::vector<int> GeneralUtil::DivideRandomInt(int number, int part) {
    if (part < 1) {
        Log::Error("DivideRandomInt: part must be at least 1");
        return {};
    }
    Random& random = GameRandom();
    std::vector<int> parts(static_cast<std::size_t>(part), 0);
    int remainder = number;
    // Each slot but the last draws from what the earlier ones left. Splitting 10 into 4 with draws
    // 6, 3 and 0 leaves 1 for the last slot, so the parts always sum to the number. With one part
    // the loop is skipped and that slot takes everything.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        // 0 up to the whole remainder, inclusive (the top value itself is out of reach only for
        // a remainder of INT_MAX, where the bound cannot be expressed).
        const int draw = random.Range(0, remainder == INT_MAX ? INT_MAX : remainder + 1);
        parts[i] = draw;
        remainder -= draw;
    }
    parts.back() = remainder;
    // The first slots tend to get more; shuffling by swaps spreads that over all of them.
    const int swaps = random.Range(part * 3, part * 5);
    // Swapping keeps the sum. For 4 parts there are 12 to 19 swaps, and a swap of a slot with
    // itself changes nothing.
    for (int s = 0; s < swaps; ++s) {
        const auto a = static_cast<std::size_t>(random.Range(0, part));
        const auto b = static_cast<std::size_t>(random.Range(0, part));
        std::swap(parts[a], parts[b]);
    }
    return parts;
}

GameReward GeneralUtil::GetRewardByPackageItemList(const std::vector<PackageItem>& list) {
    GameReward reward;
    // Entries of the same kind add up, so two GOLD entries of 100 give 200.
    for (const PackageItem& item : list) {
        switch (item.PackageEnum) {
            case PACKAGEE::GOLD:
                reward.Gold = AddHeld(reward.Gold, item.Value);
                break;
            case PACKAGEE::DIA:
                reward.Dia = AddHeld(reward.Dia, item.Value);
                break;
            case PACKAGEE::NORMALCHESTKEY:
                reward.NormalChestKey = AddHeld(reward.NormalChestKey, item.Value);
                break;
            case PACKAGEE::RARECHESTKEY:
                reward.RareChestKey = AddHeld(reward.RareChestKey, item.Value);
                break;
            case PACKAGEE::FREEREVIVAL:
                reward.FreeRevival = AddHeld(reward.FreeRevival, item.Value);
                break;
            case PACKAGEE::RANDOMSCROLL:
            case PACKAGEE::RANDOMGAMEITEM: {
                auto& target =
                    item.PackageEnum == PACKAGEE::RANDOMSCROLL ? reward.Scroll : reward.GameItem;
                // The 4 must match the size of Scroll and GameItem, because the loop below indexes
                // parts by the target's slots.
                const std::vector<int> parts = DivideRandomInt(item.Value, 4);
                for (std::size_t i = 0; i < target.size(); ++i) {
                    target[i] = AddHeld(target[i], parts[i]);
                }
                break;
            }
            case PACKAGEE::RANDOMNORMALEQUIPMENT:
            case PACKAGEE::RANDOMUNCOMMONEQUIPMENT:
            case PACKAGEE::RANDOMRAREEQUIPMENT:
            case PACKAGEE::RANDOMEPICEQUIPMENT:
            case PACKAGEE::RANDOMPERFECTEPICEQUIPMENT:
            case PACKAGEE::RANDOMLEGENDEQUIPMENT: {
                // The rarity is the distance from RANDOMNORMALEQUIPMENT, which itself gives 0.
                // This relies on the equipment kinds standing next to each other in PACKAGEE in
                // rising rarity; inserting a value between them would shift the results.
                const int rare = static_cast<int>(item.PackageEnum) -
                                 static_cast<int>(PACKAGEE::RANDOMNORMALEQUIPMENT);
                // A value of 0 or less adds no equipment.
                for (int n = 0; n < item.Value; ++n) {
                    EquipmentData data;
                    data._equipmentindex = GameRandom().Range(0, 4);
                    data._type = GameRandom().Range(0, 4);
                    data._Level = 1;
                    data._rare = rare;
                    reward.EquipmentDataList.push_back(data);
                }
                break;
            }
            default:
                // An unknown kind is logged and skipped; the entries after it still count.
                Log::Error("GetRewardByPackageItemList: unknown package kind " +
                           std::to_string(static_cast<int>(item.PackageEnum)));
                break;
        }
    }
    return reward;
}

}  // namespace Vostrel::Util
