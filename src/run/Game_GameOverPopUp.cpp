/*
 * Settles a finished run into the account, then plays the result back on screen. AfterSet does the
 * lasting work as the window opens: it notes the old level, experience and best floor, hands the
 * run's gains to GameDataManager and records both sides in settlement_. CoExpUp then replays the
 * same experience on the bar from the noted values, opens the level and relic windows where they
 * apply, and at last shows the two exit buttons. The old values have to be taken before the
 * account changes, since the replay and the "first time" tests start from them.
 */
#include "run/Game_GameOverPopUp.h"

#include <algorithm>

#include "board/DungeonData.h"
#include "combat/Player.h"
#include "framework/LocalizationText.h"
#include "items/PlayerReward.h"
#include "items/RelicContainer.h"
#include "platform/Rounding.h"
#include "platform/TextFormat.h"
#include "progress/EquipmentTool.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "progress/RewardGrid.h"
#include "run/AchievementManager.h"
#include "run/GameManager.h"
#include "run/Game_GameOverNotices.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "run/PopUpParts.h"
#include "shell/services/EasyCustomGPGS.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {
// The request carries nothing but the type, so a window's content has to be given to it through
// its own Set beforehand. Without a pop-up manager the request is dropped.
void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}
int Need(int level) {
    return GameConstProperty::Main_LevelUpNeedExp(level);
}
// A dungeon with no stored best counts as floor 0, and so does a missing data manager. The
// comparisons with the old best therefore need no separate case for a first run.
int BestFloorOf(const GameDataManager* data, int dungeon) {
    if (data == nullptr) {
        return 0;
    }
    const auto& best = data->GameDataHelper._StatisticsData.BestFloorDic;
    const auto it = best.find(static_cast<DUNGEONTYPE>(dungeon));
    return it != best.end() ? it->second : 0;
}
}  // namespace

// Builds the whole tree once and leaves it inactive; AfterSet later changes just texts, amounts
// and visibility. The level-up reward and relic windows are not made here: their pointers stay
// null until someone else sets them, which is why CoExpUp tests them.
Game_GameOverPopUp::Game_GameOverPopUp() : PopUp("Game_GameOverPopUp") {
    UINode& panel = PopUpParts::Window(*this, {1000, 1500});
    PopUpParts::LocalLabel(panel, "Title", {900, 120}, {0, 640}, 72, TitleKey);
    _FloorTex = &PopUpParts::LocalLabel(panel, "_FloorTex", {900, 120}, {0, 510}, 64);
    _RewardGrid =
        &panel.AddChild<RewardGrid>("_RewardGrid", RectTransform::Fixed({960, 620}, {0, 80}));
    // A full row of five (about 1,000 units) would reach over the panel's frame, where a found
    // item's picture and its focus frame stood half outside the window.
    _RewardGrid->SetLocalScale(kRewardGridScale);
    // Each reward is heard as it appears.
    _RewardGrid->OnPlaySfx.Subscribe(DelegateKey::Tagged(this, 1),
                                     [](const std::string& clip) { SoundManager::Play(clip); });
    UINode& bar = panel.AddNode("LvBar", RectTransform::Fixed({800, 60}, {0, -330}));
    bar.AddImage().Sprite = "bar_back";
    _Lv_FillImg = &bar.AddNode("_Lv_FillImg", RectTransform::Stretch(4));
    // With a horizontal fill the bar moves by FillAmount alone, as the share of the current
    // level's need that has been gathered.
    Image& fill = _Lv_FillImg->AddImage();
    fill.Sprite = "bar_exp";
    fill.Fill = FillMethod::Horizontal;
    fill.RaycastTarget = false;
    _Lv_Tex = &PopUpParts::Label(panel, "_Lv_Tex", {400, 80}, {0, -250}, 48);
    RestartButtonObj = &PopUpParts::TextButton(panel, "RestartButtonObj", {380, 140}, {-220, -560},
                                               RestartKey, [this] { Button_Restart(); });
    GotoMainSceneButtonObj =
        &PopUpParts::TextButton(panel, "GotoMainSceneButtonObj", {380, 140}, {220, -560},
                                GotoMainKey, [this] { Button_GoMainScene(); });
    _ItemHintTex =
        &PopUpParts::LocalLabel(panel, "_ItemHintTex", {900, 70}, {0, -430}, 36, ItemHintKey);
    _RewardGrid->OnEquipmentTapped.Subscribe(
        DelegateKey::Tagged(this, 2), [this](const EquipmentData& data) { ShowEquipment(data); });

    // The item card lies over the whole result, so a tap anywhere on it closes it.
    _EquipmentCard = &AddNode("_EquipmentCard", RectTransform::Stretch());
    _EquipmentCard->FocusScope = true;
    UINode& card = PopUpParts::Window(*_EquipmentCard, {900, 1000});
    _EquipmentCardTool = &card.AddChild<EquipmentTool>("_EquipmentCardTool");
    _EquipmentCardTool->SetAnchoredPosition({0, 300});
    // The picture on the card is there to be looked at, so its own button is turned off and a tap
    // is left to closing the card.
    _EquipmentCardTool->_Button->Interactable = false;
    _EquipmentCardNameTex =
        &PopUpParts::LocalLabel(card, "_EquipmentCardNameTex", {820, 90}, {0, 130}, 52);
    _EquipmentCardStatTex =
        &PopUpParts::Label(card, "_EquipmentCardStatTex", {820, 420}, {0, -150}, 40);
    PopUpParts::LocalLabel(card, "TapToCloseTex", {800, 70}, {0, -430}, 36,
                           Game_GameOverUnlockRelicPopUp::TapToCloseKey);
    PopUpParts::TapAnywhere(*_EquipmentCard, [this] { Button_CloseEquipment(); });
    _EquipmentCard->SetActive(false);
    SetActive(false);
}

