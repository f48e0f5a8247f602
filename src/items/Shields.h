#pragma once

#include <string>

#include "combat/PlayerTypes.h"
#include "items/Equipment.h"
#include "platform/Routine.h"

namespace Vostrel {

// The four shields. Each takes 5 percent off one source of damage, from RARE on strengthens
// the heart box's heal by a fifth, and from EPIC on has an option of its own. A shield's Set
// keeps rarity and level to itself: they only choose the options (and the flat hit points,
// which the run start reads from the saved loadout).
class ShieldDesign : public Shield {
public:
    using Shield::Shield;

    void Set(int rare, int lv) override;

protected:
    // The normal option: the damage hook.
    virtual int Resist(int damage, DAMAGETYPE type) = 0;
    // The rare option: the heal hook (the iron rule unless a shield has its own).
    virtual int HealBox(int heal, HEALTYPE type);
    // The epic option.
    virtual void SetEpic(Player& player) = 0;
};

// Traps hurt 5 percent less; from EPIC, every fifth floor destroys one trap within two cells.
class IronShield : public ShieldDesign {
public:
    explicit IronShield(std::string name = "IronShield") : ShieldDesign(std::move(name)) {}
    int Floor = 0;

protected:
    int Resist(int damage, DAMAGETYPE type) override;
    void SetEpic(Player& player) override;

private:
    void OnFloorUp(int floor);
};

// Melee hits hurt 5 percent less; from EPIC, every hundredth floor raises the maximum hit
// points by 5 percent.
class WoodenShield : public ShieldDesign {
public:
    explicit WoodenShield(std::string name = "WoodenShield") : ShieldDesign(std::move(name)) {}
    int Floor = 0;

protected:
    int Resist(int damage, DAMAGETYPE type) override;
    void SetEpic(Player& player) override;

private:
    void OnFloorUp(int floor);
};

// One hit in twenty misses; the heart box heals 1.2 times, rounded; from EPIC, every full
// hundred of combo takes 2 percent off all damage, at most 30 percent.
class WizardShield : public ShieldDesign {
public:
    static constexpr int kMaxComboMul = 15;
    explicit WizardShield(std::string name = "WizardShield") : ShieldDesign(std::move(name)) {}
    int ComboMul = 0;

    // The epic option's damage hook: 2 percent off for every counted hundred of combo.
    int ComboGuard(int damage, DAMAGETYPE type);

protected:
    int Resist(int damage, DAMAGETYPE type) override;
    int HealBox(int heal, HEALTYPE type) override;
    void SetEpic(Player& player) override;

private:
    void UPCombo();
    void FailCombo();
};

// Projectiles hurt 5 percent less; from EPIC, every half second each cube next to the
// character takes a fifth of the attack.
class BikingShield : public ShieldDesign {
public:
    static constexpr float kPulseSeconds = 0.5f;
    explicit BikingShield(std::string name = "BikingShield") : ShieldDesign(std::move(name)) {}

protected:
    int Resist(int damage, DAMAGETYPE type) override;
    void SetEpic(Player& player) override;

private:
    Routine CoPulse();
};

}  // namespace Vostrel
