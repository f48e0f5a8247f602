/*
 * Carries the shared behaviour of equipped items: finding the character they serve, the live cubes
 * near it and the layers their effects go on, with the common parts of blades and marbles. Items
 * act through handlers put on the player during Set, and HookOwner remembers that player so the
 * destructor can take the handlers off. For a marble, floors add up in CountAndStrike, which
 * gathers the targets and passes them to Strike; each hit takes its value from StrikeDamage and
 * sends out a flying effect. Combo events meanwhile raise or clear the critical chance which that
 * roll reads.
 */
#include "items/Equipment.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "board/Cube.h"
#include "board/CubePullingUtil.h"
#include "combat/Player.h"
#include "framework/GameEnums.h"
#include "items/PlayerReward.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "progress/GCP_Equipment.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

Equipment::~Equipment() {
    // Only while that character still stands: a scene that ends takes both down together.
    Player* player = hookedOn_;
    // hookedOn_ is a plain pointer and may outlive its player, so it is only compared with the
    // current instance, and not followed, until this test has passed.
    if (player == nullptr || Player::Instance() != player) {
        return;
    }
    // Removal goes by owner, so one list serves items that registered only some of these. A
    // handler put on an event not named here would stay behind and point to a destroyed item.
    player->CubeInteractDamageFuncList.RemoveAllOf(this);
    player->OnGetDamagedFuncList.RemoveAllOf(this);
    player->OnGetHealedFuncList.RemoveAllOf(this);
    player->CubeInteraction.UnsubscribeAllOf(this);
    player->OnFloorUp.UnsubscribeAllOf(this);
    player->OnComboUp.UnsubscribeAllOf(this);
    player->OnComboFail.UnsubscribeAllOf(this);
    player->OnGetDamaged.UnsubscribeAllOf(this);
    if (player->_PlayerReward != nullptr) {
        player->_PlayerReward->OnEarnGoldFunc.RemoveAllOf(this);
    }
}

// Register handlers on the player this returns, not on the one from Owner(): the destructor knows
// only hookedOn_. Without a player it stores and returns null.
Player* Equipment::HookOwner() {
    hookedOn_ = Owner();
    return hookedOn_;
}

// A missing player, board or lookup, an empty cell and a cube that is no longer live all give
// null, so callers need one test.
Cube* Equipment::CubeAt(const CubeLocation& cell) const {
    const Player* player = Owner();
    const BoardContext* board = player != nullptr ? player->_Board : nullptr;
    if (board == nullptr || board->_CubePullingUtil == nullptr) {
        return nullptr;
    }
    Cube* cube = board->_CubePullingUtil->GetCubeByLocation(cell);
    return cube != nullptr && cube->IsLive() ? cube : nullptr;
}

std::vector<Cube*> Equipment::CubesAround(int reach) const {
    std::vector<Cube*> found;
    const Player* player = Owner();
    if (player == nullptr) {
        return found;
    }
    const CubeLocation at = player->location;
    // Rows run from the highest y down and each row from the lowest x up. A reach of 1 visits nine
    // cells, the character's own among them.
    for (int dy = reach; dy >= -reach; --dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            Cube* cube = CubeAt(CubeLocation(at.x + dx, at.y + dy));
            // A cube that covers several cells is met once per cell; only the first meeting adds
            // it.
            if (cube != nullptr && std::find(found.begin(), found.end(), cube) == found.end()) {
                found.push_back(cube);
            }
        }
    }
    return found;
}

// The product is formed in 64 bits because value x percent can pass the range of int. 15 at 110
// percent is 16.5 and gives 16, while 25 is 27.5 and gives 28.
int Equipment::PercentRounded(int value, int percent) {
    const std::int64_t product = static_cast<std::int64_t>(value) * percent;
    return Util::RoundToInt(static_cast<float>(product) / 100.0f);
}

// The division cuts toward zero: 15 at 110 percent gives 16, and -15 gives -16. The clamp comes
// before the cast so that a large product stops at the limit of int instead of wrapping.
int Equipment::PercentTruncated(int value, int percent) {
    const std::int64_t product = static_cast<std::int64_t>(value) * percent / 100;
    return static_cast<int>(std::clamp<std::int64_t>(product, INT32_MIN, INT32_MAX));
}

void Equipment::Set(int rare, int lv) {
    Rare = rare;
    Lv = lv;
}

