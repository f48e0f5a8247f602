/*
 * Carries out a portal: stepping in asks Rows for the distance, hands it to the character with the
 * effect template, reports it through AfterMove and then removes the cube.
 */
#include "board/kinds/PortalCubes.h"

#include "board/BoardContext.h"
#include "board/BoardScene.h"

namespace Vostrel {

std::string PortalCube::EffectTemplate() const {
    return Kind() != nullptr ? Kind()->Params.GetString(kEffectParam) : std::string();
}

int PortalCube::Rows() const {
    return DefaultRows;
}

void PortalCube::InteractWithPlayer(int, bool) {
    // Read once, before the move, so the character and AfterMove are given the same number.
    const int rows = Rows();
    if (BoardContext* board = Board(); board != nullptr && board->_Player != nullptr) {
        board->_Player->MovePortal(EffectTemplate(), rows);
    }
    AfterMove(rows);
    DestroyCube();
}

int Portal::Rows() const {
    const BoardContext* board = Board();
    const int best =
        board != nullptr && board->_Run != nullptr ? board->_Run->GetThisBestFloor() : 0;
    // A best floor of 600 gives 100 rows; 550 still gives the default 50 and 551 gives 51, so the
    // two cases join without a jump.
    return best > 550 ? best - 500 : DefaultRows;
}

void Portal::AfterMove(int rows) {
    if (BoardContext* board = Board(); board != nullptr && board->_Run != nullptr) {
        board->_Run->SetTeleportPortalMove(rows);
    }
}

}  // namespace Vostrel
