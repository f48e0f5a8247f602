/*
 * Builds the display shown during a run and keeps its floor and gold texts current. GameUIManager
 * creates the bars and the pause button in its constructor, and SetFirstUI later fills them with
 * the run's starting values. From then on the top bar follows events from the GameManager and the
 * character's reward, subscribed while it is enabled, and reads the current totals afresh on each
 * one.
 */
#include "run/GameUIManager.h"

#include "combat/ComboBar.h"
#include "combat/HpBar.h"
#include "combat/Player.h"
#include "framework/LocalizingManagement.h"
#include "items/PlayerReward.h"
#include "platform/UiTween.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

Game_UpUIPanel::Game_UpUIPanel()
    : UINode("Game_UpUIPanel", RectTransform::Fixed({1080, 160}, {0, -80}, {0.5f, 1.0f})) {
    // Left to right: the floor ("Floor 12"), the gold, and the pause button at the right
    // edge; each text has its own box and shrinks inside it, so a long floor or a large gold
    // count never reaches its neighbour.
    FloorTex = &AddNode("FloorTex", RectTransform::Fixed({460, 120}, {-270, 0}));
    Text& floor = FloorTex->AddText();
    floor.FontSize = 60.0f;
    floor.Alignment = TextAlignment::MiddleLeft;
    floor.WordWrap = false;
    // Spans measured from the middle of the bar: floor -500 to -40, icon 20 to 100, gold 110 to
    // 320. A wider box has to keep these gaps.
    GoldImg = &AddNode("GoldImg", RectTransform::Fixed({80, 80}, {60, 0}));
    GoldImg->AddImage().Sprite = "icon_gold";
    GoldTex = &AddNode("GoldTex", RectTransform::Fixed({210, 120}, {215, 0}));
    Text& gold = GoldTex->AddText();
    gold.FontSize = 56.0f;
    gold.Alignment = TextAlignment::MiddleLeft;
    gold.WordWrap = false;
}

// Subscribes to all three events or to none. If the manager or the character is missing, nothing
// tries again until the next enable.
void Game_UpUIPanel::OnEnable() {
    GameManager* manager = GameManager::Instance();
    Player* player = Player::Instance();
    if (manager == nullptr || player == nullptr) {
        return;
    }
    manager->OnFloorUp.Subscribe(this, &Game_UpUIPanel::FloorChanged);
    player->_PlayerReward->OnEarnGold.Subscribe(this, &Game_UpUIPanel::GoldEarned);
    player->_PlayerReward->OnLoseGold.Subscribe(this, &Game_UpUIPanel::GoldLost);
    subscribed_ = true;
}

void Game_UpUIPanel::OnDisable() {
    if (!subscribed_) {
        return;
    }
    // Each source is looked up again, because during teardown one may be gone while the other
    // still holds the subscription.
    subscribed_ = false;
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnFloorUp.Unsubscribe(this, &Game_UpUIPanel::FloorChanged);
    }
    if (Player* player = Player::Instance()) {
        player->_PlayerReward->OnEarnGold.Unsubscribe(this, &Game_UpUIPanel::GoldEarned);
        player->_PlayerReward->OnLoseGold.Unsubscribe(this, &Game_UpUIPanel::GoldLost);
    }
}

// The events only report changes, so the starting floor and gold have to be written once here.
void Game_UpUIPanel::SetFirstUI() {
    FloorChanged();
    ShowGold();
}

void Game_UpUIPanel::FloorChanged() {
    if (GameManager* manager = GameManager::Instance()) {
        FloorTex->GetText()->Value =
            LocalizingManagement::GetLocalizingTex("Floor", Util::FormatArg(manager->Floor));
    }
}

void Game_UpUIPanel::ShowGold() {
    if (Player* player = Player::Instance()) {
        GoldTex->GetText()->Value = std::to_string(player->_PlayerReward->_Reward.Gold);
    }
}

// The amount is ignored: ShowGold reads the total, so the text cannot drift from the real count.
void Game_UpUIPanel::GoldEarned(int) {
    ShowGold();
    GoldImg->SetLocalScale(1.3f);
    // Ends an earlier pop still running, so that two tweens never pull on the same scale when gold
    // comes in quickly.
    pop_.Kill();
    if (GoldImg->ActiveInHierarchy()) {
        pop_ = TweenScale(*GoldImg, 1.0f, 0.1f);
    } else {
        // No tween is started on a hidden icon, so its size is put back at once.
        GoldImg->SetLocalScale(1.0f);
    }
}

void Game_UpUIPanel::GoldLost(int) {
    ShowGold();
}

GameUIManager::GameUIManager()
    : SceneInstance(std::string("GameUIManager"), RectTransform::Stretch()) {
    _UpUIPanel = &AddChild<Game_UpUIPanel>();
    _ComboBar = &AddChild<ComboBar>();
    _HpBar = &AddChild<HpBar>();
    _LvUpBar = &AddChild<LvUpBar>();
    PauseButton = &AddNode("PauseButton", RectTransform::Fixed({120, 120}, {-80, -80}, {1, 1}));
    PauseButton->AddImage().Sprite = "button_pause";
    PauseButton->AddButton().AddListener([this] { Btn_Pause(); });
}

void GameUIManager::SetFirstUI() {
    _UpUIPanel->SetFirstUI();
    _ComboBar->SetFirstUI();
    _HpBar->SetUI();
    _LvUpBar->SetFirstUI();
    // Gives the character its combo bar, so this must run after the character exists; otherwise
    // the link is skipped.
    if (Player* player = Player::Instance()) {
        player->_ComboBar = _ComboBar;
    }
}

void GameUIManager::Btn_Pause() {
    SoundManager::Button();
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    }
}

}  // namespace Vostrel
