#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/Cube.h"

namespace Vostrel {

class SpriteRenderer;

// A trap breaks when the character presses into it; some kinds hurt the character as they
// break, depending on the side facing it or on their state. Trap damage grows with depth and
// with the dungeon's trap multiplier and reaches the character as TRAP damage.
//
// Parameters of the kind: "BaseDamage", "Name" (a localization key).
class Trap : public Cube {
public:
    explicit Trap(std::string name = "Trap");

    int BaseDamage = 1;
    int Damage = 0;
    SpriteRenderer* _MainSpriteRenderer = nullptr;
    std::string TrapName;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;

    // The side of the trap that faces the character: RIGHT when the trap is left of it, LEFT
    // when right of it, UP when below it, else DOWN.
    DIRECT caculateDirect() const;
    int Depth() const;

protected:
    virtual void ReadParams(const CubeParams& params);
    void ReadKindParams();
    void ApplyScaling();
    void HitCharacter(int damage, DAMAGETYPE type);
};

// Spikes on one side: pressing into that side hurts.
class Trap_Cactus : public Trap {
public:
    Trap_Cactus() : Trap("Trap_Cactus") {}

    std::array<std::string, 4> _DirectSprite{"cactus_up", "cactus_right", "cactus_down",
                                             "cactus_left"};
    DIRECT _Direction = DIRECT::UP;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
    // Puts the spikes on a side as if drawn.
    void SetDirection(DIRECT direct);
};

// Thorns on some sides, turning a quarter clockwise every 2 s.
//
// Parameter of the kind: "_Direction" (the authored thorn sides, "UP,LEFT").
class Trap_SideThorn : public Trap {
public:
    static constexpr float kTurnStepSeconds = 0.15f;

    Trap_SideThorn() : Trap("Trap_SideThorn") {}

    std::vector<DIRECT> _Direction;
    int RotateInt = 0;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
    void OnCubeDisable() override;

    // One logical quarter turn: every side clockwise, RotateInt + 1 modulo 4.
    void TurnQuarter();

protected:
    void ReadParams(const CubeParams& params) override;

private:
    Routine CoRotate();
    bool authored_ = false;
};

// Thorns that rise and fall every 2 s; pressing in while they are up hurts.
class Trap_UpDownThorn : public Trap {
public:
    Trap_UpDownThorn() : Trap("Trap_UpDownThorn") {}

    std::string _UpSprite = "thorn_up";
    std::string _DownSprite = "thorn_down";
    bool IsUp = false;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;

private:
    Routine CoToggle();
};

// Points one way and shoots one arrow at the character that comes into line ahead of it,
// within its range. Its damage is the authored one.
//
// Parameters of the kind: "Damage", "Range", "Speed", "Arrow" (the arrow's template).
class Trap_Arrow : public Trap {
public:
    static constexpr float kAimSeconds = 0.2f;

    Trap_Arrow() : Trap("Trap_Arrow") {}

    DIRECT _Direct = DIRECT::DOWN;
    std::string _Right_Sprite = "arrowtrap_right";  // pictures "<key>_0" to "<key>_6"
    std::string _Down_Sprite = "arrowtrap_down";
    std::string _Arrow = "Projectile_Arrow";
    float Speed = 4.0f;
    int Range = 3;
    bool HasShooted = false;
    int SpriteIndex = 0;

    void AfterSetCube() override;
    void PlayeMovePosChange() override;
    // Points the trap as if drawn.
    void SetDirect(DIRECT direct);

protected:
    void ReadParams(const CubeParams& params) override;

private:
    Routine CoShot();
    void ShowSprite(int index);
};

// Reads "UP,LEFT" into directions; unknown words are skipped.
std::vector<DIRECT> ParseDirections(const std::string& text);
// The direction one quarter clockwise.
DIRECT Clockwise(DIRECT direct);

}  // namespace Vostrel
