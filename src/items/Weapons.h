#pragma once

#include <string>

#include "items/Equipment.h"
#include "platform/Routine.h"

namespace Vostrel {

// A blade's hit: a slash of the blade's colour on the board's effect layer that removes itself
// after a moment.
class BladeEffect : public GameObject {
public:
    static constexpr float kLifeSeconds = 0.35f;
    static constexpr float kCellShare = 0.6f;
    BladeEffect(std::string name, const std::string& sprite);

protected:
    void Awake() override;
};

// The four blades. Each cycles its damage with a hit counter that advances on every interaction
// (an enemy, a block, a pick-up), gives 5 percent attack from RARE on, and has an option of its
// own from EPIC on. The hit effect grows on the strong hit of the cycle.

// 80 % / 120 % in turn; from EPIC, every hundredth floor sets it ablaze for 10 seconds, when
// every hit is a strong one.
class FieryBlade : public Weapon {
public:
    static constexpr float kBlazeSeconds = 10.0f;
    static constexpr const char* kEffectTemplateName = "FieryBladeEffect";
    explicit FieryBlade(std::string name = "FieryBlade") : Weapon(std::move(name)) {
        _Effect = kEffectTemplateName;
    }

    int AttackNumber = 0;
    bool MulAttack = false;

    void Set(int rare, int lv) override;
    int GetDamage(int attackpower) override;
    void SetEffect(float x, float y, DIRECT direction, float size) override;

private:
    void OnFloorUp(int floor);
    Routine CoUpgradeAttack();
};

// 70 %, 70 %, 200 %; from EPIC, one strike in five on a turn-based enemy delays its next
// action by two turns.
class IcyBlade : public Weapon {
public:
    static constexpr const char* kEffectTemplateName = "IcyBladeEffect";
    explicit IcyBlade(std::string name = "IcyBlade") : Weapon(std::move(name)) {
        _Effect = kEffectTemplateName;
    }

    int AttackNumber = 0;

    void Set(int rare, int lv) override;
    int GetDamage(int attackpower) override;
    void SetEffect(float x, float y, DIRECT direction, float size) override;

private:
    void OnCubeInteraction(Cube* cube);
};

// 80 %, 80 %, 160 %; from EPIC, 3 percent attack for every full hundred of combo until the
// combo breaks.
class SteelBlade : public Weapon {
public:
    static constexpr const char* kEffectTemplateName = "SteelBladeEffect";
    explicit SteelBlade(std::string name = "SteelBlade") : Weapon(std::move(name)) {
        _Effect = kEffectTemplateName;
    }

    int AttackNumber = 0;
    int ComboMul = 0;

    void Set(int rare, int lv) override;
    int GetDamage(int attackpower) override;
    void SetEffect(float x, float y, DIRECT direction, float size) override;

private:
    void UPCombo();
    void FailCombo();
};

// Always 100 %; from EPIC, a melee hit taken doubles the next strike.
class VolcanoBlade : public Weapon {
public:
    static constexpr const char* kEffectTemplateName = "VolcanoBladeEffect";
    explicit VolcanoBlade(std::string name = "VolcanoBlade") : Weapon(std::move(name)) {
        _Effect = kEffectTemplateName;
    }

    bool IsGetDamaged = false;

    void Set(int rare, int lv) override;
    int GetDamage(int attackpower) override;
    void SetEffect(float x, float y, DIRECT direction, float size) override;

private:
    void OnGetDamaged(int damage, DAMAGETYPE type);
};

}  // namespace Vostrel
