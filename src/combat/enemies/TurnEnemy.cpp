/*
 * Gives a turn enemy its strike counter and gives two variants a death that leaves other cubes
 * behind. A strike goes through InteractWithPlayer to AfterStrike, which either kills the enemy or
 * moves the counter and may hit back. Splash damage takes the separate path of GetDamaged and
 * leaves the counter alone. Both paths end a life through the virtual DestroyCube, which is where
 * the death-load variants step in.
 */
#include "combat/enemies/TurnEnemy.h"

#include "board/BoardContext.h"
#include "board/CubeData.h"
#include "board/CubeHandler.h"
#include "board/CubePullingUtil.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/UiNode.h"
#include "platform/UiTween.h"

namespace Vostrel {

TurnEnemy::TurnEnemy(std::string name) : Enemy(std::move(name)) {
    // The strikes left before it hits back, in the cell's upper right corner.
    _TimeTex = &AddChild<UINode>("TimeTex", RectTransform::Fixed({56.0f, 56.0f}));
    _TimeTex->SetLocalPosition({0.33f, 0.33f, -0.1f});
    Text& text = _TimeTex->AddText();
    text.FontSize = 44.0f;
    text.Color = Vostrel::Color(1.0f, 0.9f, 0.35f, 1.0f);
    text.WordWrap = false;
}

void TurnEnemy::ReadParams(const CubeParams& params) {
    Enemy::ReadParams(params);
    MaxTime = static_cast<int>(params.GetInt("MaxTime", MaxTime));
}

void TurnEnemy::ResetCounter() {
    LeftTime = MaxTime;
    ShowCounter(false);
}

void TurnEnemy::AfterSetCube() {
    Enemy::AfterSetCube();
    ResetCounter();
}

void TurnEnemy::ShowCounter(bool pop) {
    _TimeTex->GetText()->Value = std::to_string(LeftTime);
    if (pop) {
        _TimeTex->SetLocalScale(2.0f);
        // The tween is started only on a visible node. A hidden one goes straight back to scale 1,
        // so the counter can't stay at double size.
        if (_TimeTex->ActiveInHierarchy()) {
            TweenScale(*_TimeTex, 1.0f, kCounterPopSeconds);
        } else {
            _TimeTex->SetLocalScale(1.0f);
        }
    }
}

void TurnEnemy::AfterStrike() {
    // Death is checked first, so a killing strike neither moves the counter nor draws a
    // counter-attack.
    if (Hp <= 0) {
        DestroyCube();
        return;
    }
    StrikeShake();
    LeftTime -= 1;
    // With MaxTime 3 the counter goes 3, 2, 1, and the third strike refills it to 3 and hits the
    // character. The refill comes before the hit, so the counter is already whole if the hit ends
    // the run.
    if (LeftTime == 0) {
        LeftTime = MaxTime;
        HitCharacter(Damage, DAMAGETYPE::NEARDAMGE);
    }
    // The counter-attack may have ended the run and switched things off; the counter still
    // shows what it counts.
    ShowCounter(true);
}

void TurnEnemy::InteractWithPlayer(int dmg, bool critical) {
    SetDamagedHp(dmg, critical);
    AfterStrike();
}

void TurnEnemy::GetDamaged(int Damage_, DAMAGETYPE) {
    if (!IsLive()) {
        return;
    }
    Hp -= Damage_;
    SetBar();
    if (Hp <= 0) {
        DestroyCube();
    }
}

void TurnEnemy::DelayAct(int vl) {
    LeftTime += vl;
    ShowCounter(false);
}

// ----- death loads

void TurnEnemyWithDeathLoad::ReadParams(const CubeParams& params) {
    TurnEnemy::ReadParams(params);
    if (const CubeScriptableObj* load = params.GetCube(kDeathLoadParam)) {
        _DeathLoadObj = load;
    }
}

void TurnEnemyWithDeathLoad::DestroyCube() {
    BoardContext* board = Board();
    if (_DeathLoadObj == nullptr || board == nullptr || board->_CubeHandler == nullptr) {
        Log::Error("TurnEnemyWithDeathLoad: nothing to die into; the enemy just leaves");
        TurnEnemy::DestroyCube();
        return;
    }
    board->_CubeHandler->ChangeCube(*this, *_DeathLoadObj);
}

void TurnEnemyWithTrippleDeathLoad::ReadParams(const CubeParams& params) {
    TurnEnemy::ReadParams(params);
    const auto& loads = params.GetCubeList(kDeathLoadParam);
    if (!loads.empty()) {
        _DeathLoadObj = loads;
    }
}

void TurnEnemyWithTrippleDeathLoad::DestroyCube() {
    BoardContext* board = Board();
    if (_DeathLoadObj.empty() || board == nullptr || board->_CubeHandler == nullptr ||
        Cells().empty()) {
        Log::Error("TurnEnemyWithTrippleDeathLoad: nothing to die into; the enemy just leaves");
        TurnEnemy::DestroyCube();
        return;
    }
    auto draw = [this]() -> const CubeScriptableObj& {
        const int i = GameRandom().Range(0, static_cast<int>(_DeathLoadObj.size()));
        return *_DeathLoadObj[static_cast<std::size_t>(i)];
    };
    // The cell is copied before the change, because the neighbours are looked up from it after
    // this cube has been replaced.
    const CubeLocation anchor = Cells().front();
    board->_CubeHandler->ChangeCube(*this, draw());
    if (board->_CubePullingUtil == nullptr) {
        return;
    }
    for (const int dx : {-1, 1}) {
        Cube* beside = board->_CubePullingUtil->GetCubeByLocation({anchor.x + dx, anchor.y});
        // A neighbour covering several cells is left as it is. Each draw is independent, so the
        // same kind may come up more than once.
        if (beside != nullptr && beside->Cells().size() == 1) {
            board->_CubeHandler->ChangeCube(*beside, draw());
        }
    }
}

}  // namespace Vostrel
