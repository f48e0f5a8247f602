/*
 * Runs the relic choice of a level-up as a three-reel slot machine. RequestOpen opens the window
 * or queues the level if a choice is already showing; AfterSet draws the three offers and starts
 * the reels, and the end of each spin moves Progress from 0 up to 3. Only at 3 can an offer be
 * taken, and RelicPointClick then gives the relic, closes the window and opens the next queued
 * level. Each way a choice ends must also remove the LEVELUP time reason, or the run stays held.
 */
#include "run/Game_LevelUpPopUp.h"

#include <algorithm>
#include <cmath>

#include "combat/Player.h"
#include "framework/LocalizationText.h"
#include "items/PlayerRelic.h"
#include "items/RelicContainer.h"
#include "platform/Animator.h"
#include "platform/GameClock.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "progress/GeneralTimer.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "run/PopUpParts.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {

// A choice was made or dropped: a life lost meanwhile is dealt with once no level-up holds
// the run any more (the run controller checks).
void LetTheRunEndIfNoChoiceHolds() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->LevelUpChoicesEnded();
    }
}
// The pop-up of the running scene, reached through Instance(). It does not own the object; the
// constructor sets it and the destructor clears it.
Game_LevelUpPopUp* current = nullptr;

const char* const kSpinStates[Game_LevelUpPopUp::kReels] = {
    "LevelUpRelicAnimation_0", "LevelUpRelicAnimation_1", "LevelUpRelicAnimation_2"};

