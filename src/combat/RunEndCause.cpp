/*
 * Gives each run-end cause a fixed lowercase word, returned as a string literal that lives for the
 * whole program.
 */
#include "combat/RunEndCause.h"

namespace Vostrel {

const char* RunEndCauseName(RunEndCause cause) {
    switch (cause) {
        case RunEndCause::NONE:
            return "none";
        case RunEndCause::HITPOINTS:
            return "hitpoints";
        case RunEndCause::DARKNESS:
            return "darkness";
        case RunEndCause::STOPPED:
            return "stopped";
        case RunEndCause::FLOORLIMIT:
            return "floorlimit";
    }
    // Only a value outside the enumerators gets here.
    return "none";
}

}  // namespace Vostrel
