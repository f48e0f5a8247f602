/*
 * Plays a run of the game with no window, advancing it by a fixed time step and taking inputs in
 * place of a player. The constructor builds the clock, services, saved data and scenes in the
 * order they depend on each other. Start then opens the dungeon, after which the caller mixes
 * Apply and Frame until Ended is true or it gives up. Built keeps the scene's pointers in scene_,
 * which the other methods read, and hooks LifeZero onto the manager; Ended and Result turn what
 * LifeZero recorded into the outcome.
 */
#include "run/HeadlessRun.h"

#include "combat/enemies/CombatLinks.h"
#include "combat/events/DungeonEvents.h"
#include "combat/events/EventAnswers.h"

#include "board/CubeFragmentPulling.h"
#include "combat/Player.h"
#include "framework/SceneManagement.h"
#include "items/PlayerRelic.h"
#include "items/PlayerReward.h"
#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "run/AskGoOrStopPopUp.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"

namespace Vostrel {

namespace {
// The scene managers and the clock keeper are one per process: two runs at once would share
// them.
int liveRuns = 0;
}  // namespace

HeadlessRun::HeadlessRun(const RunContent& content, const Options& options)
    : content_(content), options_(options) {
    // A second live run is logged but not refused. The destructor lowers the count, so runs made
    // one after another raise no error.
    if (++liveRuns > 1) {
        Log::Error("HeadlessRun: another run is still alive; the two share the process's managers");
    }
    // Seeded before any object of the run exists, so draws made while the scene is being built
    // already follow the run's seed.
    SeedRandomStreams(options.seed);
    CombatLinks::ResetSources();
    clock_ = std::make_unique<GameClock>();
    // These point at whichever stores are in use; saves_ and preferences_ stay empty when the
    // caller brings its own.
    ISaveLibrary* saves = options.saves;
    IPreferences* preferences = options.preferences;
    if (saves == nullptr) {
        saves_ = std::make_unique<MemorySaveLibrary>();
        saves = saves_.get();
    }
    if (preferences == nullptr) {
        preferences_ = std::make_unique<MemoryPreferences>();
        // A player past the tutorial.
        preferences_->SetInt("TUTORIAL", 1);
        preferences = preferences_.get();
    }
    device_ = std::make_unique<FakeDevice>();
    device_->screen = options.screen;
    // A copy of the current services with four entries replaced, so whatever else was installed
    // carries over into the run.
    Services services = Services::Get();
    services.preferences = preferences;
    services.saves = saves;
    services.device = device_.get();
    services.drawn = options.shown;
    services_ = std::make_unique<ScopedServices>(services);
    data_ = std::make_unique<GameDataManager>(*saves, *preferences);
    scenes_ = std::make_unique<SceneManagement>(*clock_);
    timer_ = &scenes_->PersistentRoot().AddChild<GeneralTimer>(*clock_);
    // The member copies are passed, not the constructor's parameters, so a reference kept to them
    // stays valid as long as the run lives.
    InstallRunProcessObjects(scenes_->PersistentRoot(), content_);
    RegisterGameScene(*scenes_, content_, options_.settings,
                      [this](GameScene& scene) { Built(scene); });
}

HeadlessRun::~HeadlessRun() {
    --liveRuns;
    // The scenes go first: their objects still talk to the saved data and the clock.
    scenes_.reset();
    // The timer is a child of the persistent root, so this pointer has nothing to point at once
    // the scenes are gone.
    timer_ = nullptr;
    data_.reset();
    services_.reset();
}

void HeadlessRun::Built(GameScene& scene) {
    scene_ = scene;
    if (scene_.Manager != nullptr && scene_.Manager->_CubeFragmentPulling != nullptr) {
        scene_.Manager->_CubeFragmentPulling->SetShown(options_.debris);
    }
    scene_.Manager->OnPlayerLifeZero.Subscribe(DelegateKey::Tagged(this, 1),
                                               [this](RunEndCause cause) { LifeZero(cause); });
}

// The first zero sets the cause. A second one while the game-over flag is still up leaves it
// alone, and one after a revival replaces it, provided the flag is clear when the event arrives.
void HeadlessRun::LifeZero(RunEndCause cause) {
    // A touch of a character already down (the darkness reaching it during the revival
    // offer) is not what brought it down.
    if (!lifeZero_ || scene_.Manager == nullptr || !scene_.Manager->IsGameOvered) {
        cause_ = cause;
    }
    lifeZero_ = true;
}

// lifeZero_ stays true after a revival, so from the first death on the manager's flag decides: up
// means over, cleared means the run goes on.
bool HeadlessRun::Ended() const {
    if (!lifeZero_) {
        return false;
    }
    // The revival clears the game-over flag of the run it belongs to; a run whose scene is
    // gone is over whatever the flag said.
    const GameManager* manager = GameManager::Instance();
    return manager == nullptr || manager != scene_.Manager || manager->IsGameOvered;
}

bool HeadlessRun::Start() {
    GeneralManager* general = GeneralManager::Instance();
    if (general == nullptr) {
        return false;
    }
    general->GameStart(options_.dungeon);
    // Gives the scene at most ten frames to be built and started, about 0.17 seconds at the
    // default step. These frames count in FrameCount, so recorded frame numbers include them.
    for (int i = 0; i < 10 && (scene_.Manager == nullptr || !scene_.Manager->HasStarted()); ++i) {
        Frame();
    }
    return scene_.Manager != nullptr && scene_.Manager->HasStarted();
}

void HeadlessRun::Frame() {
    scenes_->Tick(options_.frameSeconds);
    ++frames_;
}

double HeadlessRun::GameSeconds() const {
    return clock_->Now().Seconds();
}

double HeadlessRun::RealSeconds() const {
    return clock_->RealNow().Seconds();
}

// Only the three moves count as presses, and they return true whenever a manager exists, whatever
// the game makes of them. The other kinds return false if the window or event they answer is not
// open.
bool HeadlessRun::Apply(const RunInput& input) {
    GameManager* manager = scene_.Manager;
    if (manager == nullptr) {
        return false;
    }
    switch (input.kind) {
        case RunInput::Kind::DOWN:
            ++presses_;
            manager->DownButton();
            return true;
        case RunInput::Kind::LEFT:
            ++presses_;
            manager->LeftButton();
            return true;
        case RunInput::Kind::RIGHT:
            ++presses_;
            manager->RightButton();
            return true;
        case RunInput::Kind::CHOOSE: {
            Game_LevelUpPopUp* levelUp = scene_.LevelUp;
            // The range is checked before the cast below, where a choice of -1 would become a huge
            // index.
            if (levelUp == nullptr || !levelUp->ActiveSelf() || !levelUp->CanChoose() ||
                input.choice < 0 || input.choice >= Game_LevelUpPopUp::kReels) {
                return false;
            }
            Button* button =
                levelUp->RelicSelectButton[static_cast<std::size_t>(input.choice)]->GetButton();
            button->Click();
            return true;
        }
        case RunInput::Kind::EVENT: {
            DungeonEventBase* event = manager->_CubeFunctionParent != nullptr
                                          ? CombatAnswers::OpenEvent(*manager->_CubeFunctionParent)
                                          : nullptr;
            return event != nullptr && CombatAnswers::Answer(*event, input.choice);
        }
        case RunInput::Kind::GO:
        case RunInput::Kind::STOP: {
            AskGoOrStopPopUp* question = scene_.GoOrStop;
            if (question == nullptr || !question->ActiveSelf()) {
                return false;
            }
            if (input.kind == RunInput::Kind::GO) {
                question->Btn_Go();
            } else {
                question->Btn_Stop();
            }
            return true;
        }
    }
    return false;
}

// With no manager or character, the matching fields keep the defaults of RunResult.
RunResult SceneResult(const GameScene& scene) {
    RunResult result;
    if (const GameManager* manager = scene.Manager) {
        result.floor = manager->Floor;
    }
    if (Player* player = scene.Character) {
        result.gold = player->_PlayerReward->_Reward.Gold;
        result.level = player->Lv;
        result.hp = player->Hp;
        result.maxHp = player->MaxHp.Value();
        result.attack = player->AttackPower.Value();
        for (const RelicScWithLv& held : player->_PlayerRelic->RelicScWithLvLists) {
            // A relic without its data is listed under "?", so the number of relics still matches
            // what is held.
            result.relics.emplace_back(held.RelicSc != nullptr ? held.RelicSc->Id : "?", held.Lv);
        }
    }
    return result;
}

// May be asked at any moment: "timeout" just means the run has not ended yet. A revived character
// therefore reports the cause "none", even though cause_ still holds the earlier death.
RunResult HeadlessRun::Result() const {
    RunResult result = SceneResult(scene_);
    result.seed = options_.seed;
    result.dungeon = options_.dungeon;
    result.presses = presses_;
    result.gameSeconds = GameSeconds();
    result.frames = frames_;
    const bool ended = Ended();
    result.end = ended ? "PlayerLifeZero" : "timeout";
    result.cause = ended ? CombatEndCause(cause_) : "none";
    return result;
}

}  // namespace Vostrel
