#pragma once

#include <string>

#include "framework/PopUp.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "progress/GameReward.h"

namespace Vostrel {

class EquipmentTool;
class LocalizationText;
class RewardGrid;
struct EquipmentData;
class Game_GameOverLevelUpRewardPopUp;
class Game_GameOverUnlockRelicPopUp;

// What the end of one run added to the account.
struct RunSettlement {
    int Dungeon = 0;
    int Floor = 0;
    int TeleportPortalMove = 0;
    int Exp = 0;  // account experience earned
    int LevelBefore = 1;
    int ExpBefore = 0;
    int LevelAfter = 1;
    int ExpAfter = 0;
    int LevelsGained = 0;
    int DiaPaid = 0;  // 10 a level gained
    int BestFloorBefore = 0;
    int BestFloorAfter = 0;
    // The leaderboard reported to and the achievement checked (empty when none).
    std::string Leaderboard;
    std::string Achievement;
    // The run crossed the floor that opens the dungeon's relic set, and the relics in it
    // (known once the experience animation has ended).
    bool RelicSetUnlocked = false;
    int RelicsUnlocked = 0;
    GameReward Reward;  // the run's collected reward, as added
};

// The run's result: settles the run into the account as it opens (experience and levels,
// 10 Dia a level, the collected reward, the best floor, the leaderboard and the dungeon
// achievement), reveals the reward, animates the experience bar and then offers restart and
// menu. It cannot be closed; the scene change ends it.
class Game_GameOverPopUp : public PopUp {
public:
    static constexpr int kDiaPerLevel = 10;
    static constexpr float kExpStepSeconds = 0.006f;
    static constexpr float kRewardGridScale = 0.9f;
    static constexpr const char* FloorKey = "Floor";
    static constexpr const char* TitleKey = "RunEnd_Result";
    static constexpr const char* RestartKey = "RunEnd_Restart";
    static constexpr const char* GotoMainKey = "RunEnd_GotoMain";
    static constexpr const char* ItemHintKey = "RunEnd_TapItemHint";

    Game_GameOverPopUp();

    int Exp = 0;
    int LevelUp_Exp = 0;
    int LevelUp_Lv = 1;
    int DungeonIndex = 0;
    int BeforeBestFloor = 0;
    int HowManyLvUp = 0;

    LocalizationText* _FloorTex = nullptr;
    RewardGrid* _RewardGrid = nullptr;
    UINode* _Lv_FillImg = nullptr;
    UINode* _Lv_Tex = nullptr;
    Game_GameOverLevelUpRewardPopUp* _LevelUpRewardPopUp = nullptr;
    Game_GameOverUnlockRelicPopUp* _UnlockRelicPopUp = nullptr;
    UINode* RestartButtonObj = nullptr;
    UINode* GotoMainSceneButtonObj = nullptr;
    // Under the reward, when it holds equipment: "tap an item to see what it does".
    LocalizationText* _ItemHintTex = nullptr;
    // The card that describes a found item over the result: its picture, name and rarity,
    // and what it does. A window of its own for the keys; a tap anywhere closes it.
    UINode* _EquipmentCard = nullptr;
    EquipmentTool* _EquipmentCardTool = nullptr;
    LocalizationText* _EquipmentCardNameTex = nullptr;
    UINode* _EquipmentCardStatTex = nullptr;

    void Button_Restart();
    void Button_GoMainScene();
    // Describes one found item on the card (the grid's pictures call it when tapped).
    void ShowEquipment(const EquipmentData& data);
    void Button_CloseEquipment();
    // Back closes the item card when it is open, else leaves for the menu (the run is
    // settled as the window opens).
    bool OnBackKey() override;

    // The account experience of a run: (floor - teleported rows) x the dungeon's multiplier,
    // rounded half to even.
    static int RunExp(int floor, int teleportPortalMove, float expMul);
    // How the experience bar counts `exp` up: steps of `Divider` (exp / 50 from 50 on, else
    // 1), `Steps` of them, then the `Remainder`.
    struct ExpSteps {
        int Divider = 1;
        int Steps = 0;
        int Remainder = 0;
    };
    static ExpSteps StepsOf(int exp);
    // Whether `floor` reaches the dungeon's game-services achievement.
    static bool ReachesAchievementFloor(int dungeon, int floor);

    // The settlement made when the pop-up opened, and whether one was made in this scene.
    const RunSettlement& LastSettlement() const { return settlement_; }
    bool Settled() const { return settled_; }
    // The experience animation has ended and the buttons are shown.
    bool Finished() const { return finished_; }
    // Raised once the run is settled, and again once the animation has ended.
    Event<const RunSettlement&> OnSettled;
    Event<const RunSettlement&> OnFinished;

protected:
    void AfterSet() override;

private:
    Routine CoExpUp();
    // Raises the animated level while the bar is full; the same arithmetic as the account's.
    void LevelLoop();
    void ShowLevel();

    RunSettlement settlement_;
    bool settled_ = false;
    bool finished_ = false;
};

}  // namespace Vostrel
