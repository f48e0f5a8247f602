#pragma once

#include <string>

#include "board/Cube.h"

namespace Vostrel {

// A portal: sends the character a number of rows down; the press that entered it then
// completes one more step from the new cell.
class PortalCube : public Cube {
public:
    static constexpr const char* kEffectParam = "PortalEffectFunction";

    PortalCube(std::string name, int rows) : Cube(std::move(name)), DefaultRows(rows) {}

    const int DefaultRows;

    void InteractWithPlayer(int dmg, bool critical) override;
    // The rows this portal moves (before the character's portal hooks).
    virtual int Rows() const;

protected:
    std::string EffectTemplate() const;
    virtual void AfterMove(int rows) { (void)rows; }
};

class SmallPortal : public PortalCube {
public:
    SmallPortal() : PortalCube("SmallPortal", 50) {}
};

class MiddlePortal : public PortalCube {
public:
    MiddlePortal() : PortalCube("MiddlePortal", 100) {}
};

// The teleport row's portal: 50 rows, or to 500 floors above the best floor once that lies
// beyond 550. The rows count as skipped for the run's account experience.
class Portal : public PortalCube {
public:
    Portal() : PortalCube("Portal", 50) {}

    int Rows() const override;

protected:
    void AfterMove(int rows) override;
};

}  // namespace Vostrel
