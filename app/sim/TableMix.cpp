/*
 * Fills a virtual strip of the board from a dungeon's tables and prints how often each cube kind
 * turned up. PrintTableMix sets up the generator and hands it to a Band, which walks the rows from
 * the top down, asks for a cube at each free anchor and remembers the cells it covers. The counts
 * are then summed by group and sorted by kind. Shares are of cubes placed, not of cells covered.
 */
#include "TableMix.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/CubeExtension.h"
#include "board/GetCubeByDungeon.h"
#include "platform/Random.h"
#include "run/GameScene.h"

namespace Vostrel {
namespace {

// The columns counted: as wide as a portrait board shows.
constexpr std::int32_t kLeft = -4;
constexpr std::int32_t kRight = 4;

// The first match wins, so the order matters: a boss or a trap that also has BaseDamage is not
// counted as an enemy. The names returned must match the list printed by PrintTableMix, or a
// group's cubes would be in the total but on no line.
const char* Group(const CubeScriptableObj& kind) {
    const std::string& c = kind.ClassName;
    if (c == "None") {
        return "dirt";
    }
    if (c.rfind("Cube_Gold", 0) == 0) {
        return "gold";
    }
    if (kind._type == CUBEDATATYPE::ENEMY_BOSS) {
        return "bosses";
    }
    if (c.rfind("Trap", 0) == 0 || c == "SpiderWeb") {
        return "traps";
    }
    if (c == "Unknown") {
        return "events";
    }
    if (kind.Params.Has("BaseDamage") || c == "Mimic") {
        return "enemies";
    }
    return "other";
}

// Holds the generator by reference, so the generator must outlive it. Floor n is row y = -n.
class Band {
public:
    Band(GetCubeByDungeon& generator, std::int32_t routine)
        : generator_(generator), routine_(routine) {}

    void Fill() {
        // Top to bottom, because a large cube reaches into the rows below and those must find its
        // cells taken.
        for (std::int32_t y = -1; y >= -routine_; --y) {
            std::int32_t minSize = 1;
            if (generator_.IsStatic({0, y}, minSize)) {
                FixedRow(y, minSize);
            } else {
                OrdinaryRow(y);
            }
        }
    }
    const std::map<const CubeScriptableObj*, int>& Counts() const { return counts_; }

private:
    bool Free(CubeLocation c) const { return !taken_.contains({c.x, c.y}); }
    // Column 0 stands for the whole row; the size the generator reports is not needed here.
    bool StaticRow(std::int32_t y) const {
        std::int32_t unused = 1;
        return generator_.IsStatic({0, y}, unused);
    }
    void Put(CubeLocation anchor, const CubeScriptableObj& kind) {
        // Room for the largest block, 3 x 3 cells.
        CubeLocation block[9];
        const int n = CubeExtension::FillBlockLocations(anchor, kind.size, block);
        for (int k = 0; k < n; ++k) {
            taken_.insert({block[k].x, block[k].y});
        }
        // One per cube whatever its size: a 2 x 2 cube takes four cells but adds 1.
        counts_[&kind] += 1;
    }
    // Gives the largest square, 1 to 3 cells wide, that fits with the anchor as its top left cell.
    // For ordinary cubes a fixed row also limits it, so that they never reach into one: from y =
    // -1 with row -3 fixed, the answer is at most 2.
    std::int32_t RoomBelow(CubeLocation a, bool ordinary) const {
        const std::int32_t x = a.x;
        const std::int32_t y = a.y;
        if ((ordinary && StaticRow(y - 1)) ||
            !(Free({x, y - 1}) && Free({x + 1, y}) && Free({x + 1, y - 1}))) {
            return 1;
        }
        if (!(ordinary && StaticRow(y - 2)) && Free({x, y - 2}) && Free({x + 1, y - 2}) &&
            Free({x + 2, y}) && Free({x + 2, y - 1}) && Free({x + 2, y - 2})) {
            return 3;
        }
        return 2;
    }
    void FixedRow(std::int32_t y, std::int32_t minSize) {
        for (std::int32_t x = kLeft; x <= kRight; ++x) {
            // Places the block so that a cube of the minimum size has its right edge at x. With a
            // minimum of 3, x = -4 gives anchor -6 and covers columns -6 to -4; the next anchor
            // that fits is -3, at x = -1.
            const CubeLocation anchor(x - minSize + 1, y);
            if (!Free(anchor) || !Free({x, y})) {
                continue;
            }
            const CubeScriptableObj* kind = generator_.Get(anchor, RoomBelow(anchor, false));
            if (kind == nullptr || kind->size < minSize) {
                // Ends the row, unlike in OrdinaryRow, where a cell without a cube is passed over
                // and the next one is tried.
                break;
            }
            Put(anchor, *kind);
        }
    }
    void OrdinaryRow(std::int32_t y) {
        for (std::int32_t x = kLeft; x <= kRight; ++x) {
            if (!Free({x, y})) {
                continue;
            }
            if (const CubeScriptableObj* kind = generator_.Get({x, y}, RoomBelow({x, y}, true))) {
                Put({x, y}, *kind);
            }
        }
    }

    GetCubeByDungeon& generator_;
    std::int32_t routine_;
    std::set<std::pair<std::int32_t, std::int32_t>> taken_;
    std::map<const CubeScriptableObj*, int> counts_;
};

std::string Percent(int part, int whole) {
    char text[32];
    // The double 100.0 keeps the division from truncating: 1 of 8 gives 12.50. An empty band gives
    // 0.00 instead of dividing by zero.
    std::snprintf(text, sizeof text, "%5.2f %%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

}  // namespace

void PrintTableMix(const RunContent& content, int dungeon, std::uint64_t seed, std::ostream& out) {
    // An index outside the list throws; a negative one becomes a huge size_t and throws as well.
    const DungeonScriptableObj& record = *content.Dungeons.at(static_cast<std::size_t>(dungeon));
    GetCubeByDungeon generator;
    generator._TeleportScObj = content.TeleportKind;
    generator._SaveFloorScObj = content.SaveFloorKind;
    generator.Set(record, false);
    Random stream(seed);
    generator.SetRandom(stream);
    // A Routine of zero or less still fills one floor.
    const std::int32_t routine = std::max(record._DungeonCubeScriptableObj->Routine, 1);
    Band band(generator, routine);
    band.Fill();

    int total = 0;
    std::map<std::string, int> groups;
    std::vector<std::pair<int, const CubeScriptableObj*>> kinds;
    for (const auto& [kind, n] : band.Counts()) {
        total += n;
        groups[Group(*kind)] += n;
        kinds.emplace_back(n, kind);
    }
    // The counts are keyed by pointer, so their order can change from one start to the next.
    // Sorting by count, then by objectslug, keeps the listing comparable.
    std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->objectslug < b.second->objectslug;
    });
    out << "dungeon " << dungeon << " (" << record._DungeonCubeScriptableObj->Name
        << "): floors 1 to " << routine << ", columns " << kLeft << " to " << kRight << ", "
        << total << " cubes\n";
    // Indexing adds a missing group with 0, so groups that never turned up are still listed.
    for (const char* group : {"dirt", "gold", "enemies", "bosses", "traps", "events", "other"}) {
        out << "  " << Percent(groups[group], total) << "  " << group << "\n";
    }
    for (const auto& [n, kind] : kinds) {
        out << "    " << Percent(n, total) << "  " << kind->objectslug << " (" << n << ")\n";
    }
}

}  // namespace Vostrel
