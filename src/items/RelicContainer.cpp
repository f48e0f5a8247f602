/*
 * Works out which relics can be offered, from the sets SetContent copies out of the loaded
 * content. The lists hold pointers to designs that ItemContent owns, so the content has to outlive
 * their use here. GetRelicScObjs filters a new list by achievement and held level, while
 * GetAllRelicScObjs applies neither test.
 */
#include "items/RelicContainer.h"

#include "combat/Player.h"
#include "items/ItemContent.h"
#include "items/PlayerRelic.h"
#include "progress/AchieveManage.h"

namespace Vostrel {

void RelicContainer::SetContent(const ItemContent& content) {
    RelicScriptableObjList = content.RelicScriptableObjList;
    AchieveWithRelic = content.AchieveWithRelicList;
}

std::vector<const RelicScriptableObject*> RelicContainer::GetRelicScObjs(
    const PlayerRelic* held) const {
    if (held == nullptr) {
        if (Player* player = Player::Instance()) {
            held = player->_PlayerRelic.get();
        }
    }
    std::vector<const RelicScriptableObject*> list = RelicScriptableObjList;
    for (const Vostrel::AchieveWithRelic& set : AchieveWithRelic) {
        if (AchieveManage::GetClear(set._AchieveWithVl._AchieveType, set._AchieveWithVl.Value)) {
            list.insert(list.end(), set.RelicScriptableObjects.begin(),
                        set.RelicScriptableObjects.end());
        }
    }
    // Without a collection to compare against, no relic is filtered out.
    if (held != nullptr) {
        // Filtered in one pass, so neighbouring capped relics are all left out.
        std::erase_if(list, [held](const RelicScriptableObject* relic) {
            // With MaxLv 3 a relic stays on offer at held level 2 and drops out at 3; with MaxLv
            // -1 it stays at any level.
            return relic->HasCap() && held->HeldLevel(relic) >= relic->MaxLv;
        });
    }
    return list;
}

std::vector<const RelicScriptableObject*> RelicContainer::GetAllRelicScObjs() const {
    std::vector<const RelicScriptableObject*> list = RelicScriptableObjList;
    for (const Vostrel::AchieveWithRelic& set : AchieveWithRelic) {
        list.insert(list.end(), set.RelicScriptableObjects.begin(),
                    set.RelicScriptableObjects.end());
    }
    return list;
}

}  // namespace Vostrel
