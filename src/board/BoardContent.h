#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/CubeData.h"
#include "board/DungeonData.h"

namespace Vostrel {

// The board's authored records, loaded once at start: every cube kind, every generation
// table, the tutorial dungeon and the eight dungeons. Records point at each other, so the
// whole set lives in one place that never moves.
struct BoardContent {
    std::deque<CubeScriptableObj> Cubes;             // in file order
    std::deque<DungeonCubeScriptableObject> Tables;  // by file name, sorted
    DungeonScriptableObj Tutorial;
    std::vector<DungeonScriptableObj> Dungeons;  // index = DUNGEONTYPE
    // Scene settings of the generator and the run controller.
    const CubeScriptableObj* _TeleportScObj = nullptr;
    const CubeScriptableObj* _SaveFloorScObj = nullptr;
    const CubeScriptableObj* _NoneScObj = nullptr;

    BoardContent() = default;
    BoardContent(const BoardContent&) = delete;
    BoardContent& operator=(const BoardContent&) = delete;

    const CubeScriptableObj* FindCube(std::string_view slug) const;
    const DungeonCubeScriptableObject* FindTable(std::string_view name) const;
};

// Either the records or one message naming the file, the JSON path and the problem.
struct BoardContentLoad {
    std::unique_ptr<BoardContent> content;
    std::string error;
    bool Ok() const { return content != nullptr; }
};

// The texts to load, each with the name its messages use ("content/cubes.json").
struct BoardContentSources {
    std::string cubesName;
    std::string cubesText;
    std::string dungeonsName;
    std::string dungeonsText;
    // Generation tables: the table's name (what dungeons and other tables call it), the
    // file's name for messages, and its text.
    struct Table {
        std::string name;
        std::string fileName;
        std::string text;
    };
    std::vector<Table> tables;
    // More cube kinds in the same format as the cubes file, read after it (other parts of the
    // game keep their kinds in files of their own: enemies, traps, events).
    struct CubeFile {
        std::string fileName;
        std::string text;
    };
    std::vector<CubeFile> moreCubes;
};

// Reads <dir>/cubes.json, every registered cube file, <dir>/dungeons.json and every
// <dir>/dungeon_tables/*.json.
BoardContentLoad LoadBoardContent(const std::filesystem::path& contentDir);
BoardContentLoad LoadBoardContent(const BoardContentSources& sources);

// What a cube class takes in its template's "params": each key's type and whether it must be
// given. Classes of other parts of the game add theirs before the content is loaded.
// CubeList: an array of cube kinds' slugs.
enum class CubeParamType { Cube, String, Int, Number, Bool, CubeList };
struct CubeParamSpec {
    std::string key;
    CubeParamType type = CubeParamType::String;
    bool required = false;
};
void RegisterCubeClassSchema(std::string className, std::vector<CubeParamSpec> params);
const std::vector<CubeParamSpec>* FindCubeClassSchema(std::string_view className);
// A cube file of the content directory that LoadBoardContent(dir) reads after cubes.json
// ("enemies.json"). Registering a name twice keeps one.
void RegisterCubeContentFile(std::string fileName);
const std::vector<std::string>& CubeContentFiles();

}  // namespace Vostrel
