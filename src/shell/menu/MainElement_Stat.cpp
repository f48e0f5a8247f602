/*
 * Lets the player raise stats, either by paying gold on a stat's row or by watching an advert for
 * one random stat. The pane keeps no levels or prices of its own: each refresh reads the saved
 * data through StatShop, and rows exist only after the first Set. A gold purchase redraws the rows
 * at once. The advert route runs through several windows: the reward callback opens the reel
 * window and calls StartUpgrade, which saves the raised level first, then CoUpgrade plays the
 * reel, opens the finish window and calls the pane's Set to show the new level.
 */
#include "shell/menu/MainElement_Stat.h"

#include <algorithm>

#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "platform/Audio.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/UiTween.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "progress/StatScriptableObject.h"
#include "progress/StatShop.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/AdsManager.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// One index from 0 to 9 serves as row number, reel cell and STATTYPE value, so the loops, the
// casts and the cell array all depend on this count.
constexpr int kStatCount = 10;
constexpr float kRowWidth = 680.0f;
constexpr float kRowHeight = 74.0f;
// Rows are 74 high, so a pitch of 80 leaves a gap of 6 between them.
constexpr float kRowPitch = 80.0f;
constexpr float kFirstRowY = 252.0f;
constexpr float kIntroduceSeconds = 3.0f;
constexpr Color kPriceShort{1.0f, 0.42f, 0.36f, 1.0f};

// Null when there is no AssetContainer, so callers test the result before using it.
const StatScriptableObject* Record(int index) {
    const AssetContainer* assets = AssetContainer::Instance();
    return assets != nullptr ? assets->GetStatTypeScriptableObj(index) : nullptr;
}

// Called after a level has risen, since that can change what the menu should announce for this
// pane.
void RefreshBadge() {
    if (MainManager* menu = MainManager::Instance()) {
        menu->UpdateSomeThingNew(static_cast<int>(MAINELEMENTENUM::STAT));
    }
}

// "20", "5%", "0.3s" or "50gold", by how the stat reads.
std::string Shown(STATTYPE stat, int level) {
    const std::string value = StatShop::EffectText(stat, level);
    // With no default case, a compiler can warn when a new StatShownAs value is not handled here.
    switch (StatShownAsOf(stat)) {
        case StatShownAs::PERCENT:
            return value + "%";
        case StatShownAs::SECONDS:
            return value + "s";
        case StatShownAs::GOLD:
            return value + "gold";
        case StatShownAs::PLAIN:
            break;
    }
    return value;
}

// Level 7 reads "Lv : 7" in the reel and the finish window; the pane's rows build their own "Lv 7"
// and "Lv.Max".
std::string LevelText(int level) {
    return "Lv : " + std::to_string(level);
}

}  // namespace

// ----- one row

