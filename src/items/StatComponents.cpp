/*
 * Turns the saved stat levels into effects on the player at run start. AddStatComponents makes one
 * child object per stat and calls its Set, which either changes the player once or hooks a method
 * into a list or event. The hooked methods do their work when the player calls them, and the base
 * destructor unhooks them through hookedOn_. A Set that registers something must therefore store
 * the player there.
 */
#include "items/StatComponents.h"

#include <algorithm>
#include <climits>

#include "combat/Player.h"
#include "items/PlayerReward.h"
#include "platform/Rounding.h"
#include "progress/GCP_Stat.h"
#include "progress/GameConstProperty.h"

namespace Vostrel {

namespace {

// The attack percent the combo bonus may stand at, far beyond play, so the stat's sum can
// never wrap.
constexpr std::int64_t kMaxComboBonus = 10'000'000;

// A stat missing from the save counts as level 0, and a saved value outside 0 to MaxStatLevel is
// pulled to the nearer end before a formula sees it.
int LevelOf(const StatType_Int& levels, STATTYPE stat) {
    const auto it = levels.find(stat);
    return it == levels.end() ? 0 : std::clamp(it->second, 0, GCP_Stat::MaxStatLevel);
}

}  // namespace

StatComponent::~StatComponent() {
    // Only while that character still stands: a scene that ends takes both down together.
    Player* player = hookedOn_;
    if (player == nullptr || Player::Instance() != player) {
        return;
    }
    // One clean-up serves all the derived stats, so it covers every list and event they use; a
    // stat that hooks into a new one needs a line here.
    player->OnGetDamagedFuncList.RemoveAllOf(this);
    player->OnGetHealedFuncList.RemoveAllOf(this);
    player->OnLevelUp.UnsubscribeAllOf(this);
    player->OnComboUp.UnsubscribeAllOf(this);
    player->OnComboFail.UnsubscribeAllOf(this);
    if (player->_PlayerReward != nullptr) {
        player->_PlayerReward->OnEarnGoldFunc.RemoveAllOf(this);
    }
}

// ----- DEFEND

void Stat_Defend::Set(Player& player, int level) {
    hookedOn_ = &player;
    percent = GCP_Stat::Stat_Defend(level);
    // A stat not trained changes nothing: it stays out of the pipeline.
    if (percent > 0) {
        player.OnGetDamagedFuncList.Add(this, &Stat_Defend::Defend);
    }
}

int Stat_Defend::Defend(int damage, DAMAGETYPE) {
    if (damage < 0) {
        return damage;  // a dodge stays a dodge
    }
    // Rounding applies to the part removed: at 10 percent, a hit of 25 has a cut of 2.5, which
    // rounds to 2 and leaves 23.
    const float cut = static_cast<float>(damage) / 100.0f * static_cast<float>(percent);
    return damage - Util::RoundToInt(cut);
}

// ----- HEALINGPACKHEAL

void Stat_HealingPackHeal::Set(Player& player, int level) {
    hookedOn_ = &player;
    level_ = level;
    if (level_ > 0) {
        player.OnGetHealedFuncList.Add(this, &Stat_HealingPackHeal::Heal);
    }
}

int Stat_HealingPackHeal::Heal(int heal, HEALTYPE type) {
    if (type != HEALTYPE::HEALBOX) {
        return heal;
    }
    // Added in 64 bits and clamped, so that a heal near the int limit stays there instead of
    // wrapping.
    const std::int64_t sum =
        static_cast<std::int64_t>(heal) + GCP_Stat::Stat_HealingPackHeal(level_);
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// ----- LEVELUPHEAL

void Stat_LevelUpHeal::Set(Player& player, int level) {
    hookedOn_ = &player;
    Heal = GCP_Stat::Stat_LevelUpHeal(level);
    player.OnLevelUp.Subscribe(this, &Stat_LevelUpHeal::OnLevelUp);
}

void Stat_LevelUpHeal::OnLevelUp(int) {
    if (hookedOn_ != nullptr) {
        hookedOn_->GetHealed(Heal, HEALTYPE::ETC);
    }
}

// ----- LEVELUPUPGRADEEQUIPMENT

void Stat_LevelUpEquipment::Set(Player& player, int level) {
    // Applied once with nothing registered, so hookedOn_ stays null and the destructor has no
    // work.
    Percent = GCP_Stat::Stat_LevelUpUpgradeEquipment(level);
    if (Percent > 0) {
        player.UpgradeEquipment(Percent);
    }
}

// ----- COMBODAMAGE

void Stat_ComboDamage::Set(Player& player, int level) {
    hookedOn_ = &player;
    Percent = GCP_Stat::Stat_ComboDamage(level);
    ComboMul = 0;
    added_ = 0;
    if (Percent > 0) {
        player.OnComboUp.Subscribe(this, &Stat_ComboDamage::ComboUp);
        player.OnComboFail.Subscribe(this, &Stat_ComboDamage::ComboFail);
    }
}

void Stat_ComboDamage::ComboUp() {
    Player* player = hookedOn_;
    if (player == nullptr || player->Combo < 100 * ComboMul + 100) {
        return;
    }
    // Combo can pass several hundreds between events: with ComboMul 1 and Combo 350, k is 2, and
    // at Percent 3 the attack gains 6.
    const int k = (player->Combo - 100 * ComboMul) / 100;
    const std::int64_t bonus =
        std::min<std::int64_t>(static_cast<std::int64_t>(Percent) * k, kMaxComboBonus - added_);
    // At the cap the bonus is 0, yet ComboMul still advances, so the same hundreds are not tried
    // again.
    if (bonus > 0) {
        player->AttackPower.AddWholeMultiple(static_cast<std::int32_t>(bonus));
        added_ += static_cast<std::int32_t>(bonus);
    }
    ComboMul += k;
}

void Stat_ComboDamage::ComboFail() {
    // Uses the recorded sum instead of Percent x ComboMul, because the cap can make the two
    // differ.
    if (hookedOn_ != nullptr && added_ != 0) {
        hookedOn_->AttackPower.RemoveWholeMultiple_FixedValue(added_);
    }
    added_ = 0;
    ComboMul = 0;
}

// ----- COMBOTIME

void Stat_ComboTime::Set(Player& player, int level) {
    player.ComboFullTime += GCP_Stat::Stat_ComboTime(level);
}

// ----- GOLDMASTER

void Stat_GoldMaster::Set(Player& player, int level) {
    hookedOn_ = &player;
    Percent = GCP_Stat::Stat_GoldMaster(level);
    if (Percent > 0 && player._PlayerReward != nullptr) {
        player._PlayerReward->OnEarnGoldFunc.Add(this, &Stat_GoldMaster::GoldBonus);
    }
}

// Only whole hundreds earn: at Percent 5, 250 gold gives 5 x 2 more, 260 in all, and less than 100
// gold gives nothing extra.
int Stat_GoldMaster::GoldBonus(int gold) {
    const std::int64_t sum =
        static_cast<std::int64_t>(gold) + static_cast<std::int64_t>(Percent) * (gold / 100);
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, GameConstProperty::MaxGold));
}

// ----- at run start

void AddStatComponents(Player& player, const StatType_Int& levels) {
    GameObject& parent = player.AddChild<GameObject>("Stats");
    // T appears in no parameter, so the calls below have to name it through operator().
    const auto add = [&]<class T>(STATTYPE stat) {
        parent.AddChild<T>().Set(player, LevelOf(levels, stat));
    };
    add.operator()<Stat_Defend>(STATTYPE::DEFEND);
    add.operator()<Stat_HealingPackHeal>(STATTYPE::HEALINGPACKHEAL);
    add.operator()<Stat_LevelUpHeal>(STATTYPE::LEVELUPHEAL);
    add.operator()<Stat_LevelUpEquipment>(STATTYPE::LEVELUPUPGRADEEQUIPMENT);
    add.operator()<Stat_ComboDamage>(STATTYPE::COMBODAMAGE);
    add.operator()<Stat_ComboTime>(STATTYPE::COMBOTIME);
    add.operator()<Stat_GoldMaster>(STATTYPE::GOLDMASTER);
}

}  // namespace Vostrel
