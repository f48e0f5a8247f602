#pragma once

#include <cstdint>
#include <iosfwd>

namespace Vostrel {

struct RunContent;

// What one cycle of a dungeon's tables deals: every kind's share of the cubes placed over a
// band of columns, floor 1 to the end of the cycle, filled the way the cube window fills the
// board (fixed rows tiled from the left, ordinary cells as large as the room below allows),
// and the shares by group (dirt, gold, enemies, bosses, traps, events, the rest). For tuning
// the tables: it plays nothing and says nothing about how hard the cubes are.
void PrintTableMix(const RunContent& content, int dungeon, std::uint64_t seed, std::ostream& out);

}  // namespace Vostrel