StatElement::StatElement(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {
    MenuParts::Picture(*this, "Back", {kRowWidth, kRowHeight}, {0.0f, 0.0f}, MenuParts::kPanel);
    // Both buttons of a row start with an empty handler, because the row doesn't know its index.
    // MainElement_Stat::Set adds the real listeners, and fills in the picture and name.
    _IntroduceBtn = &MenuParts::Button(*this, "IntroduceBtn", {68.0f, 68.0f}, {-302.0f, 0.0f},
                                       MenuParts::kGreyButton, [] {});
    _MainImg = &MenuParts::Picture(*_IntroduceBtn, "MainImg", {52.0f, 52.0f}, {0.0f, 2.0f}, "");
    MenuParts::Plain(*_IntroduceBtn, "Mark", {28.0f, 28.0f}, {23.0f, -21.0f}, 26.0f, "?",
                     TextAlignment::MiddleCenter, MenuParts::kGold);
    _NameTex = &MenuParts::Label(*this, "NameTex", {220.0f, 36.0f}, {-146.0f, 15.0f}, 24.0f, "",
                                 TextAlignment::MiddleLeft);
    _LvTex = &MenuParts::Plain(*this, "LvTex", {220.0f, 28.0f}, {-146.0f, -18.0f}, 21.0f, "",
                               TextAlignment::MiddleLeft, MenuParts::kGold);
    _UpgradeValueTex = &MenuParts::Plain(*this, "UpgradeValueTex", {92.0f, 40.0f}, {8.0f, 0.0f},
                                         22.0f, "", TextAlignment::MiddleRight);
    _ArrowImg =
        &MenuParts::Picture(*this, "Arrow", {20.0f, 20.0f}, {66.0f, 0.0f}, "icon_arrow_right");
    _NextValueTex = &MenuParts::Plain(*this, "NextValueTex", {92.0f, 40.0f}, {124.0f, 0.0f}, 22.0f,
                                      "", TextAlignment::MiddleLeft, MenuParts::kOnColor);
    _UpgradeBtn = &MenuParts::Button(*this, "UpgradeBtn", {160.0f, 62.0f}, {250.0f, 0.0f},
                                     MenuParts::kBlueButton, [] {});
    // The icon and price sit on the button itself; at the top level RefreshRow hides the icon and
    // empties the price, leaving a plain grey button.
    _GoldObj =
        &MenuParts::Picture(*_UpgradeBtn, "GoldIcon", {30.0f, 30.0f}, {-52.0f, 2.0f}, "icon_gold");
    _PriceTex = &MenuParts::Plain(*_UpgradeBtn, "PriceTex", {104.0f, 40.0f}, {16.0f, 2.0f}, 24.0f,
                                  "", TextAlignment::MiddleCenter);
}

// ----- the description bubble

StatIntroduce::StatIntroduce() : UINode("StatIntroduce", RectTransform::Fixed({460.0f, 130.0f})) {
    AddImage().Sprite = MenuParts::kPanel;
    // The bubble lies over neighbouring rows, so it must not take the taps meant for the buttons
    // under it.
    GetImage()->RaycastTarget = false;
    _IntroduceTex = &MenuParts::Label(*this, "IntroduceTex", {430.0f, 112.0f}, {0.0f, 0.0f}, 28.0f,
                                      "", TextAlignment::MiddleCenter);
    SetActive(false);
}

// The bubble has no close button: it starts at full size, shrinks to nothing over
// kIntroduceSeconds and then switches itself off. A new call at any moment starts this again at
// the new place.
void StatIntroduce::Show(const std::string& key, Vector2 at) {
    // Ends a shrink still running from an earlier tap, which would otherwise go on scaling the
    // bubble that is about to be shown.
    Hide();
    SetAnchoredPosition(at);
    SetAsLastSibling();
    _LocalizationTexExtension::SetTex(*_IntroduceTex, key);
    _IntroduceTex->GetText()->FontSize = 28.0f;
    // The last shrink may have left the scale anywhere down to 0, so it is put back before the
    // bubble is switched on.
    SetLocalScale(Scale);
    SetActive(true);
    shrink_ = TweenScale(*this, 0.0f, kIntroduceSeconds);
    shrink_.OnComplete([this] { SetActive(false); });
}

void StatIntroduce::Hide() {
    shrink_.Kill();
    SetActive(false);
}

// ----- the pane

MainElement_Stat::MainElement_Stat(std::string name)
    : MainElement(std::move(name), RectTransform::Fixed({720.0f, 1280.0f})) {
    UINode& ribbon = MenuParts::Picture(*this, "TitleRibbon", {460.0f, 80.0f}, {0.0f, 440.0f},
                                        MenuParts::kRibbon);
    MenuParts::Label(ribbon, "Title", {420.0f, 66.0f}, {0.0f, 4.0f}, 40.0f, "Tab_Stat");

    // The random upgrade: a button while it is ready, else the time left.
    _RandomStatUpgrade_Button =
        &MenuParts::Button(*this, "RandomStatUpgrade", {680.0f, 96.0f}, {0.0f, 346.0f},
                           MenuParts::kBlueButton, [this] { Button_RandomUpgrade(); });
    // CanSeeAds and CoolTime fill the same button, one over the other; RefreshRandomOffer keeps
    // exactly one of them switched on.
    _RandomStatUpgrade_CanSeeAdsObj =
        &_RandomStatUpgrade_Button->AddNode("CanSeeAds", RectTransform::Stretch());
    MenuParts::Picture(*_RandomStatUpgrade_CanSeeAdsObj, "Icon", {60.0f, 60.0f}, {-298.0f, 2.0f},
                       "icon_star");
    MenuParts::Label(*_RandomStatUpgrade_CanSeeAdsObj, "Title", {560.0f, 40.0f}, {20.0f, 18.0f},
                     30.0f, "Stat_RandomUpgrade", TextAlignment::MiddleCenter, MenuParts::kGold);
    MenuParts::Label(*_RandomStatUpgrade_CanSeeAdsObj, "Ads", {560.0f, 32.0f}, {20.0f, -20.0f},
                     22.0f, "Stat_RandomUpgrade_Ads");
    _RandomStatUpgrade_CoolTimeObj =
        &_RandomStatUpgrade_Button->AddNode("CoolTime", RectTransform::Stretch());
    MenuParts::Label(*_RandomStatUpgrade_CoolTimeObj, "Label", {600.0f, 36.0f}, {0.0f, 18.0f},
                     24.0f, "Stat_RandomUpgrade_Next");
    _RandomStatUpgrade_CoolTimeTex = &MenuParts::Plain(*_RandomStatUpgrade_CoolTimeObj, "Tex",
                                                       {600.0f, 36.0f}, {0.0f, -20.0f}, 30.0f, "");

    _StatElementParent = &AddNode("StatElementParent", RectTransform::Fixed({720.0f, 900.0f}));
    _StatIntroduce = &AddChild<StatIntroduce>();
}

// Safe to call repeatedly: the first call builds the rows, later ones only refresh them. CoUpgrade
// relies on this to bring the pane up to date after the reel.
void MainElement_Stat::Set() {
    if (!IsInIt) {
        for (int i = 0; i < kStatCount; ++i) {
            // Row i sits at y = 252 - 80 * i, so row 0 is at 252, row 3 at 12 and row 9 at -468.
            StatElement& row = _StatElementParent->AddChild<StatElement>(
                "StatElement_" + std::string(EnumName(static_cast<STATTYPE>(i))),
                RectTransform::Fixed({kRowWidth, kRowHeight},
                                     {0.0f, kFirstRowY - kRowPitch * static_cast<float>(i)}));
            if (const StatScriptableObject* record = Record(i)) {
                row._MainImg->AddImage().Sprite = record->Sprite;
                _LocalizationTexExtension::SetTex(*row._NameTex, record->Name);
            }
            // The index is captured by value, so each button keeps its own row after the loop has
            // moved on.
            row._IntroduceBtn->GetButton()->AddListener([this, i] { Button_Introduce(i); });
            row._UpgradeBtn->GetButton()->AddListener([this, i] { Button_Upgrade(i); });
            // Rows are added in STATTYPE order, so a position in this list is also the stat's
            // value; RefreshRow and Button_Introduce count on that.
            StatElementLists.push_back(&row);
        }
        // Draws the bubble above its siblings in the pane.
        _StatIntroduce->SetAsLastSibling();
        IsInIt = true;
    }
    RefreshRows();
    RefreshRandomOffer();
}

void MainElement_Stat::RefreshRows() {
    for (int i = 0; i < static_cast<int>(StatElementLists.size()); ++i) {
        RefreshRow(i);
    }
}

// Expects a row that exists, so 0 <= index < StatElementLists.size(). Without a record or saved
// data the row keeps its old texts and only loses its button.
void MainElement_Stat::RefreshRow(int index) {
    StatElement& row = *StatElementLists[static_cast<std::size_t>(index)];
    const StatScriptableObject* record = Record(index);
    const GameDataManager* data = GameDataManager::Instance();
    if (record == nullptr || data == nullptr) {
        row._UpgradeBtn->GetButton()->Interactable = false;
        return;
    }
    const auto stat = static_cast<STATTYPE>(index);
    const int level = StatShop::Level(*data, stat);
    const bool belowMax = record->BelowMax(level);
    row._LvTex->AddText().Value = belowMax ? "Lv " + std::to_string(level) : "Lv.Max";
    row._UpgradeValueTex->AddText().Value = Shown(stat, level);
    row._ArrowImg->SetActive(belowMax);
    row._NextValueTex->SetActive(belowMax);
    row._GoldObj->SetActive(belowMax);
    // At the top level there is no next value or price to ask for, so the row is finished here,
    // before the lines that use level + 1.
    if (!belowMax) {
        row._PriceTex->AddText().Value.clear();
        row._UpgradeBtn->GetButton()->Interactable = false;
        row._UpgradeBtn->AddImage().Sprite = MenuParts::kGreyButton;
        return;
    }
    row._NextValueTex->AddText().Value = Shown(stat, level + 1);
    const std::int64_t price = StatShop::NextPrice(*data, *record);
    const bool affordable = StatShop::CanBuy(*data, *record);
    Text& priceText = row._PriceTex->AddText();
    priceText.Value = Util::GeneralUtil::GoldString(static_cast<int>(price));
    // A price out of reach stays readable but turns red, and the button goes grey and stops
    // answering.
    priceText.Color = affordable ? Color::White() : kPriceShort;
    row._UpgradeBtn->GetButton()->Interactable = affordable;
    row._UpgradeBtn->AddImage().Sprite =
        affordable ? MenuParts::kBlueButton : MenuParts::kGreyButton;
}

// Ready needs both saved data and a cooldown of 0 or less. With 90 left, the button is grey and
// shows the time text for 90; with no data it is also locked and shows the text for 0.
void MainElement_Stat::RefreshRandomOffer() {
    const GameDataManager* data = GameDataManager::Instance();
    const int left = data != nullptr ? data->GameData._BasicData.StatRandomUpgradeCoolTime : 0;
    const bool ready = data != nullptr && left <= 0;
    _RandomStatUpgrade_Button->GetButton()->Interactable = ready;
    _RandomStatUpgrade_Button->AddImage().Sprite =
        ready ? MenuParts::kBlueButton : MenuParts::kGreyButton;
    _RandomStatUpgrade_CanSeeAdsObj->SetActive(ready);
    _RandomStatUpgrade_CoolTimeObj->SetActive(!ready);
    if (!ready) {
        _RandomStatUpgrade_CoolTimeTex->AddText().Value =
            Util::GeneralUtil::IntToTimeString(std::max(left, 0));
    }
}

// Each stat is tested by itself against the current data, so the result is how many could be
// bought next, not how many could be bought together. It reads the records rather than the rows,
// so it also works before the first Set.
int MainElement_Stat::IfHasUpgrade() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return 0;
    }
    int count = 0;
    for (int i = 0; i < kStatCount; ++i) {
        if (const StatScriptableObject* record = Record(i)) {
            count += StatShop::CanBuy(*data, *record) ? 1 : 0;
        }
    }
    return count;
}

