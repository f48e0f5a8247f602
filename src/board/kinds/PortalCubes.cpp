#include "board/kinds/PortalCubes.h"

#include "combat/Player.h"
#include "run/GameManager.h"

namespace Vostrel {

std::string PortalCube::EffectTemplate() const {
    return Kind() != nullptr ? Kind()->Params.GetString(kEffectParam) : std::string();
}

int PortalCube::Rows() const {
    return DefaultRows;
}

void PortalCube::InteractWithPlayer(int, bool) {
    const int rows = Rows();
    if (Player* player = Player::Instance()) {
        player->MovePortal(EffectTemplate(), rows);
    }
    AfterMove(rows);
    DestroyCube();
}

int Portal::Rows() const {
    GameManager* manager = GameManager::Instance();
    const int best = manager != nullptr ? manager->ThisBestFloor : 0;
    return best > 550 ? best - 500 : DefaultRows;
}

void Portal::AfterMove(int rows) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->TeleportPortalMove = rows;
    }
}

}  // namespace Vostrel
