#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Atlas.h"
#include "DrawList.h"
#include "Layout.h"
#include "platform/Math.h"
#include "run/BotPlayer.h"
#include "run/RunRecord.h"

namespace Vostrel {
class GameApplication;
class GameManager;
class GameObject;
class UINode;
}  // namespace Vostrel

namespace Vostrel::Front {

struct AutoPlayOptions {
    int runs = 1;
    int dungeon = 0;
    std::uint64_t seed = 1;
    BotPolicy policy = BotPolicy::BASELINE;
    // Report every fault once and play on where the game lets it, instead of stopping at the
    // first; the exit status is still 1 when any was found.
    bool reportAll = false;
};

// A player's-eye driver: plays runs through the real front end as a player would, from the
// title through the tutorial and the menu into runs and back, and acts only by tapping what
// the frame just drawn shows and a tap there would reach (the UI tree's own hit test).
// What to tap it decides with the baseline bot's judgement of the board.
//
// It stops with a message naming what it met when the game cannot be played that way: a
// pause that holds while nothing drawn can release it, a threat of the run inside the camera
// with no picture, a control that a pop-up needs lying off screen.
class AutoPlayer {
public:
    AutoPlayer(GameApplication& app, const SpriteAtlas& atlas, AutoPlayOptions options,
               std::ostream& out);
    ~AutoPlayer();

    // Looks at the frame just drawn (`dt` seconds after the last) and answers the canvas point
    // to tap before the next one, if any.
    std::optional<Vector2> Step(const FrameDraw& frame, const ScreenLayout& layout, float dt);

    // The runs are played, or a fault stopped the driver.
    bool Done() const { return done_; }
    // 0 when every run was played with nothing wrong, else 1.
    int ExitStatus() const { return faults_.empty() ? 0 : 1; }
    const std::vector<std::string>& Faults() const { return faults_; }

    // The seconds a pause may hold while nothing drawn can release it, and that any hold of
    // the run may last at all.
    static constexpr float kStuckSeconds = 5.0f;
    static constexpr float kLongestHold = 60.0f;
    // Game seconds a threat may be in view without a picture: a cube being born shows at no
    // size for 0.6 s before it turns into view.
    static constexpr float kUndrawnSeconds = 1.0f;
    // A human's moment before tapping a control of the menu or a pop-up.
    static constexpr float kThinkSeconds = 0.4f;
    // How long a wanted control may stay unreachable before that is a fault.
    static constexpr float kUnreachableSeconds = 5.0f;
    // Seconds without any tap after which the driver gives up (nothing leads on).
    static constexpr float kIdleSeconds = 120.0f;
    // Moves in a row the bot chose but could not press.
    static constexpr int kDroppedMoves = 20;

private:
    // Why a control cannot be tapped now ("" when it can).
    std::string Unreachable(UINode* control) const;
    // Asks for a tap on `control` (named `what` in messages): after a moment's thought, when
    // it is drawn and a tap on its middle reaches it. False while it cannot be tapped.
    bool Want(UINode* control, const std::string& what);
    // Reports a fault (once per `key`, the message itself when empty) and, unless every fault
    // is to be reported, stops the driver.
    void Fault(const std::string& message, const std::string& key = "");

    void StepTitle();
    void StepMenu();
    void StepRun();
    bool StepRunEnd();
    void StepMove();
    void WatchPause();
    void WatchThreats();
    void RunStarted(GameManager& manager);
    // Writes the run's line; `end` is "result" or "abandoned".
    void RunFinished(const char* end);
    // Leaves a run that cannot go on through the pause menu.
    void StepAbandon();

    GameApplication& app_;
    const SpriteAtlas& atlas_;
    AutoPlayOptions options_;
    std::ostream& out_;

    const FrameDraw* frame_ = nullptr;
    const ScreenLayout* layout_ = nullptr;
    float dt_ = 0.0f;
    std::optional<Vector2> tap_;
    bool done_ = false;
    std::vector<std::string> faults_;
    std::set<std::string> reported_;

    // The control asked for, since when, and whether it could be tapped this frame.
    const UINode* wanted_ = nullptr;
    float wantedFor_ = 0.0f;
    float unreachableFor_ = 0.0f;
    bool releasable_ = false;
    float pausedFor_ = 0.0f;
    float stuckFor_ = 0.0f;
    std::map<const GameObject*, float> undrawnFor_;
    int threatCheck_ = 0;
    double lastThreatCheck_ = -1.0;
    int droppedMoves_ = 0;
    float idleFor_ = 0.0f;

    // The run under way.
    std::unique_ptr<BotPlayer> bot_;
    GameManager* run_ = nullptr;
    std::uint64_t runFrames_ = 0;
    double runStartedAt_ = 0.0;
    int taps_ = 0;
    int runsPlayed_ = 0;
    int linesWritten_ = 0;
    std::string cause_ = "none";
    std::string revival_ = "notoffered";
    bool recorded_ = false;
    bool leaving_ = false;
    bool itemCardSeen_ = false;
    bool unlocked_ = false;
    bool abandon_ = false;
};

}  // namespace Vostrel::Front