// The only new thing here is the random upgrade, so the answer is 1 when its cooldown has run out
// and 0 otherwise, or when there is no saved data.
int MainElement_Stat::IfHasNew() {
    const GameDataManager* data = GameDataManager::Instance();
    return data != nullptr && data->GameData._BasicData.StatRandomUpgradeCoolTime <= 0 ? 1 : 0;
}

// Redraws the random offer each frame while the pane is visible, so the countdown moves and the
// button unlocks without a tap. It only reads the cooldown and does not lower it.
void MainElement_Stat::Update(float) {
    if (IsInIt && ActiveInHierarchy()) {
        RefreshRandomOffer();
    }
}

void MainElement_Stat::OnEnable() {
    // Gold won elsewhere (a reward, the top bar's shop) changes which rows can be bought.
    if (GameDataManager* data = GameDataManager::Instance()) {
        // OnDisable must use the same key, this with tag 1, or the listener would stay behind
        // holding a pointer to the pane.
        data->onGoldDataChanged.Subscribe(DelegateKey::Tagged(this, 1), [this] {
            if (IsInIt) {
                RefreshRows();
            }
        });
    }
}

// Gold changes are not heard while the pane is off, so the rows can be out of date until the next
// Set or gold change.
void MainElement_Stat::OnDisable() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->onGoldDataChanged.Unsubscribe(DelegateKey::Tagged(this, 1));
    }
}