// The nearest Player among the ancestors wins. The search runs anew on each call, so an item moved
// under another character serves that one from then on.
Player* Equipment::Owner() const {
    for (GameObject* up = Parent(); up != nullptr; up = up->Parent()) {
        if (auto* player = dynamic_cast<Player*>(up)) {
            return player;
        }
    }
    return Player::Instance();
}

namespace {
IBoardRun* RunOf(const Player* player) {
    return player != nullptr && player->_Board != nullptr ? player->_Board->_Run : nullptr;
}
}  // namespace

GameObject* Equipment::EffectParent() const {
    IBoardRun* run = RunOf(Owner());
    return run != nullptr ? run->GetEffectParent() : nullptr;
}

GameObject* Equipment::UIEffectParent() const {
    IBoardRun* run = RunOf(Owner());
    return run != nullptr ? run->GetUIEffectParent() : nullptr;
}

// ----- Weapon

void Weapon::Set(int, int) {}

// The attack raise goes straight onto the player and each call adds it again, so this must run
// once per blade. Only from EPIC does it go through HookOwner, as the rare option leaves no
// handler to remove.
Player* Weapon::SetBlade(int rare) {
    if (rare < static_cast<int>(EQUIPMENTRARE::RARE)) {
        return nullptr;
    }
    if (Player* player = Owner()) {
        player->AttackPower.AddWholeMultiple(5);
    }
    return rare >= static_cast<int>(EQUIPMENTRARE::EPIC) ? HookOwner() : nullptr;
}

GameObject* Weapon::SpawnEffect(GameObject* parent, float x, float y) {
    if (_Effect.empty() || parent == nullptr) {
        return nullptr;
    }
    GameObject* effect = TemplateRegistry::Main().Instantiate(_Effect, *parent);
    if (effect != nullptr) {
        effect->SetPosition({x, y, 5.0f});
    }
    return effect;
}

// A direction without a case keeps the rotation the template came with, and so does DOWN when
// turnForDown is false.
void Weapon::TurnEffect(GameObject& effect, DIRECT direction, bool turnForDown) {
    switch (direction) {
        case DIRECT::RIGHT:
            effect.SetLocalRotation(90.0f);
            break;
        case DIRECT::LEFT:
            effect.SetLocalRotation(-90.0f);
            break;
        case DIRECT::DOWN:
            if (turnForDown) {
                effect.SetLocalRotation(0.0f);
            }
            break;
        default:
            break;
    }
}

void Weapon::SetEffect(float x, float y, DIRECT direction, float) {
    if (GameObject* effect = SpawnEffect(UIEffectParent(), x, y)) {
        TurnEffect(*effect, direction, true);
    }
}

void Weapon::BladeEffect(float x, float y, DIRECT direction, float size, float extra) {
    // On the board's effect layer, like the bare hand's: the interface layer is laid out in
    // canvas units, where a slash at the struck cell's world position would land beside it.
    GameObject* effect = SpawnEffect(EffectParent(), x, y);
    // The sound comes before the null test, so a blade is heard even when there is no layer or
    // template to draw with.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx_AttackSword();
    }
    if (effect == nullptr) {
        return;
    }
    TurnEffect(*effect, direction, true);
    // A size of 1 with an extra of 0.25 gives a scale of 0.75.
    effect->SetLocalScale(size * 0.5f + extra);
}

// ----- Marble

void Marble::Set(int rare, int lv) {
    // Rarity and level are stored first because StrikeDamage reads them at each later strike.
    Equipment::Set(rare, lv);
    Player* player = HookOwner();
    if (player != nullptr) {
        registeredOn_ = player;
        player->OnFloorUp.Subscribe(this, &Marble::OnFloorUp);
    }
    if (rare >= static_cast<int>(EQUIPMENTRARE::RARE)) {
        MarbleDamageMulPerc = 10;
    }
    // The handlers read registeredOn_, which is set above only when a player was found, so the
    // null test is needed here too.
    if (rare >= static_cast<int>(EQUIPMENTRARE::EPIC) && player != nullptr) {
        player->OnComboUp.Subscribe(this, &Marble::UPCombo);
        player->OnComboFail.Subscribe(this, &Marble::FailCombo);
    }
    // Runs last, so a concrete marble that sets its interval here finds rarity, level and options
    // in place.
    SetMaxFloor();
}

