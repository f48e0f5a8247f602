/*
 * Lets an orc watch the cell beside it and strike once when the character is found there. OrcSide
 * holds the drawn side, the marker and the spent flag, and both orcs call its SetUp at placement
 * and its Triggered from PlayeMovePosChange. The orcs differ in what follows a trigger: one deals
 * damage, the other gives a status. SetUp draws and arms but does not itself test for the
 * character.
 */
#include "combat/enemies/Orcs.h"

#include "board/BoardContext.h"
#include "board/CubeData.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

namespace {
void Place(Enemy& orc, SpriteRenderer& picture, SpriteRenderer& marker, DIRECT side) {
    const bool left = side == DIRECT::LEFT;
    // A negative x scale mirrors the picture, which is unmirrored when the orc faces right.
    picture.SetLocalScale({left ? -1.0f : 1.0f, 1.0f, 1.0f});
    const float spacing = orc.Board() != nullptr ? orc.Board()->_Grid.Distance_x : 1.0f;
    const Vector3 at = orc.Position();
    marker.SetPosition({at.x + (left ? -spacing : spacing), at.y, at.z - 0.17f});
}
}  // namespace

void OrcSide::Build(Enemy& orc) {
    _AttackSprite = &orc.AddChild<SpriteRenderer>("AttackSprite", "orc_attack_marker");
    _AttackSprite->SortingOrder = 3;
}

void OrcSide::SetUp(Enemy& orc, SpriteRenderer& picture) {
    IsAttacked = false;
    _AttackSprite->SetActive(true);
    // The upper bound is exclusive, so the draw is 0 or 1.
    _LeftOrRightDirect = GameRandom().Range(0, 2) == 1 ? DIRECT::LEFT : DIRECT::RIGHT;
    Place(orc, picture, *_AttackSprite, _LeftOrRightDirect);
}

bool OrcSide::Triggered(const Enemy& orc) {
    if (IsAttacked) {
        return false;
    }
    const CubeLocation at = CombatLinks::CharacterCell(orc.Board());
    // Works back from the character to the cell an orc would need to hold: with the character at
    // (4, 5), an orc facing right must cover (3, 5).
    const CubeLocation watched = _LeftOrRightDirect == DIRECT::RIGHT ? CubeLocation{at.x - 1, at.y}
                                                                     : CubeLocation{at.x + 1, at.y};
    for (const CubeLocation& cell : orc.Cells()) {
        if (cell == watched) {
            // Spent before the caller acts, so further moves give nothing until SetUp arms it
            // again.
            IsAttacked = true;
            _AttackSprite->SetActive(false);
            return true;
        }
    }
    return false;
}

// ----- warrior

void WarriorOrc::AfterSetCube() {
    TurnEnemy::AfterSetCube();
    side_.SetUp(*this, *_Picture);
}

void WarriorOrc::Face(DIRECT direct) {
    // Only the side and its display change; a spent attack stays spent.
    side_._LeftOrRightDirect = direct;
    Place(*this, *_Picture, *side_._AttackSprite, direct);
}

void WarriorOrc::PlayeMovePosChange() {
    if (side_.Triggered(*this)) {
        // Integer division rounds down: a Damage of 7 hits for 3.
        HitCharacter(Damage / 2, DAMAGETYPE::NEARDAMGE);
    }
}

// ----- ice

void IceOrc::ReadParams(const CubeParams& params) {
    TurnEnemy::ReadParams(params);
    // An id the catalogue does not know leaves the present _Ice in place.
    if (const PlayerStatusScObj* ice = StatusCatalogue::Find(params.GetString("_Ice", "Iced"))) {
        _Ice = ice;
    }
}

void IceOrc::AfterSetCube() {
    // Scaled like the rest of the cast; the set-up gives back full hit points, so an orc the
    // pool hands out again after it was beaten comes back whole.
    TurnEnemy::AfterSetCube();
    side_.SetUp(*this, *_Picture);
}

void IceOrc::Face(DIRECT direct) {
    side_._LeftOrRightDirect = direct;
    Place(*this, *_Picture, *side_._AttackSprite, direct);
}

void IceOrc::PlayeMovePosChange() {
    if (side_.Triggered(*this)) {
        CombatLinks::GiveStatus(_Ice);
    }
}

}  // namespace Vostrel
