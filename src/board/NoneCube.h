#pragma once

#include "board/Cube.h"

namespace Vostrel {

// Plain dirt: struck once, dug away. Everything it does is the base behaviour.
class None : public Cube {
public:
    explicit None(std::string name = "None") : Cube(std::move(name)) {}
};

}  // namespace Vostrel
