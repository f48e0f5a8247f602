#pragma once

#include <string>
#include <vector>

namespace Vostrel {

class GameDataManager;

// The career bot's visit to the equipment pane between runs, through the pane's own
// operations: merge every three equal items (best levels first, so the refund pays back the
// rest), equip the best item per slot (highest main value), then upgrade the equipped items,
// cheapest first, while gold and scrolls last. Appends one line per step to `bought`.
void SpendOnEquipment(GameDataManager& data, std::vector<std::string>& bought);

// "weapon.2 rare lv3": how the bot's lines name a record.
std::string DescribeEquipment(int type, int design, int rare, int level);

}  // namespace Vostrel
