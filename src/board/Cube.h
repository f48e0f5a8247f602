#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/CubeAnimation.h"
#include "board/CubeData.h"
#include "board/IDamageable.h"
#include "board/SmallCellList.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

struct BoardContext;
class CubeBoardIndex;
class CubePulling;

// The part of a cube object that says what it shows: its main sprite and its record.
class CubeTool {
public:
    // The main sprite. When the cube is switched on and this is unset, the first sprite of the
    // object is taken (the cube object is a sprite itself); a sprite without art gets the
    // kind's picture. Classes that choose their picture (a relic pick-up) set its Sprite.
    SpriteRenderer* _MainSpriteRendr = nullptr;
    CubeData _CubeData;
};

// Every object on the board derives from Cube. The window places cubes, strikes reach them
// through InteractWithPlayer, splash damage through GetDamaged, and a cube leaves the board by
// DestroyCube or by leaving the window. Kinds override the virtual operations only.
//
// A live cube is one that is switched on; the cells of its record are the cells it covers.
// Change the cells of a switched-on cube only through SetCube, SetCells, MoveCells or
// ClearCells: the window keeps an index of who covers which cell.
//
// A cube object is the sprite that shows it, so the board draws without an extra object per
// cube.
class Cube : public SpriteRenderer, public IDamageable {
    // What the window reads of every cube it looks at, kept together so that a look costs as
    // few memory loads as possible.
    std::uint64_t poolOrder_ = 0;
    std::uint64_t candidateStamp_ = 0;
    std::uint64_t decisionStamp_ = 0;
    CubeBoardIndex* index_ = nullptr;
    CubePulling* pool_ = nullptr;
    std::vector<std::uint64_t>* inUse_ = nullptr;  // the pool's bits of switched-on objects
    std::size_t* firstFreeWord_ = nullptr;
    const CubeScriptableObj* kind_ = nullptr;
    bool live_ = false;
    bool stayed_ = false;
    SmallCellList indexedCells_;  // the cells the board index holds for this cube

public:
    explicit Cube(std::string name = "Cube");
    ~Cube() override;

    CubeTool _CubeTool;
    // Made when the cube is first switched on.
    std::unique_ptr<CubeAnimation> _CubeAnimation;
    // When not -1 the window keeps the cube live until the character is farther than this from
    // all its cells. Set from the kind's template when the pool makes the object.
    std::int32_t MinimalDestroyRange = -1;
    // Raised when this cube is destroyed; the cube it replaced listens (ConnectActiveFalse).
    Event<> OnCubeDestroyed_OnlyConnect;
    // The cubes that replaced this one while it turns away.
    std::vector<ObjectHandle<Cube>> ConnectingCube;

    // ----- virtual operations, in slot order
    // After the cube was placed and switched on.
    virtual void AfterSetCube() {}
    // Whenever the cube is switched off. Base: the record's cells are emptied, so a cube that
    // is off covers nothing. Overrides call the base.
    virtual void OnCubeDisable();
    // The character struck or touched the cube. Base: the cube is dug away.
    virtual void InteractWithPlayer(int dmg, bool critical);
    // Area or splash damage. Base: nothing.
    void GetDamaged(int Damage, DAMAGETYPE DamageType) override;
    // Leaves the board: links, window bookkeeping, debris (see the definition).
    virtual void DestroyCube();
    // After every move of the character, before the window refills. The empty one notes that
    // the cube's class has none of its own, so the window stops calling it.
    virtual void PlayeMovePosChange() { noMoveHandler_ = true; }
    // A cube that must stay live wherever the character goes (a mimic on the chase).
    virtual bool NeverLeavesWindow() const { return false; }
    // Whenever the cube is switched on, after the board has seen its cells.
    virtual void OnCubeEnable() {}

    // ----- placing and linking
    // The record becomes `cube_data`, or the kind's default record when none is given; the
    // cells are appended in the given order and the slug is set.
    void SetCube(const CubeData* cube_data, std::string_view cubeslug,
                 std::span<const CubeLocation> cells);
    // Links a replacement: destroying `cube` switches this one off at once.
    void ConnectActiveFalse(Cube& cube);
    // Drops the links of every replacement, then switches this cube off.
    void ActiveConnectActiveFalse();

    // ----- cells
    const std::vector<CubeLocation>& Cells() const { return _CubeTool._CubeData.CubeLocationLists; }
    // The floor of the anchor row (0 while the cube covers no cell).
    int Depth() const { return Cells().empty() ? 0 : -Cells().front().y; }
    void SetCells(std::span<const CubeLocation> cells);
    void MoveCells(DIRECT direction, std::int32_t cells = 1);
    void ClearCells();

    // Switched on (its OnEnable ran and no OnDisable since).
    bool IsLive() const { return live_; }
    // The kind this object was made for (null for a cube made by hand).
    const CubeScriptableObj* Kind() const { return kind_; }
    void SetKind(const CubeScriptableObj* kind) { kind_ = kind; }
    BoardContext* Board() const { return board_; }
    // Position of the object in its pools: pool index in the high half, place in the low half.
    std::uint64_t PoolOrder() const { return poolOrder_; }

protected:
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() override;
    std::string DeferredName() const override;

private:
    friend class CubePulling;
    friend class CubeBoardIndex;
    friend class CubeHandler;

    template <class F>
    void ChangeCells(F&& change);
    void DropLinks();
    // Every placement names the cube after its anchor ("3,-12"); the text is written only when
    // somebody reads the name.
    void NameAfter(const CubeLocation& anchor);

    BoardContext* board_ = nullptr;
    bool restScaleSet_ = false;
    bool noMoveHandler_ = false;
    Vector3 restScale_{1.0f, 1.0f, 1.0f};  // the scale turns return to
    CubeLocation nameAnchor_;              // the anchor the name is written from
};

}  // namespace Vostrel
