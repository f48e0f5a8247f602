#include "items/Equipment.h"

#include <algorithm>

#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "board/Cube.h"
#include "combat/Player.h"
#include "framework/GameEnums.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "progress/GCP_Equipment.h"

namespace Vostrel {

void Equipment::Set(int rare, int lv) {
    Rare = rare;
    Lv = lv;
}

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

// ----- Marble

Marble::~Marble() {
    if (registeredOn_ != nullptr && Player::Instance() == registeredOn_) {
        registeredOn_->OnFloorUp.UnsubscribeAllOf(this);
        registeredOn_->OnComboUp.UnsubscribeAllOf(this);
        registeredOn_->OnComboFail.UnsubscribeAllOf(this);
    }
}

void Marble::Set(int rare, int lv) {
    Equipment::Set(rare, lv);
    Player* player = Owner();
    if (player != nullptr) {
        registeredOn_ = player;
        player->OnFloorUp.Subscribe(this, &Marble::OnFloorUp);
    }
    if (rare >= static_cast<int>(EQUIPMENTRARE::RARE)) {
        MarbleDamageMulPerc = 10;
    }
    if (rare >= static_cast<int>(EQUIPMENTRARE::EPIC) && player != nullptr) {
        player->OnComboUp.Subscribe(this, &Marble::UPCombo);
        player->OnComboFail.Subscribe(this, &Marble::FailCombo);
        comboRegistered_ = true;
    }
    SetMaxFloor();
}

void Marble::UPCombo() {
    Player* player = registeredOn_;
    if (player == nullptr) {
        return;
    }
    const int c = player->Combo;
    if (c < 100 * ComboMul + 100) {
        return;
    }
    const int gained = c - 100 * ComboMul;
    MarbleCriticalPerc = std::min(30, MarbleCriticalPerc + (3 * gained) / 100);
    ComboMul += gained / 100;
}

void Marble::FailCombo() {
    MarbleCriticalPerc = 0;
    ComboMul = 0;
}

int Marble::StrikeDamage() {
    int damage = GCP_Equipment::GetMarbleDamage(Rare, Lv);
    if (GetMarbleDamageFunc) {
        damage = GetMarbleDamageFunc(damage);
    }
    if (MarbleDamageMulPerc > 0) {
        damage =
            Util::RoundToInt(static_cast<float>(damage * (MarbleDamageMulPerc + 100)) / 100.0f);
    }
    const int r = GameRandom().Range(0, 100);
    if (r < MarbleCriticalPerc) {
        damage = Util::RoundToInt(static_cast<float>(damage * (MarbleCriticalDamageMulPerc + 100)) /
                                  100.0f);
    }
    return damage;
}

std::vector<int> Marble::Strike(const std::vector<Cube*>& targets) {
    std::vector<int> dealt;
    for (Cube* target : targets) {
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

void Marble::SetEffect(float x, float y, float) {
    GameObject* parent = UIEffectParent();
    if (parent == nullptr) {
        return;
    }
    MarbleEffect* effect = nullptr;
    if (!_Effect.empty()) {
        effect = TemplateRegistry::Main().Instantiate<MarbleEffect>(_Effect, *parent);
    }
    if (effect == nullptr) {
        effect = &parent->AddChild<MarbleEffect>();
    }
    effect->SetMarbleEffect(x, y);
}

void MarbleEffect::SetMarbleEffect(float x, float y) {
    if (Player* player = Player::Instance()) {
        SetPosition(player->Position());
    }
    TweenPosition(*this, {x, y, 5.0f}, 0.2f).OnComplete([this] { burst_ = true; });
    Destroy(this, 1.0f);
}

}  // namespace Vostrel
