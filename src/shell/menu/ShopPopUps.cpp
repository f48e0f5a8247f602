/*
 * Builds and drives the shop's popups: the chest opening, the question before a gold pack, the
 * gold shortage notice and the time reward, plus the start-up check that raises the last one. Each
 * popup constructor lays out its nodes once and leaves the popup inactive; later calls only fill
 * in sprites, texts and visibility. A chest opening runs as one sequence: OpenChest resets the
 * nodes, MiddleStep swaps in the opened chest and the item, and FinishStep unlocks the buttons.
 * Button_Reopen then pays for another chest and goes back to OpenChest. Closing goes through
 * Main_PopUpManagement, not by hiding nodes here.
 */
#include "shell/menu/ShopPopUps.h"

#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizationUtil.h"
#include "framework/TextLogger.h"
#include "items/EquipmentScriptableObj.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/UiTween.h"
#include "progress/EquipmentTool.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "progress/GeneralUtil.h"
#include "progress/OfflineCatchUp.h"
#include "progress/PreventMultipleSave.h"
#include "progress/ShopContent.h"
#include "progress/ShopOperations.h"
#include "shell/menu/MainElement_Shop.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// The won item grows to this over the opened chest.
constexpr float kItemScale = 1.2f;
// One step of the shaking. OpenChest plays three rounds of three steps, so the shake lasts 3 x 3 x
// 0.12 = 1.08 s.
constexpr float kSquashSeconds = 0.12f;
constexpr int kSparks = 8;

}  // namespace

// ============================================================================================
// The chest opening

