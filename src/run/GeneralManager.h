#pragma once

#include <vector>

#include "framework/SingleInstance.h"

namespace Vostrel {

struct AchieveScriptableObject;
struct DungeonScriptableObj;

// Which dungeon the current or next run is in; kept for the whole process.
class GeneralManager : public PersistentInstance<GeneralManager> {
public:
    GeneralManager() : PersistentInstance("GeneralManager") {}

    int Dungeonindex = 0;
    const DungeonScriptableObj* _TutorialDungeonScObj = nullptr;
    // The eight dungeons in dungeon order.
    std::vector<const DungeonScriptableObj*> _DungeonScriptableObjLists;
    std::vector<const AchieveScriptableObject*> _AchieveScriptableObj;
    const DungeonScriptableObj* _NowDungeonScObj = nullptr;

    // From the menu: a run of dungeon `index`.
    void GameStart(int index);
    // Another run of the same dungeon.
    void GameRestart();
    void GotoMain();
    void SetTutorial() { _NowDungeonScObj = _TutorialDungeonScObj; }
};

}  // namespace Vostrel
