/*
 * Moves the game between the menu and a run. Each of the three transitions first empties the pause
 * stack and changes scene last, so a pause reason from the old scene does not slow the next one.
 * Starting and restarting also count a play; going back to the menu does not.
 */
#include "run/GeneralManager.h"

#include "framework/SceneManagement.h"
#include "framework/SingleTonCanvas.h"
#include "platform/Log.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"

namespace Vostrel {

namespace {
void ClearPauses() {
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->AllTimeScaleRemove();
    }
}
void CountPlay() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->UpPlayTimeCount();
    }
}
}  // namespace

void GeneralManager::GameStart(int index) {
    ClearPauses();
    CountPlay();
    Dungeonindex = index;
    // The sign is tested before the cast, since -1 as size_t would be a huge number. An index
    // outside the list leaves the dungeon chosen earlier in place.
    if (index >= 0 && static_cast<std::size_t>(index) < _DungeonScriptableObjLists.size()) {
        _NowDungeonScObj = _DungeonScriptableObjLists[static_cast<std::size_t>(index)];
    } else {
        Log::Error("GameStart: no dungeon " + std::to_string(index));
    }
    ChangeScene(kGameSceneName);
}

void GeneralManager::GameRestart() {
    ClearPauses();
    CountPlay();
    ChangeScene(kGameSceneName);
}

void GeneralManager::GotoMain() {
    ClearPauses();
    ChangeScene(kMainSceneName);
}

}  // namespace Vostrel
