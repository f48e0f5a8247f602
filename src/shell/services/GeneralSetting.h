#pragma once

#include <map>
#include <string_view>

namespace Vostrel {

// The five on/off switches of the settings.
enum class GeneralOnOff : int { BGM = 0, SFX = 1, PARTICLE = 2, VIBRATION = 3, CAMERASHAKE = 4 };
inline constexpr int kGeneralOnOffCount = 5;

// The button layout of runs.
enum class CONTROLTYPE : int { TWOHANDSBUTTON = 0, ONEHANDSBUTTON = 1 };

// How the window is fitted to the screen.
enum class SCREENSIZETYPE : int { AUTOMATE = 0, BYWIDTH = 1, BYHEIGHT = 2, FULLSIZE = 3 };
inline constexpr int kScreenSizeTypeCount = 4;

// The device-local settings, kept in the key-value preferences (never in the saved game, so
// they are neither copied to the cloud nor reset with the saved data). Each switch is stored
// as "ON" or "OFF"; a missing key reads "ON".
class GeneralSetting {
public:
    static constexpr std::string_view ControllerKey = "CONTROLLERINT";
    static constexpr std::string_view ScreenSizeKey = "SCREENSIZETYPE";
    static constexpr std::string_view PlayerIdKey = "PLAYERID";

    // The preference key of a switch ("BGMONOFF", ...).
    static std::string_view KeyOf(GeneralOnOff e);

    // The cache of the five switches and whether a switch was written since it was filled.
    static std::map<GeneralOnOff, bool> GeneralOnOffBoolDic;
    static bool IsDirty;

    // Refills the cache from the preferences when it is empty or stale, then answers from it.
    static bool GetOnOff(GeneralOnOff e);
    // Stores the switch; music and effects take their new volume at once.
    static void SetOnOff(GeneralOnOff e, bool on);

    static int GetController();
    static void SetController(int controller);
    static int GetScreenSize();
    static void SetScreenSize(int type);

    // Empties the cache (a new preferences store, or a test starting fresh).
    static void Reset();
};

}  // namespace Vostrel