Shop_OpenChestPopUp::Shop_OpenChestPopUp()
    : PopUp("Shop_OpenChestPopUp", RectTransform::Stretch()),
      ChestShakeClip(AudioClips::ChestShake),
      ChestOpenClip(AudioClips::ChestOpen) {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    // The dimmed backdrop is the close button once the item is shown.
    Image& backdrop = AddImage();
    backdrop.Color = Color(0.0f, 0.0f, 0.0f, 0.93f);
    // A tap during the opening also lands here; Button_Back ignores it until Complete is set.
    AddButton().AddListener([this] { Button_Back(); });

    // The light starts with alpha 0, and the opening sequence fades it in and out again.
    _LightImg = &MenuParts::Picture(*this, "_LightImg", {560.0f, 560.0f}, {0.0f, 150.0f},
                                    "shop_light", Color(1.0f, 0.92f, 0.6f, 0.0f));
    _RareParticle = &AddNode("_RareParticle", RectTransform::Fixed({10.0f, 10.0f}, {0.0f, 200.0f}));
    for (int i = 0; i < kSparks; ++i) {
        // The sparks sit evenly on a circle of radius 190, 360 / 8 = 45 degrees apart: i = 0 lies
        // at (190, 0) and i = 2 at (0, 190).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSparks);
        MenuParts::Picture(*_RareParticle, "Spark", {44.0f, 44.0f},
                           {190.0f * std::cos(angle), 190.0f * std::sin(angle)}, "icon_star");
    }
    _RareParticle->SetActive(false);
    // The sprite is filled in by OpenChest and again by MiddleStep. Keeping the aspect lets the
    // closed and the opened picture share this square without being stretched.
    _ChestImg = &MenuParts::Picture(*this, "_ChestImg", {300.0f, 300.0f}, {0.0f, 130.0f}, "");
    _ChestImg->GetImage()->PreserveAspect = true;
    // The item hangs 275 above this area's own -75, which gives 200, the height of _RareParticle,
    // so the sparks burst around the item. Move the two together.
    _ItemArea = &AddNode("_ItemArea", RectTransform::Fixed({600.0f, 600.0f}, {0.0f, -75.0f}));
    _NameTex = &MenuParts::Label(*this, "_NameTex", {620.0f, 70.0f}, {0.0f, -10.0f}, 44.0f, "");
    _IntroduceTex =
        &MenuParts::Label(*this, "_IntroduceTex", {620.0f, 110.0f}, {0.0f, -96.0f}, 28.0f, "");
    _RareTex = &MenuParts::Label(*this, "_RareTex", {620.0f, 50.0f}, {0.0f, -176.0f}, 32.0f, "");

    ReopenObj = &MenuParts::Button(*this, "ReopenObj", {380.0f, 120.0f}, {0.0f, -300.0f},
                                   MenuParts::kGoldButton, [this] { Button_Reopen(); });
    MenuParts::Label(*ReopenObj, "Label", {340.0f, 44.0f}, {0.0f, 24.0f}, 28.0f, "Shop_OpenAgain",
                     TextAlignment::MiddleCenter, MenuParts::kBackground);
    // The key side and the Dia side lie over each other in the button; FinishStep shows exactly
    // one of them. Button_Reopen later reads which one is active to choose the payment.
    Reopen_HasKeyObj = &ReopenObj->AddNode("Reopen_HasKeyObj", RectTransform::Stretch());
    Reopen_KeyImg = &MenuParts::Picture(*Reopen_HasKeyObj, "Reopen_KeyImg", {48.0f, 48.0f},
                                        {-50.0f, -24.0f}, "icon_key_normal");
    Reopen_KeyTex =
        &MenuParts::Plain(*Reopen_HasKeyObj, "Reopen_KeyTex", {130.0f, 44.0f}, {40.0f, -24.0f},
                          32.0f, "", TextAlignment::MiddleCenter, MenuParts::kBackground);
    Reopen_NotHasKeyObj = &ReopenObj->AddNode("Reopen_NotHasKeyObj", RectTransform::Stretch());
    MenuParts::Picture(*Reopen_NotHasKeyObj, "DiaIcon", {48.0f, 48.0f}, {-50.0f, -24.0f},
                       "icon_dia");
    Reopen_PriceTex =
        &MenuParts::Plain(*Reopen_NotHasKeyObj, "Reopen_PriceTex", {130.0f, 44.0f}, {40.0f, -24.0f},
                          32.0f, "", TextAlignment::MiddleCenter, MenuParts::kBackground);
    ReopenObj->GetButton()->FocusFirst = true;
    TapToCloseObj =
        &MenuParts::Label(*this, "TapToCloseObj", {600.0f, 60.0f}, {0.0f, -430.0f}, 36.0f,
                          "TapToClose", TextAlignment::MiddleCenter, MenuParts::kDimText);
    SetActive(false);
}

void Shop_OpenChestPopUp::BeforeSet_OnlyFirst() {
    // The item's picture is made once, under the item area, with its own animation off.
    EquipmentTool_ = &_ItemArea->AddChild<EquipmentTool>("EquipmentTool_");
    EquipmentTool_->SetAnchoredPosition({0.0f, 275.0f});
    EquipmentTool_->SetLocalScale(kItemScale);
    // The item is only a picture here, so its own button must not react.
    EquipmentTool_->_Button->Interactable = false;
    EquipmentTool_->SetActive(false);
}

// Stops the tweens that FinishStep stored, which may still be running when another chest is
// opened. Left alone, chestFade_ would go on pulling the new chest's alpha down to 0 while it
// shakes.
void Shop_OpenChestPopUp::KillFades() {
    chestFade_.Kill();
    reopenFade_.Kill();
    particle_.Kill();
}

