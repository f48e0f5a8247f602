/*
 * Potion cubes that act on the character's touch. The attack and defence potions look up their
 * status in AfterSetCube and hand it over when touched, while the healing potion heals the player
 * directly. Each one then posts its notice and destroys its own cube.
 */
#include "combat/potions/Potions.h"

#include "board/CubeData.h"
#include "combat/Player.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/status/StatusCatalogue.h"

namespace Vostrel {

namespace {
constexpr float kNoticeSeconds = 2.0f;

// A cube without a kind has no parameters to read, so the fallback id is looked up directly. The
// result is null when the catalogue has no such id.
const PlayerStatusScObj* StatusOf(const Cube& cube, const char* fallback) {
    const std::string id = cube.Kind() != nullptr
                               ? cube.Kind()->Params.GetString("_PotionStatus", fallback)
                               : std::string(fallback);
    return StatusCatalogue::Find(id);
}
}  // namespace

void AttackPotion::AfterSetCube() {
    // A failed lookup leaves the field alone, so a status assigned earlier stays.
    if (const PlayerStatusScObj* status = StatusOf(*this, "AttackPotion")) {
        _PotionStatus = status;
    }
}

void AttackPotion::InteractWithPlayer(int, bool) {
    CombatLinks::GiveStatus(_PotionStatus);
    CombatLinks::Notice("AttackPotion", "AttackPotionEffect", kNoticeSeconds);
    DestroyCube();
}

void DefendPotion::AfterSetCube() {
    if (const PlayerStatusScObj* status = StatusOf(*this, "DefendPotion")) {
        _PotionStatus = status;
    }
}

void DefendPotion::InteractWithPlayer(int, bool) {
    CombatLinks::GiveStatus(_PotionStatus);
    CombatLinks::Notice("Defendpotion", "DefendPotionEffect", kNoticeSeconds);
    DestroyCube();
}

void HealingPotion::InteractWithPlayer(int, bool) {
    // Without a player only the heal is skipped; the notice and the cube's removal still follow.
    if (Player* player = CombatLinks::ThePlayer()) {
        player->GetHealed(kHeal, HEALTYPE::ETC);
    }
    CombatLinks::Notice("HealingPotion", "HealingPotionEffect", kNoticeSeconds);
    DestroyCube();
}

}  // namespace Vostrel
