#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/GameEnums.h"
#include "progress/StatScriptableObject.h"

namespace Vostrel {

class GameDataManager;
class Random;

// The operations of the stat pane on the saved game, shared by the pane and the career bot so
// both spend gold the same way.
namespace StatShop {

// The saved level of a stat (0 when the table lacks it).
int Level(const GameDataManager& data, STATTYPE stat);
// The gold for the next level of `stat` at its saved level (64 bits, clamped to the price cap).
std::int64_t NextPrice(const GameDataManager& data, const StatScriptableObject& stat);
// Below its cap and the gold covers the next level.
bool CanBuy(const GameDataManager& data, const StatScriptableObject& stat);
// Buys one level: gold and level change together with one save, or nothing changes (false).
bool Buy(GameDataManager& data, const StatScriptableObject& stat);
// How many stats the gold could raise now (the pane's badge).
int AffordableCount(const GameDataManager& data, const StatContent& stats);

// The random upgrade for an advert: draws one of the ten stats uniformly from `random` and
// raises it one level at once, past its cap if need be (never past the level bound), saved.
// Returns the winner.
STATTYPE RandomUpgrade(GameDataManager& data, Random& random);

// The effect of `stat` at level L as the pane writes it: whole numbers, or the combo time in
// seconds in its shortest form ("0.3").
std::string EffectText(STATTYPE stat, int L);

// The career bot's step between runs: buys the cheapest useful upgrade first (every stat that
// acts in a run, below its cap and affordable) until the gold covers none, appending one entry
// per level bought ("stat:DEFEND:4", the stat and its new level) to `bought`.
void BuyBetweenRuns(GameDataManager& data, const StatContent& stats,
                    std::vector<std::string>& bought);

}  // namespace StatShop

}  // namespace Vostrel
