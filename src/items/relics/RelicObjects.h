#pragma once

#include <string>
#include <vector>

#include "board/CubeLocation.h"
#include "platform/GameObject.h"

namespace Vostrel {

class Enemy;
class SpriteRenderer;
struct BoardContext;

// The live enemy whose cells cover the world point `at` on `board`, if any: the contact of a
// relic's piece with an enemy is a contact with the cells its body fills.
Enemy* RelicEnemyAt(const BoardContext* board, Vector3 at);
// The same for one cell.
Enemy* RelicEnemyOn(const BoardContext* board, const CubeLocation& cell);

class Relic_Arrow;

// The point of a falling arrow: the first enemy it meets takes the damage, and the arrow is
// gone. Dirt and pick-ups it falls through are ignored.
class Relic_ArrowTrigger : public GameObject {
public:
    Relic_ArrowTrigger() : GameObject("Relic_ArrowTrigger") {}

    GameObject* ParentGameObj = nullptr;
    int Damage = 20;
    const BoardContext* _Board = nullptr;

protected:
    void FixedUpdate() override;
};

// An arrow that falls straight down from where it was let go, 5 units a second of game time.
// It lives kLifetime seconds at most, so an arrow that meets nothing below the character does
// not fall (and stay in the scene) for ever.
class Relic_Arrow : public GameObject {
public:
    static constexpr const char* kTemplateName = "Relic_Arrow";
    static constexpr float kFallSpeed = 5.0f;
    // Long enough to cross the rows the window keeps below the character (7) and a little.
    static constexpr float kLifetime = 2.0f;

    Relic_Arrow();

    Relic_ArrowTrigger* _Relic_ArrowTrigger = nullptr;
    SpriteRenderer* _Picture = nullptr;

    void SetDamage(int damage) { _Relic_ArrowTrigger->Damage = damage; }
    // The board the arrow falls through (what its point looks up).
    void SetBoard(const BoardContext* board) { _Relic_ArrowTrigger->_Board = board; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;
};

// One arm of the laser: a beam from the character's cell along a row. While the beam is on,
// every enemy it touches takes twice the character's attack, once per firing.
class Relic_LaserElement : public GameObject {
public:
    // Cells the beam reaches beyond the character's own.
    static constexpr int kReach = 4;

    Relic_LaserElement(std::string name, DIRECT direct);

    DIRECT _Direct;
    SpriteRenderer* _Beam = nullptr;

    // Hits what the beam touches now from `from` on `board` with `damage`; returns how many
    // enemies it hit.
    int Fire(const BoardContext* board, const CubeLocation& from, int damage);
};

// The laser attached to the character: two beams, left and right along its row, that flash on
// with "LaserOn" and fade.
class Relic_Laser : public GameObject {
public:
    static constexpr const char* kTemplateName = "Relic_Laser";
    static constexpr float kShowSeconds = 0.45f;

    Relic_Laser();

    int Lv = 1;
    Relic_LaserElement* _RelicLaserElement_One = nullptr;
    Relic_LaserElement* _RelicLaserElement_Two = nullptr;

    // The beam's one animation: both arms hit what they touch and show for a moment.
    void LaserOn();
    bool Showing() const { return showing_; }

private:
    Routine CoFade();
    bool showing_ = false;
};

// One shield of the ring: it circles without turning, and a projectile that touches it is
// gone.
class Relic_Shield : public GameObject {
public:
    Relic_Shield();

protected:
    void LateUpdate() override;
    void OnTriggerEnter(GameObject& other) override;
};

// The ring of shields about the character, turning 30 degrees a second of game time. Levels
// show one shield more each, up to the ring's four.
class ShieldParent : public GameObject {
public:
    static constexpr const char* kTemplateName = "ShieldParent";
    static constexpr int kShields = 4;
    static constexpr float kRadius = 0.8f;
    static constexpr float kDegreesPerSecond = 30.0f;

    ShieldParent();

    std::vector<SpriteRenderer*> ShowingShieldObj;
    std::vector<Relic_Shield*> ShieldObj;
    int Lv = -1;

    void FirstSet();
    void LvUp();
    // How many shields are shown.
    int Shown() const { return Lv + 1; }

protected:
    void Update(float deltaTime) override;
};

}  // namespace Vostrel
