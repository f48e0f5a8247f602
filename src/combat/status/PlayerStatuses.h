#pragma once

#include <cstdint>
#include <string>

#include "board/CubeLocation.h"
#include "board/IDamageable.h"
#include "framework/ShowsArt.h"
#include "platform/GameObject.h"
#include "platform/HookList.h"

namespace Vostrel {

class Player;
class SpriteRenderer;
class SpiderWebFunction;

// What every status shares: it lives under one of the character's status parents, finds its
// character there, and goes by being destroyed (its effect undone as it is switched off).
class PlayerStatusBase : public GameObject {
public:
    explicit PlayerStatusBase(std::string name) : GameObject(std::move(name)) {}

    // The character this status is on (its nearest Player ancestor), or null.
    Player* Owner() const;
    // Removes the status (at once; its switch-off undoes the effect).
    void Remove();
};

// Attack up by a fifth of the stat for 4 s.
class PlayerStatus_AttackPotion : public PlayerStatusBase {
public:
    static constexpr int kPercent = 20;
    static constexpr float kSeconds = 4.0f;

    PlayerStatus_AttackPotion() : PlayerStatusBase("PlayerStatus_AttackPotion") {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Player* applied_ = nullptr;
};

// Every hit 3 percent lighter for 4 s.
class PlayerStatus_DefendPotion : public PlayerStatusBase {
public:
    static constexpr float kSeconds = 4.0f;

    PlayerStatus_DefendPotion() : PlayerStatusBase("PlayerStatus_DefendPotion") {}

    int Reduce(int damage, DAMAGETYPE type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Player* applied_ = nullptr;
};

// Blocks every hit for 3 s. A bubble around the character shows it, and flickers in its last
// second so the player knows it is about to go.
class PlayerStatus_Barrier : public PlayerStatusBase {
public:
    static constexpr float kSeconds = 3.0f;
    static constexpr float kFlickerSeconds = 1.0f;

    PlayerStatus_Barrier();

    SpriteRenderer* _Img = nullptr;

    int Block(int damage, DAMAGETYPE type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;

private:
    Player* applied_ = nullptr;
    float age_ = 0.0f;
};

// Blocks the next hit, and whatever else lands in the same frame, then goes at the end of that
// frame.
class PlayerStatus_Buffer : public PlayerStatusBase {
public:
    PlayerStatus_Buffer() : PlayerStatusBase("PlayerStatus_Buffer") {}

    int Block(int damage, DAMAGETYPE type);
    bool Spent() const { return spent_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::uint64_t Frame() const;

    Player* applied_ = nullptr;
    bool spent_ = false;
    std::uint64_t spentFrame_ = 0;
};

// Frozen: the character cannot move until four presses have broken the ice (it cracks on the
// second).
class PlayerStatus_Iced : public PlayerStatusBase, public IShowsArt {
public:
    PlayerStatus_Iced();

    void ArtItMayShow(std::vector<std::string>& keys) const override {
        keys.insert(keys.end(), {FirstIced, SecondIced});
    }

    SpriteRenderer* _Img = nullptr;
    std::string FirstIced = "ice_whole";
    std::string SecondIced = "ice_cracked";
    int clicknum = 0;

    void OnPress(DIRECT direct);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Player* subscribed_ = nullptr;
    bool holding_ = false;
};

// Caught in a web: the web puzzle holds the character until its arrows are pressed in order.
class PlayerStatus_SpiderWeb : public PlayerStatusBase {
public:
    static constexpr const char* kPuzzleTemplate = "SpiderWebFunction";

    PlayerStatus_SpiderWeb() : PlayerStatusBase("PlayerStatus_SpiderWeb") {}

    // The template of the puzzle, and the puzzle made from it.
    std::string _SpiderWebFunctionTemplate = kPuzzleTemplate;
    SpiderWebFunction* _SpiderWebFunction = nullptr;

protected:
    void OnEnable() override;

private:
    bool started_ = false;
};

}  // namespace Vostrel
