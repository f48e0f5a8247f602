#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "board/BoardContent.h"
#include "items/ItemContent.h"
#include "run/GameScene.h"

namespace Vostrel {

// All the authored content a run needs, loaded and checked once at start: the board's cube
// kinds, tables and dungeons, the relics and the equipment designs, and the run's view of them.
struct GameContent {
    std::unique_ptr<BoardContent> Board;
    ItemContent Items;
    RunContent Run;
};

// The id of the status a revival gives the character (statuses.json).
inline constexpr std::string_view kRevivalBarrierStatus = "Barrier";

struct GameContentLoad {
    std::unique_ptr<GameContent> content;
    // One message naming the file, the JSON path and the problem.
    std::string error;
    bool Ok() const { return content != nullptr; }
};

// Registers the game's templates, cube classes and combat content, then reads and checks
// everything under `directory`.
GameContentLoad LoadGameContent(const std::filesystem::path& directory);

}  // namespace Vostrel
