/*
 * Gives two strengths of feedback, each pairing a device vibration with a camera shake. The
 * vibration switch is checked first and rules out both; after that the two halves are independent,
 * so a missing haptics service does not prevent the shake.
 */
#include "shell/services/VibrationManager.h"

#include "platform/Camera.h"
#include "platform/Haptics.h"
#include "platform/Services.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel {

VibrationManager::VibrationManager(std::string name) : SceneInstance(std::move(name)) {}

void VibrationManager::TriggerVibrate() {
    if (!GeneralSetting::GetOnOff(GeneralOnOff::VIBRATION)) {
        return;
    }
    if (IHaptics* haptics = Services::Get().haptics) {
        haptics->Vibrate();
    }
    if (CameraShaker* shaker = CameraShaker::Instance()) {
        shaker->ShakeOnce(kVibrateMagnitude, 4.0f, 0.02f, 0.15f);
    }
}

void VibrationManager::TriggerHeavyImpact() {
    if (!GeneralSetting::GetOnOff(GeneralOnOff::VIBRATION)) {
        return;
    }
    if (IHaptics* haptics = Services::Get().haptics) {
        haptics->HeavyImpact();
    }
    if (CameraShaker* shaker = CameraShaker::Instance()) {
        // Twice the magnitude of the light shake and twice its fade-out (0.3 against 0.15), but
        // less rough.
        shaker->ShakeOnce(kHeavyMagnitude, 3.0f, 0.03f, 0.3f);
    }
}

}  // namespace Vostrel
