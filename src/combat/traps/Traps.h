#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/Cube.h"
#include "framework/ShowsArt.h"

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

protected:
    virtual void ReadParams(const CubeParams& params);
    void ReadKindParams();
    void ApplyScaling();
    void HitCharacter(int damage, DAMAGETYPE type);
};

// Spikes on one side: pressing into that side hurts.
class Trap_Cactus : public Trap, public IShowsArt {
public:
    Trap_Cactus() : Trap("Trap_Cactus") {}

    void ArtItMayShow(std::vector<std::string>& keys) const override {
        keys.insert(keys.end(), _DirectSprite.begin(), _DirectSprite.end());
    }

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
class Trap_UpDownThorn : public Trap, public IShowsArt {
public:
    Trap_UpDownThorn() : Trap("Trap_UpDownThorn") {}

    void ArtItMayShow(std::vector<std::string>& keys) const override {
        keys.push_back(_UpSprite);
        keys.push_back(_DownSprite);
    }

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
class Trap_Arrow : public Trap, public IShowsArt {
public:
    static constexpr float kAimSeconds = 0.2f;
    // The frames of its two picture sequences that it shows: idle, aiming, fired.
    static constexpr int kIdleFrame = 0;
    static constexpr int kAimFrame = 5;
    static constexpr int kFiredFrame = 6;
    static constexpr std::array<int, 3> kFrames{kIdleFrame, kAimFrame, kFiredFrame};
    // The picture of one frame of a sequence: "<sequence>_<frame>".
    static std::string FrameKey(const std::string& sequence, int frame) {
        return sequence + "_" + std::to_string(frame);
    }

    Trap_Arrow() : Trap("Trap_Arrow") {}

    DIRECT _Direct = DIRECT::DOWN;
    std::string _Right_Sprite = "trap/arrow_right";  // sequences of pictures "<key>_<frame>"
    std::string _Down_Sprite = "trap/arrow_down";
    std::string _Arrow = "Projectile_Arrow";
    float Speed = 4.0f;
    int Range = 3;
    bool HasShooted = false;
    int SpriteIndex = 0;

    void AfterSetCube() override;
    void PlayeMovePosChange() override;
    // Points the trap as if drawn.
    void SetDirect(DIRECT direct);
    void ArtItMayShow(std::vector<std::string>& keys) const override {
        for (const int frame : kFrames) {
            keys.push_back(FrameKey(_Right_Sprite, frame));
            keys.push_back(FrameKey(_Down_Sprite, frame));
        }
    }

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
