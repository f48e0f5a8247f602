#pragma once

#include <atomic>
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
    ~Mimic() override;

    // How many switched-on mimics are awake, over every run of the program: 0 means no chase
    // on any board, so a look round the character for one can be spared.
    static int WokenCount() { return woken_.load(std::memory_order_relaxed); }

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
    // Set by the first strike (InteractWithPlayer) and cleared when the pool places the mimic
    // anew (AfterSetCube), both through SetWoken: nothing else writes it, so WokenCount stays
    // right.
    bool StartMiMic = false;
    // The steps drawn for the chase (0 until it wakes).
    int Steps = 0;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
    bool NeverLeavesWindow() const override { return StartMiMic; }
    void OnCubeEnable() override { Recount(); }
    void OnCubeDisable() override;

private:
    Routine CoPicture();
    Routine CoMove();
    void Step(DIRECT direct);
    void SetWoken(bool woken);
    // Brings WokenCount in step after StartMiMic or the switch changed.
    void Recount();

    bool counted_ = false;  // this mimic is in WokenCount
    static inline std::atomic<int> woken_{0};
};

}  // namespace Vostrel
