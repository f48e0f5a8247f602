/*
 * Gives each marble its strike pattern as {x, y} offsets, with y -1 being the row below, and
 * leaves the shared counting to CountAndStrike.
 */
#include "items/Marbles.h"

#include "platform/Log.h"

namespace Vostrel {

void BlueSeaMarble::OnFloorUp(int) {
    if (FloorUp + 1 >= MaxFloorUp) {
        Log::Info("DAMAGE!");
    }
    CountAndStrike({{0, -1}});
}

void RedSeaMarble::OnFloorUp(int) {
    CountAndStrike({{-1, 0}, {1, 0}});
}

void OrangeMarble::OnFloorUp(int) {
    CountAndStrike({{-1, -1}, {1, -1}, {0, -1}});
}

void RainbowMarble::OnFloorUp(int) {
    CountAndStrike({{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}});
}

}  // namespace Vostrel
