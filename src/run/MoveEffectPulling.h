#pragma once

#include <vector>

#include "board/CubeLocation.h"
#include "combat/Player.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

class Player;

// The dust puff of one move: blown out behind the character, it switches itself off three
// seconds after it was switched on, back into the pool.
class MoveEffect : public SpriteRenderer {
public:
    static constexpr float kLifeSeconds = 3.0f;
    static constexpr float kPuffSeconds = 0.4f;

    MoveEffect();

    // The emitter's turn about the depth axis, degrees.
    float EmitterRotation = 0.0f;
    // Blows the puff.
    void Play();

protected:
    void OnEnable() override;

private:
    Routine CoSwitchOff();
};

// The pool of move puffs of the run scene.
class MoveEffectPulling : public GameObject {
public:
    MoveEffectPulling();
    ~MoveEffectPulling() override;

    std::vector<MoveEffect*> MoveEffectList;

    // The character the puffs follow (set by the scene assembly).
    void SetPlayer(Player& player);
    // A puff at the character for a move in `direct`: above it for a move down, beside it,
    // opposite the move, for a move to a side.
    void SetMoveEffect(DIRECT direct);

private:
    MoveEffect& Take();

    ObjectHandle<Player> player_;
};

}  // namespace Vostrel
