/*
 * Exercises the local game services provider, the file store beneath it and the wrapper that game
 * code calls, all inside a temporary directory. The fixture enters a scene, adds the provider
 * under the persistent root and moves time on by hand through world.Run, so a delayed answer comes
 * when a test lets time pass. Sign-in must finish before a score or an achievement is accepted.
 * Results are then read from callbacks, from the record in memory, or from a second store opened
 * on the same directory, which sees just what reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/Random.h"
#include "platform/SafeFile.h"
#include "platform/Services.h"
#include "shell/ShellWorld.h"
#include "shell/services/EasyCustomGPGS.h"
#include "shell/services/LocalGameServices.h"
#include "shell/services/LocalGameServicesStore.h"

namespace Vostrel {
namespace {

// Owns one directory for the length of a test: made on construction, removed with everything in it
// on destruction.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The remainder keeps the random suffix below 1000000007, so it has at most ten digits.
        // create_directories accepts a directory that already exists, so two equal suffixes would
        // share one directory rather than fail.
        path = std::filesystem::temp_directory_path() /
               ("cubedive-services-" + std::to_string(EntropySeed() % 1000000007u));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, which matters because an exception leaving a destructor ends the program. On
        // failure the directory simply stays behind.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Keeps the answer of one request. An empty success means that no answer has come yet, which is a
// different state from an answer of false.
struct Outcome {
    std::optional<bool> success;
    std::string error;
    // The callback captures this object by address, so the Outcome must stay alive and in place
    // until the answer arrives. Comparing the optional with true or false fails while it is empty,
    // so such a check also proves that the callback ran.
    IGameServicesProvider::Callback Take() {
        return [this](bool ok, const std::string& message) {
            success = ok;
            error = message;
        };
    }
};

class LocalGameServicesTest : public ::testing::Test {
protected:
    // Declared before world and therefore destroyed after it, so the directory outlasts whatever
    // the world still holds.
    TempDir dir;
    Testing::ShellWorld world;

    LocalGameServicesTest() { world.Enter("Main"); }

    // Points the provider at the test's directory, whatever ServicesDir the caller gave. An id
    // left at "local-player" becomes "ana", while a chosen one such as "ben" is kept. The
    // persistent root holds the new object; callers get a reference only.
    LocalGameServices& Make(LocalGameServicesSettings settings = {}) {
        settings.ServicesDir = dir.path;
        if (settings.PlayerId == "local-player") {
            settings.PlayerId = "ana";
        }
        return world.scenes.PersistentRoot().AddChild<LocalGameServices>(settings);
    }
    // Signs in without a callback and waits out the delay. A failed ASSERT in here returns from
    // this helper alone, and the calling test carries on.
    void SignIn(LocalGameServices& services) {
        services.Authenticate({});
        world.Run(1.1f);
        ASSERT_TRUE(services.IsAuthenticated());
    }
};

TEST_F(LocalGameServicesTest, SignInTakesItsDelayAndNeverAnswersInsideTheCall) {
    LocalGameServices& services = Make();
    Outcome first;
    Outcome second;
    services.Authenticate(first.Take());
    EXPECT_FALSE(first.success.has_value());
    EXPECT_TRUE(services.IsAuthenticating());
    services.Authenticate(second.Take());  // joins the sign-in under way
    // The two waits add up to 1.1 s. The first stops inside the sign-in delay and the second goes
    // past it, so the answer must fall between them.
    world.Run(0.5f);
    EXPECT_FALSE(first.success.has_value());
    // The id stays empty until the sign-in has succeeded, even though it is already known from the
    // settings.
    EXPECT_TRUE(services.PlayerId().empty());
    world.Run(0.6f);
    EXPECT_EQ(first.success, true);
    EXPECT_EQ(second.success, true);
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.PlayerId(), "ana");
    // Signed in already: still answered later, with success.
    Outcome again;
    services.Authenticate(again.Take());
    EXPECT_FALSE(again.success.has_value());
    world.Run(0.1f);
    EXPECT_EQ(again.success, true);
}

TEST_F(LocalGameServicesTest, ASettingMakesEverySignInFail) {
    LocalGameServicesSettings settings;
    settings.FailSignIn = true;
    LocalGameServices& services = Make(settings);
    Outcome outcome;
    services.Authenticate(outcome.Take());
    world.Run(1.1f);
    EXPECT_EQ(outcome.success, false);
    EXPECT_EQ(outcome.error, LocalGameServices::SignInFailedMessage);
    EXPECT_FALSE(services.IsAuthenticated());
    Outcome report;
    // No time passes between this call and its check: a report made while signed out is refused
    // inside the call, unlike a sign-in, which answers later.
    services.ReportScore("CaveFloor", 10, report.Take());
    EXPECT_EQ(report.success, false);
    EXPECT_EQ(report.error, LocalGameServices::NotSignedInMessage);
    // A failed sign-in must not leave a player file behind.
    EXPECT_TRUE(services.Store().Players().empty());
}

TEST_F(LocalGameServicesTest, ScoresKeepEachPlayersBestAndSurviveARestart) {
    {
        LocalGameServices& services = Make();
        SignIn(services);
        // The last score is lower than the best, yet its report still succeeds: success means that
        // the report was accepted, not that it set a record. The Outcome can live inside the loop
        // because the answer comes before ReportScore returns.
        for (std::int64_t score : {120, 480, 300}) {
            Outcome outcome;
            services.ReportScore("CaveFloor", score, outcome.Take());
            EXPECT_EQ(outcome.success, true) << outcome.error;
        }
        Outcome unknown;
        services.ReportScore("MoonFloor", 5, unknown.Take());
        EXPECT_EQ(unknown.success, false);
        // The provider goes away and a short run follows before another one opens the same
        // directory; this is how the test models a restart. The reference must not be used after
        // this.
        Destroy(&services);
        world.Run(0.02f);
    }
    LocalGameServicesSettings other;
    other.PlayerId = "ben";
    LocalGameServices& ben = Make(other);
    SignIn(ben);
    // Players share the directory but not their records, so nothing of ana's shows up for ben.
    EXPECT_TRUE(ben.Record().Leaderboards.empty());
    Outcome outcome;
    ben.ReportScore("FrozenMountainFloor", 7, outcome.Take());

    // A new store has no memory of the reports above, so whatever it returns was written to disk.
    LocalGameServicesStore store(dir.path);
    EXPECT_EQ(store.Players(), (std::vector<std::string>{"ana", "ben"}));
    const auto ana = store.Load("ana");
    ASSERT_TRUE(ana.ok) << ana.error;
    // 480 is the highest of 120, 480 and 300, and 3 is the number of reports made, including the
    // two that are not the best.
    EXPECT_EQ(ana.record.Leaderboards.at("CaveFloor"), (LocalLeaderboardEntry{480, 3}));
    EXPECT_EQ(ana.record.Leaderboards.count("MoonFloor"), 0u);
    EXPECT_EQ(store.Load("ben").record.Leaderboards.at("FrozenMountainFloor").Best, 7);
}

TEST_F(LocalGameServicesTest, AnAchievementUnlocksOnce) {
    LocalGameServices& services = Make();
    SignIn(services);
    // The second unlock is answered with success as well, but the stored list must still hold the
    // name once.
    for (int i = 0; i < 2; ++i) {
        Outcome outcome;
        services.UnlockAchievement("BreakThrough1500FLostCastle", outcome.Take());
        EXPECT_EQ(outcome.success, true);
    }
    Outcome unknown;
    services.UnlockAchievement("BreakThroughTheWall", unknown.Take());
    EXPECT_EQ(unknown.success, false);
    EXPECT_EQ(LocalGameServicesStore(dir.path).Load("ana").record.Achievements,
              std::vector<std::string>{"BreakThrough1500FLostCastle"});
}

TEST_F(LocalGameServicesTest, TheScreensListTheRecords) {
    LocalGameServices& services = Make();
    services.ShowLeaderboardUI();
    EXPECT_FALSE(services.IsShowing());  // not signed in
    SignIn(services);
    // An empty callback is allowed for a caller that does not want the answer.
    services.ReportScore("LostCastleFloor", 1234, {});
    services.ShowLeaderboardUI();
    ASSERT_TRUE(services.IsShowing());
    // Scores are listed with a thousands separator, so 1234 has to be looked up as "1,234".
    EXPECT_NE(services.ListText().find("1,234"), std::string::npos);
    services.CloseButton().GetButton()->Click();
    EXPECT_FALSE(services.IsShowing());
    services.UnlockAchievement("BreakThrough2000City", {});
    services.ShowAchievementsUI();
    EXPECT_NE(services.ListText().find(LocalGameServices::UnlockedKey), std::string::npos);
}

TEST(LocalGameServicesStoreTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyRead) {
    TempDir dir;
    LocalGameServicesStore store(dir.path);
    LocalPlayerRecord first;
    first.Leaderboards["CaveFloor"] = {100, 1};
    // Save returns an error text, and an empty string means success. Two saves are needed here,
    // because the second leaves the first one's content as the older good copy to fall back on.
    ASSERT_EQ(store.Save("ana", first), "");
    LocalPlayerRecord second = first;
    second.Leaderboards["CaveFloor"] = {200, 2};
    ASSERT_EQ(store.Save("ana", second), "");
    {
        // Overwrites the current file with JSON that breaks off inside a key, as an interrupted
        // write would leave it.
        std::ofstream damage(store.PlayerFile("ana"), std::ios::trunc);
        damage << "{\"schema\": 1, \"player\": \"ana\", \"leaderb";
    }
    const auto loaded = store.Load("ana");
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.recovered);
    // Recovery goes back one save: the best is 100 from one report again, and the 200 of the
    // second save is lost.
    EXPECT_EQ(loaded.record, first);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path / "players")) {
        keptAside |= entry.path().filename().string().find("damaged") != std::string::npos;
    }
    EXPECT_TRUE(keptAside);
    // An id that would climb out of the directory is invalid, so loading it fails; an empty id
    // cannot be saved.
    EXPECT_FALSE(LocalGameServicesStore::IsValidPlayerId("../ana"));
    EXPECT_FALSE(store.Load("../ana").ok);
    EXPECT_NE(store.Save("", first), "");
}

TEST(LocalGameServicesStoreTest, UnknownKeysAndRepeatsAreRefused) {
    LocalPlayerRecord record;
    // Parse returns an error text too, so a result that is not empty means refusal. This input has
    // one key too many, and the next repeats an achievement.
    EXPECT_EQ(LocalGameServicesStore::Parse(
                  R"({"schema":1,"player":"ana","leaderboards":{},"achievements":[],"extra":1})",
                  "x.json", record)
                  .empty(),
              false);
    EXPECT_EQ(LocalGameServicesStore::Parse(
                  R"({"schema":1,"player":"ana","leaderboards":{},"achievements":["A","A"]})",
                  "x.json", record)
                  .empty(),
              false);
    LocalPlayerRecord written;
    written.Leaderboards["CaveFloor"] = {9999, 12};
    written.Achievements = {"BreakThrough1000FCave", "BreakThrough2000City"};
    // A record must come through writing and reading unchanged, numbers and achievement order
    // included.
    ASSERT_EQ(LocalGameServicesStore::Parse(LocalGameServicesStore::ToJson("ana", written),
                                            "x.json", record),
              "");
    EXPECT_EQ(record, written);
}

TEST_F(LocalGameServicesTest, TheWrapperSignsInOnceAndReportsOnlyWhenSignedIn) {
    LocalGameServices& services = Make();
    // Copies the current set and replaces one entry, so everything else keeps working while the
    // scope is in force.
    Services services_set = Services::Get();
    services_set.gameServices = &services;
    ScopedServices scoped(services_set);
    EasyCustomGPGS& wrapper = world.scenes.PersistentRoot().AddChild<EasyCustomGPGS>();
    wrapper.ReportScore_BestLevel_Cave(50);  // before the sign-in: skipped
    // Nobody calls Authenticate here: the wrapper begins the sign-in by itself within the first
    // frames.
    world.Run(0.04f);
    EXPECT_TRUE(services.IsAuthenticating());
    world.Run(1.1f);
    ASSERT_TRUE(wrapper.IsInIt());
    // The early score of 50 was dropped, not queued for after the sign-in.
    EXPECT_TRUE(services.Record().Leaderboards.empty());
    wrapper.ReportScore_BestLevel_Cave(60);
    wrapper.ReportScroe_BestLevel_LostCastle(70);
    wrapper.ReportScore_BestLevel_StrangeForest(80);
    wrapper.ReportScore_BestLevel_FrozenMountain(90);
    wrapper.UnlockAchievement("BreakThrough1000FCave");
    const LocalPlayerRecord& record = services.Record();
    EXPECT_EQ(record.Leaderboards.at("CaveFloor").Best, 60);
    EXPECT_EQ(record.Leaderboards.at("LostCastleFloor").Best, 70);
    EXPECT_EQ(record.Leaderboards.at("StrangeForestFloor").Best, 80);
    EXPECT_EQ(record.Leaderboards.at("FrozenMountainFloor").Best, 90);
    EXPECT_TRUE(record.HasAchievement("BreakThrough1000FCave"));
    // The other four dungeons report through their own leaderboards too.
    const std::pair<int, const char*> others[] = {
        {1, "ElementalCaveFloor"}, {3, "DesertFloor"}, {4, "GiantForestFloor"}, {5, "CityFloor"}};
    for (const auto& [dungeon, name] : others) {
        EXPECT_TRUE(wrapper.ReportBestFloor(dungeon, 100 + dungeon));
        // Adding the dungeon number gives each board its own value, 101 for dungeon 1 and 105 for
        // dungeon 5, so a score sent to the wrong board would show.
        EXPECT_EQ(services.Record().Leaderboards.at(name).Best, 100 + dungeon);
    }
    // Neither number has a leaderboard, so the report returns false and the name lookup gives
    // null.
    for (int dungeon : {-1, 8}) {
        EXPECT_FALSE(wrapper.ReportBestFloor(dungeon, 100));
        EXPECT_EQ(EasyCustomGPGS::LeaderboardOfDungeon(dungeon), nullptr);
    }
    wrapper.ShowAchievementUI();
    EXPECT_TRUE(services.IsShowing());
}

TEST_F(LocalGameServicesTest, TheWrapperWithoutAProviderDoesNothing) {
    Services none = Services::Get();
    // With no provider set, the wrapper's calls must return without effect and leave no player
    // file.
    none.gameServices = nullptr;
    ScopedServices scoped(none);
    EasyCustomGPGS& wrapper = world.scenes.PersistentRoot().AddChild<EasyCustomGPGS>();
    world.Run(0.1f);
    EXPECT_FALSE(wrapper.IsInIt());
    wrapper.ShowLeaderboardUI();
    wrapper.UnlockAchievement("BreakThrough1000FCave");
    EXPECT_TRUE(LocalGameServicesStore(dir.path).Players().empty());
}

}  // namespace
}  // namespace Vostrel
