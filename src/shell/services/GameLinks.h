#pragma once

#include <string_view>

namespace Vostrel {

// The pages outside the game that its buttons open. Only these are ever opened, and only as
// https links, so no text from a save, a translation or the network can make the game open
// something else.
enum class GameLink { Terms, Privacy, StorePage, SocialPage, Feedback };

struct GameLinks {
    // The address of a link (a setting of the game).
    static std::string_view Url(GameLink link);
    // Whether a text is a web address the game may hand to the desktop: http or https, with a
    // host, and no spaces or control characters.
    static bool IsWebUrl(std::string_view url);
    // Opens the link with the device's opener; false when there is no device.
    static bool Open(GameLink link);
};

}  // namespace Vostrel
