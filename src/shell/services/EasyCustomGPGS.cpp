/*
 * Forwards the game's sign-in, leaderboard and achievement requests to the provider, which is
 * looked up again on each use instead of being kept as a pointer. Screens and reports first ask
 * IsInIt: when it says no, a screen request starts the sign-in, while a report or an unlock is
 * dropped and not queued for later. Outcomes come back through callbacks that only write to the
 * log.
 */
#include "shell/services/EasyCustomGPGS.h"

#include "platform/GameServices.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace Vostrel {

EasyCustomGPGS::EasyCustomGPGS() : PersistentInstance("EasyCustomGPGS") {}

IGameServicesProvider* EasyCustomGPGS::Provider() const {
    return Services::Get().gameServices;
}

void EasyCustomGPGS::Start() {
    if (!IsDuplicate()) {
        InIt();
    }
}

void EasyCustomGPGS::InIt() {
    IGameServicesProvider* provider = Provider();
    if (provider == nullptr) {
        Log::Info("Game services: no provider on this device");
        return;
    }
    if (provider->IsAuthenticated() || provider->IsAuthenticating()) {
        return;
    }
    provider->Authenticate([](bool success, const std::string& error) {
        if (success) {
            Log::Info("Game services: signed in");
        } else {
            Log::Warning("Game services: sign-in failed: " + error);
        }
    });
}

bool EasyCustomGPGS::IsInIt() const {
    const IGameServicesProvider* provider = Provider();
    return provider != nullptr && provider->IsAuthenticated();
}

void EasyCustomGPGS::ShowLeaderboardUI() {
    if (IsInIt()) {
        Provider()->ShowLeaderboardUI();
    } else {
        // The screen does not follow by itself once this sign-in succeeds; the player has to press
        // again.
        InIt();
    }
}

void EasyCustomGPGS::ShowAchievementUI() {
    if (IsInIt()) {
        Provider()->ShowAchievementsUI();
    } else {
        InIt();
    }
}

void EasyCustomGPGS::Report(const char* leaderboard, int score) {
    if (!IsInIt()) {
        return;
    }
    // The callback holds its own copy of the name, so the log text stays valid even if the answer
    // comes after this call has returned.
    const std::string name = leaderboard;
    Provider()->ReportScore(name, score, [name, score](bool success, const std::string& error) {
        if (!success) {
            Log::Warning("Game services: score " + std::to_string(score) + " to " + name +
                         " not reported: " + error);
        }
    });
}

void EasyCustomGPGS::ReportScore_BestLevel_Cave(int score) {
    Report(CaveFloorLeaderboard, score);
}

void EasyCustomGPGS::ReportScroe_BestLevel_LostCastle(int score) {
    Report(LostCastleFloorLeaderboard, score);
}

void EasyCustomGPGS::ReportScore_BestLevel_StrangeForest(int score) {
    Report(StrangeForestFloorLeaderboard, score);
}

void EasyCustomGPGS::ReportScore_BestLevel_FrozenMountain(int score) {
    Report(FrozenMountainFloorLeaderboard, score);
}

void EasyCustomGPGS::UnlockAchievement(const std::string& name) {
    if (!IsInIt()) {
        return;
    }
    Provider()->UnlockAchievement(name, [name](bool success, const std::string& error) {
        if (!success) {
            Log::Warning("Game services: achievement " + name + " not unlocked: " + error);
        }
    });
}

const char* EasyCustomGPGS::LeaderboardOfDungeon(int dungeon) {
    // The range is checked before the cast, because -1 would become a huge index. With eight
    // names, 0 to 7 pass and 8 gives null.
    if (dungeon < 0 || dungeon >= static_cast<int>(kLeaderboardNames.size())) {
        return nullptr;
    }
    return kLeaderboardNames[static_cast<std::size_t>(dungeon)];
}

bool EasyCustomGPGS::ReportBestFloor(int dungeon, int floor) {
    const char* leaderboard = LeaderboardOfDungeon(dungeon);
    if (leaderboard == nullptr) {
        return false;
    }
    // True means that the dungeon has a leaderboard, not that the score arrived: Report may skip
    // it, and a failure reaches only the log.
    Report(leaderboard, floor);
    return true;
}

}  // namespace Vostrel
