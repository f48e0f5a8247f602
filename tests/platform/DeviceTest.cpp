/*
 * Checks what the game learns from the machine it runs on: language, local time, and requests such
 * as opening links or quitting. The language takes two steps, picking a variable from the
 * environment and turning its locale name into a tag; tables test both with fixed input, and one
 * test goes through the real environment. CivilSeconds puts calendar fields on a single scale of
 * seconds, on which the clock tests compare times.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/Device.h"
#include "platform/Log.h"

namespace Vostrel {
namespace {

TEST(DeviceLanguage, LocaleNamesBecomeLanguageTags) {
    struct Case {
        const char* locale;
        const char* tag;
    };
    // The tag is the lower-case language alone, except for Chinese, where the script counts: a
    // script in the name beats the region (zh-Hans-HK), otherwise the region decides, and a bare
    // zh gives zh-Hans. The older code "in" becomes "id". Names that hold no language give an
    // empty tag.
    const Case cases[] = {
        {"ko_KR.UTF-8", "ko"},
        {"ja_JP", "ja"},
        {"EN_us", "en"},
        {"pt_BR", "pt"},
        {"de_DE@euro", "de"},
        {"it_IT.UTF-8", "it"},
        {"in_ID", "id"},
        {"id_ID", "id"},
        {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"zh_TW", "zh-Hant"},
        {"zh_HK.Big5", "zh-Hant"},
        {"zh-Hant-TW", "zh-Hant"},
        {"zh-Hans-HK", "zh-Hans"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"12_34", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageTagFromLocale(c.locale), c.tag) << c.locale;
    }
}

TEST(DeviceLanguage, EnvironmentIsReadInGettextOrder) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        const char* tag;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a colon-separated list that goes
    // ahead of LANG, and an empty entry in it is skipped.
    const Case cases[] = {
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "fr_FR"}}, "de"},
        {{{"LC_MESSAGES", "ja_JP"}, {"LANG", "fr_FR"}}, "ja"},
        {{{"LC_ALL", ""}, {"LANG", "pt_PT"}}, "pt"},  // an empty variable counts as unset
        {{{"LANGUAGE", "ko:en"}, {"LANG", "fr_FR"}}, "ko"},
        {{{"LANGUAGE", ":es"}, {"LANG", "en_US"}}, "es"},
        {{{"LANGUAGE", "ko"}, {"LANG", "C"}}, ""},  // the C locale ignores LANGUAGE
        {{}, ""},
    };
    for (const Case& c : cases) {
        const std::string tag = LanguageTagFromEnvironment([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            // nullptr stands for an unset variable. The other pointer refers to the string inside
            // the case, which lives longer than the call.
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(tag, c.tag);
    }
}

TEST(DeviceClock, CivilSecondsCountLocalCalendarTime) {
    EXPECT_EQ(CivilSeconds(1970, 1, 1, 0, 0, 0), 0);
    // 11017 days of 86400 seconds, counted past the leap day of a century year that divides by
    // 400.
    EXPECT_EQ(CivilSeconds(2000, 3, 1, 0, 0, 0), 951868800);
    EXPECT_EQ(CivilSeconds(2018, 1, 1, 0, 1, 30) - CivilSeconds(2018, 1, 1, 0, 0, 0), 90);
    // A leap day lies between these two dates, so two days pass. The century year below does not
    // divide by 400 and has no such day.
    EXPECT_EQ(CivilSeconds(2020, 3, 1, 0, 0, 0) - CivilSeconds(2020, 2, 28, 0, 0, 0), 2 * 86400);
    EXPECT_EQ(CivilSeconds(2100, 3, 1, 0, 0, 0) - CivilSeconds(2100, 2, 28, 0, 0, 0), 86400);
    // One second before the epoch must give -1, so the day count has to go negative and not stop
    // at zero.
    EXPECT_EQ(CivilSeconds(1969, 12, 31, 23, 59, 59), -1);
}

TEST(LocalDevice, ClockFieldsAgreeWithTheInstant) {
    LocalDevice device;
    const LocalDateTime now = device.Now();
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LT(now.millisecond, 1000);
    EXPECT_GE(now.year, 2024);
    // The local fields differ from the instant by the zone's offset: whole quarter hours
    // within a day either way.
    const std::int64_t offset = now.LocalSeconds() - now.unixSeconds;
    EXPECT_LE(offset < 0 ? -offset : offset, 15 * 3600);
    // An offset of 5 h 45 min is 20700 s, or 23 times 900. The remainder is also 0 for negative
    // multiples, so zones west of Greenwich pass.
    EXPECT_EQ(offset % 900, 0);
}

TEST(LocalDevice, LanguageComesFromTheEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied before setenv runs, because the pointer from getenv may not survive a
    // change to the variable.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(LocalDevice().Language(), "ko");
    if (saved != nullptr) {
        setenv("LC_ALL", previous.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

TEST(LocalDevice, LinksQuitAndResolutionReachTheFrontEndHooksAndAreRemembered) {
    LocalDevice device;
    LogCapture log;
    device.OpenURL("https://example.org/first");
    EXPECT_EQ(device.LastOpenedURL(), "https://example.org/first");
    EXPECT_FALSE(device.QuitRequested());
    EXPECT_EQ(log.Lines().size(), 1u) << "without a hook the link is at least logged";

    std::string opened;
    int quits = 0;
    int width = 0;
    device.onOpenURL = [&](std::string_view url) {
        opened = std::string(url);
        return true;
    };
    device.onQuit = [&] { ++quits; };
    device.onSetResolution = [&](int w, int, bool) { width = w; };
    // This link passes through the hook and is remembered as well, replacing the first one.
    device.OpenURL("mailto:team@example.org");
    device.Quit();
    device.SetResolution(720, 1280, false);
    EXPECT_EQ(opened, "mailto:team@example.org");
    EXPECT_EQ(device.LastOpenedURL(), "mailto:team@example.org");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(device.QuitRequested());
    EXPECT_EQ(width, 720);
}

TEST(LocalDevice, ReachabilityIsASetting) {
    LocalDevice device;
    EXPECT_TRUE(device.IsNetworkReachable());
    device.SetNetworkReachable(false);
    EXPECT_FALSE(device.IsNetworkReachable());
    EXPECT_FALSE(device.ApplicationVersion().empty());
}

TEST(FakeDevice, SetNowFillsTheLocalFields) {
    FakeDevice device;
    device.SetNow(2018, 1, 1, 0, 1, 30);
    // Both sides are local calendar time, so the 90 seconds do not depend on the zone of the
    // machine.
    EXPECT_EQ(device.Now().LocalSeconds() - CivilSeconds(2018, 1, 1, 0, 0, 0), 90);
    EXPECT_EQ(device.Now().minute, 1);
}

}  // namespace
}  // namespace Vostrel
