/*
 * Checks which addresses the game agrees to open and where its own links lead. A link takes its
 * address from a preference if that is a valid web address, and from a built-in default otherwise;
 * opening it passes the address to the device. Each test that opens or configures links installs
 * its own fake device or preferences through ScopedServices.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/Services.h"
#include "shell/services/GameLinks.h"

namespace Vostrel {
namespace {

struct UrlCase {
    const char* url;
    bool web;
};

class WebUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(WebUrl, OnlyPlainHttpAndHttpsAddressesPass) {
    EXPECT_EQ(GameLinks::IsWebUrl(GetParam().url), GetParam().web) << GetParam().url;
}

// The scheme must be http or https in lower case, followed by a host that is not empty and does
// not begin with a dash. Spaces and line breaks are refused anywhere after it, as the two cases
// with a path show.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebUrl,
    ::testing::Values(UrlCase{"https://cubedive.example/rate", true},
                      UrlCase{"http://cubedive.example", true}, UrlCase{"https://", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https:///no-host", false}, UrlCase{"https://-oProxy=x", false},
                      UrlCase{"https://a.example/ b", false},
                      UrlCase{"https://a.example/\nb", false},
                      UrlCase{"mailto:someone@cubedive.example", false},
                      UrlCase{"HTTPS://cubedive.example", false}, UrlCase{"", false}));

TEST(GameLinks, EveryLinkOfOursIsAWebAddressAndReachesTheDevice) {
    FakeDevice device;
    // Starts from a copy of the current services, so that only the device is replaced.
    Services services = Services::Get();
    services.device = &device;
    ScopedServices scope(services);
    for (GameLink link : {GameLink::Terms, GameLink::Privacy, GameLink::StorePage,
                          GameLink::SocialPage, GameLink::Feedback}) {
        EXPECT_TRUE(GameLinks::IsWebUrl(GameLinks::Url(link)));
        EXPECT_TRUE(GameLinks::Open(link));
    }
    // Fatal on purpose: the next line reads index 2, the third link opened, and must not run on a
    // shorter list.
    ASSERT_EQ(device.openedURLs.size(), 5u);
    EXPECT_EQ(device.openedURLs[2], "https://cubedive.example/rate");
}

TEST(GameLinks, APreferenceSetsALinkUnlessItIsNoWebAddress) {
    FakeDevice device;
    MemoryPreferences prefs;
    Services services = Services::Get();
    services.device = &device;
    services.preferences = &prefs;
    ScopedServices scope(services);
    LogCapture log;
    prefs.SetString(GameLinks::PreferenceKey(GameLink::StorePage), "https://store.example/ours");
    // Not a web address, so the stored value is passed over and the default is used, just as for
    // Terms, which has no preference set.
    prefs.SetString(GameLinks::PreferenceKey(GameLink::Feedback), "file:///etc/passwd");
    EXPECT_EQ(GameLinks::Url(GameLink::StorePage), "https://store.example/ours");
    EXPECT_EQ(GameLinks::Url(GameLink::Feedback), GameLinks::DefaultUrl(GameLink::Feedback));
    EXPECT_EQ(GameLinks::Url(GameLink::Terms), GameLinks::DefaultUrl(GameLink::Terms));
}

TEST(GameLinks, ALinkThatDoesNotOpenSaysSo) {
    LocalDevice device;
    device.onOpenURL = [](std::string_view) { return false; };  // no desktop opener
    Services services = Services::Get();
    services.device = &device;
    ScopedServices scope(services);
    LogCapture log;
    // The device's refusal comes back as the result, and the log names the address that failed.
    EXPECT_FALSE(GameLinks::Open(GameLink::SocialPage));
    EXPECT_TRUE(log.Contains("GameLinks: cannot open " + GameLinks::Url(GameLink::SocialPage)));
}

}  // namespace
}  // namespace Vostrel
