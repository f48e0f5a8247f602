#include "run/Game_RunEndParts.h"

#include "combat/Player.h"
#include "items/PlayerReward.h"
#include "platform/Camera.h"
#include "platform/UiCanvas.h"
#include "run/GameManager.h"
#include "run/GameUIManager.h"
#include "run/Game_AskedOneMoreTimePopUp.h"
#include "run/Game_GameOverNotices.h"
#include "run/Game_GameOverPopUp.h"
#include "run/Game_GameOver_GoldDoublePopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/GetGameItemPulling.h"
#include "run/GetGoldEffectPulling.h"
#include "run/MoveEffectPulling.h"
#include "run/TutorialChecker.h"
#include "run/TutorialManagement.h"

namespace Vostrel {

Game_RunEndParts AddRunEndParts(GameManager& manager, Player& player, Canvas& canvas,
                                Game_PopUpManagement& popUps, GameObject& effects) {
    Game_RunEndParts parts;

    // The effects of the board, then the spark layer under the pop-ups.
    parts.ItemIcons = &effects.AddChild<GetGameItemPulling>();
    parts.ItemIcons->_Player = ObjectHandle<GameObject>(&player);
    parts.MovePuffs = &effects.AddChild<MoveEffectPulling>();
    parts.MovePuffs->SetPlayer(player);
    manager._MoveEffectPulling = parts.MovePuffs;
    // The sparks fly in the effect layer, which lies under every pop-up: a window opened while
    // gold flies covers the sparks instead of being crossed by them.
    GameObject* sparkLayer = manager._UIEffectParent != nullptr ? manager._UIEffectParent
                                                                : static_cast<GameObject*>(&canvas);
    parts.GoldSparks = &sparkLayer->AddChild<GetGoldEffectPulling>();
    parts.GoldSparks->_Player = ObjectHandle<Player>(&player);
    parts.GoldSparks->_Camera = ObjectHandle<GameObject>(manager._OrthgraphicCamera);
    if (manager._GameUIManager != nullptr && manager._GameUIManager->_UpUIPanel != nullptr) {
        parts.GoldSparks->GoldTransform = manager._GameUIManager->_UpUIPanel->GoldImg;
    }

    // The tutorial: its progress is the run controller's, it starts with the run.
    parts.Tutorial = &canvas.AddChild<TutorialManagement>();
    parts.Tutorial->_Player = &player;
    manager._TutorialManagement = parts.Tutorial;
    manager.TutorialProgress = [] { return TutorialChecker::Progress(); };

    // The run-end pop-ups; the notices open over the result.
    parts.AskOneMoreTime = &canvas.AddChild<Game_AskedOneMoreTimePopUp>();
    parts.GoldDouble = &canvas.AddChild<Game_GameOver_GoldDoublePopUp>();
    parts.GameOver = &canvas.AddChild<Game_GameOverPopUp>();
    parts.LevelUpReward = &canvas.AddChild<Game_GameOverLevelUpRewardPopUp>();
    parts.UnlockRelic = &canvas.AddChild<Game_GameOverUnlockRelicPopUp>();
    parts.GameOver->_LevelUpRewardPopUp = parts.LevelUpReward;
    parts.GameOver->_UnlockRelicPopUp = parts.UnlockRelic;
    popUps.AssignPopUp(GAMEPOPUPTYPE::ASKONEMORELIFE, parts.AskOneMoreTime);
    popUps.AssignPopUp(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS, parts.GoldDouble);
    popUps.AssignPopUp(GAMEPOPUPTYPE::GAMEOVER, parts.GameOver);
    popUps.AssignPopUp(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD, parts.LevelUpReward);
    popUps.AssignPopUp(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC, parts.UnlockRelic);
    return parts;
}

}  // namespace Vostrel
