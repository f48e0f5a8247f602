#pragma once

#include <string>

#include "combat/enemies/TurnEnemy.h"

namespace Vostrel {

struct PlayerStatusScObj;

// What both orcs share: they face left or right and strike once at whoever steps onto the
// cell they face. Not an enemy class of its own: each orc keeps one.
struct OrcSide {
    DIRECT _LeftOrRightDirect = DIRECT::RIGHT;
    bool IsAttacked = false;
    SpriteRenderer* _AttackSprite = nullptr;

    // Builds the marker under the orc.
    void Build(Enemy& orc);
    // A fresh placement: side drawn, marker shown one cell to that side.
    void SetUp(Enemy& orc, SpriteRenderer& picture);
    // Whether the character now stands on the threatened cell (and the attack is still due);
    // marks the attack spent when so.
    bool Triggered(const Enemy& orc);
};

// An orc that deals half its damage once to a character passing the side it faces.
class WarriorOrc : public TurnEnemy {
public:
    WarriorOrc() : TurnEnemy("WarriorOrc") { side_.Build(*this); }

    void AfterSetCube() override;
    void PlayeMovePosChange() override;

    DIRECT _LeftOrRightDirect() const { return side_._LeftOrRightDirect; }
    bool IsAttacked() const { return side_.IsAttacked; }
    SpriteRenderer* _AttackSprite() const { return side_._AttackSprite; }
    // Faces a side as if drawn (tests, scripted boards).
    void Face(DIRECT direct);

private:
    OrcSide side_;
};

// An orc that freezes a character passing the side it faces. Its hit points and damage grow
// with depth and the dungeon's multipliers like every other enemy's.
//
// Parameter of the kind: "_Ice" (a status id).
class IceOrc : public TurnEnemy {
public:
    IceOrc() : TurnEnemy("IceOrc") { side_.Build(*this); }

    const PlayerStatusScObj* _Ice = nullptr;

    void AfterSetCube() override;
    void PlayeMovePosChange() override;

    DIRECT _LeftOrRightDirect() const { return side_._LeftOrRightDirect; }
    bool IsAttacked() const { return side_.IsAttacked; }
    void Face(DIRECT direct);

protected:
    void ReadParams(const CubeParams& params) override;

private:
    OrcSide side_;
};

}  // namespace Vostrel
