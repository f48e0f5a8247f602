/*
 * Plays bot runs one after another on one saved game and turns each into a line of JSON.
 * PlayCareer reads the account from the saves, derives seed and dungeon from it, builds a
 * HeadlessRun, installs the services, spends between runs and starts the run; PlayCareerRun then
 * steps frames and answers pop-ups until the run ends. The account passes between runs only
 * through the saves, so a run's changes must be stored there before the next pass reads them.
 * Scenes, services and pop-ups are reached through process-wide instances, so runs are played
 * strictly in turn.
 */
#include "run/Game_CareerRun.h"

#include <optional>

#include "board/DungeonData.h"
#include "combat/Player.h"
#include "framework/SceneManagement.h"
#include "items/PlayerReward.h"
#include "items/RelicContainer.h"
#include "platform/Random.h"
#include "platform/SaveLibrary.h"
#include "platform/Services.h"
#include "platform/StrictJson.h"
#include "progress/AchieveManage.h"
#include "progress/AchievementList.h"
#include "progress/BotEquipmentSpending.h"
#include "progress/GameDataManager.h"
#include "progress/SaveRecordJson.h"
#include "progress/ShopOperations.h"
#include "progress/StatShop.h"
#include "run/AskGoOrStopPopUp.h"
#include "run/BotPlayer.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/Game_AskedOneMoreTimePopUp.h"
#include "run/Game_GameOverNotices.h"
#include "run/Game_GameOver_GoldDoublePopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "run/HeadlessRun.h"
#include "shell/services/AdsManager.h"
#include "shell/services/EasyCustomGPGS.h"
#include "shell/services/LocalGameServices.h"
#include "shell/services/SimulatedRewardedVideo.h"

namespace Vostrel {

namespace {

// Without a Game_PopUpManagement instance nothing counts as open, so the loop and the checks after
// it can ask at any time.
bool IsOpen(GAMEPOPUPTYPE type) {
    const Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    if (popUps == nullptr) {
        return false;
    }
    const auto& open = popUps->OpenedPopUpList;
    return std::find(open.begin(), open.end(), type) != open.end();
}

void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}

// The cast gives null for an unset service or another kind of video, and the answer is then false.
// PlayCareerRun asks this right after pressing an advert button: still false means that no advert
// began.
bool AdvertShowing() {
    const auto* video = dynamic_cast<const SimulatedRewardedVideo*>(Services::Get().rewardedVideo);
    return video != nullptr && video->IsShowing();
}

// Uses find because the helper is const and a lookup must not add an entry. A dungeon without an
// entry gives 0, which the Dia decision in PlayCareerRun takes as no best floor to measure
// against.
int BestFloorOf(const GameDataHelper& helper, int dungeon) {
    const auto it = helper._StatisticsData.BestFloorDic.find(static_cast<DUNGEONTYPE>(dungeon));
    return it != helper._StatisticsData.BestFloorDic.end() ? it->second : 0;
}

void WriteSettlement(JsonWriter& w, const RunSettlement& s) {
    w.BeginObject();
    w.Key("exp").Int(s.Exp);
    w.Key("levelBefore").Int(s.LevelBefore);
    w.Key("levelAfter").Int(s.LevelAfter);
    w.Key("levelsGained").Int(s.LevelsGained);
    w.Key("diaPaid").Int(s.DiaPaid);
    w.Key("bestFloorBefore").Int(s.BestFloorBefore);
    w.Key("bestFloorAfter").Int(s.BestFloorAfter);
    w.Key("leaderboard").String(s.Leaderboard);
    w.Key("achievement").String(s.Achievement);
    w.Key("relicSetUnlocked").Bool(s.RelicSetUnlocked);
    w.Key("relicsUnlocked").Int(s.RelicsUnlocked);
    w.Key("gold").Int(s.Reward.Gold);
    w.EndObject();
}

}  // namespace

