#include "run/TheDarker.h"

#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Scene.h"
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
    HasWarning = true;
}

TheDarker::TheDarker(std::string name) : GameObject(std::move(name)) {
    _DarkerTrigger = &AddChild<TheDarkerTrigger>();
    _DarkerWarning = &AddChild<TheDarkerWarning>();
}

void TheDarker::RunStart(float startHeight) {
    Speed = StartSpeed;
    if (_Player != nullptr) {
        const Vector3 at = _Player->Position();
        SetPosition({at.x, at.y + startHeight, at.z});
    }
}

float TheDarker::HeightAboveCharacter() const {
    return _Player != nullptr ? Position().y - _Player->Position().y : 0.0f;
}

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
            Speed += (MaxSpeed - StartSpeed) * 100.0f / static_cast<float>(routine);
        }
    }
    min = n;
}

void TheDarker::PlayerOneMoreLife() {
    if (_DarkerWarning != nullptr) {
        _DarkerWarning->HasWarning = false;
    }
    if (_Player != nullptr) {
        const Vector3 at = _Player->Position();
        SetPosition({at.x, at.y + kLeash, at.z});
    }
}

void TheDarker::DecreaseSpeed(int percent) {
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
    const int progress = _GameManager != nullptr ? _GameManager->TutorialProgress() : 2;
    const GameClock& clock = GetScene()->Clock();
    if (progress < 2 || clock.TimeScale() < 0.5f) {
        return;
    }
    const Vector3 player = _Player->Position();
    Vector3 at = Position();
    if (at.y - player.y > kLeash) {
        at.y = player.y + kLeash;
    }
    at.x = player.x;
    at.z = player.z;
    const float step = clock.FixedDeltaTime();
    if (at.y - player.y < kCloseRange) {
        const float t = Clamp01((Speed - MinSpeed) / (MaxSpeed - MinSpeed));
        at.y -= step * Lerp(0.5f, 0.75f, t);
    } else {
        at.y -= step * Speed;
    }
    SetPosition(at);
}

}  // namespace Vostrel
