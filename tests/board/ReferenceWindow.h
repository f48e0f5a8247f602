/*
 * Computes one pass of the window in five stages: list the wanted cells, keep or switch off live
 * cubes, bring back remembered ones, place fixed rows, then fill the remaining cells. The stages
 * hand two lists on to each other, the cells still wanted and the cells already occupied, while
 * the pools hold the cubes themselves. Callers set gen and the player cell before a pass and
 * report dug or entered cells through DestroyCube and MoveCube. Cells and pools are visited in a
 * fixed order, and that order decides which draw of the generator a cell receives, so reordering
 * stages or loops changes the result.
 */
#pragma once

// The window fill written the plain way: lists searched from the front, a map keyed by the
// text form, every pool walked for every question. It is slow on purpose and only here to
// check the real window against (tests) and to measure it by (bench).

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/CubeData.h"
#include "board/CubeExtension.h"
#include "board/CubeLocation.h"
#include "board/GetCubeByDungeon.h"

namespace Vostrel::Reference {

// One pooled cube. The kind stays for its whole life, while the data is written anew at each
// placement; an inactive cube remains in its pool for reuse.
struct RefCube {
    const CubeScriptableObj* kind = nullptr;
    CubeData data;
    bool active = false;
    // -1 means no extra range: the cube goes as soon as none of its cells is wanted.
    int MinimalDestroyRange = -1;
};

// Equality covers the slug and the cells in their order, so two runs can be compared placement by
// placement.
struct Placement {
    std::string slug;
    std::vector<CubeLocation> cells;
    friend bool operator==(const Placement&, const Placement&) = default;
};

class ReferenceWindow {
public:
    int XPulling = 5;
    int YPulling = 7;
    CubeLocation player;
    // Not owned, and used without a null check by every placement that needs a new cube.
    GetCubeByDungeon* gen = nullptr;

    // Oldest first, without duplicates and with at most 100 entries.
    std::vector<CubeLocation> DestroyedLocatedLists;
    // Keyed by the text of the anchor, such as "-5,-3". The map sorts by text and not by position,
    // which does no harm because it is used only for single lookups and for pruning that visits
    // every record.
    std::map<std::string, SlugWighData> CubeDataByLocDic;
    // Pools in the order the slugs were first pooled.
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<RefCube>>>> pools;
    // Grows by one entry with each placement; nothing in this class empties it.
    std::vector<Placement> placements;

    static bool ListHas(const std::vector<CubeLocation>& list, const CubeLocation& c) {
        for (const auto& l : list) {
            if (l.Equals(c)) {
                return true;
            }
        }
        return false;
    }
    // Removes the first match and keeps the order of the others. One removal is enough for the
    // wanted list, since the scan that builds it visits each cell once.
    static void ListRemove(std::vector<CubeLocation>& list, const CubeLocation& c) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].Equals(c)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // Reads the pools as they are now, so cubes placed earlier in the same pass count too.
    bool LiveCubeLists(const CubeLocation& c) const {
        for (const auto& pool : pools) {
            for (const auto& cube : pool.second) {
                if (cube->active && ListHas(cube->data.CubeLocationLists, c)) {
                    return true;
                }
            }
        }
        return false;
    }

    RefCube* GetCubeByLocation(const CubeLocation& c) const {
        for (const auto& pool : pools) {
            for (const auto& cube : pool.second) {
                if (cube->active && ListHas(cube->data.CubeLocationLists, c)) {
                    return cube.get();
                }
            }
        }
        return nullptr;
    }

    // A cell that is already listed keeps its place, so digging it again does not make it last
    // longer.
    void DestroyAdd(const CubeLocation& c) {
        if (ListHas(DestroyedLocatedLists, c)) {
            return;
        }
        DestroyedLocatedLists.push_back(c);
        // Only one cell is added per call, so removing one is enough to return to 100.
        if (DestroyedLocatedLists.size() > 100) {
            DestroyedLocatedLists.erase(DestroyedLocatedLists.begin());
        }
    }
    void MoveCube(const CubeLocation& c) { DestroyAdd(c); }
    // Clears the cells as well, so whoever still needs them has to use them before this call.
    void SwitchOff(RefCube& cube) {
        cube.active = false;
        cube.data.CubeLocationLists.clear();
    }
    // Lists the cells first because switching off empties the list being walked.
    void DestroyCube(RefCube& cube) {
        for (const auto& c : cube.data.CubeLocationLists) {
            DestroyAdd(c);
        }
        SwitchOff(cube);
    }

