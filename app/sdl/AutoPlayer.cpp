/*
 * Plays the game through its own screens: each Step looks at the current scene, chooses a control
 * and returns the canvas point to tap, or nothing. Menu, run, end-of-run and abandon steps tap
 * through Want, which waits a moment and refuses what Unreachable says a player could not tap; the
 * bot's digging moves ask Unreachable directly and skip the wait. WatchPause and WatchThreats look
 * for pauses nothing releases and for dangers without a picture. Faults go to stderr, and each
 * finished or abandoned run becomes one JSON line. Step stores the frame, layout and time first,
 * since the others read them.
 */
#include "AutoPlayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "board/DungeonData.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/events/DungeonEvents.h"
#include "combat/events/EventAnswers.h"
#include "combat/projectiles/Projectiles.h"
#include "combat/traps/Traps.h"
#include "framework/PopUp.h"
#include "framework/SceneManagement.h"
#include "items/PlayerReward.h"
#include "platform/GameClock.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/StrictJson.h"
#include "platform/UiCanvas.h"
#include "platform/UiNode.h"
#include "progress/AchieveManage.h"
#include "progress/EquipmentTool.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "progress/RewardGrid.h"
#include "run/AskGoOrStopPopUp.h"
#include "run/GameControllerManager.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/Game_AskedOneMoreTimePopUp.h"
#include "run/Game_GameOverNotices.h"
#include "run/Game_GameOverPopUp.h"
#include "run/Game_GameOver_GoldDoublePopUp.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "run/HeadlessRun.h"
#include "run/TheDarker.h"
#include "run/TutorialChecker.h"
#include "run/TutorialManagement.h"
#include "shell/app/GameApplication.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MapSelectElement.h"
#include "shell/services/SimulatedRewardedVideo.h"

namespace Vostrel::Front {

namespace {

// The node whose button a tap at the point reaches, as the scene's pointer input decides it:
// the top-most canvas with anything under the point takes the press.
UINode* ButtonUnder(Scene& world, Vector2 point) {
    // Walks from the top-most canvas down. The first canvas hit ends the search even when it has
    // no button at the point, so a pop-up's plain background hides the buttons behind it.
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->Raycast(point) != nullptr) {
            return (*it)->ButtonAt(point);
        }
    }
    return nullptr;
}

// Whether the node shows anything: a picture or a text of its own or of a shown child.
bool ShowsSomething(const UINode& node) {
    if (!node.IsVisible()) {
        return false;
    }
    // The presence of an image is enough; what it shows is not looked at. A button without a
    // picture of its own still passes through a labelled child.
    if (node.GetImage() != nullptr) {
        return true;
    }
    if (const Text* text = node.GetText(); text != nullptr && !text->Value.empty()) {
        return true;
    }
    for (GameObject* child : node.Children()) {
        if (const auto* ui = dynamic_cast<const UINode*>(child);
            ui != nullptr && ShowsSomething(*ui)) {
            return true;
        }
    }
    return false;
}

// The first node with a button at or under `node`, in tree order (shown ones only).
UINode* ButtonNode(GameObject* node) {
    if (node == nullptr || !node->ActiveInHierarchy()) {
        return nullptr;
    }
    // The node itself comes before its children, and a hidden node cuts off its whole subtree.
    if (auto* ui = dynamic_cast<UINode*>(node); ui != nullptr && ui->GetButton() != nullptr) {
        return ui;
    }
    for (GameObject* child : node->Children()) {
        if (UINode* found = ButtonNode(child)) {
            return found;
        }
    }
    return nullptr;
}