// Writes the career's fields as a second object and joins the two texts. A name used here must
// therefore not occur at the top level of the run's own line, or the joined object would hold that
// key twice.
std::string CareerRunOutcome::ToJsonLine() const {
    std::string line = Run.ToJsonLine();
    JsonWriter w(false);
    w.BeginObject();
    w.Key("careerRun").Int(CareerRun);
    w.Key("runEnd").String(End);
    w.Key("finalCause").String(FinalCause);
    w.Key("revival").String(Revival);
    w.Key("goldOffer").String(GoldOffer);
    w.Key("multiplier").Int(Multiplier);
    w.Key("settlement");
    // The key is written either way, with null for an unsettled run, so a reader can tell that
    // case from a settlement of zeros.
    if (Settled) {
        WriteSettlement(w, Settlement);
    } else {
        w.Null();
    }
    w.Key("account").BeginObject();
    w.Key("level").Int(Level);
    w.Key("exp").Int(LevelUpExp);
    w.Key("dia").Int(Dia);
    w.Key("gold").Int(Gold);
    w.Key("freeRevivals").Int(FreeRevival);
    w.Key("bestFloors").BeginArray();
    for (int best : BestFloors) {
        w.Int(best);
    }
    w.EndArray();
    w.Key("relicSetsUnlocked").Int(RelicSetsUnlocked);
    w.Key("dungeonsUnlocked").Int(DungeonsUnlocked);
    w.EndObject();
    w.Key("bought").BeginArray();
    for (const std::string& entry : Bought) {
        w.String(entry);
    }
    w.EndArray();
    w.EndObject();
    const std::string career = w.Finish().text;
    // Both are single objects: the career's members follow the run's in one line.
    if (line.size() < 2 || line.back() != '}' || career.size() < 2) {
        return line;
    }
    // Drops the closing brace of the first object and the opening brace of the second: {"a":1} and
    // {"b":2} become {"a":1,"b":2}.
    line.pop_back();
    return line + "," + career.substr(1);
}

// Reads both records even when the first fails, so if both fail, error holds the reason for the
// statistics. The caller must check ok before using the tables, since a failed read still returns
// an account.
CareerAccount ReadCareerAccount(ISaveLibrary& saves) {
    CareerAccount account;
    CompleteTables(account.Data._BasicData);
    CompleteTables(account.Data._StatisticsData);
    const SaveLoadResult basic = saves.Load(GameDataManager::BAISCDATAKEY);
    if (basic.status == SaveLoadStatus::Loaded ||
        basic.status == SaveLoadStatus::RecoveredFromPrevious) {
        const RecordReadResult read = ReadBasicDataJson(basic.body, account.Data._BasicData);
        if (!read.ok) {
            account.ok = false;
            account.error = read.error;
        }
    } else if (basic.status == SaveLoadStatus::Unreadable) {
        // Only an unreadable record is an error here. A status that is neither loaded, recovered
        // nor unreadable keeps the completed defaults and leaves ok true, which lets a career
        // begin on an empty save.
        account.ok = false;
        account.error = basic.detail;
    }
    const SaveLoadResult statistics = saves.Load(GameDataManager::STATISTICSDATAKEY);
    if (statistics.status == SaveLoadStatus::Loaded ||
        statistics.status == SaveLoadStatus::RecoveredFromPrevious) {
        const RecordReadResult read =
            ReadStatisticsDataJson(statistics.body, account.Data._StatisticsData);
        if (!read.ok) {
            account.ok = false;
            account.error = read.error;
        }
    } else if (statistics.status == SaveLoadStatus::Unreadable) {
        account.ok = false;
        account.error = statistics.detail;
    }
    // Completed again after reading, whatever the records held, because the helper tables are
    // copied from these next and the goal checks use both forms.
    CompleteTables(account.Data._BasicData);
    CompleteTables(account.Data._StatisticsData);
    CopyTablesToHelper(account.Data._BasicData, account.Helper._BasicData);
    CopyTablesToHelper(account.Data._StatisticsData, account.Helper._StatisticsData);
    return account;
}

// Counts from the front and stops at the first null entry or unmet goal, because dungeons open in
// order. With goals one, two and four met but not three, the result is 2.
int UnlockedDungeons(const std::vector<const DungeonScriptableObj*>& dungeons, const GameData& data,
                     const GameDataHelper& helper) {
    int unlocked = 0;
    for (const DungeonScriptableObj* dungeon : dungeons) {
        if (dungeon == nullptr ||
            !AchieveManage::GetClear(static_cast<int>(dungeon->_AchieveWithVl._AchieveType),
                                     dungeon->_AchieveWithVl.Value, data, helper)) {
            break;
        }
        ++unlocked;
    }
    // The first dungeon counts as open even when its goal is unmet or the list is empty. Callers
    // subtract one to get an index, so the result must not fall below 1.
    return std::max(unlocked, 1);
}