    // Takes the first inactive cube in the pool of the slug, or makes one at its end. The slug
    // must be known to the generator, since the kind it returns is used unchecked. Cubes are held
    // by pointer, so their addresses stay valid when a pool or the list of pools grows.
    RefCube* MakeCubePulling(const std::vector<CubeLocation>& cells, const std::string& slug) {
        std::vector<std::unique_ptr<RefCube>>* list = nullptr;
        for (auto& pool : pools) {
            if (pool.first == slug) {
                list = &pool.second;
            }
        }
        if (list == nullptr) {
            pools.emplace_back(slug, std::vector<std::unique_ptr<RefCube>>{});
            list = &pools.back().second;
        }
        RefCube* cube = nullptr;
        for (auto& candidate : *list) {
            if (!candidate->active) {
                cube = candidate.get();
                break;
            }
        }
        if (cube == nullptr) {
            auto made = std::make_unique<RefCube>();
            made->kind = gen->Get(slug);
            made->MinimalDestroyRange = made->kind->MinimalDestroyRange;
            cube = made.get();
            list->push_back(std::move(made));
        }
        cube->active = false;
        // Starts from an empty record, so nothing of the previous placement, above all its cells,
        // survives into this one.
        cube->data = CubeData();
        cube->data._type = cube->kind->_type;
        cube->data.explosionForce = cube->kind->explosionForce;
        cube->data.explosionRadius = cube->kind->explosionRadius;
        cube->data.explosionUpward = cube->kind->explosionUpward;
        for (const auto& c : cells) {
            cube->data.CubeLocationLists.push_back(c);
        }
        cube->data.cubeslug = slug;
        cube->active = true;
        placements.push_back({slug, cells});
        return cube;
    }

