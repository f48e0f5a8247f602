/*
 * Builds and drives the window where game items are switched on or off and random ones are
 * obtained. The rows are made once in BeforeSet_OnlyFirst; after that Refresh copies counts and
 * switches from the saved data into them, and nothing is kept in the window itself. Both offers,
 * free and paid, pass their own check first and then share GrantRandomItems, which credits the
 * items, shows them and redraws. The free offer has a cooldown in the saved data, read again by
 * Update while the window is visible.
 */
#include "shell/menu/GameItemPopUp.h"

#include <algorithm>

#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "framework/TextLogger.h"
#include "items/GameItemScriptableObject.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "progress/RewardPopUp.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr float kRowHeight = 140.0f;
constexpr float kFirstRowY = 300.0f;
constexpr const char* kUseKey = "Use";
constexpr const char* kStopUseKey = "StopUse";

Main_PopUpManagement* PopUps() {
    return Main_PopUpManagement::Instance();
}

// Without an asset container the answer is null, so callers test the record before use.
const GameItemScriptableObject* Record(int index) {
    const AssetContainer* assets = AssetContainer::Instance();
    return assets != nullptr ? assets->GetGameItemScriptableObj(index) : nullptr;
}

}  // namespace

// ----- one row

GameItemElement::GameItemElement(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {
    MenuParts::Picture(*this, "Back", {600.0f, kRowHeight - 14.0f}, {0.0f, 0.0f},
                       MenuParts::kPanel);
    _MainImg = &MenuParts::Picture(*this, "MainImg", {96.0f, 96.0f}, {-236.0f, 0.0f}, "");
    _NameTex = &MenuParts::Label(*this, "NameTex", {230.0f, 50.0f}, {-60.0f, 22.0f}, 24.0f, "",
                                 TextAlignment::MiddleLeft);
    _NumberTex = &MenuParts::Plain(*this, "NumberTex", {250.0f, 44.0f}, {-50.0f, -26.0f}, 30.0f,
                                   "x0", TextAlignment::MiddleLeft, MenuParts::kGold);
    // The handlers of the row's two buttons are empty here because a row does not know its index;
    // BeforeSet_OnlyFirst adds the real ones.
    _IntroduceBtn = &MenuParts::Button(*this, "IntroduceBtn", {64.0f, 64.0f}, {104.0f, 0.0f},
                                       MenuParts::kBlueButton, [] {});
    MenuParts::Plain(*_IntroduceBtn, "Mark", {64.0f, 64.0f}, {0.0f, 2.0f}, 40.0f, "?");
    _UseBtn = &MenuParts::Button(
        *this, "UseBtn", {160.0f, 84.0f}, {212.0f, 0.0f}, MenuParts::kGoldButton, [] {}, kUseKey,
        30.0f);
    // The frame picture and the button are one node, so hiding the button at a count of 0 hides
    // its frame as well.
    _UseButtonImg = _UseBtn;
    _UseTex = MenuParts::ButtonLabel(*_UseBtn);
}

void GameItemElement::Set(int count, bool switchedOn) {
    _NumberTex->AddText().Value = Util::Format("x{0}", count);
    _UseBtn->SetActive(count > 0);
    _UseButtonImg->AddImage().Sprite = switchedOn ? MenuParts::kGoldButton : MenuParts::kGreyButton;
    if (_UseTex != nullptr) {
        // The label names what a press will do, not the present state: an item in use reads
        // StopUse.
        _LocalizationTexExtension::SetTex(*_UseTex, switchedOn ? kStopUseKey : kUseKey);
    }
    // A dimmed picture says at a glance which items the next run leaves alone.
    _MainImg->AddImage().Color =
        count > 0 && switchedOn ? Color::White() : Color(0.55f, 0.55f, 0.60f, 1.0f);
}

// ----- the window

GameItemPopUp::GameItemPopUp() : PopUp("GameItemPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    panel_ = &MenuParts::Window(*this, {660.0f, 980.0f}, "GameItem_Title");
    rowParent_ = &panel_->AddNode("Rows", RectTransform::Fixed({600.0f, 600.0f}));

    // The two offers side by side: free every six hours, or for Dia.
    _GetRandomItem_GetButtonObj =
        &MenuParts::Button(*panel_, "FreeButton", {290.0f, 150.0f}, {-150.0f, -270.0f},
                           MenuParts::kBlueButton, [this] { Button_GetItemByAds(); });
    MenuParts::Label(*_GetRandomItem_GetButtonObj, "Free", {260.0f, 44.0f}, {0.0f, 36.0f}, 30.0f,
                     "GameItem_Free", TextAlignment::MiddleCenter, MenuParts::kGold);
    _GetRandomItem_ByFreeTex = &MenuParts::Label(*_GetRandomItem_GetButtonObj, "Tex",
                                                 {260.0f, 70.0f}, {0.0f, -22.0f}, 26.0f, "");
    // This panel has the size and place of the free button; RefreshFreeOffer shows one of the two
    // at a time.
    _GetRandomItem_CoolTimeObj =
        &MenuParts::Panel(*panel_, "CoolTime", {290.0f, 150.0f}, {-150.0f, -270.0f});
    MenuParts::Label(*_GetRandomItem_CoolTimeObj, "Label", {260.0f, 44.0f}, {0.0f, 36.0f}, 26.0f,
                     "GameItem_NextFree", TextAlignment::MiddleCenter, MenuParts::kDimText);
    _GetRandomItem_CoolTimeTex = &MenuParts::Plain(*_GetRandomItem_CoolTimeObj, "Tex",
                                                   {260.0f, 60.0f}, {0.0f, -20.0f}, 40.0f, "");

    _GetRandomItem_ByDiaButtonObj =
        &MenuParts::Button(*panel_, "DiaButton", {290.0f, 150.0f}, {150.0f, -270.0f},
                           MenuParts::kGoldButton, [this] { Button_GetItemByDia(); });
    _GetRandomItem_ByDiaTex = &MenuParts::Label(*_GetRandomItem_ByDiaButtonObj, "Tex",
                                                {260.0f, 70.0f}, {0.0f, 22.0f}, 26.0f, "");
    MenuParts::Picture(*_GetRandomItem_ByDiaButtonObj, "DiaIcon", {44.0f, 44.0f}, {-40.0f, -40.0f},
                       "icon_dia");
    _GetRandomItem_ByDiaPriceTex =
        &MenuParts::Plain(*_GetRandomItem_ByDiaButtonObj, "Price", {120.0f, 44.0f}, {30.0f, -40.0f},
                          32.0f, "", TextAlignment::MiddleLeft);

    _BackButton = &MenuParts::Button(
        *panel_, "BackButton", {280.0f, 90.0f}, {0.0f, -410.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);

    // The bubble lies over the rows; a press on it puts it away.
    _StatIntroduce =
        &MenuParts::Button(*panel_, "StatIntroduce", {400.0f, 180.0f}, {0.0f, 0.0f},
                           MenuParts::kPanel, [this] { _StatIntroduce->SetActive(false); });
    _StatIntroduceTex = &MenuParts::Label(*_StatIntroduce, "Tex", {370.0f, 160.0f}, {0.0f, 0.0f},
                                          25.0f, "", TextAlignment::MiddleLeft);
    _StatIntroduce->SetActive(false);
    SetActive(false);
}

// Must run once, and before Refresh has rows to fill. It appends rows to the list, so a second
// call would double them.
void GameItemPopUp::BeforeSet_OnlyFirst() {
    _GetRandomItem_ByDiaPriceTex->AddText().Value =
        Util::Format("X{0}", GameConstProperty::GetItemByDiaPrice);
    for (const GAMEITEME kind : EnumMembers<GAMEITEME>()) {
        // The enum value sets the row's height and the argument of its handlers, while Refresh and
        // Button_Introduce go by the place in the list. The two agree as long as the members come
        // as 0, 1, 2 and so on without gaps. Row 2, for example, is centred at 300 - 280 = 20.
        const int index = static_cast<int>(kind);
        GameItemElement& row = rowParent_->AddChild<GameItemElement>(
            "GameItemElement_" + std::string(EnumName(kind)),
            RectTransform::Fixed({600.0f, kRowHeight},
                                 {0.0f, kFirstRowY - kRowHeight * static_cast<float>(index)}));
        // A kind without a record still gets its row, with picture and name left blank, so the
        // rows after it keep their places in the list.
        if (const GameItemScriptableObject* record = Record(index)) {
            row._MainImg->AddImage().Sprite = record->Sprite;
            _LocalizationTexExtension::SetTex(*row._NameTex, record->Name);
        }
        row._UseBtn->GetButton()->AddListener([this, index] { Button_UsingToggle(index); });
        row._IntroduceBtn->GetButton()->AddListener([this, index] { Button_Introduce(index); });
        GameItemElementLists.push_back(&row);
    }
}

void GameItemPopUp::BeforeSet() {
    // Puts away a bubble left open earlier, which would cover some of the rows.
    _StatIntroduce->SetActive(false);
    Refresh();
}

void GameItemPopUp::AfterSet() {
    // Both offers use one text key and differ in the number put into it.
    _LocalizationTexExtension::SetTex(*_GetRandomItem_ByFreeTex, "GetRandomItem",
                                      GameConstProperty::GetItemByAdsNumber);
    _LocalizationTexExtension::SetTex(*_GetRandomItem_ByDiaTex, "GetRandomItem",
                                      GameConstProperty::GetItemByDiaNumber);
    RefreshFreeOffer();
}

// This class sets the cooldown but does not count it down, so the value is read anew on each
// update while the window is visible.
void GameItemPopUp::Update(float) {
    if (ActiveInHierarchy()) {
        RefreshFreeOffer();
    }
}

void GameItemPopUp::Refresh() {
    const GameDataManager* data = GameDataManager::Instance();
    for (std::size_t i = 0; i < GameItemElementLists.size(); ++i) {
        int count = 0;
        bool on = false;
        if (data != nullptr) {
            const auto& helper = data->GameDataHelper._BasicData;
            // A kind missing from a map counts as 0 owned or as switched off, and looking it up
            // with find adds no entry to the saved data.
            const auto owned = helper.GameItemDic.find(static_cast<GAMEITEME>(i));
            const auto using_ = helper.GameItemUsingDic.find(static_cast<GAMEITEME>(i));
            count = owned != helper.GameItemDic.end() ? owned->second : 0;
            on = using_ != helper.GameItemUsingDic.end() && using_->second;
        }
        GameItemElementLists[i]->Set(count, on);
    }
}

void GameItemPopUp::RefreshFreeOffer() {
    const GameDataManager* data = GameDataManager::Instance();
    // With no data manager the time left is 0 and the free button shows, but Button_GetItemByAds
    // then returns without granting.
    const int left = data != nullptr ? data->GameData._BasicData.GetRandomItemCoolTime : 0;
    _GetRandomItem_CoolTimeObj->SetActive(left > 0);
    _GetRandomItem_GetButtonObj->SetActive(left <= 0);
    if (left > 0) {
        _GetRandomItem_CoolTimeTex->AddText().Value = Util::GeneralUtil::IntToTimeString(left);
    }
}

void GameItemPopUp::Button_Introduce(int index) {
    SoundManager::Button();
    const GameItemScriptableObject* record = Record(index);
    if (record == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= GameItemElementLists.size()) {
        return;
    }
    _StatIntroduce->SetActive(false);
    // Beside the row's question mark, just above it, in front of the other rows.
    const Vector2 row = GameItemElementLists[static_cast<std::size_t>(index)]->AnchoredPosition();
    // Rows is made without an offset in the panel, so a row's position can be used for the bubble
    // too. Row 2 at (0, 20) puts the bubble at (40, 170); being 180 high, it ends 60 above the
    // row's centre and clears the question mark, which reaches up 32.
    _StatIntroduce->SetAnchoredPosition({row.x + 40.0f, row.y + 150.0f});
    _StatIntroduce->SetAsLastSibling();
    _StatIntroduce->SetActive(true);
    _LocalizationTexExtension::SetTex(*_StatIntroduceTex, record->Introduce);
    _StatIntroduceTex->GetText()->FontSize = 25.0f;
}

void GameItemPopUp::Button_UsingToggle(int index) {
    SoundManager::Button();
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->GameItemToggle(static_cast<GAMEITEME>(index));
    }
    // The switch is read back from the data and not flipped here, so the row shows what
    // GameItemToggle really left.
    Refresh();
    if (_GamePane != nullptr) {
        _GamePane->Refresh();
    }
}

// The reward is worked out once and the same object is both credited and shown, so the reward
// window matches what was given. The credit comes before the two Refresh calls, which read the new
// counts. Partners that are null are skipped, so the items are credited even with no reward window
// set.
void GameItemPopUp::GrantRandomItems(int count) {
    const GameReward reward =
        Util::GeneralUtil::GetRewardByPackageItemList({{PACKAGEE::RANDOMGAMEITEM, count}});
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->GetReward(reward);
    }
    if (Main_PopUpManagement* popUps = PopUps()) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::REWARD);
    }
    if (_RewardPopUp != nullptr) {
        _RewardPopUp->SetReward(reward);
    }
    Refresh();
    if (_GamePane != nullptr) {
        _GamePane->Refresh();
    }
}

