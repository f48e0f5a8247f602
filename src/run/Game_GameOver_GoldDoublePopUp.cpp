/*
 * Offers to multiply the run's gold for watching an advert, before the run is settled. BeforeSet
 * draws the multiplier and shows it, FinishAds adds the extra to the player's reward, and each way
 * out closes the window through the same toggle. Closing runs AfterUnSet, which calls GameOver, so
 * the gold has to be in the reward before the window goes.
 */
#include "run/Game_GameOver_GoldDoublePopUp.h"

#include <algorithm>
#include <cstdint>

#include "combat/Player.h"
#include "framework/TextLogger.h"
#include "items/PlayerReward.h"
#include "platform/Random.h"
#include "platform/TextFormat.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "run/PopUpParts.h"
#include "shell/services/AdsManager.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {
// Used here to close: both callers run while the offer is open, and the same call on an open
// pop-up takes it away.
void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}
// The reward belongs to the player and is only borrowed here; the result is null when there is no
// player or no reward, so callers have to test it.
PlayerReward* RunReward() {
    Player* player = Player::Instance();
    return player != nullptr ? player->_PlayerReward.get() : nullptr;
}
}  // namespace

Game_GameOver_GoldDoublePopUp::Game_GameOver_GoldDoublePopUp()
    : PopUp("Game_GameOver_GoldDoublePopUp") {
    UINode& panel = PopUpParts::Window(*this, {900, 1000});
    PopUpParts::LocalLabel(panel, "Title", {800, 140}, {0, 380}, 64, TitleKey);
    UINode& icon = panel.AddNode("GoldIcon", RectTransform::Fixed({160, 160}, {-200, 140}));
    icon.AddImage().Sprite = "icon_gold";
    GoldTex = &PopUpParts::Label(panel, "GoldTex", {420, 120}, {100, 140}, 64);
    GoldMulTex = &PopUpParts::Label(panel, "GoldMulTex", {400, 140}, {0, -40}, 96);
    PopUpParts::TextButton(panel, "SeeAdsButton", {560, 150}, {0, -230}, WatchKey,
                           [this] { Button_SeeAds(); });
    PopUpParts::TextButton(panel, "NoButton", {400, 120}, {0, -400}, NoKey,
                           [this] { Button_No(); });
    SetActive(false);
}

void Game_GameOver_GoldDoublePopUp::BeforeSet() {
    paid_ = false;
    // Offered at most once a run.
    if (GameManager* manager = GameManager::Instance()) {
        manager->CanAppearGoldDoubleFalse();
    }
    // The upper bound is excluded, so this draws 2 or 3.
    HowManyMul = GameRandom().Range(2, 4);
    const PlayerReward* reward = RunReward();
    GoldTex->GetText()->Value = Util::GroupThousands(reward != nullptr ? reward->_Reward.Gold : 0);
    GoldMulTex->GetText()->Value = Util::Format("X{0}", HowManyMul);
}

void Game_GameOver_GoldDoublePopUp::Button_SeeAds() {
    SoundManager::Button();
    AdsManager* ads = AdsManager::instance();
    // The offer stays open after this message, so the player can still decline or try again.
    if (ads == nullptr) {
        TextLogger::Message(AdsManager::AdsNotReadyKey);
        return;
    }
    // The advert may end long after this call, when the pop-up could already be destroyed. The
    // handle then gives null, where a captured this would dangle.
    const ObjectHandle<Game_GameOver_GoldDoublePopUp> self(this);
    ads->PlayAds(
        [self] {
            if (Game_GameOver_GoldDoublePopUp* popUp = self.Get()) {
                popUp->FinishAds();
            }
        },
        false);
}

void Game_GameOver_GoldDoublePopUp::FinishAds() {
    // A reward that arrives once the offer is gone would add gold the result has already
    // settled without it.
    if (!ActiveSelf() || paid_) {
        return;
    }
    // The base gold is already in the reward, so only the difference is added: 1,200 at X3 earns
    // 2,400 more, 3,600 in all. The product is taken in 64 bits and then clamped, so narrowing it
    // to int cannot overflow.
    if (PlayerReward* reward = RunReward()) {
        const std::int64_t extra =
            static_cast<std::int64_t>(reward->_Reward.Gold) * (HowManyMul - 1);
        reward->EarnGold(static_cast<int>(std::clamp<std::int64_t>(extra, 0, kMaxGold)));
    }
    // Set before the toggle, so a second callback for the same opening stops at the test above.
    paid_ = true;
    Toggle(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS);
}

void Game_GameOver_GoldDoublePopUp::Button_No() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS);
}

bool Game_GameOver_GoldDoublePopUp::OnBackKey() {
    Button_No();
    return true;
}

// Runs for declining and for a finished advert alike, which makes this the one place that leads on
// to the result.
void Game_GameOver_GoldDoublePopUp::AfterUnSet() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GameOver();
    }
}

}  // namespace Vostrel
