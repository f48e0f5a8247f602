#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/CubeBoardIndex.h"
#include "board/CubeData.h"
#include "board/CubeLocation.h"
#include "platform/GameObject.h"

namespace Vostrel {

class Cube;
class CubeClassRegistry;
class GetCubeByDungeon;
struct BoardContext;

// The pools of cube objects, one per kind (by slug), in the order the kinds were first pooled.
// Objects are made from the kind's template once and then only switched off and on; the first
// switched-off object of a pool is the one reused. The cube objects live under this node.
class CubePulling : public GameObject {
public:
    struct Pool {
        std::string slug;
        std::size_t index = 0;             // its place among the pools
        std::vector<Cube*> objects;        // in creation order
        std::vector<std::uint64_t> inUse;  // one bit per object: switched on
        // One bit per object: not yet known to lack a move handler of its own (see
        // ForEachLiveMover).
        std::vector<std::uint64_t> movers;
        std::size_t firstFreeWord = 0;  // every word before it is full
    };

    explicit CubePulling(std::string name = "CubePulling");
    ~CubePulling() override;

    GetCubeByDungeon* _GetCube = nullptr;

    // The scene pieces that placed cubes reach, the generator, and where cube classes come from
    // (the process-wide registry unless told otherwise).
    void Configure(BoardContext* board, GetCubeByDungeon* generator,
                   const CubeClassRegistry* classes = nullptr);

    // Places a cube of the kind with this slug on these cells (anchor first, in block order)
    // with the given record, or the kind's default record when none is given.
    Cube* MakeCubePulling(std::span<const CubeLocation> cells, std::string_view cubeslug,
                          const CubeData* cubedata);
    // The same by kind; a kind the generator's slug map does not know is registered first
    // (logged "Add! " and the slug), so that it can come back by its slug.
    Cube* MakeCubePulling(std::span<const CubeLocation> cells, const CubeScriptableObj& cubeobj,
                          const CubeData* cubedata);

    // The window's own placement by slug, when it already holds the kind: the window's
    // bookkeeping does not hear of it as a change.
    Cube* PlaceForWindow(std::span<const CubeLocation> cells, const CubeScriptableObj& kind,
                         const CubeData* cubedata);

    // The pools in first-pooled order (CubePullingsDic).
    const std::vector<std::unique_ptr<Pool>>& Pools() const { return pools_; }
    const Pool* FindPool(std::string_view slug) const;

    // Every live cube, pools in order and each pool in creation order. Cubes switched off by an
    // earlier visit are skipped; objects made during the walk are not visited.
    template <class F>
    void ForEachLiveCube(F&& visit) const {
        for (const auto& pool : pools_) {
            VisitLive(*pool, nullptr, visit);
        }
    }
    // The same for the live cubes whose class may do something after a move of the character
    // (Cube::PlayeMovePosChange): a cube whose handler turns out to be the empty one is passed
    // over from then on, unvisited, as its class cannot change.
    template <class F>
    void ForEachLiveMover(F&& visit) {
        for (auto& pool : pools_) {
            VisitLive(*pool, &pool->movers, visit);
        }
    }
    std::size_t LiveCount() const;

    CubeBoardIndex& Index() { return index_; }
    const CubeBoardIndex& Index() const { return index_; }
    BoardContext* Board() const { return board_; }

private:
    // Visits the switched-on objects of `pool` (those whose bit is also set in `movers`, when
    // given, which loses the bit of each visited cube found to have no move handler).
    template <class F>
    static void VisitLive(const Pool& pool, std::vector<std::uint64_t>* movers, F&& visit) {
        const std::vector<std::uint64_t>& bits = pool.inUse;
        const std::size_t count = pool.objects.size();
        // Word by word, from one switched-on cube to the next: a pool grown large deep in a run
        // is mostly switched off. A visit may switch cubes on or off, so the rest of the word is
        // read anew after each.
        for (std::size_t w = 0; w * 64 < count; ++w) {
            const auto word = [&] { return movers != nullptr ? bits[w] & (*movers)[w] : bits[w]; };
            std::uint64_t set = word();
            while (set != 0) {
                const auto bit = static_cast<unsigned>(std::countr_zero(set));
                const std::size_t i = w * 64 + bit;
                if (i >= count) {
                    break;
                }
                Cube& cube = *pool.objects[i];
                visit(cube);
                if (movers != nullptr && CubeLacksMoveHandler(cube)) {
                    (*movers)[w] &= ~(std::uint64_t{1} << bit);
                }
                set = bit == 63 ? 0 : word() & (~std::uint64_t{0} << (bit + 1));
            }
        }
    }
    static bool CubeLacksMoveHandler(const Cube& cube);

    Pool& PoolFor(std::string_view slug, const CubeScriptableObj* kind);
    Cube* Place(std::span<const CubeLocation> cells, std::string_view slug,
                const CubeScriptableObj* knownKind, const CubeData* cubedata, bool quiet);
    Cube* CreateObject(Pool& pool, std::uint64_t poolIndex, const CubeScriptableObj& kind);

    BoardContext* board_ = nullptr;
    const CubeClassRegistry* classes_ = nullptr;
    std::vector<std::unique_ptr<Pool>> pools_;
    std::map<std::string, std::size_t, std::less<>> poolBySlug_;
    // Kinds seen before, with their pool: the window places by kind hundreds of times a run.
    std::vector<std::pair<const CubeScriptableObj*, std::size_t>> poolByKind_;
    // A few kinds answered at one look, the rest by the list above.
    std::array<std::pair<const CubeScriptableObj*, std::size_t>, 16> kindCache_{};
    CubeBoardIndex index_;
};

}  // namespace Vostrel
