#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileSaveLibrary.h"
#include "platform/JsonPreferences.h"
#include "run/GameManager.h"
#include "run/Game_CareerRun.h"
#include "run/HeadlessRun.h"
#include "run/RunEndHarness.h"

namespace Vostrel {
namespace {

// Careers on the fixture dungeon. Each run starts a few rows above the floor limit, so it ends
// after a handful of presses and settles a large run.
class CareerTest : public ::testing::Test {
protected:
    RunFixtures::Content content;
    CareerOptions options;

    CareerTest() {
        options.seed = 7;
        options.dungeon = 0;
        options.onRunStarted = [](HeadlessRun& run) { run.Manager()->Floor = 9990; };
    }

    // One call of the career on the data directory `dir`, as a separate program would make it.
    std::vector<CareerRunOutcome> Play(const std::filesystem::path& dir, int runs) {
        std::vector<CareerRunOutcome> out;
        FileSaveLibrary::OpenResult saves = FileSaveLibrary::Open(dir);
        JsonPreferences::OpenResult preferences = JsonPreferences::Open(dir / "preferences");
        EXPECT_NE(saves.library, nullptr) << saves.error;
        EXPECT_NE(preferences.preferences, nullptr) << preferences.error;
        options.runs = runs;
        const std::string error =
            PlayCareer(content.run, *saves.library, *preferences.preferences, dir / "services",
                       options, [&out](const CareerRunOutcome& run) { out.push_back(run); });
        EXPECT_EQ(error, "");
        return out;
    }
};

TEST_F(CareerTest, ASecondCallContinuesTheCareerWhereTheFirstLeftIt) {
    RunFixtures::TempDir split("career-split");
    RunFixtures::TempDir whole("career-whole");
    const std::vector<CareerRunOutcome> first = Play(split.path, 2);
    const std::vector<CareerRunOutcome> second = Play(split.path, 2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (const CareerRunOutcome& run : first) {
        EXPECT_EQ(run.End, "result");
        EXPECT_TRUE(run.Settled);
        EXPECT_EQ(run.Revival, "notoffered");  // the floor limit ends a run without one
    }
    EXPECT_EQ(first[0].CareerRun, 1);
    EXPECT_EQ(first[0].Run.seed, 7u);
    EXPECT_EQ(first[0].Settlement.LevelBefore, 1);
    EXPECT_EQ(first[0].Settlement.BestFloorBefore, 0);
    EXPECT_EQ(first[0].Settlement.BestFloorAfter, 9999);
    // The second call's first run starts from the account the first call saved.
    const CareerRunOutcome& last = first.back();
    const CareerRunOutcome& next = second.front();
    EXPECT_EQ(next.CareerRun, 3);
    EXPECT_EQ(next.Run.seed, 9u);
    EXPECT_EQ(next.Settlement.LevelBefore, last.Level);
    EXPECT_EQ(next.Settlement.ExpBefore, last.LevelUpExp);
    EXPECT_EQ(next.Settlement.BestFloorBefore, last.BestFloors[0]);
    EXPECT_GT(next.Level, last.Level);
    EXPECT_GE(next.Dia, last.Dia + next.Settlement.DiaPaid);
    // Only the first new best floor went to the leaderboard.
    EXPECT_EQ(first[0].Settlement.Leaderboard, "CaveFloor");
    EXPECT_EQ(first[1].Settlement.Leaderboard, "");
    EXPECT_EQ(first[0].Settlement.Achievement, "BreakThrough1000FCave");

    // Two calls of two runs play exactly the career of one call of four.
    const std::vector<CareerRunOutcome> once = Play(whole.path, 4);
    ASSERT_EQ(once.size(), 4u);
    std::vector<CareerRunOutcome> split_runs = first;
    split_runs.insert(split_runs.end(), second.begin(), second.end());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(split_runs[i].ToJsonLine(), once[i].ToJsonLine()) << "run " << i;
    }

    // The local game services kept the bot's best and its achievement.
    const auto stored = LocalGameServicesStore(split.path / "services").Load("bot");
    ASSERT_TRUE(stored.ok);
    EXPECT_EQ(stored.record.Leaderboards.at("CaveFloor").Best, 9999);
    EXPECT_EQ(stored.record.Leaderboards.at("CaveFloor").Reports, 1);
    EXPECT_TRUE(stored.record.HasAchievement("BreakThrough1000FCave"));
}

TEST_F(CareerTest, TheLineCarriesTheSettlementAndTheAccount) {
    RunFixtures::TempDir dir("career-line");
    const std::vector<CareerRunOutcome> runs = Play(dir.path, 1);
    ASSERT_EQ(runs.size(), 1u);
    const std::string line = runs[0].ToJsonLine();
    for (const char* key :
         {"\"seed\":7", "\"careerRun\":1", "\"runEnd\":\"result\"",
          "\"settlement\":{\"exp\":", "\"levelsGained\":", "\"bestFloorBefore\":0",
          "\"bestFloorAfter\":9999", "\"account\":{\"level\":", "\"bestFloors\":[9999,"}) {
        EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
    }
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(CareerTest, ARevivedRunPlaysOnAndGoesDeeper) {
    RunFixtures::TempDir dir("career-revived");
    // The character falls at once, a few rows above the floor limit, with a free revival in
    // hand: the bot takes it and has to dig on to the limit for the run to end.
    int floorAtDeath = 0;
    options.onRunStarted = [&floorAtDeath](HeadlessRun& run) {
        run.Data().GameData._BasicData.FreeRevival = 1;
        run.Manager()->Floor = 9990;
        floorAtDeath = run.Manager()->Floor;
        run.Manager()->PlayerLifeZero(RunEndCause::HITPOINTS);
        EXPECT_TRUE(run.Ended());
    };
    options.policy.MaxGameSeconds = 120.0;
    const std::vector<CareerRunOutcome> runs = Play(dir.path, 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Revival, "free");
    EXPECT_EQ(runs[0].End, "result");
    EXPECT_GT(runs[0].Run.floor, floorAtDeath);
    EXPECT_EQ(runs[0].Run.floor, 9999);
    EXPECT_GT(runs[0].Run.presses, 0);
}

TEST_F(CareerTest, ARunCalledOffIsLeftFromThePauseAndSettlesNothing) {
    RunFixtures::TempDir dir("career-calledoff");
    options.onRunStarted = {};
    options.policy.MaxGameSeconds = 3.0;
    const std::vector<CareerRunOutcome> runs = Play(dir.path, 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].End, "leftfrompause");
    EXPECT_FALSE(runs[0].Settled);
    EXPECT_EQ(runs[0].Level, 1);
    EXPECT_EQ(runs[0].BestFloors[0], 0);
    EXPECT_NE(runs[0].ToJsonLine().find("\"settlement\":null"), std::string::npos);
}

}  // namespace
}  // namespace Vostrel
