/*
 * Shows the costume catalogue in pages, lets the player wear, buy or win a costume, and plays the
 * reveal of a new one. The cells are created once, in catalogue order, so a position in the list
 * doubles as the costume's index throughout. SetCostume repaints cells, count and page from the
 * saved data and SetAdsObj repaints the advertisement button, so a handler that changes the data
 * calls the ones it affects afterwards. A purchase and an advertisement's reward meet in Reveal,
 * which opens the second window and then starts its animation.
 */
#include "shell/menu/CostumePopUp.h"

#include <algorithm>

#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "framework/TextLogger.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/TextFormat.h"
#include "platform/UiTween.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "shell/menu/MainElement_Equipment.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/AdsManager.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr const char* kWearingKey = "Costume_Wearing";
constexpr const char* kChooseKey = "Costume_Choose";
// Centre of the upper row; the lower row sits one kRowStep below it, at 230 - 310 = -80.
constexpr float kGridTop = 230.0f;
constexpr float kRowStep = 310.0f;
constexpr float kColumnStep = 206.0f;

// Without the asset container the count is 0, so loops and range checks built on it never reach a
// null container.
int CostumeCount() {
    const AssetContainer* assets = AssetContainer::Instance();
    return assets != nullptr ? assets->CostumeCount() : 0;
}

}  // namespace

// ----- one costume

