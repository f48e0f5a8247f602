#pragma once

#include <string>

#include "board/BoardScene.h"
#include "platform/GameObject.h"
#include "platform/UiNode.h"

namespace Vostrel {

class GameManager;
class Player;
class SpriteRenderer;

// The lethal part of the darkness: the character's body entering it ends the life.
class TheDarkerTrigger : public GameObject {
public:
    explicit TheDarkerTrigger(std::string name = "TheDarkerTrigger");

protected:
    void OnTriggerEnter(GameObject& other) override;
};

// The warning zone below the darkness: the first time the character comes within it (per
// life), a notice tells it to hurry.
class TheDarkerWarning : public GameObject {
public:
    explicit TheDarkerWarning(std::string name = "TheDarkerWarning");

    bool HasWarning = false;

protected:
    void OnTriggerEnter(GameObject& other) override;
};

// The wall of darkness that descends from above: fast while far behind, slow once close, and
// faster with every hundred floors of the dungeon's cycle. It never falls more than 20 units
// behind the character.
class TheDarker : public GameObject, public IPlayerPosChangeListener {
public:
    static constexpr float kLeash = 20.0f;
    static constexpr float kCloseRange = 5.0f;
    // Scene settings of the two volumes, relative to the darkness's position (its front): the
    // lethal part reaches 3.3 units below the front, the warning zone 10. With the character's
    // half body (0.4) that leaves 1.3 units of the slow zone: a stall of two seconds near the
    // darkness is survived. It tightens with depth by itself: closing in at full speed, the
    // darkness's last step lands inside the slow zone by up to a physics step of its speed, and
    // that speed grows with every hundred floors, faster in dungeons with a shorter cycle.
    static constexpr float kLethalReach = 3.3f;
    static constexpr float kWarningReach = 10.0f;
    static constexpr float kWidth = 200.0f;
    // A web or ice holding the character: the darkness waits this long at the edge of its
    // lethal part, so a player who taps free is not taken meanwhile; one who idles still is.
    static constexpr float kHeldGrace = 3.0f;
    // Where the lethal part waits: half the character's body (its trigger box is 0.8 square)
    // and room for a second of creep, since the press that breaks a hold does not move yet.
    static constexpr float kHeldStandOff = 1.0f;
    // Its picture: a wall as wide as any view of the board, whose ragged edge runs along the
    // lethal line, and a glow below the edge that brightens as the wall nears the character.
    static constexpr int kPictureCells = 21;
    static constexpr float kWallHeight = 40.0f;
    static constexpr float kGlowHeight = 3.0f;
    static constexpr int kPictureOrder = 40;  // over the cubes, the character and its statuses

    explicit TheDarker(std::string name = "TheDarker");

    float Speed = 1.0f;
    float StartSpeed = 1.8f;
    float MinSpeed = 1.0f;
    float MaxSpeed = 18.0f;
    TheDarkerWarning* _DarkerWarning = nullptr;
    TheDarkerTrigger* _DarkerTrigger = nullptr;
    int min = 0;

    GameManager* _GameManager = nullptr;
    Player* _Player = nullptr;

    // Run start: the start speed, placed `startHeight` above the character.
    void RunStart(float startHeight);

    void PlayerPosChange() override;
    void PlayerOneMoreLife();
    void DecreaseSpeed(int percent);
    void InCreaseSpeed(int percent);
    void InCreaseSpeed_FixedVl(float value) { Speed += value; }
    void SetSpeed(float value) { Speed = value; }

    // How far the darkness's front is above the character (negative: below).
    float HeightAboveCharacter() const;
    // How close it has come, for the warnings the player sees: 0 until the character is in the
    // warning zone, rising to 1 where the lethal part reaches it.
    float Nearness() const;

    GameObject* _Picture = nullptr;
    SpriteRenderer* _Glow = nullptr;

private:
    float heldGraceLeft_ = kHeldGrace;  // game seconds of waiting left for the current hold

protected:
    void FixedUpdate() override;
    void LateUpdate() override;
};

// The warning on the screen itself: a shadow that creeps down from the top edge of the screen
// and pulses faster the nearer the darkness comes, so a player who stands still sees it coming
// before the wall is in view. Drawn under the heads-up display; it never catches a press.
class TheDarkerScreenWarning : public UINode {
public:
    static constexpr float kMostHeight = 760.0f;  // canvas units, at nearness 1

    explicit TheDarkerScreenWarning(std::string name = "TheDarkerScreenWarning");

    TheDarker* _Darker = nullptr;

protected:
    void LateUpdate() override;
};

// A warning's pulse: 1 at its brightest, `low` at its dimmest; the nearer (0 to 1), the
// faster it beats. `seconds` is game time, so a pause holds it.
float DarknessPulse(float nearness, float seconds, float low);

}  // namespace Vostrel
