#include <gtest/gtest.h>

#include "platform/Device.h"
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
    Services services = Services::Get();
    services.device = &device;
    ScopedServices scope(services);
    for (GameLink link : {GameLink::Terms, GameLink::Privacy, GameLink::StorePage,
                          GameLink::SocialPage, GameLink::Feedback}) {
        EXPECT_TRUE(GameLinks::IsWebUrl(GameLinks::Url(link)));
        EXPECT_TRUE(GameLinks::Open(link));
    }
    ASSERT_EQ(device.openedURLs.size(), 5u);
    EXPECT_EQ(device.openedURLs[2], "https://cubedive.example/rate");
}

}  // namespace
}  // namespace Vostrel
