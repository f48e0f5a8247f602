#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vostrel {

// A moment of the wall clock in the device's local time, like the engine's "now".
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    // Seconds since 1970-01-01 00:00 UTC: the true instant, for measuring real durations.
    std::int64_t unixSeconds = 0;

    // Seconds since 1970-01-01 00:00 of the local calendar, reading the fields as they stand:
    // differences of two such values are local-time differences, exactly like subtracting two
    // local dates (a daylight-saving change shifts them by its hour, as it does on the device).
    std::int64_t LocalSeconds() const;
};

// Seconds from 1970-01-01 00:00 to the given date and time of the same (proleptic Gregorian)
// calendar, with no time zone involved.
std::int64_t CivilSeconds(int year, int month, int day, int hour, int minute, int second);

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The shapes a game area may take, as height over width. The game is made for 9:16 portrait;
// a front end draws it no wider than that (bars at the sides) and no taller than 9:22 (bars
// above and below). The run keeps alive what the tallest area can show, so the shape of the
// window changes what is seen, never how a run plays.
inline constexpr float kDesignScreenAspect = 16.0f / 9.0f;
inline constexpr float kTallestScreenAspect = 22.0f / 9.0f;

// Device queries and actions. Game code reaches them through Services::Get().device.
class IDevice {
public:
    virtual ~IDevice() = default;

    // The device's language as a short tag: "en", "ko", "ja", "zh-Hans", "zh-Hant", "fr", "de",
    // "es", "pt", "id", "it", ... (a primary language subtag in lower case; Chinese with its
    // script). Empty when the device does not say.
    virtual std::string Language() const = 0;
    virtual LocalDateTime Now() const = 0;
    virtual std::string ApplicationVersion() const = 0;
    // The size of the screen the window lives on, in pixels.
    virtual ScreenSize Screen() const = 0;
    // Asks for a window resolution (the screen fitting choice); the front end applies it.
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual bool IsNetworkReachable() const = 0;
    // Opens a link outside the game (store page, social page, mail); false when the device
    // could not hand it to anything that opens it.
    virtual bool OpenURL(std::string_view url) = 0;
    // Asks the application to quit.
    virtual void Quit() = 0;
};

// The language tag of a POSIX locale name ("ko_KR.UTF-8" -> "ko", "zh_TW" -> "zh-Hant",
// "zh_CN" -> "zh-Hans", "pt_BR" -> "pt"). "C", "POSIX" and empty names give "".
std::string LanguageTagFromLocale(std::string_view locale);

// The locale that decides the language of messages, read as gettext does: LC_ALL, else
// LC_MESSAGES, else LANG; when that locale is not "C", the first entry of LANGUAGE (a colon
// list) comes before it. `getEnv` returns nullptr for an unset variable.
std::string LanguageTagFromEnvironment(const std::function<const char*(const char*)>& getEnv);

// The device as this computer has it: the language from the environment, the clock from the
// operating system. What a desktop cannot answer (reachability, the screen) is a setting the
// front end or the command line fills in; what it cannot do yet (links, quitting) goes to a
// hook the front end installs, and is remembered and logged when no hook is installed.
class LocalDevice : public IDevice {
public:
    LocalDevice();

    std::string Language() const override;
    LocalDateTime Now() const override;
    std::string ApplicationVersion() const override { return version_; }
    ScreenSize Screen() const override { return screen_; }
    void SetResolution(int width, int height, bool fullScreen) override;
    bool IsNetworkReachable() const override { return networkReachable_; }
    bool OpenURL(std::string_view url) override;
    void Quit() override;

    void SetApplicationVersion(std::string version) { version_ = std::move(version); }
    void SetScreen(ScreenSize screen) { screen_ = screen; }
    // The offline switch: with false, every online feature behaves as without a connection.
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    // Front-end hooks; empty ones leave only the record below.
    // Returns whether the link was handed on; without a hook a link counts as opened.
    std::function<bool(std::string_view url)> onOpenURL;
    std::function<void()> onQuit;
    std::function<void(int width, int height, bool fullScreen)> onSetResolution;

    const std::string& LastOpenedURL() const { return lastURL_; }
    bool QuitRequested() const { return quitRequested_; }

private:
    std::string version_;
    ScreenSize screen_{1080, 1920};
    bool networkReachable_ = true;
    std::string lastURL_;
    bool quitRequested_ = false;
};

// A device whose every answer is set by the test.
class FakeDevice : public IDevice {
public:
    std::string Language() const override { return language; }
    LocalDateTime Now() const override { return now; }
    std::string ApplicationVersion() const override { return version; }
    ScreenSize Screen() const override { return screen; }
    void SetResolution(int width, int height, bool fullScreen) override {
        resolution = ScreenSize{width, height};
        fullScreenRequested = fullScreen;
        ++resolutionRequests;
    }
    bool IsNetworkReachable() const override { return networkReachable; }
    bool OpenURL(std::string_view url) override {
        openedURLs.emplace_back(url);
        return true;
    }
    void Quit() override { ++quitRequests; }

    // Sets `now` to a local date and time (unixSeconds as if the zone were UTC).
    void SetNow(int year, int month, int day, int hour, int minute, int second);

    std::string language = "en";
    LocalDateTime now;
    std::string version = "0.0.0-test";
    ScreenSize screen{1080, 1920};
    bool networkReachable = true;

    ScreenSize resolution;
    bool fullScreenRequested = false;
    int resolutionRequests = 0;
    std::vector<std::string> openedURLs;
    int quitRequests = 0;
};

}  // namespace Vostrel
