#pragma once

#include "board/Cube.h"

namespace Vostrel {

struct PlayerStatusScObj;

// A web on the board: dug away like dirt, it catches the character in the web puzzle.
//
// Parameter of the kind: "_Spiderstatus" (a status id, "SpiderWeb" unless told).
class SpiderWeb : public Cube {
public:
    SpiderWeb() : Cube("SpiderWeb") {}

    const PlayerStatusScObj* _Spiderstatus = nullptr;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
};

}  // namespace Vostrel
