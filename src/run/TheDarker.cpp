/*
 * Lowers the darkness onto the character, ends the life on contact and drives the warnings.
 * FixedUpdate makes the descent from Speed, which RunStart resets and PlayerPosChange raises with
 * depth; two child trigger boxes turn an overlap into the death or the notice. Nearness reduces
 * the gap to 0..1, and the glow and the screen shadow both pass it to DarknessPulse, so they beat
 * at the same rate. Without a character the darkness stays where it is.
 */
#include "run/TheDarker.h"

#include <algorithm>
#include <cmath>

#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/Trig.h"
#include "run/GameManager.h"

namespace Vostrel {

TheDarkerTrigger::TheDarkerTrigger(std::string name) : GameObject(std::move(name)) {
    // From the front up: the darkness's body, and the reach below its front.
    AddTriggerBox({TheDarker::kWidth, 40.0f + TheDarker::kLethalReach},
                  {0.0f, (40.0f - TheDarker::kLethalReach) / 2.0f});
}

void TheDarkerTrigger::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->PlayerLifeZero(RunEndCause::DARKNESS);
    }
}

// Ten high and centred 5 below the front, so the zone starts at the front and ends 10 under it.
TheDarkerWarning::TheDarkerWarning(std::string name) : GameObject(std::move(name)) {
    AddTriggerBox({TheDarker::kWidth, TheDarker::kWarningReach},
                  {0.0f, -TheDarker::kWarningReach / 2.0f});
}

void TheDarkerWarning::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player") || HasWarning) {
        return;
    }
    if (InGameLogger* logger = InGameLogger::Instance()) {
        logger->Set("Darkeriscoming", "Darkerhurryup", 4.0f);
    }
    // Set even when there is no logger to show the notice; PlayerOneMoreLife clears it so that the
    // next life is warned again.
    HasWarning = true;
}

TheDarker::TheDarker(std::string name) : GameObject(std::move(name)) {
    _DarkerTrigger = &AddChild<TheDarkerTrigger>();
    _DarkerWarning = &AddChild<TheDarkerWarning>();

    // The picture hangs from the lethal line: the edge tiles' scalloped rim sits on it, their
    // wisps hang just below, the solid wall rises above.
    _Picture = &AddChild<GameObject>("Picture");
    _Picture->SetLocalPosition({0.0f, -kLethalReach, 0.0f});
    auto& wall = _Picture->AddChild<SpriteRenderer>("Wall", "darker_fill");
    wall.Size = {static_cast<float>(kPictureCells), kWallHeight};
    // Half the height plus 0.5 puts the wall's bottom half a unit above the lethal line, leaving
    // the line itself to the edge tiles.
    wall.SetLocalPosition({0.0f, 0.5f + kWallHeight / 2.0f, 0.0f});
    wall.SortingOrder = kPictureOrder;
    for (int i = 0; i < kPictureCells; ++i) {
        auto& edge = _Picture->AddChild<SpriteRenderer>("Edge" + std::to_string(i), "darker_edge");
        // The integer division gives 21 / 2 = 10, so the tiles run from -10 to 10, centred on the
        // darkness.
        edge.SetLocalPosition({static_cast<float>(i - kPictureCells / 2), 0.0f, 0.0f});
        edge.SortingOrder = kPictureOrder;
    }
    _Glow = &_Picture->AddChild<SpriteRenderer>("Glow", "darker_glow");
    _Glow->Size = {static_cast<float>(kPictureCells), kGlowHeight};
    _Glow->SetLocalPosition({0.0f, -kGlowHeight / 2.0f, 0.0f});
    // One order under the wall and the edge, which therefore cover it where they overlap.
    _Glow->SortingOrder = kPictureOrder - 1;
    _Glow->Color = _Glow->Color.WithAlpha(0.0f);
}

// A gap of 10 gives 0, 6.65 gives 0.5 and 3.3 gives 1; the clamp holds those ends when the front
// is further off or already past the character.
float TheDarker::Nearness() const {
    if (_Player == nullptr) {
        return 0.0f;
    }
    return Clamp01((kWarningReach - HeightAboveCharacter()) / (kWarningReach - kLethalReach));
}

void TheDarker::LateUpdate() {
    // The glow only shows.
    if (_Glow == nullptr || GetScene() == nullptr || !Services::Get().drawn) {
        return;
    }
    const float nearness = Nearness();
    const float pulse = DarknessPulse(nearness, GetScene()->Clock().Time(), 0.55f);
    _Glow->Color = _Glow->Color.WithAlpha(nearness * pulse);
}

float DarknessPulse(float nearness, float seconds, float low) {
    // From one beat every 1.2 s when it is far to four a second when it is upon the character.
    const float beatsPerSecond = Lerp(0.8f, 4.0f, nearness);
    // The cosine is shifted into 0..1, and 6.2831853 turns beats into radians. At nearness 0.5 the
    // rate is 2.4 beats a second, and the result swings between 1 and `low`.
    const float wave = 0.5f + 0.5f * Cos(seconds * beatsPerSecond * 6.2831853f);
    return Lerp(low, 1.0f, wave);
}

