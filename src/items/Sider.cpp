/*
 * Adds a splash to downward strikes by hooking the player's cube damage, while the struck cube's
 * own damage passes through unchanged.
 */
#include "items/Sider.h"

#include "board/BoardContext.h"
#include "board/Cube.h"
#include "board/CubePullingUtil.h"
#include "combat/Player.h"
#include "items/relics/RelicMath.h"

namespace Vostrel {

void Sider::Set() {
    if (Player* player = Owner()) {
        registeredOn_ = player;
        player->CubeInteractDamageFuncList.Add(this, &Sider::OnStrike);
    }
}

int Sider::OnStrike(int damage, Cube* target, DIRECT direct) {
    // Only a target of exactly one cell splashes, since the cells beside it are found from that
    // single location.
    if (direct != DIRECT::DOWN || target == nullptr || target->Cells().size() != 1 ||
        registeredOn_ == nullptr || registeredOn_->_Board == nullptr ||
        registeredOn_->_Board->_CubePullingUtil == nullptr) {
        return damage;
    }
    const CubeLocation cell = target->Cells().front();
    // Formed in 64 bits: a high level on a big hit must not wrap into a negative splash.
    const int splash = RelicMath::SaturatedProduct(Lv, damage / 3);
    CubePullingUtil& util = *registeredOn_->_Board->_CubePullingUtil;
    // At Lv 2 a strike of 100 sends 66 to each side, since the third is cut to 33 before
    // multiplying.
    for (const int dx : {-1, 1}) {
        if (Cube* side = util.GetCubeByLocation(CubeLocation(cell.x + dx, cell.y))) {
            side->GetDamaged(splash, DAMAGETYPE::ETC);
        }
    }
    return damage;
}

}  // namespace Vostrel
