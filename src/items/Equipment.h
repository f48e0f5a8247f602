#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/CubeLocation.h"
#include "board/IDamageable.h"
#include "platform/GameObject.h"

namespace Vostrel {

class Cube;
class Player;

// The base of every live equipped item. An item takes part in the run only by registering with
// the character's hook lists and events in its Set.
class Equipment : public GameObject {
public:
    explicit Equipment(std::string name = "Equipment") : GameObject(std::move(name)) {}
    ~Equipment() override;

    int Rare = 0;
    int Lv = 0;

    // Called once, right after the item was created and switched on. Concrete items register
    // their options here (normal always; rare from RARE on; epic from EPIC on).
    virtual void Set(int rare, int lv);

    // value x percent / 100 in 64 bits: rounded half to even, or cut by integer division;
    // both held to int.
    static int PercentRounded(int value, int percent);
    static int PercentTruncated(int value, int percent);

protected:
    // The character the item serves: the one it was created under, else the scene's.
    Player* Owner() const;
    // The run's layer for world effects, and the one for effects drawn over the interface;
    // null outside a run.
    GameObject* EffectParent() const;
    GameObject* UIEffectParent() const;
    // The owner, remembered so that every hook and handler this item registers on it is taken
    // off again when the item goes first.
    Player* HookOwner();
    // Cubes covering the cells within `reach` of the character in both directions, each once,
    // in row order; only live ones.
    std::vector<Cube*> CubesAround(int reach) const;
    // The cube at a cell, or null.
    Cube* CubeAt(const CubeLocation& cell) const;

private:
    Player* hookedOn_ = nullptr;
};

// The hand that strikes: every interaction with a cube passes the strike value through
// GetDamage, and every strike that leaves the cube in place draws the weapon's hit effect.
class Weapon : public Equipment {
public:
    explicit Weapon(std::string name = "Weapon") : Equipment(std::move(name)) {}

    // Template of the hit effect (empty: none).
    std::string _Effect;

    // The base weapon keeps neither rarity nor level in the inherited fields.
    void Set(int rare, int lv) override;
    // A blade's Set: the rare option (5 percent more attack for the run) from RARE; returns
    // the character to hook the blade's epic option on, from EPIC, else null.
    Player* SetBlade(int rare);
    virtual int GetDamage(int attackpower) { return attackpower; }
    // The hit effect at (x, y): under the run's effect layer of the interface, at depth 5,
    // turned 90 degrees for RIGHT and -90 for LEFT.
    virtual void SetEffect(float x, float y, DIRECT direction, float size);

protected:
    // Makes the effect under `parent` at (x, y, 5); null without a template or parent.
    GameObject* SpawnEffect(GameObject* parent, float x, float y);
    static void TurnEffect(GameObject& effect, DIRECT direction, bool turnForDown);
    // A blade's hit: the effect on the board's effect layer, the sword's ring, the turn, and the
    // scale size x 0.5 + `extra`.
    void BladeEffect(float x, float y, DIRECT direction, float size, float extra);
};

class Shield : public Equipment {
public:
    explicit Shield(std::string name = "Shield") : Equipment(std::move(name)) {}
};

class Accessory : public Equipment {
public:
    explicit Accessory(std::string name = "Accessory") : Equipment(std::move(name)) {}
};

// A marble strikes cubes on its own every few floors; the concrete marble chooses targets and
// interval, the base keeps the shared strike and the combo option.
class Marble : public Equipment {
public:
    explicit Marble(std::string name = "Marble") : Equipment(std::move(name)) {}

    int MarbleDamageMulPerc = 0;
    int MarbleCriticalPerc = 0;
    int MarbleCriticalDamageMulPerc = 100;
    std::string _Effect;  // template of the flying marble effect
    int FloorUp = 0;
    int MaxFloorUp = 10;
    std::function<int(int)> GetMarbleDamageFunc;
    int ComboMul = 0;

    void Set(int rare, int lv) override;
    virtual void SetMaxFloor() {}
    virtual void OnFloorUp(int floor) { (void)floor; }
    // The concrete marbles' floor count: every MaxFloorUp floors, the strike on the cells
    // (dx, dy) around the character, one row deeper being dy = -1.
    void CountAndStrike(std::initializer_list<std::pair<int, int>> cells);
    // A flying marble from the character to (x, y).
    virtual void SetEffect(float x, float y, float size);

    void ReduceMaxFloorUp() { --MaxFloorUp; }
    void UPCombo();
    void FailCombo();

    // The shared strike on each target that exists; returns the damage dealt to each.
    std::vector<int> Strike(const std::vector<Cube*>& targets);
    // The damage one strike deals before the cube takes it (draws the critical roll).
    int StrikeDamage();

private:
    Player* registeredOn_ = nullptr;
};

// The flying marble: from the character to its target in 0.2 s.
class MarbleEffect : public GameObject {
public:
    explicit MarbleEffect(std::string name = "MarbleEffect") : GameObject(std::move(name)) {}
    void SetMarbleEffect(float x, float y);
    bool Burst() const { return burst_; }

private:
    bool burst_ = false;
};

}  // namespace Vostrel
