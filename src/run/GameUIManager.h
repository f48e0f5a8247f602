#pragma once

#include <string>

#include "framework/SingleInstance.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

class ComboBar;
class HpBar;
class LvUpBar;

// The top bar: the floor count and the run's gold, which pops when gold comes in.
class Game_UpUIPanel : public UINode {
public:
    Game_UpUIPanel();

    UINode* FloorTex = nullptr;
    UINode* GoldImg = nullptr;
    UINode* GoldTex = nullptr;

    void SetFirstUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FloorChanged();
    void GoldEarned(int amount);
    void GoldLost(int amount);
    void ShowGold();
    bool subscribed_ = false;
    Tween pop_;
};

// The run's heads-up display: top bar, combo bar, hit-point bar and level bar.
class GameUIManager : public SceneInstance<GameUIManager, UINode> {
public:
    GameUIManager();

    Game_UpUIPanel* _UpUIPanel = nullptr;
    ComboBar* _ComboBar = nullptr;
    HpBar* _HpBar = nullptr;
    LvUpBar* _LvUpBar = nullptr;
    UINode* _ChrStatusIntroduceManage = nullptr;
    UINode* PauseButton = nullptr;

    void SetFirstUI();
    void Btn_Pause();
};

}  // namespace Vostrel
