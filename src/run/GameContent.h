#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "board/BoardContent.h"
#include "items/ItemContent.h"
#include "platform/SpriteSheet.h"
#include "progress/AchieveScriptableObject.h"
#include "progress/CostumeScriptableObject.h"
#include "progress/ShopContent.h"
#include "progress/StatScriptableObject.h"
#include "run/GameScene.h"

namespace Vostrel {

// All the authored content a run needs, loaded and checked once at start: the board's cube
// kinds, tables and dungeons, the relics and the equipment designs, and the run's view of them.
struct GameContent {
    std::unique_ptr<BoardContent> Board;
    ItemContent Items;
    // The ten permanent stats (stats.json).
    StatContent Stats;
    // The shop's chests, gold packs and special gift (shop.json) and the free package chain
    // (free_packages.json).
    ShopContent Shop;
    // The costumes the character can wear (costumes.json).
    CostumeContent Costumes;
    // The achievement list, one per AchievementRewardE member in member order
    // (achievements.json).
    std::vector<AchieveScriptableObject> Achievements;
    RunContent Run;
    // The art, as the sheets under sprites/ define it; every picture the content names is one
    // of these.
    SpriteSheetResult Sprites;
};

// The id of the status a revival gives the character (statuses.json).
inline constexpr std::string_view kRevivalBarrierStatus = "Barrier";

struct GameContentLoad {
    std::unique_ptr<GameContent> content;
    // One message naming the file, the JSON path (or line) and the problem.
    std::string error;
    bool Ok() const { return content != nullptr; }
};

// The content folder as texts: each file under its path inside the folder ("cubes.json",
// "dungeon_tables/city.json", "LocalizationCSV/Localization.csv", "sprites/10_cubes.txt"),
// and the folder's name for messages ("content/cubes.json: ...").
struct ContentFiles {
    std::string shown = "content";
    std::map<std::string, std::string> texts;

    // Reads every file the content load uses, through the bounded reader of outside data.
    // "" on success, else one message naming the file.
    static std::string Read(const std::filesystem::path& directory, ContentFiles& out);
};

// The one content check both programs make at start (and cubedive-sim --check-content):
// registers the game's templates, cube classes and combat content, then reads and checks
// everything: cube kinds, tables and dungeons, statuses, relics, equipment, the localization
// table, the sprite sheets and the art every content entry names. Nothing half-loads: the
// first problem is the whole answer.
GameContentLoad LoadGameContent(const std::filesystem::path& directory);
// The same from texts already in memory (no files are read).
GameContentLoad LoadGameContent(const ContentFiles& files);

}  // namespace Vostrel
