#include "LinkOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "shell/services/GameLinks.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace Vostrel::Front {

bool OpenWebLink(std::string_view url, std::string& error) {
    if (!GameLinks::IsWebUrl(url)) {
        error = "refused to open \"" + std::string(url) + "\": not an http or https address";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the link opens in a new tab, without a way back into the game's page.
    const std::string address(url);
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
    return true;
#else
    std::string program = "xdg-open";
    std::string address(url);
    std::vector<char*> argv = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = "cannot start xdg-open (" + std::string(std::strerror(rc)) +
                "); it comes with the Debian package xdg-utils";
        return false;
    }
    // The opener hands the link to the browser and ends; somebody must collect it.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace Vostrel::Front
