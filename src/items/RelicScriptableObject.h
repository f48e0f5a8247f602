#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/DungeonData.h"

namespace Vostrel {

// The authored description of one relic design.
struct RelicScriptableObject {
    static constexpr std::int32_t kNoCap = -1;
    static constexpr std::int32_t kMaxCap = 99;

    std::string Id;         // unique key of the design in the content
    std::string Name;       // localization key
    std::string Introduce;  // localization key of the description
    // The highest level the relic can reach; -1: no cap.
    std::int32_t MaxLv = -1;
    std::string Sprite;    // picture key
    std::string Resource;  // template of the live relic

    bool HasCap() const { return MaxLv != -1; }
};

// One held relic and its level.
struct RelicScWithLv {
    const RelicScriptableObject* RelicSc = nullptr;
    std::int32_t Lv = 1;
};

// A relic set unlocked by an achievement goal.
struct AchieveWithRelic {
    AchieveWithVl _AchieveWithVl;
    std::vector<const RelicScriptableObject*> RelicScriptableObjects;
};

}  // namespace Vostrel