void Marble::UPCombo() {
    Player* player = registeredOn_;
    if (player == nullptr) {
        return;
    }
    const int c = player->Combo;
    // ComboMul counts the hundreds already paid out. From 0, a combo of 200 passes the threshold
    // of 100, adds 6 points of chance and sets ComboMul to 2, so the next raise waits for 300. The
    // chance stops at 30.
    if (c < 100 * ComboMul + 100) {
        return;
    }
    const int gained = c - 100 * ComboMul;
    MarbleCriticalPerc = std::min(30, MarbleCriticalPerc + (3 * gained) / 100);
    ComboMul += gained / 100;
}

// Both go back together: with ComboMul left standing, the next combo would earn nothing until it
// passed the old count.
void Marble::FailCombo() {
    MarbleCriticalPerc = 0;
    ComboMul = 0;
}

// The order matters, as each step works on the rounded result of the one before: table value,
// outside function, percent bonus, critical. A value of 100 with 10 percent becomes 110, and a
// critical at 100 percent makes it 220.
int Marble::StrikeDamage() {
    int damage = GCP_Equipment::GetMarbleDamage(Rare, Lv);
    if (GetMarbleDamageFunc) {
        damage = GetMarbleDamageFunc(damage);
    }
    if (MarbleDamageMulPerc > 0) {
        damage = PercentRounded(damage, MarbleDamageMulPerc + 100);
    }
    // The roll is drawn even at a chance of 0, so each strike takes one number from GameRandom.
    const int r = GameRandom().Range(0, 100);
    if (r < MarbleCriticalPerc) {
        damage = PercentRounded(damage, MarbleCriticalDamageMulPerc + 100);
    }
    return damage;
}

std::vector<int> Marble::Strike(const std::vector<Cube*>& targets) {
    std::vector<int> dealt;
    for (Cube* target : targets) {
        // Tested per target and not once up front, since an earlier hit in this loop may have
        // destroyed a later target. Skipped targets add nothing to the result, so its positions
        // need not match those of the input.
        if (target == nullptr || !target->IsLive()) {
            continue;
        }
        const int damage = StrikeDamage();
        // The position is taken before the hit: a cube the strike destroys leaves the board.
        const Vector3 at = target->Position();
        target->GetDamaged(damage, DAMAGETYPE::ETC);
        dealt.push_back(damage);
        if (damage > 0) {
            SetEffect(at.x, at.y, 1.0f);
        }
    }
    return dealt;
}

void Marble::CountAndStrike(std::initializer_list<std::pair<int, int>> cells) {
    FloorUp += 1;
    // With MaxFloorUp at 10, nine calls only count and the tenth strikes. The count restarts
    // before the player is looked up, so a floor without targets still begins a new interval.
    if (FloorUp < MaxFloorUp) {
        return;
    }
    FloorUp = 0;
    const Player* player = Owner();
    if (player == nullptr) {
        return;
    }
    // Looked up together before any strike: a cube covering two cells is struck once for each.
    std::vector<Cube*> targets;
    for (const auto& [dx, dy] : cells) {
        if (Cube* cube = CubeAt(CubeLocation(player->location.x + dx, player->location.y + dy))) {
            targets.push_back(cube);
        }
    }
    Strike(targets);
}

void Marble::SetEffect(float x, float y, float) {
    GameObject* parent = UIEffectParent();
    if (parent == nullptr) {
        return;
    }
    MarbleEffect* effect = nullptr;
    if (!_Effect.empty()) {
        effect = TemplateRegistry::Main().Instantiate<MarbleEffect>(_Effect, *parent);
    }
    // Without a template, or with one that makes no MarbleEffect, a plain one is added to the
    // layer so that the marble still flies.
    if (effect == nullptr) {
        effect = &parent->AddChild<MarbleEffect>();
    }
    effect->SetMarbleEffect(x, y);
}

void MarbleEffect::SetMarbleEffect(float x, float y) {
    if (Player* player = Player::Instance()) {
        SetPosition(player->Position());
    }
    // The flight ends at 0.2 s and the object goes at 1 s, which leaves about 0.8 s with burst_
    // set.
    TweenPosition(*this, {x, y, 5.0f}, 0.2f).OnComplete([this] { burst_ = true; });
    Destroy(this, 1.0f);
}

}  // namespace Vostrel
