/*
 * Checks that the shipped content and sprite sheets agree: a picture or effect the game names must
 * exist, and a missing one must be reported with whatever names it. The fixture loads the content
 * and the sprite keys, and its Check passes a lookup over those keys, with a template registry, to
 * CheckNamedArtExists. An empty result means nothing is missing. One test uses the full data, the
 * other takes away one entry at a time and reads the message.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "SpriteSheet.h"
#include "platform/Templates.h"
#include "run/ContentArt.h"
#include "run/GameContent.h"

namespace Vostrel::Front {
namespace {

struct ShippedArt : ::testing::Test {
    GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    std::set<std::string, std::less<>> keys = SpriteKeys(LoadSpriteSheets(CUBEDIVE_SPRITES_DIR));

    std::string Check(const TemplateRegistry& templates, std::string_view without = {}) {
        // Hides one key from the lookup, as if no sheet held it, so no file has to change.
        // load.content is dereferenced here, so both tests assert load.Ok() first.
        return CheckNamedArtExists(*load.content, templates, [&](std::string_view key) {
            return key != without && keys.contains(key);
        });
    }
};

TEST_F(ShippedArt, EveryPictureAndEffectTheGameNamesExists) {
    ASSERT_TRUE(load.Ok()) << load.error;
    // All of them at once, so one look at a failure names every missing picture.
    std::string missing;
    for (const NamedArt& art : ArtNamedByGame(*load.content, TemplateRegistry::Main())) {
        const bool there = art.kind == NamedArt::Kind::Sprite
                               ? keys.contains(art.key)
                               : TemplateRegistry::Main().Has(art.key);
        if (!there) {
            missing += "\n  " + art.key + " (" + art.namedBy + ")";
        }
    }
    EXPECT_EQ(missing, "");
    EXPECT_EQ(Check(TemplateRegistry::Main()), "");
}

TEST_F(ShippedArt, AMissingFrameBlastOrEffectIsRefusedNamingWhoNamesIt) {
    ASSERT_TRUE(load.Ok()) << load.error;
    struct Case {
        const char* missing;
        const char* named;  // in the message
    };
    const Case cases[] = {
        {"trap/arrow_right_5", "cube kind \"Trap_Arrow\", _Right_Sprite frame 5"},
        {"bomb_blast_one", "template \"Projectile_Bomb\""},
        {"ice_cracked", "template \"PlayerStatus_Iced\""},
        {"roulette_Trap", "\"roulette_Trap\""},
    };
    for (const Case& c : cases) {
        const std::string error = Check(TemplateRegistry::Main(), c.missing);
        EXPECT_NE(error.find(c.named), std::string::npos) << c.missing << ": " << error;
        // The added quotes make the match cover the whole key, so a longer key that merely starts
        // with it would not pass.
        EXPECT_NE(error.find(std::string("\"") + c.missing + "\""), std::string::npos) << error;
    }
    // An effect the portals name that no template builds.
    TemplateRegistry without = TemplateRegistry::Main();
    without.Unregister("effect/portal_middle");
    EXPECT_NE(Check(without).find("PortalEffectFunction names the effect \"effect/portal_middle\""),
              std::string::npos)
        << Check(without);
}

}  // namespace
}  // namespace Vostrel::Front
