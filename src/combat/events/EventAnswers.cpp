/*
 * Answers for the open dungeon event and for webs without going through the screen. OpenEvent
 * finds an event that still offers something, ChoiceCount tells how many choices its concrete type
 * has at the moment, and Answer turns a choice's index into the matching Button_ call. WebPress
 * reads the next arrow from an unsolved web, and CombatEndCause names what ended a run.
 */
#include "combat/events/EventAnswers.h"

#include "board/CubeLocation.h"
#include "combat/RunEndCause.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/events/DungeonEvents.h"
#include "combat/status/SpiderWebFunction.h"

namespace Vostrel {

DungeonEventBase* CombatAnswers::OpenEvent(GameObject& root) {
    if (DungeonEventBase::LiveCount() == 0) {
        return nullptr;  // no event anywhere: most frames of a run
    }
    for (DungeonEventBase* event : root.FindObjectsOfType<DungeonEventBase>()) {
        // A wheel that is turning or settled counts no choices, so the search passes over it and
        // goes on to the next event.
        if (!event->Finished() && ChoiceCount(*event) > 0) {
            return event;
        }
    }
    return nullptr;
}

int CombatAnswers::ChoiceCount(const DungeonEventBase& event) {
    if (event.Finished()) {
        return 0;
    }
    if (dynamic_cast<const Event_Angel*>(&event) != nullptr) {
        return 2;
    }
    if (dynamic_cast<const Event_Devil*>(&event) != nullptr) {
        return 3;
    }
    if (const auto* wheel = dynamic_cast<const Event_RandomRoulette*>(&event)) {
        // The wheel is closed to presses from the spin on: while it turns, while the pointer's
        // trigger waits for a contact, and once an outcome is reported.
        return wheel->isspin || !wheel->Selected.empty() || wheel->Pointer->Enabled() ? 0 : 2;
    }
    return 0;
}

bool CombatAnswers::Answer(DungeonEventBase& event, int choice) {
    // This check also refuses finished events and spinning wheels, since their count is 0. Past
    // it, index 2 can only belong to the devil.
    if (choice < 0 || choice >= ChoiceCount(event)) {
        return false;
    }
    if (auto* angel = dynamic_cast<Event_Angel*>(&event)) {
        choice == 0 ? angel->Button_Heal() : angel->Button_Relic();
    } else if (auto* devil = dynamic_cast<Event_Devil*>(&event)) {
        if (choice == 0) {
            devil->Button_LoseMaxHp();
        } else if (choice == 1) {
            devil->Button_Damage();
        } else {
            devil->Button_Ignore();
        }
    } else if (auto* wheel = dynamic_cast<Event_RandomRoulette*>(&event)) {
        choice == 0 ? wheel->Button_Spin() : wheel->Button_Ignore();
    }
    return true;
}

bool CombatAnswers::WebPress(GameObject& root, DIRECT& direct) {
    for (SpiderWebFunction* web : root.FindObjectsOfType<SpiderWebFunction>()) {
        // Progress equal to the pattern's length would index past its end.
        if (!web->Solved() && web->progress < static_cast<int>(web->_SpiderDirect.size())) {
            direct = web->_SpiderDirect[static_cast<std::size_t>(web->progress)];
            return true;
        }
    }
    return false;
}

std::string CombatEndCause(RunEndCause cause) {
    if (cause == RunEndCause::DARKNESS) {
        return "darkness";
    }
    if (cause == RunEndCause::HITPOINTS) {
        const std::string& kind = CombatLinks::LastLandedSource();
        return kind.empty() ? "hp" : "hp:" + kind;
    }
    return RunEndCauseName(cause);
}

}  // namespace Vostrel
