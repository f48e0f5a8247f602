#pragma once

#include <string>

#include "board/Cube.h"

namespace Vostrel {

// The base of every enemy on the board. Relics and weapons that treat enemies apart from other
// cubes ask for this class; the enemies themselves add their hit points, counters and
// strikes.
class Enemy : public Cube {
public:
    explicit Enemy(std::string name = "Enemy") : Cube(std::move(name)) {}
};

}  // namespace Vostrel