// The upper bound is excluded, so a list of 3 gives index 0, 1 or 2. Callers choose the random
// stream, which keeps game draws and decorative draws apart.
const RelicScriptableObject* Pick(const std::vector<const RelicScriptableObject*>& list,
                                  Random& random) {
    if (list.empty()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// The three finish methods just pass the end of a reel's spin on to the pop-up, which holds all
// the state.
void LevelUpRelicGrid::RelicOneFinish() {
    if (_PopUp != nullptr) {
        _PopUp->RelicOneMoveFinish();
    }
}
void LevelUpRelicGrid::RelicTwoFinish() {
    if (_PopUp != nullptr) {
        _PopUp->RelicTwoMoveFinish();
    }
}
void LevelUpRelicGrid::RelicThreeFinish() {
    if (_PopUp != nullptr) {
        _PopUp->RelicThreeMoveFinish();
    }
}

// Builds the reels once; each opening only changes pictures, names and which parts can be used.
Game_LevelUpPopUp::Game_LevelUpPopUp() : PopUp("Game_LevelUpPopUp") {
    current = this;
    UINode& panel = PopUpParts::Window(*this, {1000, 1300});
    InGameLevelUpTex = &PopUpParts::LocalLabel(panel, "InGameLevelUpTex", {900, 140}, {0, 520}, 72);
    _LevelUpRelicGrid = &panel.AddChild<LevelUpRelicGrid>();
    _LevelUpRelicGrid->_PopUp = this;
    for (int i = 0; i < kReels; ++i) {
        // Puts the reels at -320, 0 and 320: with a width of 280 that leaves gaps of 40.
        const float x = -320.0f + 320.0f * static_cast<float>(i);
        UINode& reel =
            panel.AddNode("Reel" + std::to_string(i), RectTransform::Fixed({280, 560}, {x, 80}));
        for (int k = 0; k < kStripImages; ++k) {
            UINode& image =
                reel.AddNode("Img" + std::to_string(k), RectTransform::Fixed({240, 240}, {0, 0}));
            image.AddImage().RaycastTarget = false;
            RelicImgs[static_cast<std::size_t>(i)].push_back(&image);
        }
        RelicTex[static_cast<std::size_t>(i)] = &PopUpParts::LocalLabel(
            panel, "RelicTex" + std::to_string(i), {300, 90}, {x, -250}, 40);
        Animator& animator = reel.AddChild<Animator>("RelicAnimator" + std::to_string(i));
        animator.AddState("Idle", 1.0f, true);
        // The spin plays once and then gives way to "Idle". ReelTurn relies on that: a reel
        // outside its spin state counts as being at rest.
        animator.AddState(kSpinStates[i], kSpinSeconds[static_cast<std::size_t>(i)], false, "Idle");
        // The level-up holds the run's time, so reels driven by scaled time would stand still and
        // the choice could never be made.
        animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
        LevelUpRelicGrid* grid = _LevelUpRelicGrid;
        if (i == 0) {
            animator.SetEndEvent(kSpinStates[i], [grid] { grid->RelicOneFinish(); });
        } else if (i == 1) {
            animator.SetEndEvent(kSpinStates[i], [grid] { grid->RelicTwoFinish(); });
        } else {
            animator.SetEndEvent(kSpinStates[i], [grid] { grid->RelicThreeFinish(); });
        }
        RelicAnimators[static_cast<std::size_t>(i)] = &animator;
        UINode& select = panel.AddNode("RelicSelectButton" + std::to_string(i),
                                       RectTransform::Fixed({280, 700}, {x, 40}));
        // A transparent image gives the button a surface. It reaches from -310 to 390 in height,
        // so the reel and the name under it both take the tap.
        select.AddImage().Color = Color::Clear();
        Button& button = select.AddButton();
        // The index is captured by value, since i has moved on by the time the button is used.
        button.AddListener([this, i] { RelicPointClick(i); });
        button.AddPointerEnterListener([this, i] { RelicPointEnter(i); });
        RelicSelectButton[static_cast<std::size_t>(i)] = &select;
        UINode& pointer = panel.AddNode("RelicIntroducePointer" + std::to_string(i),
                                        RectTransform::Fixed({80, 80}, {x, -330}));
        pointer.AddImage().Sprite = "pointer_down";
        RelicIntroduceAnimator[static_cast<std::size_t>(i)] = &pointer;
    }
    _RelicIntroduceLocalTex =
        &PopUpParts::LocalLabel(panel, "RelicIntroduceLocalTex", {900, 260}, {0, -480}, 40);
    SetActive(false);
}

Game_LevelUpPopUp::~Game_LevelUpPopUp() {
    // Cleared only by the object it points to, so an old pop-up destroyed after a new one was
    // built does not wipe out the new one.
    if (current == this) {
        current = nullptr;
    }
}

Game_LevelUpPopUp* Game_LevelUpPopUp::Instance() {
    return current != nullptr && !current->IsDestroyed() ? current : nullptr;
}

void Game_LevelUpPopUp::RequestOpen(int shownLevel) {
    Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    Game_LevelUpPopUp* popUp = Instance();
    if (popUps == nullptr || popUp == nullptr) {
        // No choice to show: the reason pushed for it must not hold the run for ever.
        if (GeneralTimer* timer = GeneralTimer::Instance()) {
            timer->TimeScaleRemove(TimeManageE::LEVELUP);
        }
        LetTheRunEndIfNoChoiceHolds();
        return;
    }
    // One window serves all levels, and toggling it now would close the choice on screen. The
    // level waits until that choice ends.
    if (popUp->ActiveSelf()) {
        popUp->pending_.push_back(shownLevel);
        return;
    }
    // Has to be stored before the toggle, because AfterSet reads it for the title.
    popUp->shownLevel_ = shownLevel;
    popUps->DynamicPopUp(GAMEPOPUPTYPE::LEVELUP);
}

void Game_LevelUpPopUp::BeforeSet() {
    _LocalizationTexExtension::SetTex(*_RelicIntroduceLocalTex, "");
    for (int i = 0; i < kReels; ++i) {
        RelicIntroduceAnimator[static_cast<std::size_t>(i)]->SetActive(false);
        RelicSelectButton[static_cast<std::size_t>(i)]->GetButton()->Interactable = false;
    }
    // Back to 0 locks clicks and hovers, which demand 3, and lets all three names flicker again.
    Progress = 0;
}

void Game_LevelUpPopUp::AfterSet() {
    _LocalizationTexExtension::SetTex(*InGameLevelUpTex, "InGameLevelUpgrade", shownLevel_);
    const RelicContainer* container = RelicContainer::Instance();
    RelicScObjLists = container != nullptr ? container->GetRelicScObjs()
                                           : std::vector<const RelicScriptableObject*>{};
    if (GetScene() != nullptr) {
        // Starting from the present moment keeps the time between two openings out of the first
        // flicker interval.
        BeforeRealiTime = GetScene()->Clock().RealtimeSinceStartup();
    }
    caculatedDeltaTime = 0.0f;
    if (RelicScObjLists.empty()) {
        // Every relic is at its cap: nothing to offer, so the run goes on at once.
        RelicScriptableObjAr.fill(nullptr);
        RelicString.fill(std::string());
        for (int i = 0; i < kReels; ++i) {
            _LocalizationTexExtension::SetTex(*RelicTex[static_cast<std::size_t>(i)], "");
        }
        if (GeneralTimer* timer = GeneralTimer::Instance()) {
            timer->TimeScaleRemove(TimeManageE::LEVELUP);
        }
        StartRoutine(CoCloseEmpty());
        return;
    }
    // Three separate draws from the full list, so the same relic can stand on two or even all
    // three reels. The list is not empty here, so Pick does not return its null. These are the
    // only draws made from the game's stream per opening; the names that flicker vary with the
    // frame rate and would otherwise shift later game results.
    Random& game = GameRandom();
    for (int i = 0; i < kReels; ++i) {
        const RelicScriptableObject* offer = Pick(RelicScObjLists, game);
        RelicScriptableObjAr[static_cast<std::size_t>(i)] = offer;
        RelicString[static_cast<std::size_t>(i)] = offer->Name;
    }
    // The strips only dress the spin; their extra pictures come from the presentation stream.
    Random& look = PresentationRandom();
    for (int i = 0; i < kReels; ++i) {
        const RelicScriptableObject* A = Pick(RelicScObjLists, look);
        const RelicScriptableObject* B = Pick(RelicScObjLists, look);
        Dress(i, A, B);
    }
    // Started together; the reels stop one after another through their different spin times. Those
    // have to grow from reel 0 to reel 2, because each finish sets Progress to a fixed number, and
    // a late first reel would put it back to 1.
    for (int i = 0; i < kReels; ++i) {
        RelicAnimators[static_cast<std::size_t>(i)]->Play(kSpinStates[i]);
    }
}

// Counts from the end of the strip, where the reel stops. The last picture has distance 0 and
// shows the offer, and it returns every third picture, with A and B between: in a strip of ten,
// places 9, 6, 3 and 0 show the offer.
void Game_LevelUpPopUp::Dress(int reel, const RelicScriptableObject* A,
                              const RelicScriptableObject* B) {
    const auto& strip = RelicImgs[static_cast<std::size_t>(reel)];
    const RelicScriptableObject* offer = RelicScriptableObjAr[static_cast<std::size_t>(reel)];
    for (std::size_t k = 0; k < strip.size(); ++k) {
        const std::size_t d = strip.size() - 1 - k;
        const RelicScriptableObject* shown = d % 3 == 0 ? offer : (d % 3 == 1 ? A : B);
        strip[k]->GetImage()->Sprite = shown != nullptr ? shown->Sprite : std::string();
    }
}

void Game_LevelUpPopUp::ShowName(int reel, const RelicScriptableObject* relic) {
    _LocalizationTexExtension::SetTex(*RelicTex[static_cast<std::size_t>(reel)],
                                      relic != nullptr ? relic->Name : std::string());
}

// Tells which strip picture faces the player, as a fraction between 0 and the last index. Cubic
// easing means that half the time already covers 1 - 0.125 = 87.5% of the way, and the rest is
// spent slowing down. Without a running spin the answer is the last index, the offer.
float Game_LevelUpPopUp::ReelTurn(int reel) const {
    const Animator* animator = RelicAnimators[static_cast<std::size_t>(reel)];
    const float last = static_cast<float>(kStripImages - 1);
    if (animator == nullptr || !animator->IsInState(kSpinStates[reel])) {
        return last;
    }
    const float u = std::clamp(animator->NormalizedTime(), 0.0f, 1.0f);
    // Fast at first, slowing into its stop.
    const float left = 1.0f - u;
    return last * (1.0f - left * left * left);
}

void Game_LevelUpPopUp::TurnReels() {
    constexpr float kRadians = 3.14159265f / 180.0f;
    const float last = static_cast<float>(kStripImages - 1);
    for (int i = 0; i < kReels; ++i) {
        const float turn = ReelTurn(i);
        float& placed = placedTurn_[static_cast<std::size_t>(i)];
        // An exact comparison is enough: a resting reel returns the very same value each frame, so
        // its pictures are not placed again. A new spin starts from 0 and passes the test.
        if (turn == placed) {
            continue;
        }
        placed = turn;
        // 0 while spinning fast, 1 at rest: the pictures beside the offer fade as it settles,
        // so a stopped reel shows its offer alone.
        const float settle = std::pow(turn / last, 6.0f);
        const auto& strip = RelicImgs[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < strip.size(); ++k) {
            // Places each picture by its angle on a drum: 0 degrees faces the player, and each
            // place further along the strip adds one step.
            const float degrees = (static_cast<float>(k) - turn) * kDrumStepDegrees;
            UINode& image = *strip[k];
            const float c = std::cos(degrees * kRadians);
            // The cosine alone is not enough, as it turns positive again past 270 degrees: a
            // picture at 300 would have 0.5 and show through from behind.
            if (std::fabs(degrees) >= 90.0f || c <= 0.0f) {
                image.GetImage()->Color.a = 0.0f;
                continue;
            }
            // The strip runs downward, as a slot reel does: later pictures come from above.
            image.SetAnchoredPosition({0.0f, kDrumRadius * std::sin(degrees * kRadians)});
            image.SetLocalScale({c, c, 1.0f});
            const float nearness = std::max(0.0f, 1.0f - std::fabs(degrees) / kDrumStepDegrees);
            // The facing picture has a nearness of 1 and keeps its full strength throughout. A
            // neighbour one step away has 0, so it fades fully as settle reaches 1; in between,
            // the fade is in proportion.
            image.GetImage()->Color.a = c * c * (1.0f - settle * (1.0f - nearness));
        }
    }
}

void Game_LevelUpPopUp::Update(float) {
    // Comes before the early return so that the last reel still reaches its resting place after
    // Progress has become 3.
    TurnReels();
    if (Progress > 2 || RelicScObjLists.empty() || GetScene() == nullptr) {
        return;
    }
    const float now = GetScene()->Clock().RealtimeSinceStartup();
    // Measured in real time, because the run's own time is held while a choice is open.
    caculatedDeltaTime += now - BeforeRealiTime;
    BeforeRealiTime = now;
    if (caculatedDeltaTime > kFlickerSeconds) {
        // Set to zero instead of reduced by the interval, so a long frame causes one change of
        // names and not a burst of them.
        caculatedDeltaTime = 0.0f;
        Random& look = PresentationRandom();
        if (Progress <= 2) {
            ShowName(2, Pick(RelicScObjLists, look));
        }
        // A name flickers only while its reel's index is at least Progress. At 1, reels 1 and 2 go
        // on while reel 0 keeps the name its finish gave it.
        if (Progress <= 1) {
            ShowName(1, Pick(RelicScObjLists, look));
        }
        if (Progress <= 0) {
            ShowName(0, Pick(RelicScObjLists, look));
        }
    }
}

// Raising Progress ends the flicker for this reel, and the real offer's name then replaces
// whichever random one was showing.
void Game_LevelUpPopUp::RelicOneMoveFinish() {
    Progress = 1;
    SoundManager::Button();
    ShowName(0, RelicScriptableObjAr[0]);
}

void Game_LevelUpPopUp::RelicTwoMoveFinish() {
    Progress = 2;
    SoundManager::Button();
    ShowName(1, RelicScriptableObjAr[1]);
}

void Game_LevelUpPopUp::RelicThreeMoveFinish() {
    Progress = 3;
    // The last reel at rest: a chord says the offers can be taken now.
    SoundManager::Play(AudioClips::Offer);
    ShowName(2, RelicScriptableObjAr[2]);
    for (int i = 0; i < kReels; ++i) {
        RelicIntroduceAnimator[static_cast<std::size_t>(i)]->SetActive(true);
        // Undoes the scale of 0 that RelicPointClick leaves behind; without this the pointers
        // would stay invisible from the second choice on.
        RelicIntroduceAnimator[static_cast<std::size_t>(i)]->SetLocalScale(1.0f);
        RelicSelectButton[static_cast<std::size_t>(i)]->GetButton()->Interactable = true;
    }
}

// The description follows the pointer and changes nothing else, so offers can be compared freely
// before one is taken.
void Game_LevelUpPopUp::RelicPointEnter(int index) {
    if (Progress != 3 || index < 0 || index >= kReels) {
        return;
    }
    SoundManager::Button();
    const RelicScriptableObject* offer = RelicScriptableObjAr[static_cast<std::size_t>(index)];
    if (offer != nullptr) {
        _LocalizationTexExtension::SetTex(*_RelicIntroduceLocalTex, offer->Introduce);
    }
}

bool Game_LevelUpPopUp::OnBackKey() {
    // Nothing here goes back (an offer must be taken); the back key pauses over it instead.
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    }
    return true;
}

// The relic is given before the window closes and before the next one opens, so the next list of
// offers is drawn up with this choice already counted.
void Game_LevelUpPopUp::RelicPointClick(int index) {
    if (Progress != 3 || index < 0 || index >= kReels) {
        return;
    }
    const RelicScriptableObject* offer = RelicScriptableObjAr[static_cast<std::size_t>(index)];
    if (offer == nullptr) {
        return;
    }
    SoundManager::Button();
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleRemove(TimeManageE::LEVELUP);
    }
    if (Player* player = Player::Instance()) {
        player->_PlayerRelic->GetRelic(offer);
    }
    Close();
    for (int i = 0; i < kReels; ++i) {
        RelicIntroduceAnimator[static_cast<std::size_t>(i)]->SetActive(false);
        RelicIntroduceAnimator[static_cast<std::size_t>(i)]->SetLocalScale(0.0f);
    }
    // The window must be closed by now, as OpenNextPending does nothing while it is active. The
    // run is asked last, when a following choice has already had its chance to open.
    OpenNextPending();
    LetTheRunEndIfNoChoiceHolds();
}

void Game_LevelUpPopUp::Close() {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(GAMEPOPUPTYPE::LEVELUP);
    }
}

// Opens one waiting level at a time, oldest first: 5 and 6 queued behind 4 come up as 5, then 6,
// each when the choice before it ends. The entry is removed before RequestOpen, so it is not shown
// twice.
void Game_LevelUpPopUp::OpenNextPending() {
    if (pending_.empty() || ActiveSelf()) {
        return;
    }
    const int level = pending_.front();
    pending_.pop_front();
    RequestOpen(level);
}

// Ends an empty choice with the same steps as a click but gives no relic. The time reason is not
// removed here, as AfterSet has already done it.
Routine Game_LevelUpPopUp::CoCloseEmpty() {
    // Closed a frame later: the pop-up cannot close itself while it is being opened.
    co_await NextFrame();
    Close();
    OpenNextPending();
    LetTheRunEndIfNoChoiceHolds();
}

}  // namespace Vostrel
