#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/SingleInstance.h"

namespace Vostrel {

class IGameServicesProvider;

// The thin wrapper through which the game talks to the game-services provider
// (Services::Get().gameServices): sign-in, leaderboards, achievements. Process-wide. Every
// report is skipped while the provider is missing or the player is not signed in, so the
// game never depends on it.
class EasyCustomGPGS : public PersistentInstance<EasyCustomGPGS> {
public:
    static constexpr const char* CaveFloorLeaderboard = "CaveFloor";
    static constexpr const char* LostCastleFloorLeaderboard = "LostCastleFloor";
    static constexpr const char* StrangeForestFloorLeaderboard = "StrangeForestFloor";
    static constexpr const char* FrozenMountainFloorLeaderboard = "FrozenMountainFloor";
    static constexpr const char* ElementalCaveFloorLeaderboard = "ElementalCaveFloor";
    static constexpr const char* DesertFloorLeaderboard = "DesertFloor";
    static constexpr const char* GiantForestFloorLeaderboard = "GiantForestFloor";
    static constexpr const char* CityFloorLeaderboard = "CityFloor";
    // Every dungeon's best floor has its leaderboard, by dungeon.
    static constexpr std::array<const char*, 8> kLeaderboardNames{
        CaveFloorLeaderboard,          ElementalCaveFloorLeaderboard, LostCastleFloorLeaderboard,
        DesertFloorLeaderboard,        GiantForestFloorLeaderboard,   CityFloorLeaderboard,
        StrangeForestFloorLeaderboard, FrozenMountainFloorLeaderboard};
    // The provider's achievements: the dungeon milestones, by dungeon.
    static constexpr std::array<const char*, 8> kAchievementNames{
        "BreakThrough1000FCave",         "BreakThrough1000FElementalCave",
        "BreakThrough1500FLostCastle",   "BreakThrough1500Dessert",
        "BreakThrough2000GiantForest",   "BreakThrough2000City",
        "BreakThrough2000StrangeForest", "BreakThrough2000FrozenMountain"};

    EasyCustomGPGS();

    static EasyCustomGPGS* instance() { return Instance(); }

    // Starts the sign-in unless the player is signed in or a sign-in is under way. Called once
    // when the wrapper starts and by the menu's sign-in button.
    void InIt();
    // The player is signed in.
    bool IsInIt() const;
    // The provider's screens, or the sign-in when not signed in.
    void ShowLeaderboardUI();
    void ShowAchievementUI();

    void ReportScore_BestLevel_Cave(int score);
    void ReportScroe_BestLevel_LostCastle(int score);
    void ReportScore_BestLevel_StrangeForest(int score);
    void ReportScore_BestLevel_FrozenMountain(int score);
    void UnlockAchievement(const std::string& name);

    // The best-floor leaderboard of a dungeon (by DUNGEONTYPE); null outside the eight.
    static const char* LeaderboardOfDungeon(int dungeon);
    // Reports `floor` to the dungeon's leaderboard; false outside the eight dungeons.
    bool ReportBestFloor(int dungeon, int floor);

    IGameServicesProvider* Provider() const;

protected:
    void Start() override;

private:
    void Report(const char* leaderboard, int score);
};

}  // namespace Vostrel