// The shown node called `name` under `root`.
UINode* Named(GameObject* root, std::string_view name) {
    if (root == nullptr || !root->ActiveInHierarchy()) {
        return nullptr;
    }
    // Depth first and without testing `root` itself: a deep match under an earlier child wins over
    // a direct child further on. A null root gives null, so the result of another lookup can be
    // passed in unchecked. A node of that name that is no UINode is searched through like any
    // other.
    for (GameObject* child : root->Children()) {
        if (child->Name() == name && child->ActiveInHierarchy()) {
            if (auto* ui = dynamic_cast<UINode*>(child)) {
                return ui;
            }
        }
        if (UINode* found = Named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The buttons of a pop-up that dismiss it, by the words their names carry.
UINode* DismissButton(GameObject* root) {
    if (root == nullptr || !root->ActiveInHierarchy()) {
        return nullptr;
    }
    // A question with no way to leave it unanswered (how many stars the game is worth) is
    // left by its first answer.
    static constexpr std::string_view kWords[] = {"Close", "Back",    "No",  "Later", "Never",
                                                  "Ok",    "Confirm", "Tap", "Star"};
    // Tree order decides, not the order of the words: the first button whose name holds one of
    // them wins. The match is a case-sensitive substring, so "No" fits "NoButton" and just as well
    // "Notice"; mind this when naming buttons or adding words.
    for (GameObject* child : root->Children()) {
        auto* ui = dynamic_cast<UINode*>(child);
        if (ui != nullptr && ui->GetButton() != nullptr && ui->ActiveInHierarchy()) {
            for (std::string_view word : kWords) {
                if (ui->Name().find(word) != std::string::npos) {
                    return ui;
                }
            }
        }
        if (UINode* found = DismissButton(child)) {
            return found;
        }
    }
    return nullptr;
}

// Joins the reasons the timer holds, such as "EVENT, PAUSE", since several can hold at once; empty
// when there are none.
std::string PauseReasons(const GeneralTimer& timer) {
    std::string out;
    for (TimeManageE reason : timer.TimeManageEList()) {
        if (!out.empty()) {
            out += ", ";
        }
        switch (reason) {
            case TimeManageE::EVENT:
                out += "EVENT";
                break;
            case TimeManageE::ASKGOORSTOP:
                out += "ASKGOORSTOP";
                break;
            case TimeManageE::LEVELUP:
                out += "LEVELUP";
                break;
            case TimeManageE::PAUSE:
                out += "PAUSE";
                break;
        }
    }
    return out;
}

bool AdvertShowing() {
    // The cast gives null both for a missing service and for another kind of video service; either
    // counts as no advert.
    const auto* video = dynamic_cast<const SimulatedRewardedVideo*>(Services::Get().rewardedVideo);
    return video != nullptr && video->IsShowing();
}

// The button a dungeon event's answer is, by the order the bot numbers the answers in.
const char* EventButtonName(const DungeonEventBase& event, int choice) {
    // An event that is neither the angel nor the devil falls through to the spin and ignore
    // buttons. Choice 0 names a button for every kind, which WatchPause relies on when it
    // describes an open event.
    if (dynamic_cast<const Event_Angel*>(&event) != nullptr) {
        return choice == 0 ? "HealButton" : "RelicButton";
    }
    if (dynamic_cast<const Event_Devil*>(&event) != nullptr) {
        return choice == 0 ? "LoseMaxHpButton" : choice == 1 ? "DamageButton" : "IgnoreButton";
    }
    return choice == 0 ? "SpinButton" : "IgnoreButton";
}

// The class of a game object, for messages.
std::string KindName(const GameObject& object) {
    int status = 0;
    const char* mangled = typeid(object).name();
    // The demangler allocates its result with malloc, so the text is copied into `name` before it
    // is freed. On failure the pointer is null, which free accepts, and the mangled name is used.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);
    // Keeps what follows the last "::", so "A::B::C" becomes "C".
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

// What pictures an object asks for, for a message about it: "" when it asks for none.
std::string AskedArt(const GameObject& object, Scene& world) {
    std::string keys;
    for (SpriteRenderer* renderer : SpriteRenderer::InDrawOrder(world)) {
        // Climbs from each renderer towards the root, so a picture held by a descendant counts as
        // the object's own.
        for (const GameObject* o = renderer; o != nullptr; o = o->Parent()) {
            if (o == &object) {
                const Vector3 scale = renderer->LossyScale();
                char state[96];
                std::snprintf(state, sizeof state, " at alpha %.2f, %.2f x %.2f",
                              static_cast<double>(renderer->Color.a),
                              static_cast<double>(renderer->Size.x * scale.x),
                              static_cast<double>(renderer->Size.y * scale.y));
                // Alpha and size become part of the text, and WatchThreats uses this text in its
                // report key: the same object kind seen at another alpha or size is therefore
                // reported again.
                keys += (keys.empty() ? "" : ", ") + ("\"" + renderer->Sprite + "\"" + state);
                break;
            }
        }
    }
    return keys.empty() ? " (it has no picture at all)" : " (it asks for " + keys + ")";
}

std::string Where(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

}  // namespace

AutoPlayer::AutoPlayer(GameApplication& app, const SpriteAtlas& atlas, AutoPlayOptions options,
                       std::ostream& out)
    : app_(app), atlas_(atlas), options_(options), out_(out) {
    // The key carries `this`, so the destructor can remove the handler by owner. Fault lists and
    // run counts are kept across scenes; what belongs to one run is dropped here.
    app_.Scenes().OnSceneLoaded.Subscribe(DelegateKey::Tagged(this, 1), [this](const std::string&) {
        // A new scene: whatever run was followed is gone with the old one.
        run_ = nullptr;
        bot_.reset();
        // wanted_ and the keys of undrawnFor_ are bare pointers into the old scene. Kept, they
        // could be followed after their objects are gone, or match a new object at the same
        // address.
        wanted_ = nullptr;
        undrawnFor_.clear();
        lastThreatCheck_ = -1.0;
    });
}

AutoPlayer::~AutoPlayer() {
    // The handler captures `this`, so it has to go before this object does, or the next scene load
    // would call into freed memory. Once the application has quit, its scenes are not touched any
    // more.
    if (!app_.HasQuit()) {
        app_.Scenes().OnSceneLoaded.UnsubscribeAllOf(this);
    }
}

void AutoPlayer::Fault(const std::string& message, const std::string& key) {
    // Callers may raise the same fault every frame; the set lets it through once. Without a key
    // the message itself is the key, so a message with a changing number in it counts as new each
    // time the number changes. The full message, not the key, is what gets stored and printed.
    if (!reported_.insert(key.empty() ? message : key).second) {
        return;
    }
    faults_.push_back(message);
    std::fprintf(stderr, "cubedive --autoplay: %s\n", message.c_str());
    if (!options_.reportAll) {
        done_ = true;
    }
}

// Gives the first reason a player could not tap the control, or "" when it can be tapped. The
// tests run from the plainest reason to the subtlest, so a hidden control is called hidden and not
// covered. It reads layout_, so it has to be called from within a Step.
std::string AutoPlayer::Unreachable(UINode* control) const {
    if (control == nullptr) {
        return "it does not exist";
    }
    if (!control->ActiveInHierarchy()) {
        return "it is hidden";
    }
    if (!ShowsSomething(*control)) {
        return "it is not drawn";
    }
    const Vector2 centre = control->CanvasRect().Center();
    // The middle alone is tested because that is the point the player taps. Pixel 0 is on screen,
    // while a pixel equal to the output width or height is already off it.
    const FloatRect pixel = CanvasToPixel(*layout_, {centre.x, centre.y, 0.0f, 0.0f});
    if (pixel.x < 0.0f || pixel.y < 0.0f || pixel.x >= static_cast<float>(layout_->outputWidth) ||
        pixel.y >= static_cast<float>(layout_->outputHeight)) {
        char text[96];
        std::snprintf(text, sizeof text, "it is off screen (its middle at %.0f, %.0f)",
                      static_cast<double>(centre.x), static_cast<double>(centre.y));
        return text;
    }
    UINode* under = ButtonUnder(app_.Scenes().World(), centre);
    // The tap has to land on this very node: passing a parent of the real button fails here, which
    // is why callers look the button up with ButtonNode first.
    if (under != control) {
        if (under == nullptr) {
            return "a tap on it reaches no button (something covers it, or it cannot be used)";
        }
        return "a tap on it reaches \"" + under->Name() + "\" instead";
    }
    return "";
}

// Asks for a tap on the control and is meant to be called on every frame until it returns true,
// which happens only in the frame the tap is made. Callers use that result to note that an offer
// was taken.
bool AutoPlayer::Want(UINode* control, const std::string& what) {
    // A different control starts both clocks anew, so switching back and forth between two
    // controls would keep either from being tapped.
    if (control != wanted_) {
        wanted_ = control;
        wantedFor_ = 0.0f;
        unreachableFor_ = 0.0f;
    }
    wantedFor_ += dt_;
    const std::string why = Unreachable(control);
    if (!why.empty()) {
        unreachableFor_ += dt_;
        // The threshold forgives controls that are still sliding or fading in. Past it this runs
        // on each frame, and Fault drops the repeats.
        if (unreachableFor_ >= kUnreachableSeconds) {
            Fault(what + " cannot be tapped: " + why);
        }
        return false;
    }
    // Set before the thinking time is over, so that WatchPause sees a way out while the tap is
    // still being waited for.
    releasable_ = true;
    unreachableFor_ = 0.0f;
    // wantedFor_ also ran while the control was out of reach, so one that appears late may be
    // tapped in the first frame it can be.
    if (wantedFor_ < kThinkSeconds) {
        return false;
    }
    tap_ = control->CanvasRect().Center();
    ++taps_;
    // Forgetting the control makes a second tap on it wait the full thinking time again, which
    // gives the game time to react to the first.
    wanted_ = nullptr;
    return true;
}

std::optional<Vector2> AutoPlayer::Step(const FrameDraw& frame, const ScreenLayout& layout,
                                        float dt) {
    if (done_ || app_.HasQuit()) {
        done_ = true;
        return std::nullopt;
    }
    // Borrowed from the caller and set anew on each Step. They come before any scene step, because
    // Unreachable and WatchThreats follow these pointers.
    frame_ = &frame;
    layout_ = &layout;
    dt_ = dt;
    tap_.reset();
    releasable_ = false;
    const std::string& scene = app_.SceneName();
    idleFor_ += dt;
    // Time since the last tap, whatever the cause: waiting for an advert counts as well. This also
    // ends a stay in a scene none of the branches below know. It sets done_ itself, so the player
    // stops here even when all faults are to be reported.
    if (idleFor_ >= kIdleSeconds) {
        Fault("nothing could be tapped for " + std::to_string(static_cast<int>(kIdleSeconds)) +
              " s in the scene \"" + scene + "\"");
        done_ = true;
        return std::nullopt;
    }
    if (scene == kTitleSceneName) {
        StepTitle();
    } else if (scene == kMainSceneName) {
        StepMenu();
    } else if (scene == kGameSceneName) {
        StepRun();
    }
    if (tap_) {
        idleFor_ = 0.0f;
    }
    return tap_;
}

void AutoPlayer::StepTitle() {
    // The title leads on by itself; a consent question is answered by its confirm button.
    if (UINode* agree = Named(&app_.Scenes().World().Root(), "ConfirmButton")) {
        Want(agree, "the consent's confirm button");
    }
}

void AutoPlayer::StepMenu() {
    MainManager* menu = MainManager::Instance();
    Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
    // Nothing is tapped until both managers exist and the pane number is zero or more.
    if (menu == nullptr || popUps == nullptr || menu->_NowState < 0) {
        return;
    }
    // Tested here and not at the end of a run, so that the way back to the menu is played through
    // too.
    if (runsPlayed_ >= options_.runs) {
        // Back in the menu after the last run.
        done_ = true;
        return;
    }
    // Pop-ups come before the panes they lie over. The last one opened is closed first, and any
    // others follow on later frames.
    if (popUps->OpenPopUpNumber() > 0) {
        const MAINPOPUPTYPE type = popUps->OpenedPopUpList.back();
        PopUp* popUp = popUps->GetPopUp(type);
        Want(DismissButton(popUp), "the way out of the menu's pop-up " +
                                       (popUp != nullptr ? popUp->Name() : std::string("?")));
        return;
    }
    if (menu->_NowState != 0) {
        Want(menu->ButtonsImg[0], "the menu's tab of the game pane");
        return;
    }
    MainElement_Game* game = menu->GamePane();
    if (game == nullptr) {
        return;
    }
    // The dive button opens the choice of dungeons; the cards below are looked at once that is
    // open.
    if (!game->IsMapSelecting) {
        Want(Named(game, "GoButton"), "the menu's dive button");
        return;
    }
    GeneralManager* general = GeneralManager::Instance();
    // Done once per player, and never for dungeon 0. Without the flag, a goal that stays unmet
    // would be set again on each frame.
    if (!unlocked_ && general != nullptr && options_.dungeon > 0) {
        // A dungeon this account has not opened yet is opened the way the developer panel
        // does it: the best floors of the dungeons before it are set to their goals.
        unlocked_ = true;
        GameDataManager& data = app_.Data();
        // Each dungeon up to the chosen one is checked, as each has a goal of its own. A goal
        // already met is skipped, which leaves that progress alone.
        for (int d = 1; d <= options_.dungeon &&
                        d < static_cast<int>(general->_DungeonScriptableObjLists.size());
             ++d) {
            const DungeonScriptableObj* dungeon = general->_DungeonScriptableObjLists[d];
            if (dungeon == nullptr ||
                AchieveManage::GetClear(static_cast<int>(dungeon->_AchieveWithVl._AchieveType),
                                        dungeon->_AchieveWithVl.Value, data.GameData,
                                        data.GameDataHelper)) {
                continue;
            }
            const int type = static_cast<int>(dungeon->_AchieveWithVl._AchieveType);
            // Floor goals run in a row, one for each dungeon, so the distance from the first names
            // the dungeon whose best floor is meant: a type of first + 2 asks for dungeon 2. Goals
            // outside this range cannot be met by setting a floor.
            const int first = static_cast<int>(ACHIEVETYPEE::DUNGEONONEFLOOR);
            const int last = static_cast<int>(ACHIEVETYPEE::DUNGEONEIGHTFLOOR);
            if (type < first || type > last) {
                Fault("dungeon " + std::to_string(d) +
                      " is locked by a goal that is not a best floor");
                return;
            }
            std::fprintf(stderr,
                         "cubedive --autoplay: dungeon %d is locked on this account; its goal "
                         "(best floor %d in dungeon %d) is set as the developer panel would\n",
                         d, dungeon->_AchieveWithVl.Value, type - first);
            data.GameFinished(static_cast<DUNGEONTYPE>(type - first),
                              dungeon->_AchieveWithVl.Value);
        }
        // The cards are redrawn and the step ends, so the lock is looked at again in a later
        // frame.
        game->Refresh();
        return;
    }
    // Four cards to a page: dungeon 6 is on page 6 / 4 = 1. An arrow is tapped once per thinking
    // time until the shown page matches.
    const int page = options_.dungeon / 4;
    if (game->MapSelectIndex < page) {
        Want(game->MapSelectArrow_Right, "the dungeon pages' right arrow");
        return;
    }
    if (game->MapSelectIndex > page) {
        Want(game->MapSelectArrow_Left, "the dungeon pages' left arrow");
        return;
    }
    for (MapSelectElement* card : game->MapSelectElements) {
        // The card's own index is compared, not its place in the list. If no card matches, nothing
        // is tapped and the idle limit in Step ends the wait.
        if (card != nullptr && card->ActiveSelf() && card->Index() == options_.dungeon) {
            if (card->LockImg != nullptr && card->LockImg->ActiveInHierarchy()) {
                Fault("the card of dungeon " + std::to_string(options_.dungeon) +
                      " stays locked after its goals were met");
                return;
            }
            Want(card, "the card of dungeon " + std::to_string(options_.dungeon));
            return;
        }
    }
}

void AutoPlayer::RunStarted(GameManager& manager) {
    run_ = &manager;
    // Each written line moves the seed on by one, so runs differ but can be repeated: seed 100
    // gives 100, 101, 102. Lines are counted and not runsPlayed_, so a run in another dungeon also
    // uses up a seed.
    bot_ = std::make_unique<BotPlayer>(options_.seed + static_cast<std::uint64_t>(linesWritten_),
                                       options_.policy);
    runFrames_ = 0;
    runStartedAt_ = app_.Scenes().Clock().Now().Seconds();
    taps_ = 0;
    cause_ = "none";
    revival_ = "notoffered";
    recorded_ = false;
    leaving_ = false;
    itemCardSeen_ = false;
    abandon_ = false;
    // The cause is taken while IsGameOvered is still false. A later fall in the same run
    // overwrites it, so the line names the last one.
    manager.OnPlayerLifeZero.Subscribe(DelegateKey::Tagged(this, 2), [this](RunEndCause cause) {
        // Touches of a character already down do not count.
        if (run_ != nullptr && !run_->IsGameOvered) {
            cause_ = CombatEndCause(cause);
        }
    });
}

void AutoPlayer::RunFinished(const char* end) {
    const GameScene& scene = app_.Run();
    RunResult result = SceneResult(scene);
    result.seed = options_.seed;
    result.dungeon = run_->Dungeonindex;
    result.presses = taps_;
    // Game time, not wall time, measured from the moment the run was first followed.
    result.gameSeconds = app_.Scenes().Clock().Now().Seconds() - runStartedAt_;
    result.frames = runFrames_;
    result.end = end;
    result.cause = cause_;
    // Drops the closing brace so more fields can follow: {"a":1} becomes
    // {"a":1,"run":1,"revival":"free"}. This needs a line that ends in the brace, with no line
    // break after it. revival_ goes in unescaped, so its values have to stay plain words.
    std::string line = result.ToJsonLine();
    line.pop_back();
    line += ",\"run\":" + std::to_string(linesWritten_ + 1) + ",\"revival\":\"" + revival_ + "\"";
    if (!faults_.empty() && std::string_view(end) == "abandoned") {
        // Fault messages contain quotes, so the writer escapes them.
        JsonWriter w(false);
        w.String(faults_.back());
        line += ",\"stopped\":" + w.Finish().text;
    }
    line += "}";
    // endl flushes, so finished runs can be read even if the program stops during a later one.
    out_ << line << std::endl;
    ++linesWritten_;
    // A run of another dungeon gets its line but does not count towards the number asked for.
    if (result.dungeon == options_.dungeon) {
        ++runsPlayed_;
    }
    recorded_ = true;
}

void AutoPlayer::StepRun() {
    GameManager* manager = GameManager::Instance();
    const GameScene& scene = app_.Run();
    // Waits until the manager has started and is the one the run scene holds, so that a half-built
    // run is not followed.
    if (manager == nullptr || !manager->HasStarted() || scene.Manager != manager) {
        return;
    }
    // A manager not seen before means a new run.
    if (run_ != manager) {
        RunStarted(*manager);
    }
    ++runFrames_;
    // The check goes through the whole scene, so it runs on every sixth step. It measures game
    // time between checks, so the gap is not lost.
    if (++threatCheck_ % 6 == 0) {
        WatchThreats();
    }
    // Abandoning comes before all else, and the run's end before moves: a pop-up of the end would
    // cover the move buttons.
    if (abandon_) {
        StepAbandon();
    } else if (!StepRunEnd()) {
        StepMove();
    }
    // Last, because it reads releasable_, which Want sets during the steps above.
    WatchPause();
}

// True when the run's end has this frame, whether or not something was tapped; StepRun then leaves
// the bot out.
bool AutoPlayer::StepRunEnd() {
    const Game_RunEndParts& end = app_.Run().RunEnd;
    Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    if (popUps == nullptr || AdvertShowing()) {
        // An advert is watched to its end: that is what pays for the revival or the gold.
        return AdvertShowing();
    }
    // Looks anywhere in the list of open pop-ups, so the order of the tests below sets the
    // priority, not the order of opening.
    auto open = [popUps](GAMEPOPUPTYPE type) {
        const auto& list = popUps->OpenedPopUpList;
        return std::find(list.begin(), list.end(), type) != list.end();
    };
    // A run that gains an account level and opens the dungeon's relics shows both notices,
    // the relics' on top: a player closes that one first.
    if (open(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC) && end.UnlockRelic != nullptr) {
        Want(ButtonNode(end.UnlockRelic), "the relic unlock notice's tap to close");
        return true;
    }
    if (open(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD) && end.LevelUpReward != nullptr) {
        Want(ButtonNode(end.LevelUpReward), "the account level-up notice's tap to close");
        return true;
    }
    if (open(GAMEPOPUPTYPE::GAMEOVER) && end.GameOver != nullptr) {
        // Until the result has finished showing, the frame is used up without a tap. The run is
        // recorded the first time it is seen finished, before the items are looked at.
        if (end.GameOver->Finished()) {
            if (!recorded_) {
                RunFinished("result");
            }
            // A player reads what the first found item does before leaving: its picture
            // opens the item card, a tap on the card closes it.
            Game_GameOverPopUp& result = *end.GameOver;
            if (result._EquipmentCard->ActiveSelf()) {
                Want(Named(result._EquipmentCard, "TapToClose"), "the item card's tap to close");
                // Set as soon as the card is seen open, not when it is closed. Without it the
                // first item would be opened again after each closing.
                itemCardSeen_ = true;
                return true;
            }
            if (!itemCardSeen_ && !result._RewardGrid->EquipmentToolList.empty() &&
                result._RewardGrid->EquipmentToolList.front()->ActiveInHierarchy()) {
                Want(result._RewardGrid->EquipmentToolList.front(), "the first found item");
                return true;
            }
            Want(ButtonNode(end.GameOver->GotoMainSceneButtonObj), "the result's menu button");
        }
        return true;
    }
    if (open(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS) && end.GoldDouble != nullptr) {
        // With no gold there is nothing to double, so the offer is declined at once.
        const bool gold = app_.Run().Character != nullptr &&
                          app_.Run().Character->_PlayerReward->_Reward.Gold > 0;
        if (gold && !leaving_) {
            // Once: an advert that does not come leaves the offer to be declined.
            if (Want(Named(end.GoldDouble, "SeeAdsButton"), "the gold offer's advert button")) {
                leaving_ = true;
            }
        } else {
            Want(Named(end.GoldDouble, "NoButton"), "the gold offer's no button");
        }
        return true;
    }
    if (open(GAMEPOPUPTYPE::ASKONEMORELIFE) && end.AskOneMoreTime != nullptr) {
        Game_AskedOneMoreTimePopUp& ask = *end.AskOneMoreTime;
        // The choice is made and its advert is on the way, so no other button is pressed.
        if (ask.IsWaitingForAdvert()) {
            return true;
        }
        UINode* button = nullptr;
        std::string what;
        // `what` serves twice: in a fault message, and as the run's revival value once the button
        // is tapped.
        switch (ask.ShownOffer()) {
            case Game_AskedOneMoreTimePopUp::Offer::FREEREVIVAL:
                button = ButtonNode(ask.FreeRevivalObj);
                what = "free";
                break;
            case Game_AskedOneMoreTimePopUp::Offer::DIA:
                // Too little of the currency leaves `button` null, which is treated below like
                // having no offer at all.
                if (app_.Data().GameData._BasicData.Dia >=
                    Game_AskedOneMoreTimePopUp::RevivalDiaPrice) {
                    button = ButtonNode(ask.DiaObj);
                    what = "dia";
                }
                break;
            case Game_AskedOneMoreTimePopUp::Offer::ADS:
                button = ButtonNode(ask.AdsObj);
                what = "advert";
                break;
            case Game_AskedOneMoreTimePopUp::Offer::NONE:
                break;
        }
        if (button == nullptr) {
            // Nothing it can pay with: the countdown ends the run.
            revival_ = "declined";
            return true;
        }
        // One revival a run: once revival_ has changed, a further offer is left to its countdown.
        if (revival_ == "notoffered" && Want(button, "the revival offer's " + what + " button")) {
            revival_ = what;
        }
        return true;
    }
    // Between the fall and the first pop-up of the run's end nothing is pressed.
    return run_->IsGameOvered;
}

void AutoPlayer::StepAbandon() {
    Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    if (popUps == nullptr) {
        return;
    }
    // Recorded before the way out is tapped, so the line holds the state in which the run stopped,
    // and the last fault is still the one that stopped it.
    if (!recorded_) {
        // The run cannot go on: its line says so, and it counts as played.
        RunFinished("abandoned");
    }
    const auto& list = popUps->OpenedPopUpList;
    auto open = [&list](GAMEPOPUPTYPE type) {
        return std::find(list.begin(), list.end(), type) != list.end();
    };
    // The way out takes three taps: pause, menu, yes. The question lies over the pause pop-up,
    // which lies over the run, so the tests go from the top layer down and each frame continues
    // from whatever is open.
    bool reached = true;
    if (open(GAMEPOPUPTYPE::ASKGOTOMENU)) {
        // Asked apart from Want, whose false can also mean that it is still thinking.
        reached =
            Unreachable(Named(popUps->GetPopUp(GAMEPOPUPTYPE::ASKGOTOMENU), "YesButton")).empty();
        Want(Named(popUps->GetPopUp(GAMEPOPUPTYPE::ASKGOTOMENU), "YesButton"),
             "the way to the menu's yes button");
    } else if (open(GAMEPOPUPTYPE::PAUSE)) {
        reached = Unreachable(Named(popUps->GetPopUp(GAMEPOPUPTYPE::PAUSE), "MenuButton")).empty();
        Want(Named(popUps->GetPopUp(GAMEPOPUPTYPE::PAUSE), "MenuButton"),
             "the pause pop-up's menu button");
    } else {
        UINode* pause = Named(app_.Run().UI, "PauseButton");
        reached = Unreachable(pause).empty();
        Want(pause, "the run's pause button");
    }
    // unreachableFor_ has just been brought up to date by Want. This ends the player even when
    // faults are only to be reported, as the run could otherwise be neither played nor left.
    if (!reached && unreachableFor_ >= kUnreachableSeconds) {
        // Not even the way out can be tapped: nothing more can be played.
        done_ = true;
    }
}

void AutoPlayer::StepMove() {
    GameManager& manager = *run_;
    const GameScene& scene = app_.Run();
    TutorialManagement* tutorial = manager._TutorialManagement;
    // The tutorial's explanation pages: the page shown is tapped to turn it.
    if (tutorial != nullptr && tutorial->IsExplaining()) {
        // The index is checked against the list first; when no page is shown the step waits.
        const int page = tutorial->ShownExplainIndex();
        if (page >= 0 && page < static_cast<int>(tutorial->ExplainObjs.size())) {
            Want(ButtonNode(tutorial->ExplainObjs[static_cast<std::size_t>(page)]),
                 "the tutorial's page " + std::to_string(page));
        }
        return;
    }
    const GameControllerManager* controls = manager._GameControllerManager;
    if (controls == nullptr) {
        return;
    }
    // The two-handed buttons are used while they are shown, else the one-handed ones. Both layouts
    // use the same button names, so the search has to start under the right one.
    UINode* layout = controls->ControllerOne_TwoHands != nullptr &&
                             controls->ControllerOne_TwoHands->ActiveInHierarchy()
                         ? controls->ControllerOne_TwoHands
                         : controls->ControllerTwo_OneHand;
    auto moveButton = [layout](DIRECT direct) {
        return Named(layout, direct == DIRECT::LEFT    ? "LeftButton"
                             : direct == DIRECT::RIGHT ? "RightButton"
                                                       : "DownButton");
    };

    // The tutorial's button part asks for five presses of each button in turn.
    const TutorialChecker* checker = TutorialChecker::Instance();
    // TouchNum counts presses over all three buttons. At five each, 0 to 4 ask for left, 5 to 9
    // for right, and 10 onwards for down. The bot is not consulted here, since its own choice
    // could be a button that was not asked for.
    if (tutorial != nullptr && checker != nullptr && checker->TutorialProgress == 0 &&
        !tutorial->ProgressOneFinish) {
        const DIRECT asked =
            tutorial->TouchNum < TutorialManagement::kPressesPerButton       ? DIRECT::LEFT
            : tutorial->TouchNum < 2 * TutorialManagement::kPressesPerButton ? DIRECT::RIGHT
                                                                             : DIRECT::DOWN;
        Want(moveButton(asked), "the tutorial's move button");
        return;
    }

    const BotRunView view(scene, app_.Scenes().Clock(), runFrames_, manager.IsGameOvered);
    const std::optional<RunInput> input = bot_->Decide(view);
    if (!input) {
        // A decision the bot took earlier is still being carried out.
        if (wanted_ != nullptr) {
            Want(const_cast<UINode*>(wanted_), "the control the bot chose");
        }
        return;
    }
    switch (input->kind) {
        case RunInput::Kind::DOWN:
        case RunInput::Kind::LEFT:
        case RunInput::Kind::RIGHT: {
            const DIRECT direct = input->kind == RunInput::Kind::LEFT    ? DIRECT::LEFT
                                  : input->kind == RunInput::Kind::RIGHT ? DIRECT::RIGHT
                                                                         : DIRECT::DOWN;
            // A move is pressed at once: the bot already took its time.
            UINode* button = moveButton(direct);
            if (const std::string why = Unreachable(button); !why.empty()) {
                // A press the player could not make is lost; a run whose buttons stay out of
                // reach cannot be played.
                if (++droppedMoves_ >= kDroppedMoves) {
                    Fault("the run's move button " + (button != nullptr ? button->Name() : "") +
                          " cannot be tapped: " + why);
                    // Starts over, so when play goes on after the fault the count has to build up
                    // again.
                    droppedMoves_ = 0;
                }
                break;
            }
            droppedMoves_ = 0;
            tap_ = button->CanvasRect().Center();
            ++taps_;
            break;
        }
        case RunInput::Kind::CHOOSE:
            if (scene.LevelUp != nullptr) {
                // The clamp keeps a choice outside the reels from indexing past the array: -1
                // becomes 0, and kReels becomes kReels - 1.
                Want(scene.LevelUp->RelicSelectButton[static_cast<std::size_t>(
                         std::clamp(input->choice, 0, Game_LevelUpPopUp::kReels - 1))],
                     "the level-up's offer " + std::to_string(input->choice));
            }
            break;
        case RunInput::Kind::GO:
        case RunInput::Kind::STOP:
            Want(Named(scene.GoOrStop,
                       input->kind == RunInput::Kind::GO ? "GoButton" : "StopButton"),
                 "the go-or-stop question's answer");
            break;
        case RunInput::Kind::EVENT: {
            // The event is looked up again at this point, and with none open there is nothing to
            // tap. The button is searched under the event's own panel, because different events
            // share button names such as "IgnoreButton".
            DungeonEventBase* event = manager._CubeFunctionParent != nullptr
                                          ? CombatAnswers::OpenEvent(*manager._CubeFunctionParent)
                                          : nullptr;
            if (event != nullptr) {
                Want(Named(event->_Panel, EventButtonName(*event, input->choice)),
                     "the answer " + std::string(EventButtonName(*event, input->choice)) +
                         " of the dungeon event " + event->Name());
            }
            break;
        }
    }
}

void AutoPlayer::WatchPause() {
    const GeneralTimer* timer = GeneralTimer::Instance();
    if (timer == nullptr || !timer->IsPaused()) {
        pausedFor_ = 0.0f;
        stuckFor_ = 0.0f;
        return;
    }
    // Two clocks: pausedFor_ is the length of the whole pause, stuckFor_ the part of it without a
    // way out. A reachable control resets the second but not the first.
    pausedFor_ += dt_;
    const Game_LevelUpPopUp* levelUp = app_.Run().LevelUp;
    // Reels still turning will stop by themselves, so a level-up that takes no choice yet is not a
    // dead end.
    const bool spinning =
        levelUp != nullptr && levelUp->ActiveInHierarchy() && !levelUp->CanChoose();
    // The bot takes its time over a choice: a control it can reach counts as a way out.
    if (releasable_ || spinning ||
        (wanted_ != nullptr && Unreachable(const_cast<UINode*>(wanted_)).empty())) {
        stuckFor_ = 0.0f;
    } else {
        stuckFor_ += dt_;
    }
    // The second limit catches a pause whose control can be reached but which goes on regardless.
    if (stuckFor_ >= kStuckSeconds || pausedFor_ >= kLongestHold) {
        std::string what = "the run is paused (" + PauseReasons(*timer) + ") for " +
                           std::to_string(static_cast<int>(pausedFor_)) +
                           " s and no drawn control releases it";
        if (wanted_ != nullptr) {
            what += "; it wants to tap \"" + wanted_->Name() +
                    "\": " + Unreachable(const_cast<UINode*>(wanted_));
        }
        if (GameManager* manager = run_;
            manager != nullptr && manager->_CubeFunctionParent != nullptr) {
            if (DungeonEventBase* event = CombatAnswers::OpenEvent(*manager->_CubeFunctionParent)) {
                // The first answer stands for the event: it exists for each kind, so looking it up
                // tells whether the panel is usable.
                UINode* answer = Named(event->_Panel, EventButtonName(*event, 0));
                what += "; the open dungeon event " + event->Name() + ": its answer " +
                        EventButtonName(*event, 0) + " cannot be tapped, " +
                        (answer != nullptr ? Unreachable(answer) : std::string("it is not shown"));
            }
        }
        Fault(what);
        // Reporting every fault, the run is left through the pause menu to play on.
        abandon_ = true;
        pausedFor_ = 0.0f;
        stuckFor_ = 0.0f;
    }
}

void AutoPlayer::WatchThreats() {
    const GameScene& scene = app_.Run();
    if (run_ == nullptr || run_->IsGameOvered) {
        // Nothing hurts while the run is over; a revival starts the count afresh, so the game
        // time the revival offer and its advert took is never charged to a bomb that happened
        // to blink off at the moment of death.
        lastThreatCheck_ = -1.0;
        undrawnFor_.clear();
        return;
    }
    Scene& world = app_.Scenes().World();
    // Every object that has a picture drawn this frame, with the objects above it.
    std::unordered_set<const GameObject*> drawn;
    for (SpriteRenderer* renderer : SpriteRenderer::InDrawOrder(world)) {
        // Skips what cannot be seen: no sprite, next to no alpha, or a name the atlas does not
        // know.
        if (renderer->Sprite.empty() || renderer->Color.a <= 0.02f ||
            atlas_.Find(renderer->Sprite) == kNoSprite) {
            continue;
        }
        const Vector3 scale = renderer->LossyScale();
        // The absolute value lets mirrored pictures, whose scale is negative, count as drawn. A
        // size of 1 at scale 0.005 falls below the limit and is skipped.
        if (std::fabs(renderer->Size.x * scale.x) < 0.01f ||
            std::fabs(renderer->Size.y * scale.y) < 0.01f) {
            continue;
        }
        // Marks the renderer and its parents as drawn. Meeting an object already in the set ends
        // the climb, because its parents were added with it, so none is added twice.
        for (const GameObject* o = renderer; o != nullptr && drawn.insert(o).second;
             o = o->Parent()) {
        }
    }
    // Time without a picture is counted in game time: a cube being born is drawn at no size
    // for a moment, and while the run is paused nothing in it can hurt.
    const double now = app_.Scenes().Clock().Now().Seconds();
    // A negative lastThreatCheck_ means there is no earlier check to measure from; the step is
    // then 0 and nobody is charged time.
    const float step = lastThreatCheck_ >= 0.0 ? static_cast<float>(now - lastThreatCheck_) : 0.0f;
    lastThreatCheck_ = now;
    const ViewProjector projector(frame_->boardCamera, layout_->game);
    const PixelRect& view = layout_->game;
    auto inView = [&](Vector3 at) {
        float px = 0.0f;
        float py = 0.0f;
        float ppu = 0.0f;
        // Tests one point, the object's position, against the game's part of the window; a threat
        // whose edge alone is in view does not count.
        return projector.Project(at, px, py, ppu) && view.Contains(px, py);
    };
    // Takes the place of undrawnFor_ at the end. What is not copied into it, because it was drawn,
    // left the view or is gone, loses its time, so the limit applies to one unbroken spell. It
    // also keeps pointers to destroyed objects from piling up.
    std::map<const GameObject*, float> still;
    auto check = [&](const GameObject& threat, const std::string& kind, Vector3 at) {
        if (!inView(at) || drawn.count(&threat) > 0) {
            return;
        }
        // A new object starts from 0 and is charged the whole step since the last check. With
        // checks 0.1 s apart, the third in a row finds 0.3 s.
        const float held = undrawnFor_[&threat] + step;
        still[&threat] = held;
        if (held >= kUndrawnSeconds) {
            // Reported once per kind of object and the art it asks for.
            const std::string art = AskedArt(threat, world);
            Fault(kind + " (" + KindName(threat) + ") at " + Where(at) +
                      " is inside the camera but has no drawn picture" + art,
                  KindName(threat) + art);
        }
    };
    for (Enemy* enemy : world.FindObjectsOfType<Enemy>()) {
        check(*enemy, "an enemy", enemy->Position());
    }
    for (Trap* trap : world.FindObjectsOfType<Trap>()) {
        check(*trap, "a trap", trap->Position());
    }
    for (ProjectileBase* shot : world.FindObjectsOfType<ProjectileBase>()) {
        check(*shot, "a projectile", shot->Position());
    }
    if (TheDarker* darker = scene.Darker; darker != nullptr && darker->ActiveInHierarchy()) {
        // The darkness fills everything above its front: it is in view once the front is
        // below the view's top edge.
        Vector3 front = darker->Position();
        if (scene.Character != nullptr) {
            front.x = scene.Character->Position().x;
        }
        float px = 0.0f;
        float py = 0.0f;
        float ppu = 0.0f;
        const bool projected = projector.Project(front, px, py, ppu);
        // Pixel rows grow downwards, so a front below the top edge has the larger y. inView does
        // not fit here: a front already past the bottom edge would count as out of view, although
        // the darkness then fills the screen.
        if (projected && py > static_cast<float>(view.y) && drawn.count(darker) == 0) {
            const float held = undrawnFor_[darker] + step;
            still[darker] = held;
            if (held >= kUndrawnSeconds) {
                Fault("the darkness (its front at " + Where(front) +
                      ") is inside the camera but has no drawn picture");
            }
        }
    }
    undrawnFor_ = std::move(still);
}

}  // namespace Vostrel::Front
