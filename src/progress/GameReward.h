#pragma once

#include <array>
#include <vector>

#include "framework/GameEnums.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

// A reward: what a chest, a gift, an achievement, a level or a run hands to the account.
// Scroll is indexed by EQUIPMENTTYPE, GameItem by GAMEITEME.
struct GameReward {
    int Gold = 0;
    int Dia = 0;
    int NormalChestKey = 0;
    int RareChestKey = 0;
    int FreeRevival = 0;
    std::array<int, 4> Scroll{};
    std::array<int, 4> GameItem{};
    std::vector<EquipmentData> EquipmentDataList;

    friend bool operator==(const GameReward&, const GameReward&) = default;
};

// One entry of a reward package.
struct PackageItem {
    PACKAGEE PackageEnum = PACKAGEE::GOLD;
    int Value = 0;

    friend bool operator==(const PackageItem&, const PackageItem&) = default;
};

}  // namespace Vostrel