// Plays the opening from the start for an item that has already been paid for and added; nothing
// is bought here. It can be called again while the popup stays open, so it undoes whatever the
// last opening left on the nodes.
void Shop_OpenChestPopUp::OpenChest(CHESTTYPE type, const EquipmentData& item) {
    // The reset below hides EquipmentTool_ and the sequence scales it, so it has to exist before
    // either.
    if (EquipmentTool_ == nullptr) {
        BeforeSet_OnlyFirst();
    }
    // Locks Button_Back and Button_Reopen until FinishStep.
    Complete = false;
    CanClose = false;
    chesttype = static_cast<int>(type);
    // A copy is kept because MiddleStep needs the item seconds after the caller's reference may
    // have gone.
    AddedEquipmentData = item;
    // The old sequence goes first, so that its callbacks cannot run MiddleStep or FinishStep in
    // the middle of the new opening.
    show_.Kill();
    KillFades();

    const AssetContainer* assets = AssetContainer::Instance();
    _ChestImg->AddImage().Sprite = assets != nullptr ? assets->GetChestNotOpenSprite(type) : "";
    // The last FinishStep faded the chest out; without the full colour a reopened chest would
    // shake unseen.
    _ChestImg->GetImage()->Color = Color::White();
    _ChestImg->SetLocalScale(1.0f);
    ReopenObj->SetActive(false);
    TapToCloseObj->SetActive(false);
    EquipmentTool_->SetActive(false);
    for (UINode* text : {static_cast<UINode*>(_NameTex), static_cast<UINode*>(_IntroduceTex),
                         static_cast<UINode*>(_RareTex)}) {
        text->SetActive(false);
    }
    _RareParticle->SetActive(false);
    // FinishStep switched the light off. It is switched on again but fully transparent, ready for
    // the fade in the sequence.
    _LightImg->SetActive(true);
    _LightImg->GetImage()->Color.a = 0.0f;

    UINode& chest = *_ChestImg;
    show_ = MakeSequence(*this);
    show_.OnStart([this] { SoundManager::Play(ChestShakeClip); });
    // Each round stretches the chest upwards, then sideways, then brings both axes back to 1, one
    // step after the other.
    for (int i = 0; i < 3; ++i) {
        show_.Append(TweenLocalScaleY(chest, 1.2f, kSquashSeconds))
            .Append(TweenLocalScaleX(chest, 1.4f, kSquashSeconds))
            .Append(TweenLocalScale(chest, 1.0f, kSquashSeconds));
    }
    // The long squash and the light run together, and MiddleStep waits for the longest of them:
    // 1.08 + 1.5 = 2.58 s after the start. Then come 0.3 s of full light, 0.2 s of fading and 0.4
    // s in which the item and its texts grow, so FinishStep runs at about 3.48 s. The item and
    // texts must have been set to scale 0 by MiddleStep before they grow.
    show_.Append(TweenLocalScaleX(chest, 1.3f, 1.5f))
        .Join(TweenLocalScaleY(chest, 0.5f, 1.5f))
        .Join(TweenImageAlpha(*_LightImg, 1.0f, 0.3f))
        .AppendCallback([this] { MiddleStep(); })
        .AppendInterval(0.3f)
        .Append(TweenImageAlpha(*_LightImg, 0.0f, 0.2f))
        .Append(TweenScale(*EquipmentTool_, kItemScale, 0.4f))
        .Join(TweenScale(*_NameTex, 1.0f, 0.4f))
        .Join(TweenScale(*_IntroduceTex, 1.0f, 0.4f))
        .Join(TweenScale(*_RareTex, 1.0f, 0.4f))
        .OnComplete([this] { FinishStep(); });
}

