/*
 * Looks up the status named by the cube's kind when the web is placed, and gives it to the
 * character just before the web breaks when dug.
 */
#include "combat/status/SpiderWeb.h"

#include "board/CubeData.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/status/StatusCatalogue.h"

namespace Vostrel {

void SpiderWeb::AfterSetCube() {
    const std::string id =
        Kind() != nullptr ? Kind()->Params.GetString("_Spiderstatus", "SpiderWeb") : "SpiderWeb";
    if (const PlayerStatusScObj* status = StatusCatalogue::Find(id)) {
        _Spiderstatus = status;
    }
}

void SpiderWeb::InteractWithPlayer(int, bool) {
    CombatLinks::GiveStatus(_Spiderstatus);
    DestroyCube();
}

}  // namespace Vostrel
