/*
 * Step tables that turn a whole-degree angle into a reach across and down; bounds are tested from
 * the widest, so the first match wins.
 */
#include "run/GamePlayProperty.h"

namespace Vostrel {

int GamePlayProperty::GetXCubePullingByCameraPerspective(int c) {
    if (c > 125) {
        return 12;
    }
    if (c > 117) {
        return 11;
    }
    if (c > 108) {
        return 10;
    }
    if (c >= 100) {
        return 9;
    }
    if (c > 84) {
        return 8;
    }
    if (c > 60) {
        return 7;
    }
    // What is left, 37 to 60, gives 6: 60 gives 6, 61 gives 7.
    if (c < 37) {
        return 5;
    }
    return 6;
}

int GamePlayProperty::GetYCubePullingByCameraPerspective(int c) {
    if (c > 125) {
        return 16;
    }
    if (c > 120) {
        return 15;
    }
    if (c > 114) {
        return 14;
    }
    if (c > 107) {
        return 13;
    }
    if (c > 101) {
        return 12;
    }
    if (c > 91) {
        return 11;
    }
    if (c >= 80) {
        return 10;
    }
    if (c > 65) {
        return 9;
    }
    return 8;
}

}  // namespace Vostrel