// Runs under the full light, with the chest at its flattest, so the change of picture is covered.
// It prepares the item and texts at scale 0 for the last part of the sequence.
void Shop_OpenChestPopUp::MiddleStep() {
    SoundManager::Play(ChestOpenClip);
    const auto type = static_cast<CHESTTYPE>(chesttype);
    const AssetContainer* assets = AssetContainer::Instance();
    _ChestImg->AddImage().Sprite = assets != nullptr ? assets->GetChestOpenedSprite(type) : "";
    // Marks only this popup's copy as new, and does so before Set hands that copy to the picture.
    AddedEquipmentData.IfNew = true;
    EquipmentTool_->Set(AddedEquipmentData, false, false, false);
    // Only the colour is capped: a rarity of 7 would take the colour of 5, while the rarity text
    // below is still asked for 7.
    const int rare = std::min(AddedEquipmentData._rare, 5);
    const Color color = assets != nullptr ? assets->GetRareTexColor(rare) : Color::White();
    if (assets != nullptr) {
        if (const EquipmentScriptableObj* design = assets->GetEquipmentScObj(
                AddedEquipmentData._type, AddedEquipmentData._equipmentindex)) {
            _LocalizationTexExtension::SetTex(*_NameTex, design->Name);
            _LocalizationTexExtension::SetTex(*_IntroduceTex, design->Introduce);
        }
    }
    MenuParts::Composed(*_RareTex, LocalizationUtil::GetRareString(AddedEquipmentData._rare));
    for (UINode* text : {static_cast<UINode*>(_NameTex), static_cast<UINode*>(_IntroduceTex),
                         static_cast<UINode*>(_RareTex)}) {
        text->AddText().Color = color;
        // Scale 0 comes before activation, so the texts do not flash at full size.
        text->SetLocalScale(0.0f);
        text->SetActive(true);
    }
    EquipmentTool_->SetLocalScale(0.0f);
    EquipmentTool_->SetActive(true);
    // Children come as plain GameObjects, so each is checked for being a UINode with an image
    // before it is tinted.
    for (GameObject* spark : _RareParticle->Children()) {
        if (auto* image = dynamic_cast<UINode*>(spark); image != nullptr && image->GetImage()) {
            image->GetImage()->Color = color;
        }
    }
}

// Unlocks the popup and offers the next chest. The offer is worked out here, after the last
// payment, so a player who has just spent the last key sees the Dia price.
void Shop_OpenChestPopUp::FinishStep() {
    Complete = true;
    CanClose = true;
    _ChestImg->SetLocalScale(1.0f);
    chestFade_ = TweenImageAlpha(*_ChestImg, 0.0f, 0.5f);
    ReopenObj->SetActive(true);
    ReopenObj->AddCanvasGroup().Alpha = 0.0f;
    reopenFade_ = TweenAlpha(*ReopenObj, 1.0f, 0.5f);
    TapToCloseObj->SetActive(true);
    _LightImg->SetActive(false);
    // The sparks burst out of the item in its rarity's colour.
    _RareParticle->SetActive(true);
    // Growing from 0.4 to 1.5 carries the sparks from a radius of 76 to 285 while they fade out
    // over the same 0.9 s.
    _RareParticle->SetLocalScale(0.4f);
    _RareParticle->AddCanvasGroup().Alpha = 1.0f;
    particle_ = TweenScale(*_RareParticle, 1.5f, 0.9f);
    UINode* sparks = _RareParticle;
    TweenAlpha(*_RareParticle, 0.0f, 0.9f).OnComplete([sparks] { sparks->SetActive(false); });

    const auto type = static_cast<CHESTTYPE>(chesttype);
    const GameDataManager* data = GameDataManager::Instance();
    // Without game data the count is 0, which leads to the Dia side.
    const int keys = data != nullptr ? Shop::ChestKeys(data->GameData._BasicData, type) : 0;
    Reopen_HasKeyObj->SetActive(keys > 0);
    Reopen_NotHasKeyObj->SetActive(keys <= 0);
    if (keys > 0) {
        const AssetContainer* assets = AssetContainer::Instance();
        Reopen_KeyImg->AddImage().Sprite = assets != nullptr ? assets->GetChestKeySprite(type) : "";
        // The key needed over the keys held: with three keys it reads "1/3".
        Reopen_KeyTex->AddText().Value = "1/" + std::to_string(keys);
    } else {
        const ShopContent* shop = ShopContent::Current();
        Reopen_PriceTex->AddText().Value =
            "x" + std::to_string(shop != nullptr ? shop->Chest(type).ReopenPrice : 0);
    }
}

