/*
 * Keeps the run's relics in two parallel lists, matched by design pointer rather than by Id. A
 * first gain builds the live relic and appends to both lists; a repeat raises the level in the
 * record and in the live object alike.
 */
#include "items/PlayerRelic.h"

#include <memory>

#include "combat/InGameLogger.h"
#include "items/Relic.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Templates.h"

namespace Vostrel {

int PlayerRelic::HeldLevel(const RelicScriptableObject* relic) const {
    for (const RelicScWithLv& held : RelicScWithLvLists) {
        if (held.RelicSc == relic) {
            return held.Lv;
        }
    }
    return 0;
}

void PlayerRelic::GetRelic(const RelicScriptableObject* relic) {
    if (relic == nullptr) {
        Log::Error("GetRelic: no relic");
        return;
    }
    std::size_t i = 0;
    while (i < RelicScWithLvLists.size() && RelicScWithLvLists[i].RelicSc != relic) {
        ++i;
    }
    if (i == RelicScWithLvLists.size()) {
        Relic* live = nullptr;
        if (RelicParentTr != nullptr) {
            live = TemplateRegistry::Main().Instantiate<Relic>(relic->Resource, *RelicParentTr);
        }
        if (live == nullptr) {
            // Content is checked against the templates at load, so this is a broken build.
            Log::Error("GetRelic: relic \"" + relic->Id + "\" could not be made");
            // Nothing has been appended yet, so a failed gain keeps the lists in step and sends no
            // message.
            return;
        }
        live->_RelicSc = relic;
        RelicScWithLvLists.push_back(RelicScWithLv{relic, 1});
        RelicLists.push_back(live);
        // Called last, so the relic's Set already finds its design and its level 1 entry in place.
        live->SetRelic();
    } else {
        RelicScWithLvLists[i].Lv += 1;
        if (i < RelicLists.size() && RelicLists[i] != nullptr) {
            RelicLists[i]->LevelUpRelic();
        }
    }
    if (InGameLogger* logger = InGameLogger::Instance()) {
        logger->Set(relic->Name, relic->Introduce, 2.0f);
    }
}

}  // namespace Vostrel