int Game_GameOverPopUp::RunExp(int floor, int teleportPortalMove, float expMul) {
    return Util::RoundToInt(static_cast<float>(floor - teleportPortalMove) * expMul);
}

// Keeps the count-up short for large gains by making the steps bigger, not more numerous. 30 gives
// 30 steps of 1; 149 gives a divider of 2, so 74 steps and a remainder of 1. Steps x Divider +
// Remainder is equal to exp again, so the bar ends on the full amount. The divider is never 0,
// because the division by 50 is used only from 50 (or -50) outward.
Game_GameOverPopUp::ExpSteps Game_GameOverPopUp::StepsOf(int exp) {
    ExpSteps steps;
    steps.Divider = exp >= 50 || exp <= -50 ? exp / 50 : 1;
    steps.Steps = exp / steps.Divider;
    steps.Remainder = exp % steps.Divider;
    return steps;
}

// An achievement floor of 0 or less means the dungeon has none, so without the first test every
// run there would count as reaching it.
bool Game_GameOverPopUp::ReachesAchievementFloor(int dungeon, int floor) {
    const int line = AchievementManager::AchievementFloor(dungeon);
    return line > 0 && floor >= line;
}

void Game_GameOverPopUp::AfterSet() {
    // 1. Only the scene change ends the result.
    CanClose = false;
    // Cleared before the work starts, so nothing from an earlier opening can pass for this run's
    // settlement.
    settled_ = false;
    finished_ = false;
    settlement_ = {};

    GameManager* manager = GameManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    const GeneralManager* general = GeneralManager::Instance();
    const Player* player = Player::Instance();
    const int floor = manager != nullptr ? manager->Floor : 0;
    const int teleported = manager != nullptr ? manager->TeleportPortalMove : 0;

    // 2. The floor reached.
    _LocalizationTexExtension::SetTex(*_FloorTex, FloorKey, Util::FormatArg(floor));

    // 3. The run's account experience.
    const DungeonScriptableObj* dungeon = manager != nullptr ? manager->NowDungeon() : nullptr;
    // With no dungeon known the multiplier is 1, so the run still earns one point for each floor
    // it climbed itself.
    Exp = RunExp(floor, teleported, dungeon != nullptr ? dungeon->Exp_Mul : 1.0f);

    // 4. The account as it was, for the bar to count up from.
    if (data != nullptr) {
        // Has to come before LevelExpUp below, which changes these same account values; read
        // later, the bar would begin at its end and then count the experience a second time.
        LevelUp_Exp = data->GameData._BasicData.LevelUpExp;
        LevelUp_Lv = data->GameData._BasicData.Level;
    }
    ShowLevel();

    // 5. The dungeon and its best floor before the run.
    DungeonIndex = general != nullptr ? general->Dungeonindex
                                      : (manager != nullptr ? manager->Dungeonindex : 0);
    // Must be read ahead of GameFinished. The leaderboard step and the relic check in CoExpUp both
    // compare against it, and after the store the new best would hide that this run set it.
    BeforeBestFloor = BestFloorOf(data, DungeonIndex);

    settlement_.Dungeon = DungeonIndex;
    settlement_.Floor = floor;
    settlement_.TeleportPortalMove = teleported;
    settlement_.Exp = Exp;
    settlement_.LevelBefore = LevelUp_Lv;
    settlement_.ExpBefore = LevelUp_Exp;
    settlement_.BestFloorBefore = BeforeBestFloor;
    if (player != nullptr && player->_PlayerReward != nullptr) {
        settlement_.Reward = player->_PlayerReward->_Reward;
    }

    // 6. Settle into the account.
    if (data != nullptr) {
        // The returned number of levels decides the Dia: 3 levels pay 3 x 10 = 30, and with no
        // level gained DiaChange is not called at all.
        const int levels = data->LevelExpUp(Exp);
        settlement_.LevelsGained = levels;
        if (levels > 0) {
            settlement_.DiaPaid = levels * kDiaPerLevel;
            data->DiaChange(settlement_.DiaPaid, true);
        }
        data->GetReward(settlement_.Reward);
        data->GameFinished(static_cast<DUNGEONTYPE>(DungeonIndex), floor);
        data->RecordRun(
            static_cast<DUNGEONTYPE>(DungeonIndex), floor,
            static_cast<int>(manager != nullptr ? manager->FirstLifeZeroCause : RunEndCause::NONE));
        data->UpFloorCount(floor);
        // Read back from the account instead of being worked out here, so the settlement reports
        // what was really stored, level cap included.
        settlement_.LevelAfter = data->GameData._BasicData.Level;
        settlement_.ExpAfter = data->GameData._BasicData.LevelUpExp;
        settlement_.BestFloorAfter = BestFloorOf(data, DungeonIndex);
    } else {
        // Without a data manager nothing was added, so the values after the run repeat those
        // before it.
        settlement_.LevelAfter = settlement_.LevelBefore;
        settlement_.ExpAfter = settlement_.ExpBefore;
        settlement_.BestFloorAfter = BeforeBestFloor;
    }

    // 7. The collected reward, one by one; found items can be tapped for what they do.
    _EquipmentCard->SetActive(false);
    // The hint speaks of tapping an item, so a reward of currency alone hides it.
    _ItemHintTex->SetActive(!settlement_.Reward.EquipmentDataList.empty());
    _RewardGrid->Set(settlement_.Reward);

    // 8. The way out waits for the bar.
    RestartButtonObj->SetActive(false);
    GotoMainSceneButtonObj->SetActive(false);

    // 9. A new best floor goes to the dungeon's leaderboard (GameFinished has stored it). The
    // score is held to the floor limit as the stored best is, so a portal that carries a run
    // past the limit never puts a number on the board that the account itself does not hold.
    EasyCustomGPGS* services = EasyCustomGPGS::instance();
    // The floor has to beat the old best: with a best of 40, a run to 40 reports nothing and one
    // to 41 does. The board's name is kept only when ReportBestFloor returns true, so an empty
    // name means no report was made.
    if (BeforeBestFloor < floor && services != nullptr &&
        services->ReportBestFloor(DungeonIndex, std::min(floor, GameConstProperty::MaxFloor))) {
        settlement_.Leaderboard = EasyCustomGPGS::LeaderboardOfDungeon(DungeonIndex);
    }

    // 10. The dungeon's milestone achievement.
    if (services != nullptr && ReachesAchievementFloor(DungeonIndex, floor)) {
        // Asked for in each run that reaches the floor, not just the first, as no earlier result
        // is looked at here.
        AchievementManager::CheckAchievement(DungeonIndex);
        settlement_.Achievement = AchievementManager::AchievementName(DungeonIndex);
    }

    // Set before the event so that a listener asking Settled() gets true. The relic fields are
    // still at their defaults in this event; they are filled by the time of OnFinished.
    settled_ = true;
    OnSettled.Raise(settlement_);

    // 11. Count the experience up.
    StartRoutine(CoExpUp());
}

