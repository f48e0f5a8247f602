#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/CubeData.h"
#include "combat/Player.h"
#include "combat/status/PlayerStatuses.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/SpriteRenderer.h"
#include "platform/TestTempDir.h"
#include "run/GameContent.h"
#include "run/GameManager.h"
#include "run/HeadlessRun.h"

namespace Vostrel {
namespace {

// The whole shipped content in a folder of its own, to break one file of it.
std::filesystem::path CopyShipped(const Testing::TempDir& dir) {
    const std::filesystem::path to = dir / "content";
    std::filesystem::copy(CUBEDIVE_CONTENT_DIR, to, std::filesystem::copy_options::recursive);
    return to;
}

TEST(GameContentTest, ShippedContentLoadsWithItsCombatKindsAndStatuses) {
    const GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    for (const char* slug : {"Enemy_Slime", "Enemy_Mimic", "Trap_Cactus", "Unknown"}) {
        EXPECT_NE(load.content->Board->FindCube(slug), nullptr) << slug;
    }
    EXPECT_TRUE(StatusCatalogue::Main().Has("Iced"));
    EXPECT_EQ(load.content->Run.Dungeons.size(), 8u);
    ASSERT_NE(load.content->Run.BarrierStatus, nullptr) << "a revival gives the barrier";
    EXPECT_EQ(load.content->Run.BarrierStatus->_Resource, "PlayerStatus_Barrier");
}

TEST(GameContentTest, ARevivalGivesTheCharacterTheBarrierTheContentNames) {
    const GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    ASSERT_NE(load.content->Run.BarrierStatus, nullptr);
    EXPECT_EQ(load.content->Run.BarrierStatus->_Resource, "PlayerStatus_Barrier");

    HeadlessRun run(load.content->Run, {});
    run.Start();
    run.Manager()->PlayerLifeZero(RunEndCause::DARKNESS);
    run.Manager()->OneMoreTime();
    run.Frame();
    Player& character = *run.Character();
    const auto barriers = character.FindObjectsOfType<PlayerStatus_Barrier>();
    ASSERT_EQ(barriers.size(), 1u);
    EXPECT_TRUE(barriers[0]->_Img->IsDrawn()) << "the player sees it";
    const int hp = character.Hp;
    character.GetDamaged(25, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(character.Hp, hp);
}

TEST(GameContentTest, ABrokenCombatFileStopsTheLoadWithOneMessage) {
    struct Case {
        const char* name;
        void (*breakIt)(const std::filesystem::path& content);
        const char* expected;  // the start of the message
    };
    const Case cases[] = {
        {"no statuses file",
         [](const std::filesystem::path& content) {
             std::filesystem::remove(content / "statuses.json");
         },
         "content/statuses.json: "},
        {"a potion naming a status that does not exist",
         [](const std::filesystem::path& content) {
             std::string text = Testing::ReadFileBytes(content / "potions.json");
             const std::string from = "\"_PotionStatus\": \"AttackPotion\"";
             text.replace(text.find(from), from.size(), "\"_PotionStatus\": \"NoSuchStatus\"");
             Testing::WriteFileBytes(content / "potions.json", text);
         },
         "cube kind \"Potion_Attack\", _PotionStatus: no status \"NoSuchStatus\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        const std::filesystem::path content = CopyShipped(dir);
        c.breakIt(content);
        const GameContentLoad load = LoadGameContent(content);
        EXPECT_FALSE(load.Ok());
        EXPECT_EQ(load.error.rfind(c.expected, 0), 0u) << load.error;
    }
}

}  // namespace
}  // namespace Vostrel
