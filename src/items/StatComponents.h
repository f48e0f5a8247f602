#pragma once

#include <cstdint>
#include <string>

#include "board/IDamageable.h"
#include "combat/PlayerTypes.h"
#include "framework/GameEnums.h"
#include "platform/GameObject.h"
#include "progress/GameData.h"

namespace Vostrel {

class Player;

// The permanent stats in a run. Each is one object under the character, made at run start
// after the character's own set-up, that reads its stat's saved level once and takes part
// only through the character's hook lists and events; going away, it takes them off again.
// Maximum hit points and attack need none: the run start puts them into the stats' values.
class StatComponent : public GameObject {
public:
    explicit StatComponent(std::string name) : GameObject(std::move(name)) {}
    ~StatComponent() override;

    // Registers on `player` for a stat at `level`.
    virtual void Set(Player& player, int level) = 0;

protected:
    Player* hookedOn_ = nullptr;
};

// Every hit minus `percent` percent of it (rounded half to even); a dodge stays a dodge.
class Stat_Defend : public StatComponent {
public:
    Stat_Defend() : StatComponent("Stat_Defend") {}
    int percent = 0;
    void Set(Player& player, int level) override;
    int Defend(int damage, DAMAGETYPE type);
};

// Heal boxes heal 10 more a level.
class Stat_HealingPackHeal : public StatComponent {
public:
    Stat_HealingPackHeal() : StatComponent("Stat_HealingPackHeal") {}
    void Set(Player& player, int level) override;
    int Heal(int heal, HEALTYPE type);

private:
    int level_ = 0;
};

// A heal on every level-up.
class Stat_LevelUpHeal : public StatComponent {
public:
    Stat_LevelUpHeal() : StatComponent("Stat_LevelUpHeal") {}
    int Heal = 0;
    void Set(Player& player, int level) override;
    void OnLevelUp(int levels);
};

// The whole loadout stronger by `Percent` percent from the start.
class Stat_LevelUpEquipment : public StatComponent {
public:
    Stat_LevelUpEquipment() : StatComponent("Stat_LevelUpEquipment") {}
    int Percent = 0;
    void Set(Player& player, int level) override;
};

// Attack + `Percent` percent for every full hundred of combo, all of it gone when the combo
// breaks.
class Stat_ComboDamage : public StatComponent {
public:
    Stat_ComboDamage() : StatComponent("Stat_ComboDamage") {}
    int Percent = 0;
    int ComboMul = 0;  // full hundreds already paid out
    void Set(Player& player, int level) override;
    void ComboUp();
    void ComboFail();

private:
    std::int32_t added_ = 0;  // the percent on the attack now, exactly what a break takes off
};

// A longer combo timer.
class Stat_ComboTime : public StatComponent {
public:
    Stat_ComboTime() : StatComponent("Stat_ComboTime") {}
    void Set(Player& player, int level) override;
};

// Gold pick-ups + `Percent` percent of their whole hundreds.
class Stat_GoldMaster : public StatComponent {
public:
    Stat_GoldMaster() : StatComponent("Stat_GoldMaster") {}
    int Percent = 0;
    void Set(Player& player, int level) override;
    int GoldBonus(int gold);
};

// Makes the seven stat objects under the character, each set from its saved level.
void AddStatComponents(Player& player, const StatType_Int& levels);

}  // namespace Vostrel