// Shows the starting state before any step is counted. The casts are needed: 30 of 120 must give
// 0.25, where integer division would give 0.
void Game_GameOverPopUp::ShowLevel() {
    _Lv_Tex->GetText()->Value = Util::Format("Lv.{0}", LevelUp_Lv);
    _Lv_FillImg->GetImage()->FillAmount =
        static_cast<float>(LevelUp_Exp) / static_cast<float>(Need(LevelUp_Lv));
}

// Carries the surplus over into the next level. If 100 is needed, 90 plus a step of 25 makes 115:
// the level rises by one and 15 remains. It is a loop and not a single test because one large step
// can fill more than one level.
void Game_GameOverPopUp::LevelLoop() {
    // The account stops at the level cap with its experience gathered; so does the bar, so the
    // notice never shows a level that was not paid.
    while (LevelUp_Exp >= Need(LevelUp_Lv) && LevelUp_Lv < GameConstProperty::MaxLv) {
        LevelUp_Exp -= Need(LevelUp_Lv);
        ++LevelUp_Lv;
        ++HowManyLvUp;
        _Lv_Tex->GetText()->Value = Util::Format("Lv.{0}", LevelUp_Lv);
    }
    _Lv_FillImg->GetImage()->FillAmount =
        static_cast<float>(LevelUp_Exp) / static_cast<float>(Need(LevelUp_Lv));
}