void MainElement_Stat::Button_Introduce(int index) {
    SoundManager::Button();
    const StatScriptableObject* record = Record(index);
    if (record == nullptr || index < 0 || index >= static_cast<int>(StatElementLists.size())) {
        return;
    }
    // This position is relative to _StatElementParent, while the bubble is a child of the pane.
    // The two agree only while that parent sits at the pane's centre. With y + 104, the 130-high
    // bubble ends 39 above the row's middle, just over its top edge at 37.
    const Vector2 row = StatElementLists[static_cast<std::size_t>(index)]->AnchoredPosition();
    // Just above the row, clear of the pane's edge; the lowest rows get it above them too.
    _StatIntroduce->Show(record->Introduce, {row.x - 60.0f, row.y + 104.0f});
}

void MainElement_Stat::Button_Upgrade(int index) {
    GameDataManager* data = GameDataManager::Instance();
    const StatScriptableObject* record = Record(index);
    if (data == nullptr || record == nullptr) {
        return;
    }
    // A stale button (gold spent elsewhere this frame) buys nothing.
    if (!StatShop::Buy(*data, *record)) {
        RefreshRows();
        return;
    }
    SoundManager::Play(AudioClips::StatUpgrade);
    // Every row is redrawn, not just the bought one, because the gold spent can put other prices
    // out of reach.
    RefreshRows();
    RefreshBadge();
}

