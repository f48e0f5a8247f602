#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/CubeLocation.h"
#include "items/Equipment.h"

namespace Vostrel {

// Kind of an enemy, as the necklaces tell them apart.
enum class ENEMYTYPE : std::int32_t { NEAR = 0, RANGED = 1 };

// The four necklaces: a level-scaled bonus on strikes that meet the necklace's condition,
// from RARE on a critical stat that grows with every full hundred of combo until it breaks,
// and from EPIC on 5 percent more gold.
class Necklace : public Accessory {
public:
    using Accessory::Accessory;

    int ComboMul = 0;

    void Set(int rare, int lv) override;

    // The kind of enemy a cube is; none for a cube that is not an enemy.
    static std::optional<ENEMYTYPE> EnemyTypeOf(const Cube* cube);

protected:
    // Whether a strike on `cube` towards `direct` gets the bonus.
    virtual bool Holds(const Cube* cube, DIRECT direct) const = 0;
    // The critical stat the combo raises, by `points` (negative: lowered).
    virtual void RaiseCritical(Player& player, int points) = 0;
    // Points per hundred of combo.
    virtual int Rate() const = 0;

private:
    int StrikeBonus(int value, Cube* cube, DIRECT direct);
    void UPCombo();
    void FailCombo();
    int GoldBonus(int amount);
};

// Critical damage from the combo; the bonus on melee enemies.
class ForestNecklace : public Necklace {
public:
    explicit ForestNecklace(std::string name = "ForestNecklace") : Necklace(std::move(name)) {}

protected:
    bool Holds(const Cube* cube, DIRECT direct) const override;
    void RaiseCritical(Player& player, int points) override;
    int Rate() const override { return 5; }
};

// Critical damage from the combo; the bonus on ranged enemies.
class AmythestNecklace : public Necklace {
public:
    explicit AmythestNecklace(std::string name = "AmythestNecklace") : Necklace(std::move(name)) {}

protected:
    bool Holds(const Cube* cube, DIRECT direct) const override;
    void RaiseCritical(Player& player, int points) override;
    int Rate() const override { return 5; }
};

// Critical chance from the combo; the bonus on strikes downward.
class LucksNecklace : public Necklace {
public:
    explicit LucksNecklace(std::string name = "LucksNecklace") : Necklace(std::move(name)) {}

protected:
    bool Holds(const Cube* cube, DIRECT direct) const override;
    void RaiseCritical(Player& player, int points) override;
    int Rate() const override { return 2; }
};

// Critical chance from the combo; the bonus on strikes to the sides.
class SafaiaNecklace : public Necklace {
public:
    explicit SafaiaNecklace(std::string name = "SafaiaNecklace") : Necklace(std::move(name)) {}

protected:
    bool Holds(const Cube* cube, DIRECT direct) const override;
    void RaiseCritical(Player& player, int points) override;
    int Rate() const override { return 2; }
};

}  // namespace Vostrel
