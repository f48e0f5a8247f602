/*
 * Being destroyed is what opens a chest: each override picks a parameter name, looks up the
 * pick-up kind under it and lets OpenInto swap the cube through the board's handler.
 */
#include "board/kinds/ChestCubes.h"

#include "board/BoardContext.h"
#include "board/CubeHandler.h"
#include "board/DungeonData.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Vostrel {

namespace {
// Turns the chest into `into`; a chest whose pick-up kind is missing is dug away instead.
void OpenInto(Cube& chest, const CubeScriptableObj* into) {
    BoardContext* board = chest.Board();
    if (into == nullptr || board == nullptr || board->_CubeHandler == nullptr) {
        Log::Error("A chest has no pick-up to turn into; it is dug away");
        // The qualified call skips the chest's own override, which would come back here and
        // recurse without end.
        chest.Cube::DestroyCube();
        return;
    }
    board->_CubeHandler->ChangeCube(chest, *into);
}
}  // namespace

void Cube_Chest_Etc::DestroyCube() {
    const CubeScriptableObj* kind = Kind();
    const DungeonScriptableObj* dungeon = Board() != nullptr ? Board()->_NowDungeonScObj : nullptr;
    const Chest_EtcContents contents =
        dungeon != nullptr ? dungeon->_Chest_EtcContents : Chest_EtcContents{};
    // A 4 gives a game item and a 5 equipment if the dungeon allows it. Every other case, a barred
    // 5 included, gives a scroll, or a game item where scrolls are barred.
    const int k = GameRandom().Range(0, 6);
    const char* param = nullptr;
    if (k == 4) {
        param = kGameItemParam;
    } else if (k == 5 && contents.EquipmentAppear) {
        param = kEquipmentParam;
    } else {
        param = contents.ScrollAppear ? kScrollParam : kGameItemParam;
    }
    OpenInto(*this, kind != nullptr ? kind->Params.GetCube(param) : nullptr);
}

void Cube_Chest_Relic::DestroyCube() {
    const CubeScriptableObj* kind = Kind();
    OpenInto(*this, kind != nullptr ? kind->Params.GetCube(kRelicParam) : nullptr);
}

}  // namespace Vostrel