// Unlike the dungeons, the sets have no order: an unmet goal is passed over and the count goes on.
// Without a RelicContainer instance the answer is 0.
int UnlockedRelicSets(const GameData& data, const GameDataHelper& helper) {
    const RelicContainer* relics = RelicContainer::Instance();
    if (relics == nullptr) {
        return 0;
    }
    int unlocked = 0;
    for (const AchieveWithRelic& set : relics->AchieveWithRelic) {
        if (AchieveManage::GetClear(static_cast<int>(set._AchieveWithVl._AchieveType),
                                    set._AchieveWithVl.Value, data, helper)) {
            ++unlocked;
        }
    }
    return unlocked;
}

// Needs a SceneManagement instance; without one the returned pointers are all null and Services is
// left as it was. The objects are added under the persistent root, so the pointers are for use,
// not for the caller to delete. Each call adds another set.
CareerServices InstallCareerServices(const std::filesystem::path& servicesDir,
                                     const std::string& playerId) {
    CareerServices installed;
    SceneManagement* scenes = SceneManagement::Instance();
    if (scenes == nullptr) {
        return installed;
    }
    GameObject& root = scenes->PersistentRoot();
    SimulatedAdsSettings ads;
    ads.LoadSeconds = 0.5f;
    installed.Video = &root.AddChild<SimulatedRewardedVideo>(ads);
    // Registered before AdsManager is added, as the game services are before their wrapper, so
    // that what comes later can already find them in Services. Keep this order.
    Services::Get().rewardedVideo = installed.Video;
    installed.Ads = &root.AddChild<AdsManager>();
    LocalGameServicesSettings services;
    services.ServicesDir = servicesDir;
    services.PlayerId = playerId;
    services.SignInSeconds = 0.5f;
    installed.GameServices = &root.AddChild<LocalGameServices>(services);
    Services::Get().gameServices = installed.GameServices;
    installed.Wrapper = &root.AddChild<EasyCustomGPGS>();
    return installed;
}

