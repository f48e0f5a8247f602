#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/GameEnums.h"

namespace Vostrel {

class JsonDocument;

// How a stat's effect reads in the stat pane.
enum class StatShownAs : int { PLAIN = 0, PERCENT = 1, SECONDS = 2, GOLD = 3 };

// The authored description of one permanent stat: what the stat pane shows and what a level
// costs.
struct StatScriptableObject {
    static constexpr std::int32_t kNoCap = -1;

    STATTYPE Kind = STATTYPE::MAXHP;
    std::string Name;       // localization key
    std::string Introduce;  // localization key of the description
    std::string Sprite;     // picture key
    std::int32_t MaxLv = kNoCap;
    std::int32_t StartPrice = 0;   // gold for the first level
    std::int32_t UgradePrice = 0;  // gold added to the price by every level owned

    // Below the cap (or uncapped) at `level`: one more level can be bought.
    bool BelowMax(int level) const { return MaxLv == kNoCap || level < MaxLv; }
};

// The ten stat records, one per STATTYPE, in STATTYPE order.
struct StatContent {
    std::array<StatScriptableObject, 10> Records;

    const StatScriptableObject& Get(STATTYPE stat) const {
        return Records[static_cast<std::size_t>(stat)];
    }
};

// Every stat exactly once. "" on success, else one message naming the file, the JSON path and
// the problem.
std::string LoadStats(const JsonDocument& document, StatContent& out);

// How each stat's effect reads (numbers of the pane's effect column).
StatShownAs StatShownAsOf(STATTYPE stat);

}  // namespace Vostrel
