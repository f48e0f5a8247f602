#pragma once

#include "board/CubeLocation.h"
#include "board/IDamageable.h"

namespace Vostrel {

// The character as the board sees it: where it stands, and something that can be hurt there.
// The run's character implements this; tests use a stand-in.
class IBoardCharacter {
public:
    virtual CubeLocation GetBoardLocation() const = 0;
    virtual IDamageable& GetBoardDamageable() = 0;

    virtual ~IBoardCharacter() = default;
};

// Told after every move of the character, before any cube hears of it (the darkness speeds
// up with depth here).
class IPlayerPosChangeListener {
public:
    virtual void PlayerPosChange() = 0;

    virtual ~IPlayerPosChangeListener() = default;
};

}  // namespace Vostrel
