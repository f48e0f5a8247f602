/*
 * Builds the account level window once, hidden, and fills it from the saved level and experience
 * just before it is shown. Below the highest level it shows progress and the Dia for the next
 * level; at the highest, a notice takes their place. The values are read at opening only, so a
 * change made while the window is up does not appear until it opens again.
 */
#include "shell/menu/NextLevelRewardPopUp.h"

#include <algorithm>

#include "framework/LocalizationText.h"
#include "platform/TextFormat.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "run/Game_GameOverPopUp.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

NextLevelRewardPopUp::NextLevelRewardPopUp()
    : PopUp("NextLevelRewardPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {600.0f, 700.0f}, "NextLevelReward_Title");
    MenuParts::Picture(panel, "Icon", {96.0f, 96.0f}, {0.0f, 200.0f}, "icon_level");
    _LevelTex = &MenuParts::Label(panel, "_LevelTex", {520.0f, 70.0f}, {0.0f, 110.0f}, 48.0f, "");
    MenuParts::Picture(panel, "BarFrame", {460.0f, 40.0f}, {0.0f, 40.0f}, "ui_bar_frame");
    _ExpFillImg =
        &MenuParts::Picture(panel, "_ExpFillImg", {440.0f, 24.0f}, {0.0f, 40.0f}, "ui_bar_exp");
    // Lets BeforeSet show progress through FillAmount alone, without resizing the picture.
    _ExpFillImg->GetImage()->Fill = FillMethod::Horizontal;
    _ExpTex = &MenuParts::Label(panel, "_ExpTex", {520.0f, 44.0f}, {0.0f, -10.0f}, 28.0f, "");
    _RewardObj =
        &panel.AddNode("_RewardObj", RectTransform::Fixed({520.0f, 130.0f}, {0.0f, -100.0f}));
    MenuParts::Picture(*_RewardObj, "Back", {520.0f, 126.0f}, {0.0f, 0.0f}, MenuParts::kPanel);
    MenuParts::Label(*_RewardObj, "Label", {480.0f, 40.0f}, {0.0f, 30.0f}, 26.0f,
                     "NextLevelReward_Reward");
    MenuParts::Picture(*_RewardObj, "Dia", {56.0f, 56.0f}, {-40.0f, -22.0f}, "Reward_Dia");
    _DiaTex = &MenuParts::Plain(*_RewardObj, "_DiaTex", {120.0f, 50.0f}, {40.0f, -22.0f}, 34.0f, "",
                                TextAlignment::MiddleLeft, MenuParts::kGold);
    // Lies at the same spot as _RewardObj, so exactly one of the two may be active; BeforeSet sees
    // to that.
    _MaxLevelTex = &MenuParts::Label(panel, "_MaxLevelTex", {520.0f, 100.0f}, {0.0f, -100.0f},
                                     30.0f, "NextLevelReward_MaxLevel");
    MenuParts::Label(panel, "Hint", {520.0f, 70.0f}, {0.0f, -200.0f}, 24.0f, "NextLevelReward_Hint",
                     TextAlignment::MiddleCenter, MenuParts::kDimText);
    MenuParts::Button(
        panel, "BackButton", {280.0f, 90.0f}, {0.0f, -290.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

void NextLevelRewardPopUp::BeforeSet() {
    const GameDataManager* data = GameDataManager::Instance();
    // Without save data the window shows a fresh account: level 1 with no experience.
    const int level = data != nullptr ? data->GameData._BasicData.Level : 1;
    const int exp = data != nullptr ? data->GameData._BasicData.LevelUpExp : 0;
    const bool atMax = level >= GameConstProperty::MaxLv;
    const int need = GameConstProperty::Main_LevelUpNeedExp(level);
    // Below the maximum the pair is this level and the next, such as 7 and 8. At the maximum the
    // same number is given twice, as there is no next one.
    _LocalizationTexExtension::SetTex(
        *_LevelTex, "NextLevelReward_Level",
        {Util::FormatArg(level), Util::FormatArg(atMax ? level : level + 1)});
    _LocalizationTexExtension::SetTex(
        *_ExpTex, "NextLevelReward_Exp",
        {Util::FormatArg(Util::GroupThousands(exp)), Util::FormatArg(Util::GroupThousands(need))});
    // The casts avoid integer division: 150 of 600 fills 0.25 instead of 0. Experience beyond the
    // need is held at a full bar, and a need of 0 also counts as full, which avoids dividing by
    // it.
    _ExpFillImg->AddImage().FillAmount =
        atMax
            ? 1.0f
            : (need > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f)
                        : 1.0f);
    _ExpTex->SetActive(!atMax);
    _RewardObj->SetActive(!atMax);
    _MaxLevelTex->SetActive(atMax);
    // Reads the constant that belongs to the game over window, so the amount is kept in one place.
    _DiaTex->AddText().Value = "x" + std::to_string(Game_GameOverPopUp::kDiaPerLevel);
}

void NextLevelRewardPopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::NEXTLEVELREWARD);
}

}  // namespace Vostrel
