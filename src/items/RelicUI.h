#pragma once

#include <string>

#include "platform/UiNode.h"

namespace Vostrel {

struct RelicScriptableObject;

// One badge of the held-relic list: the relic's picture and its level.
class RelicUI : public UINode {
public:
    explicit RelicUI(std::string name = "RelicUI");

    int index = 0;
    UINode* _MainImg = nullptr;
    UINode* _LvTex = nullptr;
    const RelicScriptableObject* _RelicSc = nullptr;

    // "Lv.Max" once a capped relic reached its cap, else "Lv.{0}".
    void Set(const RelicScriptableObject* relic, int Lv);
    static std::string LevelText(const RelicScriptableObject& relic, int Lv);
};

}  // namespace Vostrel
