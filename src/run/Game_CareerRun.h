#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progress/GameData.h"
#include "run/BotPlayer.h"
#include "run/Game_GameOverPopUp.h"
#include "run/RunRecord.h"

namespace Vostrel {

class AdsManager;
class EasyCustomGPGS;
class HeadlessRun;
class IPreferences;
class ISaveLibrary;
class LocalGameServices;
class SimulatedRewardedVideo;
struct DungeonScriptableObj;
struct RunContent;

// How the bot meets the end of a run. Free revivals are always taken; the rest is below.
struct CareerPolicy {
    // Revive with Dia only when the run has reached at least this share of the dungeon's best
    // floor (a poor run is not worth 30 Dia), and never below this many Dia left afterwards.
    float DiaReviveShare = 0.5f;
    int DiaReserve = 0;
    // Watch adverts for a revival and for the gold multiplier.
    bool WatchAdverts = true;
    // Game seconds the bot looks at an offer before it answers.
    float ThinkSeconds = 0.5f;
    // A run still going after this many game seconds is left from the pause menu.
    double MaxGameSeconds = 3600.0;
};

// One run of a career: the run's own report, what its end added to the account, and the
// account afterwards.
struct CareerRunOutcome {
    RunResult Run;
    int CareerRun = 0;  // the run's number in the career (runs started so far, this one included)
    // "result" (settled), "leftfrompause" (left unsettled) or "timeout" (never ended).
    std::string End = "timeout";
    std::string FinalCause = "none";
    // "notoffered", "free", "dia", "advert", "declined" or "refused" (the advert could not play).
    std::string Revival = "notoffered";
    // "notoffered", "watched", "declined" or "refused".
    std::string GoldOffer = "notoffered";
    int Multiplier = 0;
    bool Settled = false;
    RunSettlement Settlement;

    // The account after the run.
    int Level = 1;
    int LevelUpExp = 0;
    int Dia = 0;
    int Gold = 0;
    int FreeRevival = 0;
    std::array<int, 8> BestFloors{};
    int RelicSetsUnlocked = 0;
    int DungeonsUnlocked = 1;
    // What the bot bought between the previous run and this one, in the order it bought it.
    std::vector<std::string> Bought;

    // The run's line with the career's fields after it.
    std::string ToJsonLine() const;
};

// The account of a career as saved, read without starting a run.
struct CareerAccount {
    bool ok = true;  // false when a record is there but cannot be read
    std::string error;
    GameData Data;
    GameDataHelper Helper;
};
CareerAccount ReadCareerAccount(ISaveLibrary& saves);

// How many dungeons (in order, from the first) and dungeon relic sets (whose goals are met)
// the account has opened.
int UnlockedDungeons(const std::vector<const DungeonScriptableObj*>& dungeons, const GameData& data,
                     const GameDataHelper& helper);
int UnlockedRelicSets(const GameData& data, const GameDataHelper& helper);

// The services a career's runs reach, made among the run's process-wide objects: simulated
// adverts and the local game services over `servicesDir`, signed in as `playerId`.
struct CareerServices {
    SimulatedRewardedVideo* Video = nullptr;
    AdsManager* Ads = nullptr;
    LocalGameServices* GameServices = nullptr;
    EasyCustomGPGS* Wrapper = nullptr;
};
CareerServices InstallCareerServices(const std::filesystem::path& servicesDir,
                                     const std::string& playerId);

// Plays a started run with the bot to its end: the bot digs; at the revival offer and the gold
// multiplier it answers by `policy`; the result settles the run; the notices are dismissed.
CareerRunOutcome PlayCareerRun(HeadlessRun& run, BotPlayer& bot, const CareerPolicy& policy);

// A career: the bot's runs one after another on one saved game, each settled into it. The
// account as the last run left it decides each run's dungeon (the furthest opened, unless one
// is given) and seed (the first seed plus the runs started so far), so a career continued
// later plays on as if it had never stopped.
struct CareerOptions {
    std::uint64_t seed = 1;
    int runs = 1;
    std::optional<int> dungeon;
    std::string player = "bot";
    CareerPolicy policy;
    BotPolicy play = BotPolicy::BASELINE;  // how the bot digs
    // Called once each run has started, before the bot's first press.
    std::function<void(HeadlessRun&)> onRunStarted;
};
// Returns "" or why the career could not go on (the saved game cannot be read, a run did not
// start). `onRun` receives every run as it ends.
std::string PlayCareer(const RunContent& content, ISaveLibrary& saves, IPreferences& preferences,
                       const std::filesystem::path& servicesDir, const CareerOptions& options,
                       const std::function<void(const CareerRunOutcome&)>& onRun);

}  // namespace Vostrel