TheDarkerScreenWarning::TheDarkerScreenWarning(std::string name) : UINode(std::move(name)) {
    RectTransform rect;
    rect.AnchorMin = {0.0f, 1.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.Pivot = {0.5f, 1.0f};
    // Width follows the stretched anchors, and with the pivot on the top edge a growing height
    // extends downwards. It starts at zero until LateUpdate sets it.
    rect.SizeDelta = {0.0f, 0.0f};
    SetRectTransform(rect);
    Image& image = AddImage();
    image.Sprite = "darker_warning";
    image.RaycastTarget = false;
    image.Color = image.Color.WithAlpha(0.0f);
}

void TheDarkerScreenWarning::LateUpdate() {
    if (_Darker == nullptr || GetScene() == nullptr || !Services::Get().drawn) {
        return;
    }
    const float nearness = _Darker->Nearness();
    SetSizeDelta({0.0f, kMostHeight * nearness});
    Image& image = AddImage();
    const float pulse = DarknessPulse(nearness, GetScene()->Clock().Time(), 0.6f);
    // The 0.35 makes the shadow noticeable as soon as the zone is entered, and from nearness 0.65
    // on the strength before the pulse is already full.
    image.Color =
        image.Color.WithAlpha(nearness <= 0.0f ? 0.0f : std::fmin(1.0f, 0.35f + nearness) * pulse);
}

void TheDarker::RunStart(float startHeight) {
    Speed = StartSpeed;
    heldGraceLeft_ = kHeldGrace;
    if (_Player != nullptr) {
        const Vector3 at = _Player->Position();
        SetPosition({at.x, at.y + startHeight, at.z});
    }
}

float TheDarker::HeightAboveCharacter() const {
    return _Player != nullptr ? Position().y - _Player->Position().y : 0.0f;
}

// `min` remembers how many hundreds have been counted, so going back up and down again does not
// raise the speed twice. Arriving at floor 250 with `min` at 0 gives n = 2 and two raises at once.
void TheDarker::PlayerPosChange() {
    if (_Player == nullptr) {
        return;
    }
    const int floor = -_Player->location.y;
    const int n = floor / 100;
    if (n <= min) {
        return;
    }
    const int routine = _GameManager != nullptr ? _GameManager->Routine() : 0;
    for (int i = 0; i < n - min; ++i) {
        // A dungeon without a cycle would divide by zero; its darkness keeps its pace.
        if (routine != 0) {
            // Spreads the range from StartSpeed to MaxSpeed over one cycle: with 1.8, 18 and a
            // routine of 1000, each hundred floors adds 1.62, and ten of them add 16.2.
            Speed += (MaxSpeed - StartSpeed) * 100.0f / static_cast<float>(routine);
        }
    }
    min = n;
}

// A new life gets the full leash of 20 units and a fresh hold allowance; Speed keeps the value it
// had reached.
void TheDarker::PlayerOneMoreLife() {
    if (_DarkerWarning != nullptr) {
        _DarkerWarning->HasWarning = false;
    }
    heldGraceLeft_ = kHeldGrace;
    if (_Player != nullptr) {
        const Vector3 at = _Player->Position();
        SetPosition({at.x, at.y + kLeash, at.z});
    }
}

void TheDarker::DecreaseSpeed(int percent) {
    // 20 percent takes a speed of 10 to 8. The floor at MinSpeed keeps repeated slowing from
    // bringing the descent to a halt.
    Speed = std::max(MinSpeed, static_cast<float>(100 - percent) * Speed / 100.0f);
}

void TheDarker::InCreaseSpeed(int percent) {
    Log::Debug("IncreaseSpeed!");
    Speed = std::min(MaxSpeed, static_cast<float>(percent + 100) * Speed / 100.0f);
}

void TheDarker::FixedUpdate() {
    if (_Player == nullptr || GetScene() == nullptr) {
        return;
    }
    // Without a manager the tutorial counts as finished, so the darkness moves. Below 2, or with
    // time slowed under half, it waits.
    const int progress = _GameManager != nullptr ? _GameManager->TutorialProgress() : 2;
    const GameClock& clock = GetScene()->Clock();
    if (progress < 2 || clock.TimeScale() < 0.5f) {
        return;
    }
    const Vector3 player = _Player->Position();
    Vector3 at = Position();
    // Falling far behind is corrected at once, before the step, so a fast character cannot gain
    // more than the leash.
    if (at.y - player.y > kLeash) {
        at.y = player.y + kLeash;
    }
    at.x = player.x;
    at.z = player.z;
    const float step = clock.FixedDeltaTime();
    if (at.y - player.y < kCloseRange) {
        // Up close Speed matters little: 9.5 gives t = 0.5 and a creep of 0.625 units a second.
        // The clamp keeps the creep within 0.5 to 0.75 when Speed lies outside its usual range.
        const float t = Clamp01((Speed - MinSpeed) / (MaxSpeed - MinSpeed));
        at.y -= step * Lerp(0.5f, 0.75f, t);
    } else {
        at.y -= step * Speed;
    }
    // The allowance refills in a step where nothing holds the character, so holds that follow each
    // other without a gap share one allowance of 3 s.
    if (_Player->CantMoveEList.empty()) {
        heldGraceLeft_ = kHeldGrace;
    } else if (heldGraceLeft_ > 0.0f) {
        heldGraceLeft_ -= step;
        const float edge = player.y + kLethalReach + kHeldStandOff;
        // The edge is 3.3 + 1 = 4.3 above the character. Position() still gives the height before
        // this step, so a front already lower than the edge stays where it is instead of being
        // lifted back up.
        at.y = std::max(at.y, std::min(Position().y, edge));
    }
    SetPosition(at);
}

}  // namespace Vostrel
