/*
 * Plays a chest that wakes on its first strike and then hunts the character. InteractWithPlayer
 * starts two routines side by side: CoPicture swaps the pictures, and CoMove spends a drawn number
 * of turns either stepping closer or biting. StartMiMic guards against starting them twice, and
 * AfterSetCube clears it for the next placement. When the turns run out, the mimic destroys
 * itself.
 */
#include "combat/enemies/Mimic.h"

#include "board/BoardContext.h"
#include "board/CubeData.h"
#include "board/CubeExtension.h"
#include "board/CubeHandler.h"
#include "board/CubePullingUtil.h"
#include "combat/enemies/CombatLinks.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

Mimic::Mimic() : Cube("Mimic") {
    SetTag("Enemy");
    _SprRdr = &AddChild<SpriteRenderer>("Picture");
    _SprRdr->SortingOrder = 2;
    _CubeTool._MainSpriteRendr = _SprRdr;
}

void Mimic::AfterSetCube() {
    if (const CubeScriptableObj* kind = Kind()) {
        const CubeParams& p = kind->Params;
        p.ReadString("ChestSprite", ChestSprite);
        p.ReadString("MiMicSprite_One", MiMicSprite_One);
        p.ReadString("MiMicSprite_Two", MiMicSprite_Two);
        HowManyMove_Min = static_cast<int>(p.GetInt("HowManyMove_Min", HowManyMove_Min));
        HowManyMove_Max = static_cast<int>(p.GetInt("HowManyMove_Max", HowManyMove_Max));
        MoveSpeed = static_cast<float>(p.GetNumber("MoveSpeed", MoveSpeed));
        BiteDamage = static_cast<int>(p.GetInt("BiteDamage", BiteDamage));
    }
    // A pooled mimic comes back asleep.
    StartMiMic = false;
    Steps = 0;
    // Set after the parameters are read, so the chest picture of the kind is the one shown.
    _SprRdr->Sprite = ChestSprite;
}

void Mimic::InteractWithPlayer(int, bool) {
    if (StartMiMic) {
        // A second pair of routines would move and bite at double pace, so later strikes do
        // nothing.
        return;
    }
    StartMiMic = true;
    StartRoutine(CoPicture());
    StartRoutine(CoMove());
}

Routine Mimic::CoPicture() {
    bool first = true;
    while (true) {
        _SprRdr->Sprite = first ? MiMicSprite_One : MiMicSprite_Two;
        first = !first;
        co_await Wait(0.5f);
    }
}

Routine Mimic::CoMove() {
    // The maximum is exclusive: 30 and 50 draw 30 to 49 turns. A bite uses up a turn just as a
    // step does.
    Steps = GameRandom().Range(HowManyMove_Min, HowManyMove_Max);
    co_await Wait(2.0f);
    for (int i = 0; i < Steps; ++i) {
        // The cells may have gone while the routine waited, and front() needs at least one.
        if (Cells().empty()) {
            co_return;
        }
        const CubeLocation me = Cells().front();
        const CubeLocation at = CombatLinks::CharacterCell(Board());
        if (CubeExtension::GetLocationDistance(Cells(), at) > 1) {
            DIRECT direct;
            // Closes the sideways gap first and goes up or down only once the columns match. From
            // (2, 5) towards a character at (4, 3) it steps right twice, then down to (4, 4), and
            // bites from there.
            if (me.x == at.x) {
                direct = at.y < me.y ? DIRECT::DOWN : DIRECT::UP;
            } else {
                direct = at.x < me.x ? DIRECT::LEFT : DIRECT::RIGHT;
            }
            Step(direct);
        } else {
            CombatLinks::HitCharacter(Board(), BiteDamage, DAMAGETYPE::NEARDAMGE,
                                      CubeSourceName(*this));
        }
        co_await Wait(MoveSpeed);
    }
    DestroyCube();
}

void Mimic::Step(DIRECT direct) {
    BoardContext* board = Board();
    const CubeLocation from = Cells().front();
    const CubeLocation to = from.Moved(direct);
    if (board != nullptr && board->_CubePullingUtil != nullptr) {
        // Whatever stands in the way is destroyed before the mimic enters. The comparison with
        // this keeps it from destroying itself.
        if (Cube* there = board->_CubePullingUtil->GetCubeByLocation(to);
            there != nullptr && there != this) {
            there->DestroyCube();
        }
    }
    if (board != nullptr && board->_CubeHandler != nullptr) {
        // The handler is told the old location, so this call comes before MoveCells changes the
        // cells.
        board->_CubeHandler->MoveCube(from);
    }
    MoveCells(direct);
    const float dx = board != nullptr ? board->_Grid.Distance_x : 1.0f;
    const float dy = board != nullptr ? board->_Grid.Distance_y : 1.0f;
    Vector3 position = LocalPosition();
    switch (direct) {
        case DIRECT::UP:
            position.y += dy;
            break;
        case DIRECT::DOWN:
            position.y -= dy;
            break;
        case DIRECT::LEFT:
            position.x -= dx;
            break;
        case DIRECT::RIGHT:
            position.x += dx;
            break;
    }
    SetLocalPosition(position);
}

}  // namespace Vostrel