// Nothing is granted here: the tap only asks for the advert, and the upgrade happens in the reward
// callback. A tap during the cooldown does nothing beyond the button sound.
void MainElement_Stat::Button_RandomUpgrade() {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    AdsManager* ads = AdsManager::instance();
    if (data == nullptr || ads == nullptr ||
        data->GameData._BasicData.StatRandomUpgradeCoolTime > 0) {
        return;
    }
    // The advert can outlast the pane, so the callback holds a handle, which gives null once the
    // pane is gone, instead of a raw this.
    const ObjectHandle<MainElement_Stat> self(this);
    ads->PlayAds(
        [self] {
            MainElement_Stat* pane = self.Get();
            // The saved data is fetched and the cooldown checked again, because what was true at
            // the tap may no longer hold when the reward arrives.
            GameDataManager* saved = GameDataManager::Instance();
            // The reward may arrive twice or after the offer was taken some other way.
            if (pane == nullptr || saved == nullptr ||
                saved->GameData._BasicData.StatRandomUpgradeCoolTime > 0) {
                return;
            }
            saved->WatchStatRandomUpgrdeAds();
            Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATRANDOMUPGRADE);
            if (pane->_RandomUpgradeStatPopUp != nullptr) {
                pane->_RandomUpgradeStatPopUp->StartUpgrade();
            }
            pane->RefreshRandomOffer();
            RefreshBadge();
        },
        false);
}

// ----- the reel

