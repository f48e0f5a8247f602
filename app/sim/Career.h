#pragma once

#include <iosfwd>
#include <string>

namespace Vostrel {

struct CareerOptions;
struct GameContent;

// Plays a career on the saved game of the data directory `dataDir` and writes one JSON line a
// run to `out`. Returns the exit status: 0, or 2 with one message on `err` when the directory
// or its saved game cannot be used.
int RunCareer(const GameContent& content, const std::string& dataDir, const CareerOptions& options,
              std::ostream& out, std::ostream& err);

// Lists the game services' records (leaderboards and achievements per player) of a data
// directory (empty: the default one).
int ShowServices(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace Vostrel
