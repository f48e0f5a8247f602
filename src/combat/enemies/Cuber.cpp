/*
 * Draws one shielded side at placement, shows the matching picture and takes only half of a strike
 * that lands on that side. Shield writes _Direct and the picture together, so what the player sees
 * and what is tested stay in step. InteractWithPlayer asks StrikeHitsShield, which compares
 * _Direct with the character's cell at the moment of the strike.
 */
#include "combat/enemies/Cuber.h"

#include "board/CubeData.h"
#include "combat/DamageTex.h"
#include "combat/enemies/CombatLinks.h"
#include "platform/Random.h"

namespace Vostrel {

void Cuber::ReadParams(const CubeParams& params) {
    TurnEnemy::ReadParams(params);
    params.ReadString("UpSprite", UpSprite);
    params.ReadString("LeftSprite", LeftSprite);
    params.ReadString("RightSprite", RightSprite);
}

void Cuber::AfterSetCube() {
    TurnEnemy::AfterSetCube();
    // The upper bound is exclusive, so the draw is 0, 1 or 2: one number for each side.
    const int side = GameRandom().Range(0, 3);
    Shield(side == 0 ? DIRECT::UP : (side == 1 ? DIRECT::LEFT : DIRECT::RIGHT));
}

void Cuber::Shield(DIRECT direct) {
    _Direct = direct;
    ShowPicture(direct == DIRECT::UP ? UpSprite
                                     : (direct == DIRECT::LEFT ? LeftSprite : RightSprite));
}

bool Cuber::StrikeHitsShield() const {
    const CubeLocation at = CombatLinks::CharacterCell(Board());
    CubeLocation shielded;
    // Works back from the character to the cell it strikes. With the shield up and the character
    // at (4, 7), that is (4, 6).
    switch (_Direct) {
        case DIRECT::UP:
            shielded = {at.x, at.y - 1};  // struck from above
            break;
        case DIRECT::LEFT:
            shielded = {at.x + 1, at.y};  // struck on its left side
            break;
        case DIRECT::RIGHT:
            shielded = {at.x - 1, at.y};  // struck on its right side
            break;
        default:
            return false;
    }
    for (const CubeLocation& cell : Cells()) {
        if (cell == shielded) {
            return true;
        }
    }
    return false;
}

void Cuber::InteractWithPlayer(int dmg, bool critical) {
    if (StrikeHitsShield()) {
        ShowNumber(dmg, DamageTexColor::Block, critical);
        // Integer division rounds the blocked strike down: 7 takes 3 and 1 takes nothing.
        Hp -= dmg / 2;
    } else {
        ShowNumber(dmg, DamageTexColor::Normal, critical);
        Hp -= dmg;
    }
    SetBar();
    AfterStrike();
}

}  // namespace Vostrel
