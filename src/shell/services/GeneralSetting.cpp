/*
 * Reads and writes the device-local settings through the preferences. The switches go through one
 * shared static cache: GetOnOff fills it for all of them at once, and SetOnOff writes the
 * preference and marks the cache stale, so the next read comes from the store. The controller and
 * the screen size bypass the cache and are read each time.
 */
#include "shell/services/GeneralSetting.h"

#include <string>

#include "platform/Audio.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

namespace Vostrel {

std::map<GeneralOnOff, bool> GeneralSetting::GeneralOnOffBoolDic;
bool GeneralSetting::IsDirty = false;

namespace {

// A switch left out of this list would never enter the cache, and GetOnOff would answer on
// whatever is stored.
constexpr GeneralOnOff kAll[kGeneralOnOffCount] = {GeneralOnOff::BGM, GeneralOnOff::SFX,
                                                   GeneralOnOff::PARTICLE, GeneralOnOff::VIBRATION,
                                                   GeneralOnOff::CAMERASHAKE};

bool ReadSwitch(const IPreferences* prefs, GeneralOnOff e) {
    if (prefs == nullptr) {
        return true;
    }
    // Only the exact text "ON" counts as on; "on" or any other stored text reads as off.
    return prefs->GetString(GeneralSetting::KeyOf(e), "ON") == "ON";
}

}  // namespace

std::string_view GeneralSetting::KeyOf(GeneralOnOff e) {
    switch (e) {
        case GeneralOnOff::BGM:
            return "BGMONOFF";
        case GeneralOnOff::SFX:
            return "SFXONOFF";
        case GeneralOnOff::PARTICLE:
            return "PARTICLEONOFF";
        case GeneralOnOff::VIBRATION:
            return "VIBRATIONONOFF";
        case GeneralOnOff::CAMERASHAKE:
            return "CAMERASHAKEONOFF";
    }
    return "BGMONOFF";
}

bool GeneralSetting::GetOnOff(GeneralOnOff e) {
    if (GeneralOnOffBoolDic.empty() || IsDirty) {
        const IPreferences* prefs = Services::Get().preferences;
        for (GeneralOnOff each : kAll) {
            GeneralOnOffBoolDic[each] = ReadSwitch(prefs, each);
        }
        IsDirty = false;
    }
    const auto it = GeneralOnOffBoolDic.find(e);
    return it == GeneralOnOffBoolDic.end() || it->second;
}

void GeneralSetting::SetOnOff(GeneralOnOff e, bool on) {
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetString(KeyOf(e), on ? "ON" : "OFF");
    }
    // Music and effects are told here because nothing else in this class passes a switch on to the
    // audio; the other switches count when they are next read.
    if (IAudio* audio = Services::Get().audio) {
        if (e == GeneralOnOff::BGM) {
            audio->SetMusicVolume(on ? 1.0f : 0.0f);
        } else if (e == GeneralOnOff::SFX) {
            audio->SetSfxVolume(on ? 1.0f : 0.0f);
        }
    }
    // Without preferences there is nothing to reread, so the next GetOnOff answers on again.
    IsDirty = true;
}

int GeneralSetting::GetController() {
    const IPreferences* prefs = Services::Get().preferences;
    return prefs != nullptr ? prefs->GetInt(ControllerKey, 0) : 0;
}

void GeneralSetting::SetController(int controller) {
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetInt(ControllerKey, controller);
    }
}

int GeneralSetting::GetScreenSize() {
    const IPreferences* prefs = Services::Get().preferences;
    return prefs != nullptr ? prefs->GetInt(ScreenSizeKey, 0) : 0;
}

void GeneralSetting::SetScreenSize(int type) {
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetInt(ScreenSizeKey, type);
    }
}

void GeneralSetting::Reset() {
    // The empty map alone makes the next GetOnOff refill, so the stale flag can be lowered too.
    GeneralOnOffBoolDic.clear();
    IsDirty = false;
}

}  // namespace Vostrel
