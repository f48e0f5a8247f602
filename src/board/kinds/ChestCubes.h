#pragma once

#include <string>

#include "board/Cube.h"

namespace Vostrel {

// A small chest: struck open, it turns into a pick-up in its own cell (mostly an upgrade
// scroll, sometimes a game item or, where the dungeon allows, an equipment item). The
// character stays; the next strike takes the pick-up.
class Cube_Chest_Etc : public Cube {
public:
    // Parameters of the kind naming the three pick-up kinds.
    static constexpr const char* kScrollParam = "_ScrollScObj";
    static constexpr const char* kGameItemParam = "_GameItemScObj";
    static constexpr const char* kEquipmentParam = "_EquipmentScObj";

    Cube_Chest_Etc() : Cube("Cube_Chest_Etc") {}

    void DestroyCube() override;
};

// A relic chest: turns into a relic pick-up.
class Cube_Chest_Relic : public Cube {
public:
    static constexpr const char* kRelicParam = "RelicScObj";

    Cube_Chest_Relic() : Cube("Cube_Chest_Relic") {}

    void DestroyCube() override;
};

}  // namespace Vostrel
