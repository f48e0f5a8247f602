/*
 * Reports and restores the tutorial's progress. A missing checker reads as finished, whereas a
 * missing preference store makes SetFromStoredFlag begin with the button part.
 */
#include "run/TutorialChecker.h"

#include "platform/Preferences.h"
#include "platform/Services.h"

namespace Vostrel {

int TutorialChecker::Progress() {
    const TutorialChecker* checker = Instance();
    return checker != nullptr ? checker->TutorialProgress : 2;
}

void TutorialChecker::SetFromStoredFlag() {
    const IPreferences* preferences = Services::Get().preferences;
    const bool finished = preferences != nullptr && preferences->GetInt(TUTORIALKEY, 0) == 1;
    TutorialProgress = finished ? 2 : 0;
}

}  // namespace Vostrel
