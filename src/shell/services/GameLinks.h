#pragma once

#include <string>
#include <string_view>

namespace Vostrel {

// The pages outside the game that its buttons open. Only these are ever opened, and only as
// https links, so no text from a save, a translation or the network can make the game open
// something else.
enum class GameLink { Terms, Privacy, StorePage, SocialPage, Feedback };

struct GameLinks {
    static constexpr const char* LinkFailedKey = "LinkFailed";
    // The game's own address of a link.
    static std::string_view DefaultUrl(GameLink link);
    // The string preference that replaces it ("LINK_TERMS", "LINK_PRIVACY", "LINK_STOREPAGE",
    // "LINK_SOCIALPAGE", "LINK_FEEDBACK").
    static const char* PreferenceKey(GameLink link);
    // The address opened: the preference when it is a web address, else the game's own.
    static std::string Url(GameLink link);
    // Whether a text is a web address the game may hand to the desktop: http or https, with a
    // host, and no spaces or control characters.
    static bool IsWebUrl(std::string_view url);
    // Opens the link with the device's opener; when nothing opens it (no device, no opener)
    // the message line says so ("LinkFailed") and the result is false.
    static bool Open(GameLink link);
};

}  // namespace Vostrel