// Replays the gain on the bar without touching the account, which AfterSet has already paid. The
// follow-up windows come after the count, so they do not give its outcome away.
Routine Game_GameOverPopUp::CoExpUp() {
    HowManyLvUp = 0;
    const ExpSteps steps = StepsOf(Exp);
    for (int i = 0; i < steps.Steps; ++i) {
        // The steps are 0.006 seconds apart. An exp of 99 has the most steps, 99 of 1, which waits
        // about 0.6 seconds in all.
        co_await Wait(kExpStepSeconds);
        LevelUp_Exp += steps.Divider;
        LevelLoop();
    }
    // What the even steps left over; without it the bar would stop short of the account, by 1 for
    // an exp of 149.
    LevelUp_Exp += steps.Remainder;
    LevelLoop();

    // Subtracting the levels counted gives back the level the run began with: from 4 to 6 the
    // count is 2, and the window gets 4 and 6.
    if (HowManyLvUp > 0 && _LevelUpRewardPopUp != nullptr) {
        _LevelUpRewardPopUp->Set(LevelUp_Lv - HowManyLvUp, LevelUp_Lv);
        Toggle(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD);
    }

    // The dungeon's relic set, in the run that first crosses its floor.
    const RelicContainer* relics = RelicContainer::Instance();
    // The index is tested for being negative before the cast, since a negative value turned into
    // size_t would become a huge one.
    if (relics != nullptr && DungeonIndex >= 0 &&
        static_cast<std::size_t>(DungeonIndex) < relics->AchieveWithRelic.size()) {
        const AchieveWithRelic& set =
            relics->AchieveWithRelic[static_cast<std::size_t>(DungeonIndex)];
        const int unlockFloor = set._AchieveWithVl.Value;
        // The stored best already includes this run. With an unlock floor of 20, going from 18 to
        // 23 opens the set; the next run starts from 23 and does not announce it again.
        const int bestNow = BestFloorOf(GameDataManager::Instance(), DungeonIndex);
        if (BeforeBestFloor < unlockFloor && bestNow >= unlockFloor) {
            // Recorded whether or not the window can be shown, so OnFinished reports the unlock
            // even when there is no relic window.
            settlement_.RelicSetUnlocked = true;
            settlement_.RelicsUnlocked = static_cast<int>(set.RelicScriptableObjects.size());
            // A set without relics has nothing to announce.
            if (_UnlockRelicPopUp != nullptr && !set.RelicScriptableObjects.empty()) {
                _UnlockRelicPopUp->Set(set.RelicScriptableObjects);
                Toggle(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC);
            }
        }
    }

    // Reached on every path through the checks above, so a run with no level or relic news still
    // gets its way out.
    RestartButtonObj->SetActive(true);
    GotoMainSceneButtonObj->SetActive(true);
    finished_ = true;
    OnFinished.Raise(settlement_);
}

void Game_GameOverPopUp::Button_Restart() {
    SoundManager::Button();
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->GameRestart();
    }
}

void Game_GameOverPopUp::Button_GoMainScene() {
    SoundManager::Button();
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->GotoMain();
    }
}

// Fills the card completely before showing it. When no manager exists, or it gives no name for the
// item, the tap does nothing, not even a sound.
void Game_GameOverPopUp::ShowEquipment(const EquipmentData& data) {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const std::vector<Util::FormatArg> name = manager->EquipmentNoticeNameArgs(data);
    if (name.empty()) {
        return;
    }
    SoundManager::Button();
    _EquipmentCardTool->Set(data, false, false, true);
    _LocalizationTexExtension::SetTex(*_EquipmentCardNameTex, GameManager::kEquipmentNoticeKey,
                                      std::span<const Util::FormatArg>(name));
    _EquipmentCardStatTex->GetText()->Value = manager->EquipmentNoticeText(data);
    _EquipmentCard->SetActive(true);
}

void Game_GameOverPopUp::Button_CloseEquipment() {
    SoundManager::Button();
    _EquipmentCard->SetActive(false);
}

// The card goes first, so one press closes it and a second leaves. Both cases return true, as the
// key has been dealt with here.
bool Game_GameOverPopUp::OnBackKey() {
    if (_EquipmentCard->ActiveSelf()) {
        Button_CloseEquipment();
        return true;
    }
    Button_GoMainScene();
    return true;
}

}  // namespace Vostrel
