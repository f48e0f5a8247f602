#pragma once

#include <string>

#include "board/Cube.h"
#include "framework/ShowsArt.h"

namespace Vostrel {

class SpriteRenderer;

// A chest that is not one: the first strike wakes it, and it chases the character for 30 to 49
// steps, biting for 30 whenever it stands next to it, then leaves. It has no hit points; the
// character never enters its cell by striking it.
//
// Parameters of the kind: "ChestSprite", "MiMicSprite_One", "MiMicSprite_Two",
// "HowManyMove_Min", "HowManyMove_Max" (exclusive), "MoveSpeed" (seconds a step), "BiteDamage".
class Mimic : public Cube, public IShowsArt {
public:
    Mimic();

    void ArtItMayShow(std::vector<std::string>& keys) const override {
        keys.insert(keys.end(), {ChestSprite, MiMicSprite_One, MiMicSprite_Two});
    }

    SpriteRenderer* _SprRdr = nullptr;
    std::string ChestSprite = "mimic_chest";
    std::string MiMicSprite_One = "mimic_one";
    std::string MiMicSprite_Two = "mimic_two";
    int HowManyMove_Min = 30;
    int HowManyMove_Max = 50;
    float MoveSpeed = 0.3f;
    static constexpr int kBiteDamage = 30;  // unless the kind says otherwise
    int BiteDamage = kBiteDamage;
    bool StartMiMic = false;
    // The steps drawn for the chase (0 until it wakes).
    int Steps = 0;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
    bool NeverLeavesWindow() const override { return StartMiMic; }

private:
    Routine CoPicture();
    Routine CoMove();
    void Step(DIRECT direct);
};

}  // namespace Vostrel
