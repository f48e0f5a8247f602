/*
 * Reacts to the player's combo events with stat gains, heals or extra combo. ComboStatRelic counts
 * the full hundreds and records what it gave, while its subclasses say how much a hundred is worth
 * and how to add or take back the amount. Cherry and Harp keep no count and act on the current
 * Combo.
 */
#include "items/relics/ComboRelics.h"

#include "combat/Player.h"
#include "items/relics/RelicMath.h"
#include "platform/Random.h"
#include "platform/Rounding.h"

namespace Vostrel {

void ComboStatRelic::Set() {
    if (Player* player = Bind()) {
        player->OnComboUp.Subscribe(this, &ComboStatRelic::UpCombo);
        player->OnComboFail.Subscribe(this, &ComboStatRelic::FailCombo);
    }
}

void ComboStatRelic::UpCombo() {
    if (registeredOn_ == nullptr) {
        return;
    }
    const int combo = registeredOn_->Combo;
    if (combo < 100 * ComboMul + 100) {
        return;
    }
    const int k = (combo - 100 * ComboMul) / 100;
    // For BlueMushroom at Lv 2, Combo 250 from a fresh count gives 7 x 2 x 2 = 28.
    const int gain = RelicMath::SaturatedProduct(static_cast<std::int64_t>(PerHundred()) * Lv, k);
    Add(gain);
    // Should Lv change between gains, this running sum still holds what was given, which Lv x
    // ComboMul would not.
    total_ = RelicMath::Saturate(static_cast<std::int64_t>(total_) + gain);
    ComboMul += k;
}

void ComboStatRelic::FailCombo() {
    if (total_ != 0) {
        TakeBack(total_);
    }
    total_ = 0;
    ComboMul = 0;
}

// Needs no null check, since UpCombo has already made one; TakeBack is reached from FailCombo,
// which has not.
void BlueMushroom::Add(int amount) {
    registeredOn_->AttackPower.AddWholeMultiple(amount);
}

void BlueMushroom::TakeBack(int amount) {
    if (registeredOn_ != nullptr) {
        registeredOn_->AttackPower.RemoveWholeMultiple_FixedValue(amount);
    }
}

void DarkMushroom::Add(int amount) {
    registeredOn_->CriticalMulPerc =
        RelicMath::Saturate(static_cast<std::int64_t>(registeredOn_->CriticalMulPerc) + amount);
}

void DarkMushroom::TakeBack(int amount) {
    if (registeredOn_ != nullptr) {
        registeredOn_->CriticalMulPerc -= amount;
    }
}

void WhiteMushroom::Add(int amount) {
    registeredOn_->CriticalPercent += static_cast<float>(amount);
}

void WhiteMushroom::TakeBack(int amount) {
    if (registeredOn_ != nullptr) {
        registeredOn_->CriticalPercent -= static_cast<float>(amount);
    }
}

void Cherry::Set() {
    if (Player* player = Bind()) {
        player->OnComboUp.Subscribe(this, &Cherry::UpCombo);
    }
}

void Cherry::UpCombo() {
    if (registeredOn_ == nullptr || registeredOn_->Combo % 100 != 0) {
        return;
    }
    const float maxHp = static_cast<float>(registeredOn_->MaxHp.Value());
    // Rounds once, after multiplying by Lv: MaxHp 130 at Lv 2 heals 6.5 x 2 = 13.
    registeredOn_->GetHealed(Util::RoundToInt(maxHp / 20.0f * static_cast<float>(Lv)),
                             HEALTYPE::ETC);
}

void Harp::Set() {
    if (Player* player = Bind()) {
        player->OnComboUp.Subscribe(this, &Harp::UpCombo);
    }
}

void Harp::UpCombo() {
    if (registeredOn_ == nullptr) {
        return;
    }
    // ComboStatRelic reads Combo itself, so it counts a hundred passed by this jump whenever it
    // next runs.
    if (GameRandom().Range(0, 3) == 0) {
        // Only the number jumps: no further combo event, so nothing counts this step twice.
        registeredOn_->Combo =
            RelicMath::Saturate(static_cast<std::int64_t>(registeredOn_->Combo) + Lv);
    }
}

}  // namespace Vostrel
