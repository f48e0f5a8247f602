/*
 * Hands out cubes from pools, one pool per slug, and reuses switched-off cubes before creating new
 * ones. The public placing methods all end in Place, which finds the pool through PoolFor, takes
 * the first free cube or has CreateObject build one, then gives it its cells and switches it on.
 * Each pool marks its cubes in use as bits in 64-bit words, and the cubes hold pointers to that
 * bookkeeping. Configure supplies the board, generator and class registry used along the way.
 */
#include "board/CubePulling.h"

#include <bit>

#include "board/BoardContext.h"
#include "board/Cube.h"
#include "board/CubeClassRegistry.h"
#include "board/CubeExtension.h"
#include "board/GetCubeByDungeon.h"
#include "platform/Log.h"

namespace Vostrel {

CubePulling::CubePulling(std::string name) : GameObject(std::move(name)) {}

CubePulling::~CubePulling() = default;

// Without a class registry the main one is used; board and generator may be null, and Place has
// fallbacks for both.
void CubePulling::Configure(BoardContext* board, GetCubeByDungeon* generator,
                            const CubeClassRegistry* classes) {
    board_ = board;
    _GetCube = generator;
    classes_ = classes != nullptr ? classes : &CubeClassRegistry::Main();
}

const CubePulling::Pool* CubePulling::FindPool(std::string_view slug) const {
    const auto it = poolBySlug_.find(slug);
    return it == poolBySlug_.end() ? nullptr : pools_[it->second].get();
}

bool CubePulling::CubeLacksMoveHandler(const Cube& cube) {
    return cube.noMoveHandler_;
}

// Counts set bits, so the cost depends on the number of words and not on visiting the cubes.
std::size_t CubePulling::LiveCount() const {
    std::size_t count = 0;
    for (const auto& pool : pools_) {
        for (std::uint64_t word : pool->inUse) {
            count += static_cast<std::size_t>(std::popcount(word));
        }
    }
    return count;
}

// Looks in the small pointer cache, then in the list of known kinds, then by slug, creating the
// pool if none exists. Once a kind is known its slug is no longer consulted, and two kinds with
// the same slug share a pool.
CubePulling::Pool& CubePulling::PoolFor(std::string_view slug, const CubeScriptableObj* kind) {
    // Drops the low pointer bits, which alignment makes much alike. Kinds can collide in a slot,
    // so the stored pointer is compared before use.
    const std::size_t cacheSlot =
        (reinterpret_cast<std::uintptr_t>(kind) >> 4) & (kindCache_.size() - 1);
    if (kind != nullptr && kindCache_[cacheSlot].first == kind) {
        return *pools_[kindCache_[cacheSlot].second];
    }
    if (kind != nullptr) {
        for (const auto& [known, index] : poolByKind_) {
            if (known == kind) {
                kindCache_[cacheSlot] = {kind, index};
                return *pools_[index];
            }
        }
    }
    std::size_t index = 0;
    if (const auto it = poolBySlug_.find(slug); it != poolBySlug_.end()) {
        index = it->second;
    } else {
        index = pools_.size();
        // Held by pointer so the pool keeps its address when pools_ grows; cubes point into it.
        auto pool = std::make_unique<Pool>();
        pool->slug.assign(slug);
        pool->index = index;
        pools_.push_back(std::move(pool));
        poolBySlug_.emplace(std::string(slug), index);
    }
    if (kind != nullptr) {
        poolByKind_.emplace_back(kind, index);
        kindCache_[cacheSlot] = {kind, index};
    }
    return *pools_[index];
}

Cube* CubePulling::CreateObject(Pool& pool, std::uint64_t poolIndex,
                                const CubeScriptableObj& kind) {
    const CubeClassRegistry& classes = classes_ != nullptr ? *classes_ : CubeClassRegistry::Main();
    std::unique_ptr<Cube> made = classes.Create(kind.ClassName);
    const std::size_t place = pool.objects.size();
    made->kind_ = &kind;
    made->board_ = board_;
    made->pool_ = this;
    made->index_ = &index_;
    made->inUse_ = &pool.inUse;
    made->firstFreeWord_ = &pool.firstFreeWord;
    // Orders cubes by pool first and by place within it second: place 5 of pool 2 comes after
    // every place of pool 1.
    made->poolOrder_ = (poolIndex << 32) | place;
    made->MinimalDestroyRange = kind.MinimalDestroyRange;
    made->SetName(kind.Resource.empty() ? kind.objectslug : kind.Resource);
    if (kind.size == 2 || kind.size == 3) {
        Vector3 scale = made->LocalScale();
        scale.x = static_cast<float>(kind.size);
        scale.y = static_cast<float>(kind.size);
        made->SetLocalScale(scale);
    }
    // The pool keeps a plain pointer; ownership passes to AdoptChild below.
    pool.objects.push_back(made.get());
    // The 65th cube is the first to need a second word.
    if (pool.inUse.size() * 64 < pool.objects.size()) {
        pool.inUse.push_back(0);
        pool.movers.push_back(~std::uint64_t{0});
    }
    // Attached switched off: it comes alive once it has its record.
    made->SetActive(false);
    return &AdoptChild(std::move(made));
}

// Returns null only when a new cube is needed and no kind is found for it. cubedata may be null,
// as it is for window fills.
Cube* CubePulling::Place(std::span<const CubeLocation> cells, std::string_view slug,
                         const CubeScriptableObj* knownKind, const CubeData* cubedata, bool quiet) {
    Pool& pool = PoolFor(slug, knownKind);
    const auto poolIndex = static_cast<std::uint64_t>(pool.index);

    Cube* cube = nullptr;
    std::size_t w = pool.firstFreeWord;
    for (; w < pool.inUse.size(); ++w) {
        const std::uint64_t freeBits = ~pool.inUse[w];
        if (freeBits == 0) {
            continue;
        }
        // The lowest clear bit is the first free place: with the low bits 0111 it is place 3. If
        // no object exists there yet, cube stays null and one is created below.
        const std::size_t place = w * 64 + static_cast<std::size_t>(std::countr_zero(freeBits));
        if (place < pool.objects.size()) {
            cube = pool.objects[place];
        }
        break;
    }
    // Words before this one are full, so the next search can start here. If all were full, this is
    // the index of the word CreateObject is about to add.
    pool.firstFreeWord = w;
    if (cube == nullptr) {
        // By slug the template comes from the generator's slug map.
        const CubeScriptableObj* kind = _GetCube != nullptr ? _GetCube->Get(slug) : knownKind;
        if (kind == nullptr) {
            kind = knownKind;
        }
        if (kind == nullptr) {
            Log::Error("CubePulling: no cube kind for the slug " + std::string(slug));
            return nullptr;
        }
        cube = CreateObject(pool, poolIndex, *kind);
    }

    Vector3 position;
    const CubeGridSettings grid = board_ != nullptr ? board_->_Grid : CubeGridSettings{};
    const float depth = board_ != nullptr ? board_->CubeDepth : 0.0f;
    if (const auto placed = CubeExtension::GetCubePositionByLocations(cells, depth, grid)) {
        position = *placed;
    } else {
        // The cube is still placed, at the default position.
        Log::Error(std::to_string(cells.size()));
        Log::Error("SomeThingError -> LocationLists");
    }

    if (!cells.empty()) {
        cube->NameAfter(cells[0]);
    }
    cube->SetLocalPosition(position);
    if (quiet) {
        index_.SetQuiet(cube);
    }
    // A reused cube is switched off before its record changes, so switching on happens with the
    // new cells in place.
    cube->SetActive(false);
    cube->SetCube(cubedata, slug, cells);
    cube->SetActive(true);
    // The mark is lifted before AfterSetCube, so what that call does is not covered by it.
    index_.SetQuiet(nullptr);
    cube->AfterSetCube();
    return cube;
}

Cube* CubePulling::MakeCubePulling(std::span<const CubeLocation> cells, std::string_view cubeslug,
                                   const CubeData* cubedata) {
    return Place(cells, cubeslug, nullptr, cubedata, false);
}

Cube* CubePulling::MakeCubePulling(std::span<const CubeLocation> cells,
                                   const CubeScriptableObj& cubeobj, const CubeData* cubedata) {
    // Has to come before RegisterCube, after which the slug would no longer be new.
    if (_GetCube != nullptr && !_GetCube->HasSlug(cubeobj.objectslug)) {
        Log::Info("Add! " + cubeobj.objectslug);
    }
    if (_GetCube != nullptr) {
        // Also keeps it through later rebuilds of the slug map.
        _GetCube->RegisterCube(&cubeobj);
    }
    return Place(cells, cubeobj.objectslug, &cubeobj, cubedata, false);
}

// Unlike MakeCubePulling, places quietly and does not register the kind with the generator.
Cube* CubePulling::PlaceForWindow(std::span<const CubeLocation> cells,
                                  const CubeScriptableObj& kind, const CubeData* cubedata) {
    return Place(cells, kind.objectslug, &kind, cubedata, true);
}

}  // namespace Vostrel
