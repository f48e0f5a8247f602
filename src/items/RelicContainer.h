#pragma once

#include <vector>

#include "framework/SingleInstance.h"
#include "items/RelicScriptableObject.h"

namespace Vostrel {

class PlayerRelic;
struct ItemContent;

// The catalogue holder: which relics may be offered now. A base set is always on offer; one
// further set per dungeon joins once its achievement goal is met. Process-wide.
class RelicContainer : public PersistentInstance<RelicContainer> {
public:
    RelicContainer() : PersistentInstance("RelicContainer") {}

    std::vector<const RelicScriptableObject*> RelicScriptableObjList;
    // Entry i belongs to dungeon i.
    std::vector<Vostrel::AchieveWithRelic> AchieveWithRelic;

    // Takes the base set and the unlockable sets from the loaded content.
    void SetContent(const ItemContent& content);

    // The relics that may be offered now: the base set, then every unlocked set in order,
    // without the capped relics the character already holds at their cap. Rebuilt on every
    // call. `held`: the character's relics; null asks the scene's character.
    std::vector<const RelicScriptableObject*> GetRelicScObjs(
        const PlayerRelic* held = nullptr) const;
    // The base set followed by every set, unlocked or not (for pictures).
    std::vector<const RelicScriptableObject*> GetAllRelicScObjs() const;
};

}  // namespace Vostrel