CostumeToolElement::CostumeToolElement(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {
    MenuParts::Picture(*this, "Back", {kWidth, kHeight}, {0.0f, 0.0f}, MenuParts::kPanel);
    _CostumeImg = &MenuParts::Picture(*this, "_CostumeImg", {128.0f, 128.0f}, {0.0f, 62.0f}, "");
    _CostumeImg->GetImage()->PreserveAspect = true;
    _NameTex =
        &MenuParts::Label(*this, "_NameTex", {kWidth - 16.0f, 40.0f}, {0.0f, -32.0f}, 24.0f, "");
    // The listener is empty because a cell does not know its own index; the window adds the real
    // one when it creates the cell. The wear and buy buttons share the same spot, and Set keeps
    // exactly one of them active.
    _EquipmentButton = &MenuParts::Button(
        *this, "_EquipmentButton", {172.0f, 76.0f}, {0.0f, -98.0f}, MenuParts::kBlueButton, [] {},
        kChooseKey, 26.0f);
    _EquipmentTex = MenuParts::ButtonLabel(*_EquipmentButton);
    _BuyButton = &MenuParts::Button(*this, "_BuyButton", {172.0f, 76.0f}, {0.0f, -98.0f},
                                    MenuParts::kGoldButton, [] {});
    MenuParts::Picture(*_BuyButton, "DiaIcon", {40.0f, 40.0f}, {-40.0f, 2.0f}, "icon_dia");
    _PriceTex = &MenuParts::Plain(*_BuyButton, "_PriceTex", {96.0f, 44.0f}, {24.0f, 2.0f}, 30.0f,
                                  "", TextAlignment::MiddleLeft);
}

// Can be called again at any time: both branches of ownership are written on each call, so a cell
// that was for sale turns into an owned one without being rebuilt. The worn flag matters only for
// an owned costume.
void CostumeToolElement::Set(bool owned, bool worn) {
    // A costume not owned is its black silhouette: the shape shows what there is to get.
    _CostumeImg->GetImage()->Color = owned ? Color::White() : Color(0.0f, 0.0f, 0.0f, 1.0f);
    _EquipmentButton->SetActive(owned);
    _BuyButton->SetActive(!owned);
    if (owned) {
        // Grey marks the costume worn, but the button is not disabled here; a press on it just
        // selects the same costume again.
        _EquipmentButton->GetImage()->Sprite =
            worn ? MenuParts::kGreyButton : MenuParts::kBlueButton;
        if (_EquipmentTex != nullptr) {
            _LocalizationTexExtension::SetTex(*_EquipmentTex, worn ? kWearingKey : kChooseKey);
        }
    }
}

// ----- the window

CostumePopUp::CostumePopUp() : PopUp("CostumePopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    panel_ = &MenuParts::Window(*this, {680.0f, 1040.0f}, "Costume_Title");
    _CosutmeNumberTex =
        &MenuParts::Plain(*panel_, "_CosutmeNumberTex", {200.0f, 44.0f}, {0.0f, 418.0f}, 32.0f,
                          "0/0", TextAlignment::MiddleCenter, MenuParts::kGold);
    grid_ = &panel_->AddNode("Grid", RectTransform::Fixed({640.0f, 640.0f}));
    left_ = &MenuParts::Button(*panel_, "PageLeft", {56.0f, 100.0f}, {-300.0f, 75.0f},
                               "ui_btn_left", [this] { Button_PageLeft(); });
    right_ = &MenuParts::Button(*panel_, "PageRight", {56.0f, 100.0f}, {300.0f, 75.0f},
                                "ui_btn_right", [this] { Button_PageRight(); });
    pageTex_ = &MenuParts::Plain(*panel_, "PageTex", {160.0f, 36.0f}, {0.0f, -250.0f}, 26.0f, "",
                                 TextAlignment::MiddleCenter, MenuParts::kDimText);

    // The advertisement's offer: its button while it is ready, else the time left.
    _AdsBtn = &MenuParts::Button(*panel_, "_AdsBtn", {460.0f, 120.0f}, {0.0f, -330.0f},
                                 MenuParts::kBlueButton,
                                 [this] { Button_WatchAdsAndGetRandomCostume(); });
    _CanSeeAdsobj = &_AdsBtn->AddNode("_CanSeeAdsobj", RectTransform::Stretch());
    MenuParts::Picture(*_CanSeeAdsobj, "AdIcon", {56.0f, 56.0f}, {-180.0f, 4.0f}, "icon_video");
    MenuParts::Label(*_CanSeeAdsobj, "Label", {330.0f, 96.0f}, {30.0f, 4.0f}, 30.0f,
                     "Costume_GetByAds");
    _CoolTimeObj = &_AdsBtn->AddNode("_CoolTimeObj", RectTransform::Stretch());
    MenuParts::Label(*_CoolTimeObj, "Label", {420.0f, 44.0f}, {0.0f, 26.0f}, 26.0f,
                     "Costume_NextAds", TextAlignment::MiddleCenter, MenuParts::kDimText);
    _CoolTimeTex = &MenuParts::Plain(*_CoolTimeObj, "_CoolTimeTex", {420.0f, 48.0f}, {0.0f, -22.0f},
                                     36.0f, "");

    MenuParts::Button(
        *panel_, "BackButton", {280.0f, 90.0f}, {0.0f, -448.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

// Builds the cells once; later openings only repaint them through SetCostume. The container
// pointer needs no check inside the loop, because a missing container gives a count of 0.
void CostumePopUp::BeforeSet_OnlyFirst() {
    const AssetContainer* assets = AssetContainer::Instance();
    const int count = CostumeCount();
    for (int i = 0; i < count; ++i) {
        CostumeToolElement& row = grid_->AddChild<CostumeToolElement>(
            "CostumeToolElement_" + std::to_string(i),
            RectTransform::Fixed({CostumeToolElement::kWidth, CostumeToolElement::kHeight}));
        row._CostumeImg->GetImage()->Sprite = assets->GetCostumeSprite(i);
        _LocalizationTexExtension::SetTex(*row._NameTex, assets->GetCostumeName(i));
        row._PriceTex->GetText()->Value = Util::Format("x{0}", GameConstProperty::CostumePrice);
        // The index is captured by value, so each button keeps its own costume number after the
        // loop has moved on.
        row._EquipmentButton->GetButton()->AddListener([this, i] { CostumeClickButton(i); });
        row._BuyButton->GetButton()->AddListener([this, i] { CostumeBuyButton(i); });
        // The push order must stay the catalogue order: LayPage and SetCostume take the list
        // position as the costume index.
        CostumeToolElementList.push_back(&row);
    }
}

void CostumePopUp::BeforeSet() {
    // Open on the page of the costume worn.
    const GameDataManager* data = GameDataManager::Instance();
    const int worn = data != nullptr ? data->GameData._BasicData.NowCostume : 0;
    // Costume 7 gives 7 / 6 = page 1. The clamp keeps a worn index beyond the catalogue on the
    // last page, and a negative one on the first.
    page_ = std::clamp(worn / kPerPage, 0, std::max(PageCount() - 1, 0));
    SetCostume();
    SetAdsObj();
}

// Rounds up, so a partly filled page counts: 13 costumes give (13 + 5) / 6 = 3 pages. An empty
// list still counts as one page, which keeps the page clamp and the "1/1" text valid.
int CostumePopUp::PageCount() const {
    const int count = static_cast<int>(CostumeToolElementList.size());
    return std::max(1, (count + kPerPage - 1) / kPerPage);
}

// Places all the cells but activates only those of the current page, so turning a page creates and
// destroys nothing. It reads page_ and leaves ownership alone, which is why the page buttons call
// it without SetCostume.
void CostumePopUp::LayPage() {
    for (std::size_t i = 0; i < CostumeToolElementList.size(); ++i) {
        const int index = static_cast<int>(i);
        const int slot = index % kPerPage;
        CostumeToolElement& row = *CostumeToolElementList[i];
        row.SetActive(index / kPerPage == page_);
        // The column runs from -1 to 1 around the centre. Costume 10 is on page 1 in slot 4, so
        // its column is 4 % 3 - 1 = 0 and its row 4 / 3 = 1, which puts it at (0, -80).
        row.SetAnchoredPosition({kColumnStep * static_cast<float>(slot % kColumns - 1),
                                 kGridTop - kRowStep * static_cast<float>(slot / kColumns)});
    }
    const int pages = PageCount();
    left_->SetActive(page_ > 0);
    right_->SetActive(page_ < pages - 1);
    pageTex_->SetActive(pages > 1);
    // page_ counts from zero, so one is added for the reader.
    pageTex_->GetText()->Value = Util::Format("{0}/{1}", page_ + 1, pages);
}

// Rereads ownership and the worn costume for each cell and counts the owned ones on the way.
// Without saved data the cells all show as for sale and the count starts at 0. It keeps the
// current page, so a purchase on page 2 does not throw the player back to the first.
void CostumePopUp::SetCostume() {
    const GameDataManager* data = GameDataManager::Instance();
    int owned = 0;
    for (std::size_t i = 0; i < CostumeToolElementList.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool has = data != nullptr && data->OwnsCostume(index);
        owned += has ? 1 : 0;
        CostumeToolElementList[i]->Set(
            has, data != nullptr && data->GameData._BasicData.NowCostume == index);
    }
    _CosutmeNumberTex->GetText()->Value =
        Util::Format("{0}/{1}", owned, static_cast<int>(CostumeToolElementList.size()));
    LayPage();
}

void CostumePopUp::SetAdsObj() {
    const GameDataManager* data = GameDataManager::Instance();
    // The offer disappears once nothing is left to win, whatever the cooldown says.
    _AdsBtn->SetActive(data != nullptr && !data->CostumesNotOwned().empty());
    // A cooldown is shown as zero or more, so -1 matches none of those values and makes
    // RefreshCoolTime repaint even when the time has not changed.
    shownCoolTime_ = -1;
    RefreshCoolTime();
}

void CostumePopUp::Update(float) {
    if (ActiveInHierarchy()) {
        RefreshCoolTime();
    }
}

// Runs each frame while the window is visible, so it compares with the value last shown and
// returns early; text and sprites are touched only when the number changes. At zero or below the
// button can be pressed and shows the offer; above zero it is locked and shows the time left.
void CostumePopUp::RefreshCoolTime() {
    const GameDataManager* data = GameDataManager::Instance();
    const int left = data != nullptr ? data->GameData._BasicData.GetCostumeCoolTime : 0;
    if (left == shownCoolTime_) {
        return;
    }
    shownCoolTime_ = left;
    _AdsBtn->GetButton()->Interactable = left <= 0;
    _AdsBtn->GetImage()->Sprite = left <= 0 ? MenuParts::kBlueButton : MenuParts::kGreyButton;
    _CanSeeAdsobj->SetActive(left <= 0);
    _CoolTimeObj->SetActive(left > 0);
    if (left > 0) {
        _CoolTimeTex->GetText()->Value = Util::GeneralUtil::IntToTimeString(left);
    }
}

// Lets the panes outside this window redraw the character. Either pointer may be unset, and that
// pane is then skipped.
void CostumePopUp::CostumeChanged() {
    if (_EquipmentPane != nullptr) {
        _EquipmentPane->CostumeChange();
    }
    if (_GamePane != nullptr) {
        _GamePane->Refresh();
    }
}

// The costume is selected before the panes and cells are refreshed, because both redraw from the
// saved data.
void CostumePopUp::CostumeClickButton(int index) {
    SoundManager::Button();
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->SelectCostume(index);
    }
    CostumeChanged();
    SetCostume();
}

void CostumePopUp::CostumeBuyButton(int index) {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || data->OwnsCostume(index) || index < 0 || index >= CostumeCount()) {
        return;
    }
    // Payment comes last of the checks and before the grant: a costume already owned or out of
    // range costs nothing, and a refused payment returns before anything is given.
    if (!data->DiaChange(GameConstProperty::CostumePrice, false)) {
        TextLogger::Message("DiaisLack");
        return;
    }
    data->GetCostume(index);
    Reveal(index);
    // Repainted at once behind the reveal, so the buy button is gone when the player returns.
    // SetAdsObj follows because this may have been the last costume not owned.
    SetCostume();
    SetAdsObj();
}

// The window is opened first and filled second, so that Set has the last word on the animation
// state that BeforeSet also resets. The same Toggle call closes the window in
// GetCostumePopUp::Button_Back, so this expects it to be closed.
void CostumePopUp::Reveal(int index) {
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::GETCOSTUME);
    if (_GetCostumePopUp != nullptr) {
        _GetCostumePopUp->Set(index);
    }
}

void CostumePopUp::Button_WatchAdsAndGetRandomCostume() {
    GameDataManager* data = GameDataManager::Instance();
    AdsManager* ads = AdsManager::instance();
    // The same conditions that lock or hide the button are tested again on the press, so no advert
    // is started that could not pay out at that moment.
    if (data == nullptr || ads == nullptr || data->GameData._BasicData.GetCostumeCoolTime > 0 ||
        data->CostumesNotOwned().empty()) {
        return;
    }
    SoundManager::Button();
    // The advert ends later, when this window may be gone. The callback therefore holds a handle
    // instead of a plain pointer and does nothing if the handle comes back empty.
    const ObjectHandle<CostumePopUp> self(this);
    ads->PlayAds(
        [self] {
            if (CostumePopUp* popUp = self.Get()) {
                popUp->GiveRandomCostume();
            }
        },
        false);
}

void CostumePopUp::GiveRandomCostume() {
    GameDataManager* data = GameDataManager::Instance();
    // The reward may arrive twice, or after the cooldown began some other way.
    if (data == nullptr || data->GameData._BasicData.GetCostumeCoolTime > 0) {
        return;
    }
    // The cooldown is set and saved before the draw. A second callback then stops at the check
    // above, and closing the game during the reveal does not bring the offer back. It also means
    // the cooldown runs even when the draw below gives nothing.
    data->GameData._BasicData.GetCostumeCoolTime = GameConstProperty::GetCostumeCoolTime;
    data->SaveBasicData();
    const std::vector<int> candidates = data->CostumesNotOwned();
    if (candidates.empty()) {
        // Everything was bought while the advert played: the view still counts, and there
        // is nothing left to draw from.
        Log::Warning("CostumePopUp: every costume is owned; the advert gives nothing");
    } else {
        // The list holds costume numbers, so the random value is a position in it: with 2, 5 and 9
        // not owned, position 1 gives costume 5. The size is passed as the upper end, which relies
        // on Range leaving that end out.
        const int pick = candidates[static_cast<std::size_t>(
            GameRandom().Range(0, static_cast<int>(candidates.size())))];
        const IDevice* device = Services::Get().device;
        if (device != nullptr && device->IsNetworkReachable()) {
            // The reveal is shown only when the saved data accepts the costume.
            if (data->GetCostume(pick)) {
                Reveal(pick);
            }
        } else {
            TextLogger::Message("NeedNetworkConnection");
        }
    }
    // Repaints after each of the outcomes above, since the cooldown has started even if no costume
    // was given.
    SetCostume();
    SetAdsObj();
}

// At the first page the press is ignored without a sound; this keeps page_ from going below 0.
// Button_PageRight guards the other end the same way.
void CostumePopUp::Button_PageLeft() {
    if (page_ > 0) {
        SoundManager::Button();
        --page_;
        LayPage();
    }
}

void CostumePopUp::Button_PageRight() {
    if (page_ < PageCount() - 1) {
        SoundManager::Button();
        ++page_;
        LayPage();
    }
}

void CostumePopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::COSTUME);
}

