#pragma once

#include <cstdint>
#include <string>

namespace Vostrel {

// What kind of heal the character receives; the heart box's heals are the ones that shields and
// the healing stat improve.
enum class HEALTYPE : std::int32_t { HEALBOX = 0, ETC = 1 };

// Why the character is held in place.
enum class CantMoveE : std::int32_t { SPIDERWEB = 0, ICE = 1 };

// Where a status's picture sits relative to the character.
enum class PlayerStatusLocateE : std::int32_t { FRONT = 0, BACK = 1 };

// The authored description of a status effect, as far as the character needs it to attach
// one: the template of the object that runs it and the side it is drawn on.
struct PlayerStatusScObj {
    std::string Name;       // localization key
    std::string _Resource;  // template of the status object
    PlayerStatusLocateE _LocateE = PlayerStatusLocateE::FRONT;
};

}  // namespace Vostrel