// Buys another chest of the same type and replays the opening in place, without closing the popup.
void Shop_OpenChestPopUp::Button_Reopen() {
    if (!Complete) {
        return;
    }
    SoundManager::Button();
    KillFades();
    GameDataManager* data = GameDataManager::Instance();
    const ShopContent* shop = ShopContent::Current();
    if (data == nullptr || shop == nullptr) {
        return;
    }
    const auto type = static_cast<CHESTTYPE>(chesttype);
    // The payment follows the side the button shows, as set by FinishStep, so the player pays in
    // the way that was offered.
    const bool key = Reopen_HasKeyObj->ActiveSelf();
    const std::optional<EquipmentData> item =
        Shop::OpenChest(*data, shop->Chest(type), type, key ? ChestPayment::KEY : ChestPayment::DIA,
                        shop->Chest(type).ReopenPrice, GameRandom());
    // No item means that nothing was won: the current result stays on screen and the message names
    // the means of payment that fell short.
    if (!item) {
        TextLogger::Message(key ? "Shop_NoKey" : "DiaisLack");
        return;
    }
    // This clears Complete again, so a second press during the new opening does nothing.
    OpenChest(type, *item);
    // The purchase changed the account, so the shop behind the popup is brought up to date at
    // once, not when the popup closes.
    if (_Shop != nullptr) {
        _Shop->Refresh();
        _Shop->UpdateBadge();
    }
}

// Shared by the backdrop and the back key. Toggle closes here because the popup is open whenever
// either can reach it.
void Shop_OpenChestPopUp::Button_Back() {
    if (!Complete) {
        return;
    }
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::OPENCHEST);
}

bool Shop_OpenChestPopUp::OnBackKey() {
    // The item is already in the account: the back key only waits for the opening to end.
    Button_Back();
    return true;
}

// ============================================================================================
// Asking before a gold pack

AskBuyGoldPopUp::AskBuyGoldPopUp() : PopUp("AskBuyGoldPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {600.0f, 560.0f}, "AskBuyGold_Title");
    _PackImg = &MenuParts::Picture(panel, "_PackImg", {150.0f, 150.0f}, {0.0f, 100.0f}, "");
    _PackImg->GetImage()->PreserveAspect = true;
    _BodyTex = &MenuParts::Label(panel, "_BodyTex", {520.0f, 120.0f}, {0.0f, -40.0f}, 32.0f, "");
    _YesButton = &MenuParts::Button(
        panel, "YesButton", {240.0f, 96.0f}, {-135.0f, -180.0f}, MenuParts::kGoldButton,
        [this] { Button_Yes(); }, "AskBuyGold_Buy", 34.0f);
    // The first focus goes to Cancel, not to the button that spends Dia.
    MenuParts::Button(
        panel, "BackButton", {240.0f, 96.0f}, {135.0f, -180.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Cancel", 34.0f)
        .GetButton()
        ->FocusFirst = true;
    SetActive(false);
}

// Must be called for each question, since both answers clear the stored action. The two amounts
// fill the body text in the order gold, then Dia.
void AskBuyGoldPopUp::Set(std::function<void()> action, const std::string& sprite, int gold,
                          int dia) {
    action_ = std::move(action);
    _PackImg->AddImage().Sprite = sprite;
    _LocalizationTexExtension::SetTex(
        *_BodyTex, "AskBuyGold_Body",
        {Util::GeneralUtil::GoldString(gold), Util::GeneralUtil::GoldString(dia)});
}

// Runs the stored action at most once, then closes the popup.
void AskBuyGoldPopUp::Button_Yes() {
    SoundManager::Button();
    std::function<void()> action = std::move(action_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; a
    // second press then finds nothing to run. Doing this before the call also keeps any action
    // that the running one may set.
    action_ = {};
    if (action) {
        action();
    }
    // The action may have closed this popup itself, so it is switched only if it is still open.
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
        popUps != nullptr && popUps->PopUpIsOpened(MAINPOPUPTYPE::ASKBUYGOLD)) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::ASKBUYGOLD);
    }
}