// ----- the reveal

GetCostumePopUp::GetCostumePopUp() : PopUp("GetCostumePopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    // The whole screen is the window: a press anywhere closes it once the costume stands.
    UINode& back = MenuParts::Button(*this, "Backdrop", {720.0f, 1280.0f}, {0.0f, 0.0f}, "",
                                     [this] { Button_Back(); });
    // The button is created with a fixed size and then stretched, so screens of other proportions
    // are covered up to their edges too.
    back.SetRectTransform(RectTransform::Stretch());
    back.GetImage()->Color = Color(0.02f, 0.01f, 0.04f, 0.93f);
    UINode& ribbon = MenuParts::Picture(*this, "TitleRibbon", {520.0f, 120.0f}, {0.0f, 430.0f},
                                        MenuParts::kRibbon);
    MenuParts::Label(ribbon, "Title", {480.0f, 100.0f}, {0.0f, 6.0f}, 52.0f, "Costume_New");
    CostumeImg = &MenuParts::Picture(*this, "CostumeImg", {16.0f, 32.0f}, {0.0f, 40.0f}, "");
    CostumeImg->GetImage()->PreserveAspect = true;
    _NameTex = &MenuParts::Label(*this, "_NameTex", {560.0f, 70.0f}, {0.0f, -250.0f}, 48.0f, "",
                                 TextAlignment::MiddleCenter, MenuParts::kGold);
    TapToClosdObj =
        &MenuParts::Label(*this, "TapToClosdObj", {520.0f, 60.0f}, {0.0f, -400.0f}, 32.0f,
                          "TapToClose", TextAlignment::MiddleCenter, MenuParts::kDimText);
    SetActive(false);
}

