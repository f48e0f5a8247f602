#pragma once

#include <string>

#include "board/CubeLocation.h"
#include "board/IDamageable.h"
#include "combat/PlayerTypes.h"
#include "items/Relic.h"

namespace Vostrel {

class Cube;

// Relics that change a value on its way through one of the character's pipelines. Each
// registers one function in Set; the level is read whenever the function runs.

// A strike on an enemy that fills exactly four cells: x (2 Lv + 1).
class GiantHunter : public Relic {
public:
    static constexpr const char* kTemplateName = "GiantHunter";
    GiantHunter() : Relic(kTemplateName) {}
    void Set() override;
    int OnStrike(int v, Cube* target, DIRECT direct);
};

// Downward strikes: x (0.3 Lv + 1).
class GoldTrinket : public Relic {
public:
    static constexpr const char* kTemplateName = "GoldTrinket";
    GoldTrinket() : Relic(kTemplateName) {}
    void Set() override;
    int OnStrike(int v, Cube* target, DIRECT direct);
};

// Sideways strikes: x (0.3 Lv + 1).
class SilverTinket : public Relic {
public:
    static constexpr const char* kTemplateName = "SilverTinket";
    SilverTinket() : Relic(kTemplateName) {}
    void Set() override;
    int OnStrike(int v, Cube* target, DIRECT direct);
};

// Strikes grow as the hit points fall: x (2 - Hp / MaxHp), up to double.
class DevilWing : public Relic {
public:
    static constexpr const char* kTemplateName = "DevilWing";
    DevilWing() : Relic(kTemplateName) {}
    void Set() override;
    int OnStrike(int v, Cube* target, DIRECT direct);
};

// A struck enemy vanishes from the board at once with a chance of 2 Lv percent.
class MagicStick : public Relic {
public:
    static constexpr const char* kTemplateName = "MagicStick";
    MagicStick() : Relic(kTemplateName) {}
    void Set() override;
    int OnStrike(int v, Cube* target, DIRECT direct);
};

// A hit taken charges the next strike: x 1.5 Lv.
class Necromicon : public Relic {
public:
    static constexpr const char* kTemplateName = "Necromicon";
    Necromicon() : Relic(kTemplateName) {}
    bool IsGetDamaged = false;
    void Set() override;
    void OnGetDamaged(int damage, DAMAGETYPE type);
    int OnStrike(int v, Cube* target, DIRECT direct);
};

// A resistance that starts at 20 percent and closes a fifth of the gap to 100 with each
// level, so it never reaches 100.
int GrowResistance(int resistance);

// Melee hits are cut by NormalEnemyResistance percent.
class GoldenArmor : public Relic {
public:
    static constexpr const char* kTemplateName = "GoldenArmor";
    GoldenArmor() : Relic(kTemplateName) {}
    int NormalEnemyResistance = 0;
    void Set() override;
    void LevelUp() override;
    int OnDamage(int d, DAMAGETYPE type);
};

// Trap hits are cut by TrapResistance percent.
class IronHelmet : public Relic {
public:
    static constexpr const char* kTemplateName = "IronHelmet";
    IronHelmet() : Relic(kTemplateName) {}
    int TrapResistance = 0;
    void Set() override;
    void LevelUp() override;
    int OnDamage(int d, DAMAGETYPE type);
};

// A hit misses with a chance of 5 Lv percent, held below certainty.
class WizardHat : public Relic {
public:
    static constexpr const char* kTemplateName = "WizardHat";
    // However high the level: a character that can never be hit is no game.
    static constexpr int kMaxMissPercent = 50;
    WizardHat() : Relic(kTemplateName) {}
    void Set() override;
    int MissPercent() const;
    int OnDamage(int d, DAMAGETYPE type);
};

// Heal boxes heal (40 Lv + 100) percent.
class Torch : public Relic {
public:
    static constexpr const char* kTemplateName = "Torch";
    Torch() : Relic(kTemplateName) {}
    void Set() override;
    int OnHeal(int h, HEALTYPE type);
};

// Experience x (0.5 Lv + 1).
class GoldJewel : public Relic {
public:
    static constexpr const char* kTemplateName = "GoldJewel";
    GoldJewel() : Relic(kTemplateName) {}
    void Set() override;
    int OnExp(int v, bool plus);
};

// Experience grows with the combo: x (0.2 Lv Combo / 100 + 1).
class YellowMushroom : public Relic {
public:
    static constexpr const char* kTemplateName = "YellowMushroom";
    YellowMushroom() : Relic(kTemplateName) {}
    void Set() override;
    int OnExp(int v, bool plus);
};

// Portals carry 50 Lv rows further.
class Pearl : public Relic {
public:
    static constexpr const char* kTemplateName = "Pearl";
    Pearl() : Relic(kTemplateName) {}
    void Set() override;
    int OnPortal(int rows);
};

// Every equipped marble strikes 20 percent harder per level.
class AmmoniteFossil : public Relic {
public:
    static constexpr const char* kTemplateName = "AmmoniteFossil";
    AmmoniteFossil() : Relic(kTemplateName) {}
    void Set() override;
    int MarbleDamage(int d) const;
};

}  // namespace Vostrel
