#pragma once

namespace Vostrel {

class Canvas;
class GameManager;
class GameObject;
class Game_AskedOneMoreTimePopUp;
class Game_GameOverLevelUpRewardPopUp;
class Game_GameOverPopUp;
class Game_GameOverUnlockRelicPopUp;
class Game_GameOver_GoldDoublePopUp;
class Game_PopUpManagement;
class GetGameItemPulling;
class GetGoldEffectPulling;
class MoveEffectPulling;
class Player;
class TutorialManagement;

// The pieces of the run scene that end a run, teach the game and dress pick-ups.
struct Game_RunEndParts {
    Game_AskedOneMoreTimePopUp* AskOneMoreTime = nullptr;
    Game_GameOver_GoldDoublePopUp* GoldDouble = nullptr;
    Game_GameOverPopUp* GameOver = nullptr;
    Game_GameOverLevelUpRewardPopUp* LevelUpReward = nullptr;
    Game_GameOverUnlockRelicPopUp* UnlockRelic = nullptr;
    TutorialManagement* Tutorial = nullptr;
    GetGameItemPulling* ItemIcons = nullptr;
    GetGoldEffectPulling* GoldSparks = nullptr;
    MoveEffectPulling* MovePuffs = nullptr;
};

// Adds them to a run scene as it is built: the five run-end pop-ups in their slots of the
// pop-up manager, the tutorial layer (and the tutorial's progress as the run controller's),
// the pick-up icons, the gold spark and the move puffs. `effects` is the board's layer for
// where the effect pools go; the pop-ups and the tutorial go on `canvas`, above what is there.
Game_RunEndParts AddRunEndParts(GameManager& manager, Player& player, Canvas& canvas,
                                Game_PopUpManagement& popUps, GameObject& effects);

}  // namespace Vostrel