    void MakeCubeByPlayerPosition() {
        const int px = player.x;
        const int py = player.y;
        const int X = XPulling;
        const int Y = YPulling;

        // 1. Wanted cells, column by column, each from the top down.
        std::vector<CubeLocation> wanted;
        // Left to right, and top to bottom within a column. With reaches 5 and 7 and the player at
        // (0, 0), the scan visits 11 times 15 cells and keeps the 77 at y = -1 and below.
        for (int x = px - X; x <= px + X; ++x) {
            for (int y = py + Y; y >= py - Y; --y) {
                const CubeLocation c(x, y);
                if (y <= -1 && !c.Equals(player) && !ListHas(DestroyedLocatedLists, c)) {
                    wanted.push_back(c);
                }
            }
        }

        // 2. Live cubes, pools in order.
        std::vector<CubeLocation> occupied;
        for (auto& pool : pools) {
            for (auto& cube : pool.second) {
                if (!cube->active) {
                    continue;
                }
                const auto& cells = cube->data.CubeLocationLists;
                bool anyWanted = false;
                for (const auto& c : cells) {
                    // One wanted cell is enough to keep a whole block, even if its other cells lie
                    // outside the window.
                    if (ListHas(wanted, c)) {
                        anyWanted = true;
                    }
                }
                bool leaves = !anyWanted;
                if (leaves && cube->MinimalDestroyRange != -1) {
                    // Starts at the largest int, so a live cube without cells counts as out of
                    // range and is switched off. The check below then keeps it from being
                    // remembered, as it has no anchor.
                    int best = 2147483647;
                    for (const auto& c : cells) {
                        best = std::min(best, std::abs(c.x - px) + std::abs(c.y - py));
                    }
                    // Strictly greater: with a range of 20 a cube stays at distance 20 and leaves
                    // at 21.
                    leaves = best > cube->MinimalDestroyRange;
                }
                if (leaves) {
                    if (!cells.empty()) {
                        // Must come before SwitchOff, which clears the cells that the record
                        // copies.
                        CubeDataByLocDic[cells[0].GetString()] = SlugWighData(cube->data);
                        // Old records are pruned only when a cube leaves. The record just written
                        // is checked too, and the iterator returned by erase keeps the walk valid.
                        for (auto it = CubeDataByLocDic.begin(); it != CubeDataByLocDic.end();) {
                            const CubeLocation a = *CubeLocation::Parse(it->first);
                            if (std::abs(a.x - px) + std::abs(a.y - py) > 100) {
                                it = CubeDataByLocDic.erase(it);
                            } else {
                                ++it;
                            }
                        }
                    }
                    SwitchOff(*cube);
                } else {
                    for (const auto& c : cells) {
                        // All cells of a kept block are taken, including those outside the window,
                        // so that later placements cannot overlap them.
                        occupied.push_back(c);
                        ListRemove(wanted, c);
                    }
                }
            }
        }

        // 3. Remembered cubes.
        const std::vector<CubeLocation> snapshot = wanted;
        for (const auto& c : snapshot) {
            if (!ListHas(wanted, c)) {
                continue;
            }
            // The record stays in the map after the cube is back; it is replaced when a cube with
            // this anchor leaves again, or pruned by distance.
            const auto it = CubeDataByLocDic.find(c.GetString());
            if (it == CubeDataByLocDic.end()) {
                continue;
            }
            const std::string slug = it->second.CubeSlug;
            const CubeScriptableObj* kind = gen->Get(slug);
            const std::vector<CubeLocation> block = CubeExtension::GetBlockLocations(c, kind->size);
            for (const auto& b : block) {
                occupied.push_back(b);
            }
            MakeCubePulling(block, slug);
            for (const auto& b : block) {
                ListRemove(wanted, b);
            }
        }

        // Only live cubes make a cell taken. Dug cells and cells beyond the window count as free,
        // so a larger block may reach into them.
        auto isFree = [&](int x, int y) { return !LiveCubeLists(CubeLocation(x, y)); };

        // 4. Fixed rows.
        for (const auto& c : wanted) {
            int m = 0;
            if (!gen->IsStatic(c, m)) {
                continue;
            }
            // The wanted cell is the right column of the block. With a width of 3, x = -5 gives
            // the anchor -7, and the next anchor that fits is -4, from x = -2.
            const int g = c.x - m + 1;
            const int y = c.y;
            if (ListHas(occupied, CubeLocation(g, y)) || ListHas(occupied, c)) {
                continue;
            }
            int maxSize = 1;
            // Size 2 needs the three cells that complete its square, and size 3 the five around
            // that. Size 3 is tried only after size 2 fits, because its block contains the smaller
            // one.
            if (isFree(g, y - 1) && isFree(g + 1, y) && isFree(g + 1, y - 1)) {
                maxSize = 2;
                if (isFree(g, y - 2) && isFree(g + 1, y - 2) && isFree(g + 2, y) &&
                    isFree(g + 2, y - 1) && isFree(g + 2, y - 2)) {
                    maxSize = 3;
                }
            }
            const CubeScriptableObj* kind = gen->Get(CubeLocation(g, y), maxSize);
            // Happens when the wide kind did not fit and a narrower one came back, for example a
            // default of size 1 on a row of width 3. It ends the whole stage, not just this cell.
            if (kind->size < m) {
                break;
            }
            const auto block = CubeExtension::GetBlockLocations(CubeLocation(g, y), kind->size);
            for (const auto& b : block) {
                occupied.push_back(b);
            }
            MakeCubePulling(block, kind->objectslug);
        }

        // 5. Ordinary cells.
        for (const auto& c : wanted) {
            if (ListHas(occupied, c)) {
                continue;
            }
            const int x = c.x;
            const int y = c.y;
            int ignored = 0;
            // Leaves the method and not only this cell, so cells later in the scan get nothing in
            // this pass.
            if (gen->IsStatic(CubeLocation(x - 1, y), ignored) ||
                gen->IsStatic(CubeLocation(x - 2, y), ignored)) {
                return;
            }
            int maxSize = 1;
            // Besides the free cells, the rows below must not be fixed ones, or an ordinary block
            // would cover part of them. Above a fixed row at -7, a cell at -6 gets at most size 1
            // and one at -5 at most size 2.
            if (isFree(x, y - 1) && isFree(x + 1, y) && isFree(x + 1, y - 1) &&
                !gen->IsStatic(CubeLocation(x, y - 1), ignored)) {
                maxSize = 2;
                if (isFree(x, y - 2) && isFree(x + 1, y - 2) && isFree(x + 2, y) &&
                    isFree(x + 2, y - 1) && isFree(x + 2, y - 2) &&
                    !gen->IsStatic(CubeLocation(x, y - 2), ignored)) {
                    maxSize = 3;
                }
            }
            // Picked only now that the room is known. Asking for cells already occupied would use
            // up draws and shift every later pick.
            const CubeScriptableObj* kind = gen->Get(c, maxSize);
            const auto block = CubeExtension::GetBlockLocations(c, kind->size);
            for (const auto& b : block) {
                occupied.push_back(b);
            }
            MakeCubePulling(block, kind->objectslug);
        }
    }
};

}  // namespace Vostrel::Reference
