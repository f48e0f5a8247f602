/*
 * Hooks into the character's strike damage and passes half of a strike on a one-cell enemy to the
 * cube behind it, while the strike itself keeps its full damage.
 */
#include "items/Penerater.h"

#include "board/BoardContext.h"
#include "board/Cube.h"
#include "board/CubePullingUtil.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "items/relics/RelicMath.h"

namespace Vostrel {

void Penerater::Set() {
    if (Player* player = Owner()) {
        // The base destructor removes the hook only from the character noted here.
        registeredOn_ = player;
        player->CubeInteractDamageFuncList.Add(this, &Penerater::OnStrike);
    }
}

int Penerater::OnStrike(int damage, Cube* target, DIRECT direct) {
    if (dynamic_cast<Enemy*>(target) == nullptr || target->Cells().size() != 1 ||
        registeredOn_ == nullptr || registeredOn_->_Board == nullptr ||
        registeredOn_->_Board->_CubePullingUtil == nullptr) {
        return damage;
    }
    CubeLocation behind = target->Cells().front();
    switch (direct) {
        case DIRECT::DOWN:
            behind.y -= 1;
            break;
        case DIRECT::LEFT:
            behind.x -= 1;
            break;
        case DIRECT::RIGHT:
            behind.x += 1;
            break;
        default:
            return damage;
    }
    if (Cube* next = registeredOn_->_Board->_CubePullingUtil->GetCubeByLocation(behind)) {
        // Halving comes first and drops the remainder: damage 7 at Lv 3 gives 7 / 2 = 3, then 3 x
        // 3 = 9.
        next->GetDamaged(RelicMath::SaturatedProduct(damage / 2, Lv), DAMAGETYPE::ETC);
    }
    return damage;
}

}  // namespace Vostrel
