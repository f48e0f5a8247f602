#pragma once

#include <string>
#include <vector>

#include "platform/UiNode.h"

namespace Vostrel {

class LocalizationText;
struct DungeonScriptableObj;

// One dungeon card of the dungeon selection: its picture and name, and either its best floor
// and the relics it still has to unlock, or (while the dungeon is locked) a lock and what
// unlocks it. Pressing an unlocked card starts a run there.
class MapSelectElement : public UINode {
public:
    static constexpr float kWidth = 280.0f;
    static constexpr float kHeight = 420.0f;

    explicit MapSelectElement(std::string name = "MapSelectElement");

    UINode* Picture = nullptr;
    UINode* Frame = nullptr;
    LocalizationText* NameTex = nullptr;
    UINode* LockImg = nullptr;
    LocalizationText* HowToUnlockTex = nullptr;
    UINode* BestFloorTex = nullptr;
    LocalizationText* RelicUnlockTex = nullptr;
    UINode* RelicUnlockImageParent = nullptr;
    std::vector<UINode*> RelicUnlockImages;

    void Set(const DungeonScriptableObj& dungeon, int index);

    int Index() const { return index_; }
    bool IsLocked() const { return locked_; }

private:
    UINode* TakeRelicImage();

    int index_ = -1;
    bool locked_ = false;
};

}  // namespace Vostrel