RandomStatElement::RandomStatElement(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {
    // A warm light under the plate: where the plate turns see-through, the cell lights up.
    MenuParts::Picture(*this, "Glow", {272.0f, 112.0f}, {0.0f, 0.0f}, "",
                       Color(1.0f, 0.78f, 0.28f, 1.0f));
    // The plate is 4 larger than the glow on each side and is drawn over it, so at alpha 1 it
    // hides the light entirely. SetPlateAlpha lowers this one value to light the cell; the picture
    // and texts come later and stay opaque.
    ToolImg = &MenuParts::Picture(*this, "ToolImg", {280.0f, 120.0f}, {0.0f, 0.0f},
                                  MenuParts::kPanel, Color(0.10f, 0.08f, 0.15f, 1.0f));
    MainImg = &MenuParts::Picture(*this, "MainImg", {72.0f, 72.0f}, {-94.0f, 0.0f}, "");
    _NameTex = &MenuParts::Label(*this, "NameTex", {170.0f, 44.0f}, {44.0f, 18.0f}, 24.0f, "",
                                 TextAlignment::MiddleLeft);
    _LvTex = &MenuParts::Plain(*this, "LvTex", {170.0f, 34.0f}, {44.0f, -22.0f}, 22.0f, "",
                               TextAlignment::MiddleLeft, MenuParts::kGold);
}

RandomUpgradeStatPopUp::RandomUpgradeStatPopUp()
    : PopUp("RandomUpgradeStatPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {660.0f, 860.0f}, "Stat_RandomUpgrade");
    // Cells fill two columns from left to right, then downwards. Cell 7 is odd, so x is 150, and 7
    // / 2 is 3 in whole numbers, so y is 250 - 390 = -140.
    for (int k = 0; k < kStatCount; ++k) {
        const float x = k % 2 == 0 ? -150.0f : 150.0f;
        const float y = 250.0f - 130.0f * static_cast<float>(k / 2);
        _RandomStatElementAr[static_cast<std::size_t>(k)] =
            &panel.AddChild<RandomStatElement>("RandomStatElement_" + std::to_string(k),
                                               RectTransform::Fixed({280.0f, 120.0f}, {x, y}));
    }
    SetActive(false);
}

void RandomUpgradeStatPopUp::BeforeSet() {
    const GameDataManager* data = GameDataManager::Instance();
    for (int k = 0; k < kStatCount; ++k) {
        RandomStatElement& cell = *_RandomStatElementAr[static_cast<std::size_t>(k)];
        // Clears any light left on a cell by an earlier reel.
        SetPlateAlpha(k, 1.0f);
        if (const StatScriptableObject* record = Record(k)) {
            cell.MainImg->AddImage().Sprite = record->Sprite;
            _LocalizationTexExtension::SetTex(*cell._NameTex, record->Name);
        }
        cell._LvTex->AddText().Value =
            LevelText(data != nullptr ? StatShop::Level(*data, static_cast<STATTYPE>(k)) : 0);
    }
}

// The pause after step j of the reel, growing evenly from 0.02 s towards 0.24 s so that the light
// slows down. The divisor is the number of steps: for s = 4 and n = 10 there are 35, so the last
// one, j = 34, waits about 0.234 s.
float RandomUpgradeStatPopUp::StepWait(int j, int s, int n) {
    const float t = static_cast<float>(j) / static_cast<float>(s + 3 * n + 1);
    return Lerp(0.02f, 0.24f, t);
}

void RandomUpgradeStatPopUp::SetPlateAlpha(int index, float alpha) {
    Image& plate = _RandomStatElementAr[static_cast<std::size_t>(index)]->ToolImg->AddImage();
    plate.Color.a = alpha;
}

// Picks the winner and starts the reel, which only acts out a result already decided. Without
// saved data no level rises, and the reel still runs, ending on MAXHP.
STATTYPE RandomUpgradeStatPopUp::StartUpgrade() {
    GameDataManager* data = GameDataManager::Instance();
    // The winner's level rises before anything moves: closing the game mid-reel keeps it.
    const STATTYPE winner =
        data != nullptr ? StatShop::RandomUpgrade(*data, GameRandom()) : STATTYPE::MAXHP;
    running_ = true;
    // Keeps the window from being closed during the reel; CoUpgrade sets it back at the end.
    CanClose = false;
    // The pane runs the reel: the routine closes this window at its end, and a window's own
    // routines stop when it is switched off.
    GameObject& runner = _StatPane != nullptr ? static_cast<GameObject&>(*_StatPane) : *this;
    runner.StartRoutine(CoUpgrade(static_cast<int>(winner)));
    return winner;
}

// Runs the light around the cells, blinks the winner, then swaps this window for the finish
// window. It changes only plate alphas, so the cells' level texts stay as BeforeSet wrote them.
Routine RandomUpgradeStatPopUp::CoUpgrade(int s) {
    const int n = kStatCount;
    // Three full rounds plus s more steps make the last step land on the winner. For s = 4 and n =
    // 10, j ends at 34, and 34 % 10 is 4.
    for (int j = 0; j <= s + 3 * n; ++j) {
        if (j > 0) {
            // Switches off the cell lit before. The remainder also covers the wrap: at j = 10 cell
            // 9 goes dark and cell 0 lights up.
            SetPlateAlpha((j - 1) % n, 1.0f);
        }
        SetPlateAlpha(j % n, 0.5f);
        SoundManager::Play(AudioClips::StatReelStep);
        co_await Wait(StepWait(j, s, n));
    }
    SetPlateAlpha(s, 1.0f);
    co_await Wait(0.3f);
    // Five blinks of 0.3 s lit and 0.3 s dark; the last dark pause is 0.4 s, so this part takes
    // 3.1 s.
    for (int blink = 0; blink < 5; ++blink) {
        SetPlateAlpha(s, 0.2f);
        co_await Wait(0.3f);
        SetPlateAlpha(s, 1.0f);
        co_await Wait(blink == 4 ? 0.4f : 0.3f);
    }
    running_ = false;
    CanClose = true;
    // Toggle would open the window again if it had already been switched off, so it is called only
    // while the window is on.
    if (ActiveSelf()) {
        Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATRANDOMUPGRADE);
    }
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATUPGRADEFINISH);
    if (_UpgradFinishPopUp != nullptr) {
        _UpgradFinishPopUp->Set(static_cast<STATTYPE>(s));
    }
    if (_StatPane != nullptr) {
        // The rows still show the level from before the reel, so the whole pane is refreshed once
        // the result has been revealed.
        _StatPane->Set();
    }
}

