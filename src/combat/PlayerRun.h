#pragma once

#include "board/BoardScene.h"
#include "board/CubeLocation.h"
#include "combat/RunEndCause.h"

namespace Vostrel {

class DamageTexPulling;
class GameObject;
class UINode;

// The run as the character and the combat pieces see it: the board's view of the run, and
// what a move, a hit or a level-up hands on to the run controller. The run controller
// implements this.
class IPlayerRun : public IBoardRun {
public:
    // ----- floors and the end of the character's life
    virtual void FloorUp(int vl) = 0;
    virtual void PlayerLifeZero(RunEndCause cause) = 0;

    // ----- the run's settings for the character's start
    virtual int GetStartLevel() const = 0;
    virtual float GetStartComboFullTime() const = 0;

    // ----- what the character and the enemies show
    virtual void SetMoveEffect(DIRECT direct) = 0;
    // Both cameras catch up with the character at once (after a portal).
    virtual void CamerasInstantLookPlayer() = 0;
    virtual DamageTexPulling* GetDamageTexPulling() const = 0;
    // Layers for projectiles and for cube effects; null when the scene has none.
    virtual GameObject* GetProjectileParent() const = 0;
    virtual GameObject* GetCubeFunctionParent() const = 0;
    // The screen's layer of the dungeon events' windows; null when the scene has none.
    virtual UINode* GetEventWindowParent() const = 0;
    // Pauses the run for a level-up and asks for its choice, showing `shownLevel`.
    virtual void LevelUpPause(int shownLevel) = 0;
};

}  // namespace Vostrel
