#pragma once

#include <vector>

#include "items/RelicScriptableObject.h"

namespace Vostrel {

class GameObject;
class Relic;

// The relics the character holds in this run: the designs with their levels and the live
// objects, in order of first gain (entry i of both lists is the same relic).
class PlayerRelic {
public:
    GameObject* RelicParentTr = nullptr;
    std::vector<RelicScWithLv> RelicScWithLvLists;
    std::vector<Relic*> RelicLists;

    // Gains one relic: a new one at level 1, or one more level of a held one. The relic's name
    // and description go to the message strip.
    void GetRelic(const RelicScriptableObject* relic);

    // The held level of a design, 0 when not held.
    int HeldLevel(const RelicScriptableObject* relic) const;
};

}  // namespace Vostrel
