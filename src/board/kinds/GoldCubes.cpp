/*
 * Cubes that pay out on the first strike, whatever its damage: the reward goes to the run or the
 * character if there is one, then the cube is destroyed.
 */
#include "board/kinds/GoldCubes.h"

#include <algorithm>

#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "board/DungeonData.h"
#include "board/GetCubeByDungeon.h"
#include "platform/Rounding.h"

namespace Vostrel {

// The bonus is added before the multiplier, so a big piece gets it ten times. Routine floor 250 is
// level 3; with Gold_Mul 2 and a bonus of 1 that makes (6 + 1) * 10 = 70. The level stops rising
// at floor 1900.
int GoldCube::GoldAmount() const {
    BoardContext* board = Board();
    if (board == nullptr || Cells().empty()) {
        return 0;
    }
    const std::int32_t y = Cells().front().y;
    const int routineFloor = board->_GetCubeByDungeon != nullptr
                                 ? board->_GetCubeByDungeon->GetRoutineFloor(y)
                                 : (y < 0 ? -y : y);
    const int level = std::min(routineFloor / 100 + 1, 20);
    const DungeonScriptableObj* dungeon = board->_NowDungeonScObj;
    const float mul = dungeon != nullptr ? dungeon->Gold_Mul : 1.0f;
    const int bonus = dungeon != nullptr ? dungeon->GoldBonus_Plus : 0;
    const int base = Util::RoundToInt(static_cast<float>(level) * mul);
    return (base + bonus) * Multiplier;
}

void GoldCube::InteractWithPlayer(int, bool) {
    // Worked out while the cube still stands, since it reads the cube's board and cells.
    const int amount = GoldAmount();
    if (BoardContext* board = Board(); board != nullptr && board->_Run != nullptr) {
        board->_Run->EarnGold(amount);
    }
    DestroyCube();
}

void Rest::InteractWithPlayer(int, bool) {
    if (BoardContext* board = Board(); board != nullptr && board->_Player != nullptr) {
        board->_Player->GetHealedByBox(kHeal);
    }
    DestroyCube();
}

}  // namespace Vostrel
