/*
 * Implements necklaces whose effects are hooks on the owning player, added by Set according to
 * rarity. The shared code handles strike damage, combo steps and gold, while each necklace chooses
 * through Holds which strikes earn the bonus and through RaiseCritical which critical stat the
 * combo feeds. ComboMul remembers how many combo steps have been granted, so a failed combo can
 * take them back.
 */
#include "items/Accessories.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "combat/Player.h"
#include "combat/enemies/Enemy.h"
#include "combat/enemies/ShootingEnemy.h"
#include "framework/GameEnums.h"
#include "items/PlayerReward.h"
#include "progress/GCP_Equipment.h"

namespace Vostrel {

std::optional<ENEMYTYPE> Necklace::EnemyTypeOf(const Cube* cube) {
    // Tested before Enemy, so a cube that matches both counts as RANGED. A null cube fails both
    // casts and gives nullopt.
    if (dynamic_cast<const ShootingEnemy*>(cube) != nullptr) {
        return ENEMYTYPE::RANGED;
    }
    if (dynamic_cast<const Enemy*>(cube) != nullptr) {
        return ENEMYTYPE::NEAR;
    }
    return std::nullopt;
}

void Necklace::Set(int rare, int lv) {
    Equipment::Set(rare, lv);
    Player* player = HookOwner();
    if (player == nullptr) {
        return;
    }
    player->CubeInteractDamageFuncList.Add(this, &Necklace::StrikeBonus);
    // Below RARE only the strike bonus is hooked; the gold bonus further down also needs EPIC and
    // a reward object.
    if (rare < static_cast<int>(EQUIPMENTRARE::RARE)) {
        return;
    }
    player->OnComboUp.Subscribe(this, &Necklace::UPCombo);
    player->OnComboFail.Subscribe(this, &Necklace::FailCombo);
    if (rare < static_cast<int>(EQUIPMENTRARE::EPIC) || player->_PlayerReward == nullptr) {
        return;
    }
    player->_PlayerReward->OnEarnGoldFunc.Add(this, &Necklace::GoldBonus);
}

int Necklace::StrikeBonus(int value, Cube* cube, DIRECT direct) {
    if (!Holds(cube, direct)) {
        return value;
    }
    // Summed in 64 bits and clamped, so a large strike value cannot overflow int.
    const std::int64_t sum =
        static_cast<std::int64_t>(value) + GCP_Equipment::GetAccessoryPlusDamage(Rare, Lv);
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

void Necklace::UPCombo() {
    Player* player = Owner();
    if (player == nullptr || player->Combo < 100 * ComboMul + 100) {
        return;
    }
    // Grants every full hundred not yet counted, even when the combo jumps. With ComboMul 0 and
    // Combo 250, k is 2 and ComboMul becomes 2, so the next step comes at 300.
    const int k = (player->Combo - 100 * ComboMul) / 100;
    RaiseCritical(*player, Rate() * k);
    ComboMul += k;
}

void Necklace::FailCombo() {
    if (Player* player = Owner()) {
        // Undoes the steps granted so far in one call, which balances only if Rate() has not
        // changed since they were granted. RaiseCritical must therefore accept negative points.
        RaiseCritical(*player, -Rate() * ComboMul);
    }
    ComboMul = 0;
}

int Necklace::GoldBonus(int amount) {
    return PercentRounded(amount, 105);
}

bool ForestNecklace::Holds(const Cube* cube, DIRECT) const {
    return EnemyTypeOf(cube) == ENEMYTYPE::NEAR;
}
void ForestNecklace::RaiseCritical(Player& player, int points) {
    player.CriticalMulPerc += points;
}

bool AmythestNecklace::Holds(const Cube* cube, DIRECT) const {
    return EnemyTypeOf(cube) == ENEMYTYPE::RANGED;
}
void AmythestNecklace::RaiseCritical(Player& player, int points) {
    player.CriticalMulPerc += points;
}

bool LucksNecklace::Holds(const Cube*, DIRECT direct) const {
    return direct == DIRECT::DOWN;
}
void LucksNecklace::RaiseCritical(Player& player, int points) {
    player.CriticalPercent += static_cast<float>(points);
}

bool SafaiaNecklace::Holds(const Cube*, DIRECT direct) const {
    return direct == DIRECT::LEFT || direct == DIRECT::RIGHT;
}
void SafaiaNecklace::RaiseCritical(Player& player, int points) {
    player.CriticalPercent += static_cast<float>(points);
}

}  // namespace Vostrel