void AskBuyGoldPopUp::Button_Back() {
    SoundManager::Button();
    // Drops the refused purchase together with whatever it captured.
    action_ = {};
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::ASKBUYGOLD);
}

bool AskBuyGoldPopUp::OnBackKey() {
    Button_Back();
    return true;
}

// ============================================================================================
// Not enough gold

GoldNotEnoughPopUp::GoldNotEnoughPopUp() : PopUp("GoldNotEnoughPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {560.0f, 400.0f}, "GoldNotEnough_Title");
    MenuParts::Picture(panel, "Gold", {90.0f, 90.0f}, {0.0f, 60.0f}, "icon_gold");
    MenuParts::Label(panel, "Body", {500.0f, 90.0f}, {0.0f, -40.0f}, 30.0f, "GoldNotEnough_Body");
    MenuParts::Button(
        panel, "BackButton", {240.0f, 90.0f}, {0.0f, -130.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

void GoldNotEnoughPopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::GOLDNOTENOUGH);
}

// ============================================================================================
// The time reward

GetTimeRewardPopUp::GetTimeRewardPopUp() : PopUp("GetTimeRewardPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {600.0f, 520.0f}, "TimeReward_Title");
    MenuParts::Label(panel, "Body", {520.0f, 110.0f}, {0.0f, 110.0f}, 30.0f, "TimeReward_Body");
    MenuParts::Picture(panel, "GoldIcon", {80.0f, 80.0f}, {-120.0f, -10.0f}, "icon_gold");
    _GoldTex = &MenuParts::Plain(panel, "_GoldTex", {260.0f, 80.0f}, {50.0f, -10.0f}, 52.0f, "0",
                                 TextAlignment::MiddleLeft, MenuParts::kGold);
    MenuParts::Button(
        panel, "BackButton", {260.0f, 96.0f}, {0.0f, -160.0f}, MenuParts::kGoldButton,
        [this] { Button_Back(); }, "TimeReward_Take", 34.0f);
    SetActive(false);
}

// Only displays the amount; the gold has been paid by the catch-up before this is called.
void GetTimeRewardPopUp::Set(int gold) {
    _GoldTex->AddText().Value = Util::GeneralUtil::GoldString(gold);
}

// The take button merely closes the popup. Granting gold here would pay the reward twice.
void GetTimeRewardPopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::GETTIMEREWARD);
}

// ============================================================================================
// The catch-up

LeftTimeChecker::LeftTimeChecker() : GameObject("LeftTimeChecker") {}

// Runs the catch-up once per GeneralTimer: the flag lives on the timer, not on this object, so a
// checker created when the menu starts again finds it set. If a needed service is absent, the flag
// stays clear and a later start can still do the work.
void LeftTimeChecker::Start() {
    GeneralTimer* timer = GeneralTimer::Instance();
    GameDataManager* data = GameDataManager::Instance();
    IPreferences* preferences = Services::Get().preferences;
    const IDevice* device = Services::Get().device;
    if (timer == nullptr || data == nullptr || preferences == nullptr || device == nullptr ||
        timer->LeftTimeChecked) {
        return;
    }
    paid_ = OfflineCatchUp::Run(*data, PreventMultipleSave::Instance(), *preferences,
                                GeneralTimer::TimeStampOf(device->Now()));
    // Set even when nothing was paid, because the time away has been dealt with either way.
    timer->LeftTimeChecked = true;
    // With no gold there is no sound and no popup.
    if (paid_ > 0) {
        SoundManager::Play(AudioClips::Coin);
        Main_PopUpManagement::Toggle(MAINPOPUPTYPE::GETTIMEREWARD);
        if (_GetTimeRewardPopUp != nullptr) {
            _GetTimeRewardPopUp->Set(paid_);
        }
    }
}

}  // namespace Vostrel
