#include "run/GeneralManager.h"

#include "platform/Log.h"
#include "progress/GameDataManager.h"
#include "run/GeneralTimer.h"
#include "shell/SceneManagement.h"

namespace Vostrel {

namespace {
// The cross-scene fader takes over here once the shell's overlay exists.
void ChangeScene(std::string_view name) {
    if (SceneManagement* scenes = SceneManagement::Instance()) {
        scenes->LoadScene(name);
    } else {
        Log::Error("No scene management to change scene with");
    }
}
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