void GetCostumePopUp::BeforeSet() {
    TapToClosdObj->SetActive(false);
    Complete = false;
}

// Restarts the reveal from nothing, even if one is still running. The old sequence is killed
// first, as two of them would otherwise scale the same picture and the old one could mark the new
// reveal complete too early.
void GetCostumePopUp::Set(int index) {
    reveal_.Kill();
    Complete = false;
    TapToClosdObj->SetActive(false);
    SoundManager::Play(AudioClips::Costume);
    if (const AssetContainer* assets = AssetContainer::Instance()) {
        CostumeImg->GetImage()->Sprite = assets->GetCostumeSprite(index);
        _LocalizationTexExtension::SetTex(*_NameTex, assets->GetCostumeName(index));
    }
    // The picture keeps its small base size and only its scale grows: at the settled scale of 25
    // it stands 16 * 25 = 400 wide and 32 * 25 = 800 high.
    CostumeImg->SetSizeDelta({16.0f, 32.0f});
    CostumeImg->SetLocalScale(0.0f);
    Sequence reveal = MakeSequence(*this);
    // Overshoots to 27 in 0.5 seconds, then settles back to 25 in 0.2, so the window can be closed
    // after about 0.7 seconds.
    reveal.Append(TweenScale(*CostumeImg, kGrowScale, kGrowSeconds));
    reveal.Append(TweenScale(*CostumeImg, kSettleScale, kSettleSeconds));
    reveal.OnComplete([this] {
        Complete = true;
        TapToClosdObj->SetActive(true);
    });
    reveal_ = reveal;
}

void GetCostumePopUp::Button_Back() {
    // Until the costume stands, a press only hurries nothing: the reveal is short.
    if (!Complete) {
        return;
    }
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::GETCOSTUME);
}

}  // namespace Vostrel
