#include "run/GameContent.h"

#include "board/CubeClassRegistry.h"
#include "combat/enemies/CombatKinds.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/Templates.h"

namespace Vostrel {

GameContentLoad LoadGameContent(const std::filesystem::path& directory) {
    RegisterRunTemplates(TemplateRegistry::Main(), CubeClassRegistry::Main());
    // The board's tables name enemies, traps and events: the loader must know their classes'
    // parameters and files before it reads them.
    RegisterCombatContent();
    GameContentLoad result;
    BoardContentLoad board = LoadBoardContent(directory);
    if (!board.Ok()) {
        result.error = board.error;
        return result;
    }
    if (std::string error = LoadCombatStatuses(directory.string()); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    // What the board's loader cannot see: the statuses, shots and events the combat kinds name.
    if (std::string error = CheckCombatContent(*board.content); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    auto content = std::make_unique<GameContent>();
    content->Board = std::move(board.content);
    const KnownTemplate known = [](std::string_view name) {
        return TemplateRegistry::Main().Has(name);
    };
    if (std::string error = LoadItemContent(directory, known, content->Items); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    RunContent& run = content->Run;
    for (const DungeonScriptableObj& dungeon : content->Board->Dungeons) {
        run.Dungeons.push_back(&dungeon);
    }
    run.TutorialDungeon = &content->Board->Tutorial;
    run.NoneKind = content->Board->_NoneScObj;
    run.TeleportKind = content->Board->_TeleportScObj;
    run.SaveFloorKind = content->Board->_SaveFloorScObj;
    run.Items = &content->Items;
    // The status a revived character gets: without it a revival would leave the character
    // bare in front of the enemy that just killed it.
    run.BarrierStatus = StatusCatalogue::Find(kRevivalBarrierStatus);
    if (run.BarrierStatus == nullptr) {
        result.error = directory.filename().string() + "/statuses.json: Statuses: no status \"" +
                       std::string(kRevivalBarrierStatus) + "\", which a revival gives";
        return result;
    }
    result.content = std::move(content);
    return result;
}

}  // namespace Vostrel
