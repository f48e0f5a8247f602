#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/GameEnums.h"

namespace Vostrel {

// The authored description of one kind of game item: what the pop-up shows and the number its
// run-start effect uses.
struct GameItemScriptableObject {
    GAMEITEME Kind = GAMEITEME::MAXHP;
    std::string Name;       // localization key
    std::string Introduce;  // localization key of the description
    std::string Sprite;     // picture key
    // MAXHP: percent of maximum hit points added; FIRSTCOMBO: the combo the run starts with;
    // TELEPORT: the floor whose row offers teleport cubes. GODSFAVOR has no number (0).
    std::int32_t Value = 0;
};

// Whether a kind's record carries a number.
constexpr bool GameItemHasValue(GAMEITEME kind) {
    return kind != GAMEITEME::GODSFAVOR;
}

}  // namespace Vostrel
