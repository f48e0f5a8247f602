#pragma once

#include <string>
#include <string_view>

namespace Vostrel::Front {

// Opens a web link with the desktop's opener (xdg-open): started directly, never through a
// shell, with the address as its one argument, and only for http and https addresses. The
// opener runs on its own; this returns at once. False with a message when the address is
// refused or the opener cannot be started.
bool OpenWebLink(std::string_view url, std::string& error);

}  // namespace Vostrel::Front