// Gated by the cooldown alone, whatever the name says about ads: no ad is started here.
void GameItemPopUp::Button_GetItemByAds() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || data->GameData._BasicData.GetRandomItemCoolTime > 0) {
        // A second press in the same frame, before the button is hidden, gets nothing.
        return;
    }
    SoundManager::Button();
    // The wait starts before the grant, so a repeated press finds it above 0 and stops at the
    // check.
    data->GameData._BasicData.GetRandomItemCoolTime = GameConstProperty::GetRandomItemCoolTime;
    data->SaveBasicData();
    GrantRandomItems(GameConstProperty::GetItemByAdsNumber);
    // Swaps the button for the time left at once, without waiting for the next Update.
    RefreshFreeOffer();
}

void GameItemPopUp::Button_GetItemByDia() {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    // The answer of DiaChange decides: false ends the press with a message and no items, and a
    // missing data manager ends it the same way.
    if (data == nullptr || !data->DiaChange(GameConstProperty::GetItemByDiaPrice, false)) {
        TextLogger::Message("DiaisLack");
        return;
    }
    // The paid offer leaves the free cooldown as it is, so the two do not hold each other up.
    GrantRandomItems(GameConstProperty::GetItemByDiaNumber);
}

void GameItemPopUp::Button_Back() {
    SoundManager::Button();
    if (Main_PopUpManagement* popUps = PopUps()) {
        // Closing goes through the manager by window type; the window does not hide itself.
        popUps->DynamicPopUp(MAINPOPUPTYPE::GAMEITME);
    }
}

}  // namespace Vostrel
