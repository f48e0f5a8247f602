#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/PopUp.h"
#include "progress/GameReward.h"

namespace Vostrel {

class LocalizationText;
class MainElement_Game;
class RewardPopUp;
struct AchieveScriptableObject;

// One row of the achievement window: the picture, the name, the goal, the reward package as
// icons with their counts, and the claim button (a check mark once claimed).
class AchievementElement : public UINode {
public:
    static constexpr float kWidth = 620.0f;
    static constexpr float kHeight = 108.0f;
    static constexpr int kShownRewards = 3;

    AchievementElement();

    UINode* _MainImg = nullptr;
    LocalizationText* _NameTex = nullptr;
    UINode* _IntroduceTex = nullptr;
    std::array<UINode*, kShownRewards> _RewardImg{};
    std::array<UINode*, kShownRewards> _RewardTex{};
    UINode* _GetButtonImg = nullptr;
    UINode* _GetButton = nullptr;
    UINode* _ClearedImg = nullptr;

    // Shows achievement `index` of the list; its button claims it through `onGet`.
    void Set(const AchieveScriptableObject& achievement, int index, std::function<void(int)> onGet);
    // Claimed: no button, a check. Otherwise the button, enabled and opaque only when `met`.
    void SetState(bool claimed, bool met);
    int Index() const { return index_; }
    bool Claimable() const { return claimable_; }

private:
    int index_ = -1;
    bool claimable_ = false;
};

// The achievement window (MAINPOPUPTYPE ACHIEVEMENTREWARD): the authored milestones in two
// tabs, the ones still open and the ones claimed. The rows are built once, on the first
// opening; every refresh moves each row under the tab it belongs to. The list shows a page of
// rows at a time (claimable rows first), with the page arrows under it.
class AchievementRewardPopUp : public PopUp {
public:
    static constexpr int kRowsPerPage = 6;

    AchievementRewardPopUp();

    RewardPopUp* _RewardPopUp = nullptr;
    MainElement_Game* _GamePane = nullptr;
    UINode* _NotClearedParent = nullptr;
    UINode* _ClearedParent = nullptr;
    // The list's frame: the two parents, a page at a time.
    UINode* _ScrollRect = nullptr;
    std::vector<AchievementElement*> AchievementElementList;
    UINode* _NotClearedBtnImg = nullptr;
    UINode* _ClearedBtnImg = nullptr;

    void Refresh();
    void Button_Get(int index);
    void Button_NotCleared();
    void Button_Cleared();
    void Button_PageLeft();
    void Button_PageRight();
    void Button_Back();

    bool ShowingCleared() const { return showingCleared_; }
    int Page() const { return page_; }
    int PageCount() const;
    // The rows of the tab shown, in the order they are listed.
    std::vector<AchievementElement*> ShownOrder() const;

protected:
    void BeforeSet_OnlyFirst() override;
    void BeforeSet() override;

private:
    void ShowTab(bool cleared);
    void Lay();

    bool showingCleared_ = false;
    int page_ = 0;
    UINode* pageLeft_ = nullptr;
    UINode* pageRight_ = nullptr;
    UINode* pageTex_ = nullptr;
    LocalizationText* emptyTex_ = nullptr;
};

}  // namespace Vostrel
