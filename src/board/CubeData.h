#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/CubeLocation.h"

namespace Vostrel {

// Coarse kind carried by a cube record. Shown and saved, but nothing decides by it.
enum class CUBEDATATYPE : std::int32_t {
    NONE = 0,
    ETC = 1,
    ENEMY_NORMAL = 2,
    ENEMY_ELITE = 3,
    ENEMY_BOSS = 4,
    UNKNOWN = 5,
    REST = 6,
    CHEST = 7,
};

// The authored description of one cube kind.
struct CubeScriptableObj {
    std::int32_t size = 1;   // edge of the block in cells: 1, 2 or 3
    std::string objectslug;  // unique key of the kind; pools and remembered records use it
    std::string Resource;    // name of the object template the window creates for this kind
};

// The record of one live cube, kept by the cube object that currently shows it.
struct CubeData {
    std::string cubeslug = "None";
    std::string setdata;  // free text, not interpreted
    CUBEDATATYPE _type = CUBEDATATYPE::NONE;
    float explosionForce = 1.0f;
    float explosionRadius = 1.0f;
    float explosionUpward = 1.0f;
    // The cells the cube covers, anchor first, in block order; empty while off the board.
    std::vector<CubeLocation> CubeLocationLists;
    std::int32_t CubeSize = 0;  // not interpreted

    friend bool operator==(const CubeData&, const CubeData&) = default;
};

// What the window remembers of a cube that left it, so the same cube comes back when the
// character returns.
struct SlugWighData {
    std::string CubeSlug;
    CubeData _CubeData;

    SlugWighData() = default;
    explicit SlugWighData(const CubeData& data) : CubeSlug(data.cubeslug), _CubeData(data) {}
};

}  // namespace Vostrel