// ----- the finish

Stat_UpgradeFinishPopUp::Stat_UpgradeFinishPopUp()
    : PopUp("Stat_UpgradeFinishPopUp", RectTransform::Stretch()) {
    UINode& panel = MenuParts::Window(*this, {600.0f, 720.0f}, "Stat_UpgradeFinish");
    _StatImg = &MenuParts::Picture(panel, "StatImg", {170.0f, 170.0f}, {0.0f, 130.0f}, "");
    _NameTex = &MenuParts::Label(panel, "NameTex", {540.0f, 60.0f}, {0.0f, -10.0f}, 44.0f, "",
                                 TextAlignment::MiddleCenter, MenuParts::kGold);
    _LvTex = &MenuParts::Plain(panel, "LvTex", {540.0f, 44.0f}, {0.0f, -66.0f}, 32.0f, "");
    _IntroduceTex =
        &MenuParts::Label(panel, "IntroduceTex", {520.0f, 110.0f}, {0.0f, -160.0f}, 28.0f, "");
    // The whole lower part answers a tap, the confirm key and the controller once shown.
    _TapToCloseObj = &MenuParts::Button(
        panel, "TapToClose", {420.0f, 80.0f}, {0.0f, -280.0f}, MenuParts::kGreyButton,
        [this] { Button_Close(); }, "TapToClose", 30.0f);
    // Stays off until the opening animation has ended; Set hides it again each time the window is
    // reused.
    _TapToCloseObj->SetActive(false);
    SetActive(false);
}

// Fills the window for the stat and plays its entrance, which takes 1.2 s. The level is read from
// the saved data, which already holds the raised value.
void Stat_UpgradeFinishPopUp::Set(STATTYPE stat) {
    SoundManager::Play(AudioClips::StatUpgradeFinish);
    const int index = static_cast<int>(stat);
    if (const StatScriptableObject* record = Record(index)) {
        _StatImg->AddImage().Sprite = record->Sprite;
        _LocalizationTexExtension::SetTex(*_NameTex, record->Name);
        _LocalizationTexExtension::SetTex(*_IntroduceTex, record->Introduce);
    }
    const GameDataManager* data = GameDataManager::Instance();
    _LvTex->AddText().Value = LevelText(data != nullptr ? StatShop::Level(*data, stat) : 0);
    CompleteShow = false;
    CanClose = false;
    _TapToCloseObj->SetActive(false);
    // The casts give the braced list a single element type, which the loop needs because the two
    // labels are LocalizationText pointers.
    for (UINode* node :
         {_StatImg, static_cast<UINode*>(_NameTex), _LvTex, static_cast<UINode*>(_IntroduceTex)}) {
        node->SetLocalScale(0.0f);
    }
    // Stops the sequence of an earlier showing, so that two of them don't scale the same nodes.
    show_.Kill();
    show_ = MakeSequence(*this);
    // The picture first grows from 0 to 1.3 in 1 s. It then settles to 1.0 in 0.2 s while the
    // joined texts grow to full size alongside it, and only after that can the window be closed.
    show_.Append(TweenScale(*_StatImg, 1.3f, 1.0f))
        .Append(TweenScale(*_StatImg, 1.0f, 0.2f))
        .Join(TweenScale(*_NameTex, 1.0f, 0.2f))
        .Join(TweenScale(*_LvTex, 1.0f, 0.2f))
        .Join(TweenScale(*_IntroduceTex, 1.0f, 0.2f))
        .OnComplete([this] {
            CompleteShow = true;
            CanClose = true;
            _TapToCloseObj->SetActive(true);
        });
}

void Stat_UpgradeFinishPopUp::Button_Close() {
    // Closing needs the finished entrance, however the call arrives.
    if (!CompleteShow) {
        return;
    }
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATUPGRADEFINISH);
}

}  // namespace Vostrel
