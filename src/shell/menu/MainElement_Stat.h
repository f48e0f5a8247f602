#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/GameEnums.h"
#include "framework/PopUp.h"
#include "platform/Tween.h"
#include "shell/menu/MainElement.h"

namespace Vostrel {

class LocalizationText;
class RandomUpgradeStatPopUp;
struct StatScriptableObject;

// One row of the stat pane: picture (a press tells what the stat does), name, level, the
// effect now and after the next level, and the upgrade button with its price.
class StatElement : public UINode {
public:
    StatElement(std::string name, const RectTransform& rect);

    UINode* _MainImg = nullptr;
    UINode* _LvTex = nullptr;
    LocalizationText* _NameTex = nullptr;
    UINode* _UpgradeValueTex = nullptr;  // the effect now
    UINode* _ArrowImg = nullptr;
    UINode* _NextValueTex = nullptr;  // the effect after the next level
    UINode* _GoldObj = nullptr;
    UINode* _PriceTex = nullptr;
    UINode* _IntroduceBtn = nullptr;
    UINode* _UpgradeBtn = nullptr;
};

// The description bubble over a row: shown at full size, it shrinks away over 3 s.
class StatIntroduce : public UINode {
public:
    StatIntroduce();

    LocalizationText* _IntroduceTex = nullptr;
    float Scale = 1.0f;

    // Shows `key` over the point `at`.
    void Show(const std::string& key, Vector2 at);
    void Hide();

private:
    Tween shrink_;
};

// The stat pane (the menu's third): ten stats bought with gold, and every six hours a random
// upgrade for watching an advert.
class MainElement_Stat : public MainElement {
public:
    explicit MainElement_Stat(std::string name = "MainElement_Stat");

    bool IsInIt = false;
    RandomUpgradeStatPopUp* _RandomUpgradeStatPopUp = nullptr;
    UINode* _StatElementParent = nullptr;
    std::vector<StatElement*> StatElementLists;  // by STATTYPE
    StatIntroduce* _StatIntroduce = nullptr;
    UINode* _RandomStatUpgrade_Button = nullptr;
    UINode* _RandomStatUpgrade_CanSeeAdsObj = nullptr;
    UINode* _RandomStatUpgrade_CoolTimeObj = nullptr;
    UINode* _RandomStatUpgrade_CoolTimeTex = nullptr;

    void Set() override;
    void UnSet() override {}
    void Refresh() override { Set(); }
    int IfHasUpgrade() override;
    int IfHasNew() override;

    void Button_Introduce(int index);
    void Button_Upgrade(int index);
    void Button_RandomUpgrade();

    // The rows from the saved levels and gold.
    void RefreshRows();
    // The random-upgrade offer: its button while ready, else the time left.
    void RefreshRandomOffer();

protected:
    void Update(float deltaTime) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRow(int index);
};

// One cell of the random upgrade's reel.
class RandomStatElement : public UINode {
public:
    RandomStatElement(std::string name, const RectTransform& rect);

    UINode* ToolImg = nullptr;  // the cell's plate: see-through where the cursor stands
    UINode* MainImg = nullptr;
    UINode* _LvTex = nullptr;
    LocalizationText* _NameTex = nullptr;
};

class Stat_UpgradeFinishPopUp;

// The random upgrade (MAINPOPUPTYPE STATRANDOMUPGRADE): a cursor runs round the ten stats,
// slowing down, and stops on the one that was raised; it cannot be cut short.
class RandomUpgradeStatPopUp : public PopUp {
public:
    RandomUpgradeStatPopUp();

    Stat_UpgradeFinishPopUp* _UpgradFinishPopUp = nullptr;
    MainElement_Stat* _StatPane = nullptr;
    std::array<RandomStatElement*, 10> _RandomStatElementAr{};

    // Raises a random stat at once and starts the reel that shows it. Returns the winner.
    STATTYPE StartUpgrade();
    bool Running() const { return running_; }
    bool OnBackKey() override { return running_; }

    // The plate alphas of the cursor run for winner `s` of `n` cells: the wait after each step
    // (for tests and the reel alike).
    static float StepWait(int j, int s, int n);

protected:
    void BeforeSet() override;

private:
    Routine CoUpgrade(int s);
    void SetPlateAlpha(int index, float alpha);
    bool running_ = false;
};

// The stat just raised by the random upgrade, growing into view; closes once shown.
class Stat_UpgradeFinishPopUp : public PopUp {
public:
    Stat_UpgradeFinishPopUp();

    UINode* _StatImg = nullptr;
    LocalizationText* _NameTex = nullptr;
    UINode* _LvTex = nullptr;
    LocalizationText* _IntroduceTex = nullptr;
    UINode* _TapToCloseObj = nullptr;
    bool CompleteShow = false;

    void Set(STATTYPE stat);
    // Ends the growing at once (shown in full, ready to close).
    void Complete() { show_.Complete(); }
    void Button_Close();
    bool OnBackKey() override { return !CompleteShow; }

private:
    Sequence show_;
};

}  // namespace Vostrel
