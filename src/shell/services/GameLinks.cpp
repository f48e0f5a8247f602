#include "shell/services/GameLinks.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace Vostrel {

std::string_view GameLinks::Url(GameLink link) {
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
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

bool GameLinks::Open(GameLink link) {
    IDevice* device = Services::Get().device;
    const std::string_view url = Url(link);
    if (device == nullptr || !IsWebUrl(url)) {
        Log::Warning("GameLinks: cannot open " + std::string(url));
        return false;
    }
    device->OpenURL(url);
    return true;
}

}  // namespace Vostrel