// Each pass of the loop looks at the pop-up on screen, gives at most one answer and then steps one
// frame. The run must already be started. Without a manager the loop is skipped and End stays at
// its default, "timeout".
CareerRunOutcome PlayCareerRun(HeadlessRun& run, BotPlayer& bot, const CareerPolicy& policy) {
    CareerRunOutcome outcome;
    GameDataManager& data = run.Data();
    outcome.CareerRun = data.GameData._StatisticsData.WholePlayingNumber;
    Game_RunEndParts& end = run.Scene().RunEnd;
    // Game seconds at which the bot answers the offer on screen; negative while none waits (a
    // plain number: gcc 12 takes an optional here for one read before it is set).
    double answerAt = -1.0;
    bool leaving = false;
    RunEndCause lastCause = RunEndCause::NONE;
    GameManager* manager = run.Manager();
    if (manager != nullptr) {
        // Overwritten each time life reaches zero, so after a revival FinalCause names the last
        // death and not the first. The handler writes to a local of this function, so it must be
        // removed before the function returns; the address of outcome is the tag for that.
        manager->OnPlayerLifeZero.Subscribe(DelegateKey::Tagged(&outcome, 1),
                                            [&lastCause](RunEndCause cause) { lastCause = cause; });
    }

    while (manager != nullptr) {
        const double now = run.GameSeconds();
        // A last stop for a run that does not end after the pause-menu exit was due. With the
        // default 3600 seconds, the loop gives up past 4200.
        if (now > policy.MaxGameSeconds + 600.0) {
            outcome.End = "timeout";
            break;
        }
        if (end.GameOver != nullptr && end.GameOver->Finished()) {
            outcome.End = "result";
            break;
        }
        // While an advert is on screen only time moves on. Without this the bot would go on
        // answering the pop-up behind it.
        if (AdvertShowing()) {
            run.Frame();
            continue;
        }
        // Passed over while the offer waits for its advert or the reward, so the bot does not
        // answer a second time.
        if (IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE) && !end.AskOneMoreTime->IsWaitingForAdvert()) {
            // The first sight of the offer only sets the time of the answer: seen at 100.0 with
            // ThinkSeconds 0.5, it is answered on the first frame at or after 100.5. Revival
            // doubles as the flag that an answer was given. A longer ThinkSeconds than the offer's
            // three-second countdown would leave it unanswered.
            if (answerAt < 0.0) {
                answerAt = now + policy.ThinkSeconds;
            } else if (now >= answerAt && outcome.Revival == "notoffered") {
                Game_AskedOneMoreTimePopUp& ask = *end.AskOneMoreTime;
                const int best = BestFloorOf(data.GameDataHelper, manager->Dungeonindex);
                switch (ask.ShownOffer()) {
                    case Game_AskedOneMoreTimePopUp::Offer::FREEREVIVAL:
                        outcome.Revival = "free";
                        ask.Button_Yes_FreeRevival();
                        break;
                    case Game_AskedOneMoreTimePopUp::Offer::DIA: {
                        // With a best floor of 40 and a share of 0.5, floor 20 is worth the Dia
                        // and floor 19 is not. With no best floor yet, any floor is.
                        const bool worth =
                            best == 0 || static_cast<float>(manager->Floor) >=
                                             static_cast<float>(best) * policy.DiaReviveShare;
                        // The reserve is added to the price so that it is still there after
                        // paying: with a reserve of 10 the account needs 40 Dia.
                        if (worth &&
                            data.GameData._BasicData.Dia >=
                                Game_AskedOneMoreTimePopUp::RevivalDiaPrice + policy.DiaReserve) {
                            outcome.Revival = "dia";
                            ask.Button_Yes_Dia();
                        } else {
                            // Declining presses nothing; the offer's own countdown then runs out
                            // and ends the run.
                            outcome.Revival = "declined";
                        }
                        break;
                    }
                    case Game_AskedOneMoreTimePopUp::Offer::ADS:
                        if (policy.WatchAdverts) {
                            ask.Button_Yes_Ads();
                            // Set after the press, since only then can it be seen whether an
                            // advert started.
                            outcome.Revival = AdvertShowing() ? "advert" : "refused";
                        } else {
                            outcome.Revival = "declined";
                        }
                        break;
                    case Game_AskedOneMoreTimePopUp::Offer::NONE:
                        break;
                }
            }
        } else if (IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS)) {
            Game_GameOver_GoldDoublePopUp& offer = *end.GoldDouble;
            outcome.Multiplier = offer.HowManyMul;
            if (answerAt < 0.0) {
                answerAt = now + policy.ThinkSeconds;
            } else if (now >= answerAt && outcome.GoldOffer == "notoffered") {
                // With no gold there is nothing to multiply, so the advert is not watched even
                // when the policy allows it.
                const int gold = run.Character()->_PlayerReward->_Reward.Gold;
                if (policy.WatchAdverts && gold > 0) {
                    offer.Button_SeeAds();
                    if (AdvertShowing()) {
                        outcome.GoldOffer = "watched";
                    } else {
                        outcome.GoldOffer = "refused";
                        // No advert started, so the offer is still waiting; it has to be turned
                        // down for the run to go on to its result.
                        offer.Button_No();
                    }
                } else {
                    outcome.GoldOffer = "declined";
                    offer.Button_No();
                }
            }
        } else if (IsOpen(GAMEPOPUPTYPE::GAMEOVER)) {
            answerAt = -1.0;
        } else if (!manager->IsGameOvered) {
            // Cleared during play, so that an offer met later gets its own thinking time instead
            // of an old answer time that has already passed.
            answerAt = -1.0;
            if (now >= policy.MaxGameSeconds && !leaving) {
                // Called off: out through the pause menu, which settles nothing.
                leaving = true;
                outcome.End = "leftfrompause";
                Toggle(GAMEPOPUPTYPE::PAUSE);
                Toggle(GAMEPOPUPTYPE::ASKGOTOMENU);
                if (auto* ask = dynamic_cast<AskGoToMenuPopUp*>(
                        Game_PopUpManagement::Instance()->GetPopUp(GAMEPOPUPTYPE::ASKGOTOMENU))) {
                    ask->Button_Yes();
                }
                // One more frame lets the exit take effect. The loop is then left at once, because
                // the manager may be gone with its scene and must not be read again.
                run.Frame();
                break;
            }
            // The bot may have no input to give; the frame below still runs, since without it game
            // time would stand still and the loop would not end.
            if (std::optional<RunInput> input = bot.Decide(run)) {
                run.Apply(*input);
            }
        }
        run.Frame();
    }

    // The notices over the result are read and dismissed.
    if (IsOpen(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD) && end.LevelUpReward != nullptr) {
        end.LevelUpReward->Button_TapToClose();
    }
    if (IsOpen(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC) && end.UnlockRelic != nullptr) {
        end.UnlockRelic->Button_TapToClose();
    }
    // Compares pointers before using the manager, as it may no longer exist after leaving through
    // the pause menu.
    if (manager != nullptr && GameManager::Instance() == manager) {
        manager->OnPlayerLifeZero.UnsubscribeAllOf(&outcome);
    }

    outcome.Run = run.Result();
    outcome.FinalCause = RunEndCauseName(lastCause);
    // Settled is asked of the result pop-up itself and not derived from End, so the settlement is
    // copied only when there was one.
    if (end.GameOver != nullptr && end.GameOver->Settled()) {
        outcome.Settled = true;
        outcome.Settlement = end.GameOver->LastSettlement();
    }
    const BasicData& basic = data.GameData._BasicData;
    outcome.Level = basic.Level;
    outcome.LevelUpExp = basic.LevelUpExp;
    outcome.Dia = basic.Dia;
    outcome.Gold = basic.Gold;
    outcome.FreeRevival = basic.FreeRevival;
    for (int dungeon = 0; dungeon < static_cast<int>(outcome.BestFloors.size()); ++dungeon) {
        outcome.BestFloors[static_cast<std::size_t>(dungeon)] =
            BestFloorOf(data.GameDataHelper, dungeon);
    }
    outcome.RelicSetsUnlocked = UnlockedRelicSets(data.GameData, data.GameDataHelper);
    // Without a GeneralManager the count keeps its default of 1, the least that UnlockedDungeons
    // can return.
    if (const GeneralManager* general = GeneralManager::Instance()) {
        outcome.DungeonsUnlocked = UnlockedDungeons(general->_DungeonScriptableObjLists,
                                                    data.GameData, data.GameDataHelper);
    }
    return outcome;
}

