/*
 * Each relic here hooks a function into one of the player's lists from Set, and that function
 * receives a number on its way through, returning it changed or as it came. When Bind yields no
 * player, nothing is registered and the relic stays idle. Handlers work from Lv at call time, so a
 * new level needs no new registration. The two resistance relics differ: they keep a percentage of
 * their own, which LevelUp moves forward. Products of whole numbers go through 64-bit saturating
 * helpers, while fractional factors go through float and Util::RoundToInt.
 */
#include "items/relics/HookRelics.h"

#include "board/Cube.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "items/Equipment.h"
#include "items/PlayerEquipment.h"
#include "items/relics/RelicMath.h"
#include "platform/Random.h"
#include "platform/Rounding.h"

namespace Vostrel {

namespace {

// v x factor, rounded half to even on single precision.
int Scaled(int v, float factor) {
    // Ties go to the even neighbour: with a factor of 1.5, 3 gives 4.5 and becomes 4, while 5
    // gives 7.5 and becomes 8.
    return Util::RoundToInt(static_cast<float>(v) * factor);
}

}  // namespace

void GiantHunter::Set() {
    if (Player* player = Bind()) {
        player->CubeInteractDamageFuncList.Add(this, &GiantHunter::OnStrike);
    }
}

int GiantHunter::OnStrike(int v, Cube* target, DIRECT) {
    // The null test must come first, since Cells() is called on the target. A four-cell cube that
    // is no Enemy keeps the plain value.
    if (target == nullptr || target->Cells().size() != 4 ||
        dynamic_cast<Enemy*>(target) == nullptr) {
        return v;
    }
    // Lv is widened before doubling, so the factor itself cannot overflow. At Lv 2 the factor is 5
    // and a strike of 10 becomes 50.
    return RelicMath::SaturatedProduct(v, 2 * static_cast<std::int64_t>(Lv) + 1);
}

void GoldTrinket::Set() {
    if (Player* player = Bind()) {
        player->CubeInteractDamageFuncList.Add(this, &GoldTrinket::OnStrike);
    }
}

int GoldTrinket::OnStrike(int v, Cube*, DIRECT direct) {
    // At Lv 2 the factor is 1.6, so a downward strike of 10 becomes 16; other directions leave the
    // value alone.
    return direct == DIRECT::DOWN ? Scaled(v, 0.3f * static_cast<float>(Lv) + 1.0f) : v;
}

void SilverTinket::Set() {
    if (Player* player = Bind()) {
        player->CubeInteractDamageFuncList.Add(this, &SilverTinket::OnStrike);
    }
}

int SilverTinket::OnStrike(int v, Cube*, DIRECT direct) {
    return direct == DIRECT::LEFT || direct == DIRECT::RIGHT
               ? Scaled(v, 0.3f * static_cast<float>(Lv) + 1.0f)
               : v;
}

void DevilWing::Set() {
    if (Player* player = Bind()) {
        player->CubeInteractDamageFuncList.Add(this, &DevilWing::OnStrike);
    }
}

int DevilWing::OnStrike(int v, Cube*, DIRECT) {
    if (registeredOn_ == nullptr) {
        return v;
    }
    const float maxHp = static_cast<float>(registeredOn_->MaxHp.Value());
    // The cast to float keeps the division from truncating. With 30 of 100 hit points the factor
    // is 1.7, so 10 becomes 17; at full health it is 1 and changes nothing.
    return Scaled(v, 2.0f - static_cast<float>(registeredOn_->Hp) / maxHp);
}

void MagicStick::Set() {
    if (Player* player = Bind()) {
        player->CubeInteractDamageFuncList.Add(this, &MagicStick::OnStrike);
    }
}

int MagicStick::OnStrike(int v, Cube* target, DIRECT) {
    // dynamic_cast turns a null target into null, so IsLive is never reached without an object.
    if (dynamic_cast<Enemy*>(target) == nullptr || !target->IsLive()) {
        return v;
    }
    // At Lv 3 the roll has to come in below 6.
    if (GameRandom().Range(0, 100) < 2 * Lv) {
        // The plain removal of a cube from the board: no death load, no strike back.
        target->Cube::DestroyCube();
    }
    // The value goes on unchanged whether or not the cube was removed.
    return v;
}

void Necromicon::Set() {
    if (Player* player = Bind()) {
        player->OnGetDamaged.Subscribe(this, &Necromicon::OnGetDamaged);
        // Two hooks work as a pair: the damage event sets IsGetDamaged and the strike function
        // spends it.
        player->CubeInteractDamageFuncList.Add(this, &Necromicon::OnStrike);
    }
}

void Necromicon::OnGetDamaged(int damage, DAMAGETYPE) {
    // A blocked or missed hit (0) took nothing.
    if (damage > 0) {
        // A flag, not a counter: several hits between two strikes still charge only one.
        IsGetDamaged = true;
    }
}

int Necromicon::OnStrike(int v, Cube*, DIRECT) {
    if (!IsGetDamaged) {
        return v;
    }
    // Cleared on the first strike after the hit, whatever its target or direction, so the bonus
    // applies once. At Lv 2 the factor is 3 and 10 becomes 30.
    IsGetDamaged = false;
    return Scaled(v, static_cast<float>(Lv) * 1.5f);
}

int GrowResistance(int resistance) {
    return resistance + Util::RoundToInt(static_cast<float>(100 - resistance) / 5.0f);
}

namespace {
// A hit of 50 against a resistance of 36 leaves 50 x 64 / 100 = 32.
int Resisted(int d, int resistance) {
    return Util::RoundToInt(static_cast<float>(d) * static_cast<float>(100 - resistance) / 100.0f);
}
}  // namespace

void GoldenArmor::Set() {
    // The start value does not depend on Lv; the percentage reflects how often LevelUp has run
    // since Set.
    NormalEnemyResistance = 20;
    if (Player* player = Bind()) {
        player->OnGetDamagedFuncList.Add(this, &GoldenArmor::OnDamage);
    }
}

void GoldenArmor::LevelUp() {
    NormalEnemyResistance = GrowResistance(NormalEnemyResistance);
}

int GoldenArmor::OnDamage(int d, DAMAGETYPE type) {
    return type == DAMAGETYPE::NEARDAMGE ? Resisted(d, NormalEnemyResistance) : d;
}

void IronHelmet::Set() {
    TrapResistance = 20;
    if (Player* player = Bind()) {
        player->OnGetDamagedFuncList.Add(this, &IronHelmet::OnDamage);
    }
}

void IronHelmet::LevelUp() {
    TrapResistance = GrowResistance(TrapResistance);
}

int IronHelmet::OnDamage(int d, DAMAGETYPE type) {
    return type == DAMAGETYPE::TRAP ? Resisted(d, TrapResistance) : d;
}

void WizardHat::Set() {
    if (Player* player = Bind()) {
        player->OnGetDamagedFuncList.Add(this, &WizardHat::OnDamage);
    }
}

int WizardHat::MissPercent() const {
    // The product is formed in 64 bits before the cap, so a huge level still yields the cap and no
    // wrapped number. Lv 3 gives 15 percent, and the cap holds from Lv 10 on.
    return static_cast<int>(
        std::min<std::int64_t>(5 * static_cast<std::int64_t>(Lv), kMaxMissPercent));
}

int WizardHat::OnDamage(int d, DAMAGETYPE) {
    if (GameRandom().Range(0, 100) < MissPercent()) {
        return -5;
    }
    return d;
}

void Torch::Set() {
    if (Player* player = Bind()) {
        player->OnGetHealedFuncList.Add(this, &Torch::OnHeal);
    }
}

int Torch::OnHeal(int h, HEALTYPE type) {
    // Other kinds of healing pass unchanged, among them Clover's, which arrives as HEALTYPE::ETC.
    if (type != HEALTYPE::HEALBOX) {
        return h;
    }
    return Util::RoundToInt(static_cast<float>(h) * static_cast<float>(40 * Lv + 100) / 100.0f);
}

void GoldJewel::Set() {
    if (Player* player = Bind()) {
        player->OnExpChangedFuncList.Add(this, &GoldJewel::OnExp);
    }
}

int GoldJewel::OnExp(int v, bool) {
    return Scaled(v, 0.5f * static_cast<float>(Lv) + 1.0f);
}

void YellowMushroom::Set() {
    if (Player* player = Bind()) {
        player->OnExpChangedFuncList.Add(this, &YellowMushroom::OnExp);
    }
}

int YellowMushroom::OnExp(int v, bool) {
    // Without a player the combo counts as 0, which makes the factor 1. At Lv 2 with a combo of 50
    // it is 1.2, so 10 becomes 12.
    const int combo = registeredOn_ != nullptr ? registeredOn_->Combo : 0;
    return Scaled(v, 0.2f * static_cast<float>(Lv) * static_cast<float>(combo) / 100.0f + 1.0f);
}

void Pearl::Set() {
    if (Player* player = Bind()) {
        player->OnPortalMoveFuncList.Add(this, &Pearl::OnPortal);
    }
}

int Pearl::OnPortal(int rows) {
    return RelicMath::Saturate(static_cast<std::int64_t>(rows) +
                               50 * static_cast<std::int64_t>(Lv));
}

void AmmoniteFossil::Set() {
    Player* player = Bind();
    if (player == nullptr) {
        return;
    }
    // Assignment replaces the function a marble held before. The lambda keeps this relic's
    // address, so the relic must outlive any call to it.
    for (Marble* marble :
         {player->_PlayerEquipment->_FirstMarble, player->_PlayerEquipment->_SecondMarble}) {
        if (marble != nullptr) {
            // The level is read at every strike, so later levels need no code.
            marble->GetMarbleDamageFunc = [this](int d) { return MarbleDamage(d); };
        }
    }
}

int AmmoniteFossil::MarbleDamage(int d) const {
    // Only the bonus goes through float; d itself is added as a whole number. At Lv 2 a strike of
    // 15 gains 6 and becomes 21.
    const float bonus = static_cast<float>(d) * static_cast<float>(Lv) * 20.0f / 100.0f;
    return RelicMath::Saturate(static_cast<std::int64_t>(d) + Util::RoundToInt(bonus));
}

}  // namespace Vostrel
