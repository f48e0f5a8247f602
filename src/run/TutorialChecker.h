#pragma once

#include <cstdint>

#include "framework/SingleInstance.h"

namespace Vostrel {

// How far the player has come through the tutorial, for the whole process:
// 0 the button part is still to do, 1 the explanation pages are pending, 2 finished.
class TutorialChecker : public PersistentInstance<TutorialChecker> {
public:
    // Preference: 1 once the tutorial is finished (missing or 0 before).
    static constexpr const char* TUTORIALKEY = "TUTORIAL";

    TutorialChecker() : PersistentInstance("TutorialChecker") {}

    std::int32_t TutorialProgress = 2;

    // The instance's progress; finished when there is none (a run started without the title).
    static int Progress();
    // What the title decides: finished when the stored flag is set, else the button part.
    void SetFromStoredFlag();
};

}  // namespace Vostrel
