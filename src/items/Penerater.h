#pragma once

#include <string>

#include "board/CubeLocation.h"
#include "items/Relic.h"

namespace Vostrel {

class Cube;

// A strike on a one-cell enemy carries through to the cube behind it: (damage / 2) x Lv.
class Penerater : public Relic {
public:
    static constexpr const char* kTemplateName = "Penerater";

    explicit Penerater(std::string name = "Penerater") : Relic(std::move(name)) {}

    void Set() override;
    int OnStrike(int damage, Cube* target, DIRECT direct);
};

}  // namespace Vostrel