// A failure stops the career, but the runs already handed to onRun stay valid and saved. Zero runs
// return the empty string without touching the saves.
std::string PlayCareer(const RunContent& content, ISaveLibrary& saves, IPreferences& preferences,
                       const std::filesystem::path& servicesDir, const CareerOptions& options,
                       const std::function<void(const CareerRunOutcome&)>& onRun) {
    for (int i = 0; i < options.runs; ++i) {
        const CareerAccount account = ReadCareerAccount(saves);
        if (!account.ok) {
            // Never play over a record that does not read: the run's saves would replace it.
            return "the saved game cannot be read: " + account.error;
        }
        HeadlessRun::Options run;
        // The count of runs started moves the seed on: first seed 1 with 4 runs started gives 5. A
        // career stopped and continued later therefore gets the same seeds as one played straight
        // through.
        run.seed = options.seed +
                   static_cast<std::uint64_t>(account.Data._StatisticsData.WholePlayingNumber);
        // Turns a count into an index: 3 open dungeons give index 2, the furthest. A dungeon given
        // in the options is used as it is, without a check that it is open.
        run.dungeon = options.dungeon.value_or(
            UnlockedDungeons(content.Dungeons, account.Data, account.Helper) - 1);
        run.saves = &saves;
        run.preferences = &preferences;
        HeadlessRun headless(content, run);
        // Must follow the HeadlessRun, since the installation looks for a SceneManagement
        // instance, and come before Start, so that the run finds its services.
        InstallCareerServices(servicesDir, options.player);
        BotPlayer::ChooseGameItems(headless.Data());
        // Between runs the bot takes the milestones it has reached (through the claim the
        // achievement window makes), then visits the equipment pane and the training pane, as
        // a player would: the rewards first, the gear, the stats with what gold is left.
        std::vector<std::string> bought;
        AchievementRewards::ClaimAllBetweenRuns(content.Achievements, headless.Data(), bought);
        if (content.Shop != nullptr) {
            // The shop first: what its chests give is equipped and upgraded below.
            Shop::VisitBetweenRuns(
                headless.Data(), *content.Shop,
                UnlockedDungeons(content.Dungeons, account.Data, account.Helper) - 1, GameRandom(),
                bought);
        }
        SpendOnEquipment(headless.Data(), bought);
        if (content.Stats != nullptr) {
            StatShop::BuyBetweenRuns(headless.Data(), *content.Stats, bought);
        }
        // The shopping draws from the shared stream; the run itself starts from its seed as
        // if nothing had been bought, so a career's runs stay comparable.
        SeedRandomStreams(run.seed);
        if (!headless.Start()) {
            return "the run did not start";
        }
        if (options.onRunStarted) {
            options.onRunStarted(headless);
        }
        BotPlayer bot(run.seed, options.play);
        CareerRunOutcome outcome = PlayCareerRun(headless, bot, options.policy);
        // Moved in only now because PlayCareerRun builds a new outcome and knows nothing of the
        // purchases; it has to happen before onRun sees the outcome.
        outcome.Bought = std::move(bought);
        if (onRun) {
            onRun(outcome);
        }
    }
    return {};
}

}  // namespace Vostrel
