#pragma once

namespace Vostrel {

// Why the character's life reached zero, for whoever watches the run end (the bot reports it).
enum class RunEndCause : int { NONE = 0, HITPOINTS = 1, DARKNESS = 2, STOPPED = 3, FLOORLIMIT = 4 };
const char* RunEndCauseName(RunEndCause cause);

}  // namespace Vostrel
