#pragma once

#include <string>

#include "board/CubeLocation.h"
#include "items/Relic.h"

namespace Vostrel {

class Cube;

// Digging down also hits the two cubes beside the struck one: each takes Lv x (damage / 3).
class Sider : public Relic {
public:
    static constexpr const char* kTemplateName = "Sider";

    explicit Sider(std::string name = "Sider") : Relic(std::move(name)) {}

    void Set() override;
    int OnStrike(int damage, Cube* target, DIRECT direct);
};

}  // namespace Vostrel
