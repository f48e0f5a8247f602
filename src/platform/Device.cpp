/*
 * Answers questions about the device from the process environment and the system clock, and passes
 * requests on to hooks of the front end. For the language, LanguageTagFromEnvironment picks the
 * deciding locale name and LanguageTagFromLocale reduces it to a tag. For the time, Now splits a
 * single clock reading into local calendar fields and UTC seconds. CivilSeconds goes the other
 * way, from calendar fields to a count, by way of DaysFromCivil; LocalSeconds and the fake clock's
 * SetNow rest on it.
 */
#include "platform/Device.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/Log.h"

#ifndef CUBEDIVE_VERSION
// Used when the build defines no version; LocalDevice reports it until SetApplicationVersion
// replaces it.
#define CUBEDIVE_VERSION "0.1.0"
#endif

namespace Vostrel {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (Howard Hinnant's
// days_from_civil), valid far beyond any date a device reports.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end: 1970-01-01 is handled
    // as month 10 of year 1969.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. January 1 gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and doe is 369 * 365 + 92 - 3 + 306 = 135080; their sum
    // is 719468, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The "C." prefix matters to LanguageTagFromEnvironment, which passes names such as "C.UTF-8" with
// the codeset still attached.
bool IsCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

// Nothing is range-checked. Time fields simply add up, so hour 24 is midnight of the next day.
// Widening to 64 bits comes before the multiplication.
std::int64_t CivilSeconds(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400 + static_cast<std::int64_t>(hour) * 3600 +
           static_cast<std::int64_t>(minute) * 60 + second;
}

std::int64_t LocalDateTime::LocalSeconds() const {
    return CivilSeconds(year, month, day, hour, minute, second);
}

std::string LanguageTagFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 style "zh-Hant-TW" is read too.
    if (const std::size_t cut = locale.find_first_of(".@"); cut != std::string_view::npos) {
        locale = locale.substr(0, cut);
    }
    if (IsCLocale(locale)) {
        return {};
    }
    const std::size_t sep = locale.find_first_of("_-");
    std::string language = Lower(locale.substr(0, sep));
    // Refuses names that are not short codes: "english" gives an empty tag.
    if (language.empty() || language.size() > 3) {
        return {};
    }
    for (char c : language) {
        if (c < 'a' || c > 'z') {
            return {};
        }
    }
    if (language == "in") {
        language = "id";  // the old code for Indonesian, still sent by some systems
    }
    if (language != "zh") {
        return language;
    }
    // Without a separator sep + 1 would wrap to 0 and read the language itself as a region, hence
    // the test.
    const std::string rest = sep == std::string_view::npos ? "" : Lower(locale.substr(sep + 1));
    // Script first; without one, the regions that write traditional characters.
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = rest.find_first_of("_-", start);
        const std::string part = rest.substr(start, end == std::string::npos ? end : end - start);
        // Parts are tested from left to right and the first decisive one wins: "zh-Hans-HK" meets
        // "hans" before "hk" and is simplified, while "zh_SG" meets none and gets the default
        // below.
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") {
            return "zh-Hant";
        }
        if (part == "hans") {
            return "zh-Hans";
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return "zh-Hans";
}

std::string LanguageTagFromEnvironment(const std::function<const char*(const char*)>& getEnv) {
    const auto read = [&](const char* name) -> std::string {
        const char* value = getEnv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    std::string locale = read("LC_ALL");
    if (locale.empty()) {
        locale = read("LC_MESSAGES");
    }
    if (locale.empty()) {
        locale = read("LANG");
    }
    if (!IsCLocale(locale)) {
        const std::string languages = read("LANGUAGE");
        // Entries that reduce to no tag are passed over, so "C:ko_KR:en" gives "ko". If none is
        // usable, the locale itself decides.
        for (std::size_t start = 0; start < languages.size();) {
            std::size_t end = languages.find(':', start);
            if (end == std::string::npos) {
                end = languages.size();
            }
            std::string tag =
                LanguageTagFromLocale(std::string_view(languages).substr(start, end - start));
            if (!tag.empty()) {
                return tag;
            }
            start = end + 1;
        }
    }
    return LanguageTagFromLocale(locale);
}

LocalDevice::LocalDevice() : version_(CUBEDIVE_VERSION) {}

std::string LocalDevice::Language() const {
    return LanguageTagFromEnvironment([](const char* name) { return std::getenv(name); });
}

LocalDateTime LocalDevice::Now() const {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    // floor, not duration_cast, keeps the milliseconds in 0..999 before 1970 too: -0.25 s becomes
    // second -1 and 750 ms.
    const auto whole = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const std::time_t t = static_cast<std::time_t>(whole.count());
    std::tm local{};
    localtime_r(&t, &local);

    LocalDateTime out;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
    out.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - whole).count());
    out.unixSeconds = whole.count();
    return out;
}

// The request is logged and handed to the hook but not stored: Screen() keeps its value.
void LocalDevice::SetResolution(int width, int height, bool fullScreen) {
    Log::Info("Device: resolution " + std::to_string(width) + "x" + std::to_string(height) +
              (fullScreen ? " full screen" : " windowed"));
    if (onSetResolution) {
        onSetResolution(width, height, fullScreen);
    }
}

bool LocalDevice::OpenURL(std::string_view url) {
    // Recorded before the hook runs, so LastOpenedURL also holds a link the hook refused.
    lastURL_ = std::string(url);
    Log::Info("Device: open link " + lastURL_);
    return !onOpenURL || onOpenURL(url);
}

void LocalDevice::Quit() {
    // Set before the hook is called, so code run from the hook already sees QuitRequested() as
    // true.
    quitRequested_ = true;
    Log::Info("Device: quit requested");
    if (onQuit) {
        onQuit();
    }
}

void FakeDevice::SetNow(int year, int month, int day, int hour, int minute, int second) {
    now = LocalDateTime{year, month, day, hour, minute, second, 0, 0};
    // Filled in afterwards because LocalSeconds reads the fields set on the line above.
    now.unixSeconds = now.LocalSeconds();
}

}  // namespace Vostrel
