#pragma once

#include <string>

#include "platform/GameObject.h"

namespace Vostrel {

class Player;
struct RelicScriptableObject;

// The base of every live relic. A relic takes part in the run by registering with the
// character's hook lists and events in Set; its level sharpens the effect.
class Relic : public GameObject {
public:
    explicit Relic(std::string name = "Relic") : GameObject(std::move(name)) {}
    ~Relic() override;

    int Lv = 0;
    // The design this live relic was made from (set by the collection).
    const RelicScriptableObject* _RelicSc = nullptr;

    // Registers the effect. Base: nothing.
    virtual void Set() {}
    // Reacts to a level gain. Base: nothing.
    virtual void LevelUp() {}

    // Level 1, then Set.
    void SetRelic();
    // One more level, then LevelUp.
    void LevelUpRelic();

protected:
    // The character the relic serves: the one it was created under, else the scene's.
    Player* Owner() const;
    // The character the relic registers with (Owner), noted so that the relic forgets its
    // hooks when it goes; null when there is none.
    Player* Bind();
    // Forgets every hook and subscription this relic made on `player` (its own identity).
    void Unregister(Player& player);
    Player* registeredOn_ = nullptr;
};

}  // namespace Vostrel
