/*
 * Turns a GameLink into a web address and hands it to the device. Open gets the address from Url,
 * which prefers the preference named by PreferenceKey and falls back to DefaultUrl. IsWebUrl is
 * applied when the preference is read and again just before opening. Nothing is cached, so a
 * changed preference counts from the next press.
 */
#include "shell/services/GameLinks.h"

#include "framework/TextLogger.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

namespace Vostrel {

std::string_view GameLinks::DefaultUrl(GameLink link) {
    switch (link) {
        case GameLink::Terms:
            return "https://cubedive.example/terms";
        case GameLink::Privacy:
            return "https://cubedive.example/privacy";
        case GameLink::StorePage:
            return "https://cubedive.example/rate";
        case GameLink::SocialPage:
            return "https://cubedive.example/community";
        case GameLink::Feedback:
            return "https://cubedive.example/feedback";
    }
    return "https://cubedive.example/";
}

bool GameLinks::IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') {
        return false;
    }
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // count as a control character.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

const char* GameLinks::PreferenceKey(GameLink link) {
    switch (link) {
        case GameLink::Terms:
            return "LINK_TERMS";
        case GameLink::Privacy:
            return "LINK_PRIVACY";
        case GameLink::StorePage:
            return "LINK_STOREPAGE";
        case GameLink::SocialPage:
            return "LINK_SOCIALPAGE";
        case GameLink::Feedback:
            return "LINK_FEEDBACK";
    }
    return "LINK";
}

std::string GameLinks::Url(GameLink link) {
    // A setting of this install (preferences.json) takes the place of the game's own address;
    // one that is not a web address is ignored, so a typo never opens something else.
    if (const IPreferences* prefs = Services::Get().preferences) {
        const std::string set = prefs->GetString(PreferenceKey(link), "");
        if (!set.empty()) {
            if (IsWebUrl(set)) {
                return set;
            }
            Log::Warning(std::string("GameLinks: ") + PreferenceKey(link) +
                         " is not a web address; the game's own is used");
        }
    }
    return std::string(DefaultUrl(link));
}

bool GameLinks::Open(GameLink link) {
    IDevice* device = Services::Get().device;
    const std::string url = Url(link);
    // The tests run left to right, so a null device is never called and OpenURL sees only an
    // address that passed.
    if (device == nullptr || !IsWebUrl(url) || !device->OpenURL(url)) {
        Log::Warning("GameLinks: cannot open " + url);
        // The player pressed something: say that nothing opened rather than nothing at all.
        TextLogger::Message(LinkFailedKey);
        return false;
    }
    return true;
}

}  // namespace Vostrel
