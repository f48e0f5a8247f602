/*
 * Builds and runs the shop pane of the menu, with five sections spread over two pages: chests and
 * gold packs on the first, the free package, the special gift and dia for adverts on the second.
 * Constructors only lay out nodes; a section's Set then reads the saved game and the shop tables
 * and paints them in. Presses go to the Shop operations, which report back whether anything was
 * given, and the section then repaints itself or asks the pane to refresh. Sections reach the pane
 * through _Shop, which the pane fills in after creating them. Countdowns are kept current from
 * Update, and without a connection the pane swaps its sections for a notice.
 */
#include "shell/menu/MainElement_Shop.h"

#include <algorithm>

#include "board/DungeonData.h"
#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizationUtil.h"
#include "framework/LocalizingManagement.h"
#include "framework/TextLogger.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/UiTween.h"
#include "progress/AchieveManage.h"
#include "progress/GCP_Shop.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "progress/RewardPopUp.h"
#include "progress/ShopContent.h"
#include "progress/ShopOperations.h"
#include "run/GeneralManager.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MenuRewardBurst.h"
#include "shell/menu/ShopPopUps.h"
#include "shell/services/AdsManager.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr float kPaneWidth = 720.0f;
constexpr Color kSectionColor{0.42f, 0.38f, 0.50f, 1.0f};
constexpr Color kBarBack{0.10f, 0.08f, 0.15f, 1.0f};
// Fills dark enough that the white count on them reads over the filled part and the groove.
constexpr Color kBarFill{0.78f, 0.50f, 0.08f, 1.0f};
constexpr Color kAdsFill{0.16f, 0.42f, 0.86f, 1.0f};

// Fetched anew at each use instead of being kept in a member, and null is an expected answer:
// callers test it before touching the save. Advert callbacks rely on this too, because they run
// later than the press that started them.
GameDataManager* Data() {
    return GameDataManager::Instance();
}

// Null when no shop tables are current. Callers that need prices, odds or packages check for that
// and leave their section as it is, or disable it.
const ShopContent* Content() {
    return ShopContent::Current();
}

// A missing device service counts as offline, so the pane then shows its notice and a free chest
// cannot start an advert.
bool Online() {
    const IDevice* device = Services::Get().device;
    return device != nullptr && device->IsNetworkReachable();
}

// The count is held within 0 and need, so progress past the goal still reads as complete: 7 of 5
// gives "5/5", and -1 of 5 gives "0/5". need must not be negative, since std::clamp requires its
// lower bound to be no greater than its upper one.
std::string Fraction(int have, int need) {
    return std::to_string(std::clamp(have, 0, need)) + "/" + std::to_string(need);
}

// A framed section of the pane.
UINode& Section(UINode& parent, const std::string& name, Vector2 size, Vector2 at) {
    // The frame is only a backdrop. With its raycast target off it does not take pointer hits
    // itself; the buttons placed on it do.
    UINode& panel = MenuParts::Panel(parent, name, size, at);
    panel.GetImage()->Color = kSectionColor;
    panel.GetImage()->RaycastTarget = false;
    return panel;
}

// A bar of a fill over a dark groove; returns the fill.
UINode& Bar(UINode& parent, const std::string& name, Vector2 size, Vector2 at, Color fill) {
    UINode& back = MenuParts::Picture(parent, name, size, at, "", kBarBack);
    // The fill is 6 units smaller than the groove in both directions and centred, which leaves a 3
    // unit rim: a 140 by 30 bar holds a 134 by 24 fill. Callers keep the returned fill, because
    // that is the node SetFill works on.
    UINode& bar =
        MenuParts::Picture(back, "Fill", {size.x - 6.0f, size.y - 6.0f}, {0.0f, 0.0f}, "", fill);
    // Horizontal filling lets FillAmount cut the picture from the side, so the node keeps its size
    // while the progress changes.
    bar.GetImage()->Fill = FillMethod::Horizontal;
    return bar;
}

// Uses the same clamping as Fraction, so bar and count agree. The casts matter: 2 of 5 must give
// 0.4, where integer division would give 0. A need of zero or less shows a full bar and avoids
// dividing by zero.
void SetFill(UINode& fill, int have, int need) {
    fill.GetImage()->FillAmount =
        need > 0 ? static_cast<float>(std::clamp(have, 0, need)) / static_cast<float>(need) : 1.0f;
}

// For text that needs no translation, such as counts, prices and times. Text with a localization
// key goes through _LocalizationTexExtension::SetTex instead.
void SetPlain(UINode& node, std::string value) {
    node.AddText().Value = std::move(value);
}

// An enabled button is bright and takes presses; a disabled one is dimmed to half.
void Enable(UINode& button, bool on) {
    // Interactable is what blocks the press; the alpha on the canvas group only makes the button
    // and its children look disabled. Change both together, or the button will look different from
    // how it behaves.
    button.GetButton()->Interactable = on;
    button.AddCanvasGroup().Alpha = on ? 1.0f : 0.5f;
}

// The picture of one package entry (its kind) and its count.
std::string PackageSprite(PACKAGEE kind) {
    switch (kind) {
        case PACKAGEE::GOLD:
            return "icon_gold";
        case PACKAGEE::DIA:
            return "icon_dia";
        case PACKAGEE::NORMALCHESTKEY:
            return "icon_key_normal";
        case PACKAGEE::RARECHESTKEY:
            return "icon_key_rare";
        case PACKAGEE::FREEREVIVAL:
            return "Reward_FreeRevival";
        case PACKAGEE::RANDOMSCROLL:
            return "icon_scroll_weapon";
        case PACKAGEE::RANDOMGAMEITEM:
            return "icon_item_maxhp";
        default:
            break;
    }
    // Kinds without a picture of their own are taken as equipment, numbered by their distance from
    // RANDOMNORMALEQUIPMENT: that kind gives frame 0 and the one two places after it gives frame
    // 2. This relies on the enum listing the equipment kinds in rarity order. The clamp keeps a
    // kind outside that run on one of the six frames.
    const int rare = static_cast<int>(kind) - static_cast<int>(PACKAGEE::RANDOMNORMALEQUIPMENT);
    return "frame_rarity_" + std::to_string(std::clamp(rare, 0, 5));
}

// Shared by the free package and the special gift. The pop-up is toggled before it is given the
// reward, so call this only once a reward has really been granted and only when the pop-up is not
// already up.
void ShowReward(RewardPopUp* popUp, const GameReward& reward) {
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::REWARD);
    if (popUp != nullptr) {
        popUp->SetReward(reward);
    }
}

}  // namespace

ShopElement::ShopElement(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {}

// ============================================================================================
// Chests

ShopElement_Chest::ShopElement_Chest()
    : ShopElement("ShopElement_Chest", RectTransform::Fixed({kPaneWidth, 470.0f}, {0.0f, 160.0f})) {
    // Cards 340 wide at -178 and 178 leave a 16 unit gap between them and reach 348 to either
    // side, which fits within the pane's half width of 360.
    BuildCard(CHESTTYPE::NORMAL, -178.0f);
    BuildCard(CHESTTYPE::RARE, 178.0f);
}

// Creates the nodes of one card and stores pointers to those that change later. Prices, key counts
// and the countdown stay empty here, because SetCard and RefreshCountdowns fill them from the
// save. The handlers capture the chest type, so both cards share the same button methods.
void ShopElement_Chest::BuildCard(CHESTTYPE chest, float x) {
    const bool rare = chest == CHESTTYPE::RARE;
    const std::string prefix = rare ? "RareChest_" : "NormalChest_";
    // The enum value is the index into Cards, here and in the other methods, so NORMAL and RARE
    // must stay valid indices. It has to be a reference: the pointers assigned below must land in
    // the stored card.
    ChestCard& card = Cards[static_cast<std::size_t>(chest)];
    card.Card = &Section(*this, prefix + "Card", {340.0f, 460.0f}, {x, 0.0f});
    MenuParts::Label(*card.Card, prefix + "Title", {240.0f, 50.0f}, {-30.0f, 196.0f}, 30.0f,
                     rare ? "Shop_RareChest" : "Shop_NormalChest", TextAlignment::MiddleLeft,
                     rare ? MenuParts::kGold : MenuParts::kPanelText);
    UINode& odds =
        MenuParts::Button(*card.Card, prefix + "Introduce", {60.0f, 60.0f}, {130.0f, 196.0f},
                          MenuParts::kGreyButton, [this, chest] { Button_Introduce(chest); });
    MenuParts::Plain(odds, "Mark", {40.0f, 40.0f}, {0.0f, 2.0f}, 30.0f, "?",
                     TextAlignment::MiddleCenter, MenuParts::kGold);
    card.ChestImg = &MenuParts::Picture(*card.Card, prefix + "ChestImg", {190.0f, 190.0f},
                                        {0.0f, 50.0f}, rare ? "cube_chest_relic" : "cube_chest");
    card.ChestImg->GetImage()->PreserveAspect = true;
    card.LeftTimeToGetFreeByAds = &MenuParts::Label(
        *card.Card, prefix + "LeftTimeToGetFreeByAds", {310.0f, 60.0f}, {0.0f, -82.0f}, 22.0f, "",
        TextAlignment::MiddleCenter, MenuParts::kDimText);
    card.Button =
        &MenuParts::Button(*card.Card, prefix + "OpenButton", {300.0f, 100.0f}, {0.0f, -170.0f},
                           MenuParts::kBlueButton, [this, chest] { Button_OpenChest(chest); });

    // The open button carries three stacked layers: watch an advert, use a key, pay dia. They
    // overlap and are all created active, so SetCard must run before the card is shown; it hides
    // the three and brings back one.
    card.WatchAdsStateObj =
        &card.Button->AddNode(prefix + "WatchAdsStateObj", RectTransform::Stretch());
    // The advert layer has two faces of its own, the offer and the offline text. SetCard switches
    // them as opposites, so exactly one of them shows.
    card.AdsExistObj =
        &card.WatchAdsStateObj->AddNode(prefix + "AdsExistObj", RectTransform::Stretch());
    MenuParts::Picture(*card.AdsExistObj, "AdsIcon", {56.0f, 56.0f}, {-100.0f, 2.0f}, "icon_ads");
    MenuParts::Label(*card.AdsExistObj, "Free", {190.0f, 70.0f}, {30.0f, 2.0f}, 34.0f,
                     "Shop_FreeByAds", TextAlignment::MiddleCenter, MenuParts::kGold);
    card.RunOutOfAdsObj =
        &card.WatchAdsStateObj->AddNode(prefix + "RunOutOfAdsObj", RectTransform::Stretch());
    MenuParts::Label(*card.RunOutOfAdsObj, "Offline", {270.0f, 80.0f}, {0.0f, 2.0f}, 26.0f,
                     "Shop_Offline");

    card.HasKeyStateObj =
        &card.Button->AddNode(prefix + "HasKeyStateObj", RectTransform::Stretch());
    MenuParts::Picture(*card.HasKeyStateObj, "KeyIcon", {60.0f, 60.0f}, {-70.0f, 2.0f},
                       rare ? "icon_key_rare" : "icon_key_normal");
    card.KeyNumberTex = &MenuParts::Plain(*card.HasKeyStateObj, prefix + "KeyNumberTex",
                                          {150.0f, 60.0f}, {40.0f, 2.0f}, 40.0f, "");

    card.NormalStateObj =
        &card.Button->AddNode(prefix + "NormalStateObj", RectTransform::Stretch());
    MenuParts::Picture(*card.NormalStateObj, "DiaIcon", {56.0f, 56.0f}, {-70.0f, 2.0f}, "icon_dia");
    card.PriceTex = &MenuParts::Plain(*card.NormalStateObj, prefix + "PriceTex", {150.0f, 60.0f},
                                      {40.0f, 2.0f}, 40.0f, "");

    // The odds, over the card's picture; a press on "?" shows them for a moment.
    card.PercentObj =
        &MenuParts::Panel(*card.Card, prefix + "PercentObj", {310.0f, 250.0f}, {0.0f, 50.0f});
    card.PercentObj->GetImage()->Color = Color(0.10f, 0.08f, 0.15f, 1.0f);
    card.PercentObj->GetImage()->RaycastTarget = false;
    MenuParts::Label(*card.PercentObj, "Title", {290.0f, 44.0f}, {0.0f, 96.0f}, 26.0f,
                     "Shop_ChestOdds", TextAlignment::MiddleCenter, MenuParts::kGold);
    // Starts hidden; Button_Introduce shows it and its fade hides it again.
    card.PercentObj->SetActive(false);
}

// Paints both cards and then the countdowns, so a label that SetCard has just made visible already
// carries a current time.
void ShopElement_Chest::Set() {
    SetCard(CHESTTYPE::NORMAL);
    SetCard(CHESTTYPE::RARE);
    RefreshCountdowns();
}

// Works out what one chest offers now, shows the matching layer and records the state that State()
// reports to the button and to Update. The cooldown decides first: once it has run out the chest
// is offered for an advert, even if the player holds keys. While it runs, a key is preferred over
// dia.
void ShopElement_Chest::SetCard(CHESTTYPE chest) {
    ChestCard& card = Cards[static_cast<std::size_t>(chest)];
    // Hiding all three layers first means the branches below only have to show theirs, whatever
    // the card showed before.
    card.HasKeyStateObj->SetActive(false);
    card.NormalStateObj->SetActive(false);
    card.WatchAdsStateObj->SetActive(false);
    const GameDataManager* data = Data();
    const ShopContent* shop = Content();
    if (data == nullptr || shop == nullptr) {
        // Without a save or shop tables nothing can be priced, so the button is locked and the
        // recorded state stays as it was. The next successful call unlocks it.
        card.Button->GetButton()->Interactable = false;
        return;
    }
    const BasicData& basic = data->GameData._BasicData;
    CHESTSTATETYPE state = CHESTSTATETYPE::BUY;
    if (Shop::ChestCoolTime(basic, chest) > 0) {
        const int keys = Shop::ChestKeys(basic, chest);
        if (keys <= 0) {
            state = CHESTSTATETYPE::BUY;
            card.NormalStateObj->SetActive(true);
            SetPlain(*card.PriceTex, "x" + std::to_string(shop->Chest(chest).Price));
        } else {
            state = CHESTSTATETYPE::HASKEY;
            card.HasKeyStateObj->SetActive(true);
            // Reads as the cost against the stock: one key needed out of, say, three held gives
            // "1/3".
            SetPlain(*card.KeyNumberTex, "1/" + std::to_string(keys));
        }
        card.LeftTimeToGetFreeByAds->SetActive(true);
    } else {
        const bool online = Online();
        // Offline, the free chest keeps its advert layer but shows the offline text on a grey
        // button. The button stays pressable, so that a press can explain that a connection is
        // needed.
        state = online ? CHESTSTATETYPE::ADS_CAN_WATCHADS : CHESTSTATETYPE::ADS_CANT_WATCHADS;
        card.WatchAdsStateObj->SetActive(true);
        card.AdsExistObj->SetActive(online);
        card.RunOutOfAdsObj->SetActive(!online);
        card.LeftTimeToGetFreeByAds->SetActive(false);
    }
    card.Button->GetButton()->Interactable = true;
    card.Button->AddImage().Sprite =
        state == CHESTSTATETYPE::ADS_CAN_WATCHADS
            ? MenuParts::kGoldButton
            : (state == CHESTSTATETYPE::ADS_CANT_WATCHADS ? MenuParts::kGreyButton
                                                          : MenuParts::kBlueButton);
    (chest == CHESTTYPE::RARE ? RareChestState : NormalChestState) = state;

    // The odds of each rarity the chest can give, in the rarity's colour.
    const ChestTable& table = shop->Chest(chest);
    // Set runs often, so the lines of the previous pass are removed before new ones are added;
    // otherwise they would pile up. Only children named "Odds" go, which spares the panel's title.
    // New lines must keep that name.
    for (GameObject* child : card.PercentObj->Children()) {
        if (child->Name() == "Odds") {
            Destroy(child);
        }
    }
    const AssetContainer* assets = AssetContainer::Instance();
    // Lines start below the title and step down by 44 for each rarity that is shown. A chest with
    // chances in three rarities puts them at 46, 2 and -42. Rarities with no chance are skipped
    // before y moves, so they leave no hole.
    float y = 46.0f;
    for (int rare = 0; rare < 6; ++rare) {
        if (table.Chances[static_cast<std::size_t>(rare)] <= 0) {
            continue;
        }
        UINode& line = MenuParts::Plain(
            *card.PercentObj, "Odds", {280.0f, 40.0f}, {0.0f, y}, 26.0f,
            LocalizationUtil::GetRareString(rare) + "  " +
                std::to_string(table.Chances[static_cast<std::size_t>(rare)]) + "%",
            TextAlignment::MiddleCenter,
            assets != nullptr ? assets->GetRareTexColor(rare) : MenuParts::kPanelText);
        // The line joins a translated rarity name with a number, so it has no single key. Its
        // finished text is passed on as composed text.
        MenuParts::Composed(line, line.GetText()->Value);
        y -= 44.0f;
    }
}

// Writes both labels, including one that SetCard has hidden because its chest is free. Only the
// text changes here; whether a label shows is up to SetCard.
void ShopElement_Chest::RefreshCountdowns() {
    const GameDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    for (const CHESTTYPE chest : {CHESTTYPE::NORMAL, CHESTTYPE::RARE}) {
        const int left = Shop::ChestCoolTime(data->GameData._BasicData, chest);
        _LocalizationTexExtension::SetTex(
            *Cards[static_cast<std::size_t>(chest)].LeftTimeToGetFreeByAds,
            MainElement_Shop::ChestFreeOpenKey, Util::GeneralUtil::IntToTimeString(left));
    }
}

// Once a second, rewrites the countdowns and checks whether what the cards offer still matches the
// save. It does not run the clock: the remaining time is read from the save, so dropping the
// fraction over a second at the reset adds up to no error.
void ShopElement_Chest::Update(float deltaTime) {
    sinceCountdown_ += deltaTime;
    if (sinceCountdown_ < 1.0f) {
        return;
    }
    sinceCountdown_ = 0.0f;
    RefreshCountdowns();
    const GameDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    // A cooldown that ran out, or a connection that came back, changes what the card offers.
    for (const CHESTTYPE chest : {CHESTTYPE::NORMAL, CHESTTYPE::RARE}) {
        const bool ready = Shop::ChestCoolTime(data->GameData._BasicData, chest) <= 0;
        const CHESTSTATETYPE state = State(chest);
        // A chest is out of step if its cooldown has ended but it is not offering the advert, or
        // if its cooldown is running but it still shows an advert state. The first case includes
        // the offline state, so a free chest without a connection is repainted every second, which
        // is how a returning connection gets noticed.
        const bool stale = (ready && state != CHESTSTATETYPE::ADS_CAN_WATCHADS) ||
                           (!ready && (state == CHESTSTATETYPE::ADS_CAN_WATCHADS ||
                                       state == CHESTSTATETYPE::ADS_CANT_WATCHADS));
        if (stale) {
            Set();
            if (_Shop != nullptr) {
                _Shop->UpdateBadge();
            }
            // Set has already repainted both cards, so the other chest needs no check of its own.
            return;
        }
    }
}

// Takes the payment, draws the item and shows it. free is set by the advert callback and overrides
// the recorded state; otherwise that state chooses between key and dia, so it must be current when
// this is called. Button_OpenChest makes sure of that by calling Set first.
void ShopElement_Chest::ShowOpening(CHESTTYPE chest, bool free) {
    GameDataManager* data = Data();
    const ShopContent* shop = Content();
    if (data == nullptr || shop == nullptr) {
        return;
    }
    const ChestPayment payment = free                                     ? ChestPayment::FREE
                                 : State(chest) == CHESTSTATETYPE::HASKEY ? ChestPayment::KEY
                                                                          : ChestPayment::DIA;
    const std::optional<EquipmentData> item = Shop::OpenChest(
        *data, shop->Chest(chest), chest, payment, shop->Chest(chest).Price, GameRandom());
    // No item means that the chest was not opened. Only the dia case tells the player why. The
    // card is repainted either way, because its offer may no longer fit the save.
    if (!item) {
        if (payment == ChestPayment::DIA) {
            TextLogger::Message("DiaisLack");
        }
        Set();
        return;
    }
    Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
    // The pop-up may still be up from an earlier opening; it is then reused for the new item and
    // not opened a second time.
    if (popUps != nullptr && !popUps->PopUpIsOpened(MAINPOPUPTYPE::OPENCHEST)) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::OPENCHEST);
    }
    if (_OpenChestPopUp != nullptr) {
        _OpenChestPopUp->OpenChest(chest, *item);
    }
    // Opening changes the cooldown, the keys or the dia, so the card has to be painted again, and
    // the badge may count one free chest fewer.
    Set();
    if (_Shop != nullptr) {
        _Shop->UpdateBadge();
    }
}

void ShopElement_Chest::Button_OpenChest(CHESTTYPE chest) {
    SoundManager::Button();
    // Recomputes the state at the moment of the press. Update looks only once a second and does
    // not notice a lost connection while an advert is on offer, so the recorded state could be out
    // of date.
    Set();
    switch (State(chest)) {
        case CHESTSTATETYPE::ADS_CAN_WATCHADS: {
            AdsManager* ads = AdsManager::instance();
            if (ads == nullptr) {
                return;
            }
            // The advert finishes later, when the menu may already be gone. The handle gives null
            // in that case, where a captured this would point at a destroyed section.
            const ObjectHandle<ShopElement_Chest> self(this);
            ads->PlayAds(
                [self, chest] {
                    // The reward may come after the menu is gone, or twice: only a chest
                    // still free opens.
                    if (ShopElement_Chest* section = self.Get()) {
                        section->ShowOpening(chest, true);
                    }
                },
                true);
            break;
        }
        case CHESTSTATETYPE::ADS_CANT_WATCHADS:
            TextLogger::Message(AdsManager::NeedNetworkConnectionKey);
            break;
        case CHESTSTATETYPE::HASKEY:
        case CHESTSTATETYPE::BUY:
            ShowOpening(chest, false);
            break;
    }
    if (_Shop != nullptr) {
        _Shop->UpdateBadge();
    }
}

// Shows the odds over the chest picture at full strength, then fades them out after a delay.
// Pressing again while they are up starts the wait afresh.
void ShopElement_Chest::Button_Introduce(CHESTTYPE chest) {
    SoundManager::Button();
    ChestCard& card = Cards[static_cast<std::size_t>(chest)];
    // The earlier fade must be stopped first, or it would go on lowering the alpha and then hide
    // the panel that this press has just shown.
    card.PercentFade.Kill();
    card.PercentObj->SetActive(true);
    card.PercentObj->SetAsLastSibling();
    card.PercentObj->AddCanvasGroup().Alpha = 1.0f;
    UINode* panel = card.PercentObj;
    card.PercentFade =
        TweenAlpha(*panel, 0.0f, kOddsFadeSeconds).SetDelay(kOddsShownSeconds).OnComplete([panel] {
            // Hiding the panel once it is transparent takes it out of the layout. The alpha stays
            // at 0, which is why the next press sets it back to 1.
            panel->SetActive(false);
        });
}

// ============================================================================================
// Gold packs

ShopElement_Gold::ShopElement_Gold()
    : ShopElement("ShopElement_Gold", RectTransform::Fixed({kPaneWidth, 330.0f}, {0.0f, -320.0f})) {
    UINode& section = Section(*this, "GoldSection", {696.0f, 330.0f}, {0.0f, 0.0f});
    MenuParts::Label(section, "Title", {600.0f, 46.0f}, {0.0f, 134.0f}, 30.0f, "Shop_GoldTitle",
                     TextAlignment::MiddleCenter, MenuParts::kGold);
    for (int i = 0; i < 3; ++i) {
        // Centres the three packs on the section: indices 0, 1 and 2 give -226, 0 and 226. With
        // buttons 212 wide that leaves 14 units between them.
        const float x = (static_cast<float>(i) - 1.0f) * 226.0f;
        UINode& pack = MenuParts::Button(section, "GoldPack_" + std::to_string(i), {212.0f, 250.0f},
                                         {x, -24.0f}, MenuParts::kBlueButton,
                                         [this, i] { Button_BuyGold(i); });
        pictures_[static_cast<std::size_t>(i)] =
            &MenuParts::Picture(pack, "Picture", {110.0f, 110.0f}, {0.0f, 50.0f}, "");
        pictures_[static_cast<std::size_t>(i)]->GetImage()->PreserveAspect = true;
        labels_[static_cast<std::size_t>(i)] =
            &MenuParts::Plain(pack, "Gold", {196.0f, 44.0f}, {0.0f, -24.0f}, 28.0f, "",
                              TextAlignment::MiddleCenter, MenuParts::kGold);
        MenuParts::Picture(pack, "DiaIcon", {40.0f, 40.0f}, {-44.0f, -84.0f}, "icon_dia");
        prices_[static_cast<std::size_t>(i)] =
            &MenuParts::Plain(pack, "Price", {110.0f, 44.0f}, {24.0f, -84.0f}, 30.0f, "");
        PackButtons[static_cast<std::size_t>(i)] = &pack;
    }
}

// Fills the three packs from the shop tables. The save is not consulted, so a pack looks the same
// whether or not the player can pay for it; the check comes in Buy.
void ShopElement_Gold::Set() {
    const ShopContent* shop = Content();
    if (shop == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const GoldPack& pack = shop->GoldPacks[i];
        pictures_[i]->AddImage().Sprite = pack.Sprite;
        MenuParts::Composed(*labels_[i], LocalizingManagement::GetLocalizingTex("Gold") + " +" +
                                             Util::GeneralUtil::GoldString(pack.Gold));
        SetPlain(*prices_[i], Util::GeneralUtil::GoldString(pack.Dia));
    }
}

// Takes no payment. It opens the confirmation pop-up and hands it the purchase as a callback,
// together with the picture, gold and price to show.
void ShopElement_Gold::Button_BuyGold(int pack) {
    SoundManager::Button();
    const ShopContent* shop = Content();
    if (shop == nullptr || pack < 0 || pack > 2) {
        return;
    }
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::ASKBUYGOLD);
    if (_AskBuyGoldPopUp != nullptr) {
        const GoldPack& chosen = shop->GoldPacks[static_cast<std::size_t>(pack)];
        _AskBuyGoldPopUp->Set([this, pack] { Buy(pack); }, chosen.Sprite, chosen.Gold, chosen.Dia);
    }
}

// Runs when the player confirms. The save, the tables and the index are checked again here,
// because time has passed since the pop-up was opened. A refused purchase gives only the message;
// the sound and the burst are kept for one that went through.
void ShopElement_Gold::Buy(int pack) {
    GameDataManager* data = Data();
    const ShopContent* shop = Content();
    if (data == nullptr || shop == nullptr || pack < 0 || pack > 2) {
        return;
    }
    const GoldPack& chosen = shop->GoldPacks[static_cast<std::size_t>(pack)];
    if (!Shop::BuyGoldPack(*data, chosen)) {
        TextLogger::Message("DiaisLack");
        return;
    }
    SoundManager::Play(AudioClips::Coin);
    if (_Shop != nullptr && _Shop->_RewardBurst != nullptr) {
        // The burst starts from the button of the pack that was bought. chosen.Coins sets its size
        // and is separate from chosen.Gold, the amount shown as the pack's content.
        _Shop->_RewardBurst->SetGold(*PackButtons[static_cast<std::size_t>(pack)], chosen.Coins);
    }
}

// ============================================================================================
// The free package

ShopElement_FreePackage::ShopElement_FreePackage()
    : ShopElement("ShopElement_FreePackage",
                  RectTransform::Fixed({kPaneWidth, 340.0f}, {0.0f, 246.0f})) {
    UINode& section = Section(*this, "FreePackageSection", {696.0f, 340.0f}, {0.0f, 0.0f});
    MenuParts::Label(section, "Title", {420.0f, 44.0f}, {-110.0f, 138.0f}, 28.0f,
                     "Shop_FreePackageTitle", TextAlignment::MiddleLeft, MenuParts::kGold);
    _ContentObj = &section.AddNode("Content", RectTransform::Stretch());
    GetImg = &MenuParts::Picture(*_ContentObj, "GetImg", {80.0f, 80.0f}, {-290.0f, 70.0f},
                                 "shop_package");
    _ProductNameTex = &MenuParts::Label(*_ContentObj, "_ProductNameTex", {270.0f, 44.0f},
                                        {-100.0f, 90.0f}, 28.0f, "", TextAlignment::MiddleLeft);
    _ItemsParent =
        &_ContentObj->AddNode("Items", RectTransform::Fixed({330.0f, 64.0f}, {-80.0f, 40.0f}));
    _NeedParent =
        &_ContentObj->AddNode("Needs", RectTransform::Fixed({440.0f, 150.0f}, {-110.0f, -80.0f}));
    GetButton = &MenuParts::Button(
        *_ContentObj, "GetButton", {200.0f, 110.0f}, {230.0f, -80.0f}, MenuParts::kGoldButton,
        [this] { Button_Get(); }, "Shop_Take", 36.0f);
    // Sits outside the content node, so that Set can show one and hide the other.
    _AllTakenObj = &MenuParts::Label(section, "AllTaken", {620.0f, 120.0f}, {0.0f, 0.0f}, 30.0f,
                                     "Shop_FreePackageAllTaken", TextAlignment::MiddleCenter,
                                     MenuParts::kDimText);
}

// Hands out the first hidden row, or builds one when none is free. Set hides the rows before
// asking, so the first goal gets the first row, the second goal the second, and so on down the
// list. A caller should be done with the returned reference before asking again, as a new row
// makes the list grow.
FreePackageNeed& ShopElement_FreePackage::TakeRow() {
    for (FreePackageNeed& row : FreePackageNeedLists) {
        if (!row.Row->ActiveSelf()) {
            row.Row->SetActive(true);
            return row;
        }
    }
    // A row's place is fixed when it is built, from the number of rows so far: 50, 0 and -50 for
    // the first three. Those fill the 150 unit height of the parent.
    const float y = 50.0f - 50.0f * static_cast<float>(FreePackageNeedLists.size());
    FreePackageNeed row;
    row.Row =
        &_NeedParent->AddNode("FreePackageNeed", RectTransform::Fixed({440.0f, 48.0f}, {0.0f, y}));
    row._NeedNameTex = &MenuParts::Plain(*row.Row, "_NeedNameTex", {290.0f, 44.0f}, {-75.0f, 0.0f},
                                         22.0f, "", TextAlignment::MiddleLeft);
    row._FillImg = &Bar(*row.Row, "_Bar", {140.0f, 30.0f}, {150.0f, 0.0f}, kBarFill);
    row._AchievePercent =
        &MenuParts::Plain(*row.Row, "_AchievePercent", {136.0f, 30.0f}, {150.0f, 0.0f}, 22.0f, "",
                          TextAlignment::MiddleCenter, MenuParts::kPanelText);
    FreePackageNeedLists.push_back(row);
    return FreePackageNeedLists.back();
}

// Shows the package the player is working on, with its contents and its goals. Item cells and goal
// rows are kept and reused between calls, so everything left from the package before is hidden
// first and only the needed ones come back.
void ShopElement_FreePackage::Set() {
    const GameDataManager* data = Data();
    const ShopContent* shop = Content();
    // Missing data and a finished chain both end in a null package. Past the check below, data and
    // shop are therefore known to be set, and data can be used without another test.
    const AchieveScriptableObject* package =
        data != nullptr && shop != nullptr
            ? Shop::CurrentFreePackage(*shop, data->GameData._BasicData)
            : nullptr;
    // After the last package the chain is done: the section says so instead of a hole.
    _ContentObj->SetActive(package != nullptr);
    _AllTakenObj->SetActive(package == nullptr);
    if (package == nullptr) {
        return;
    }
    _LocalizationTexExtension::SetTex(*_ProductNameTex, package->Name);
    GetImg->AddImage().Sprite = package->Sprite;

    for (UINode* item : items_) {
        item->SetActive(false);
    }
    for (std::size_t i = 0; i < package->PackageItemLists.size(); ++i) {
        // Cells are added only when a package holds more items than any before it. Their places
        // run -110, 0, 110, which fills the 330 unit width of the parent.
        if (i >= items_.size()) {
            UINode& cell = _ItemsParent->AddNode(
                "Item", RectTransform::Fixed({110.0f, 60.0f},
                                             {-110.0f + 110.0f * static_cast<float>(i), 0.0f}));
            MenuParts::Picture(cell, "Icon", {48.0f, 48.0f}, {-30.0f, 0.0f}, "");
            MenuParts::Plain(cell, "Count", {64.0f, 40.0f}, {24.0f, 0.0f}, 24.0f, "",
                             TextAlignment::MiddleLeft, MenuParts::kGold);
            items_.push_back(&cell);
        }
        const PackageItem& entry = package->PackageItemLists[i];
        UINode& cell = *items_[i];
        // There is room for three cells. Any further item still gets a cell, but a hidden one.
        cell.SetActive(i < 3);
        auto* icon = dynamic_cast<UINode*>(cell.Find("Icon"));
        auto* count = dynamic_cast<UINode*>(cell.Find("Count"));
        if (icon != nullptr && count != nullptr) {
            icon->AddImage().Sprite = PackageSprite(entry.PackageEnum);
            SetPlain(*count, "x" + Util::GeneralUtil::GoldString(entry.Value));
        }
    }

    for (FreePackageNeed& row : FreePackageNeedLists) {
        row.Row->SetActive(false);
    }
    const std::vector<Shop::FreePackageGoal> goals = Shop::FreePackageGoals(*package, *data);
    bool all = true;
    // At most three goals are drawn, to match the space for rows. The loop after this one goes
    // through the full list, so a goal without a row still holds the button back.
    for (std::size_t i = 0; i < goals.size() && i < 3; ++i) {
        const Shop::FreePackageGoal& goal = goals[i];
        FreePackageNeed& row = TakeRow();
        std::string title;
        // These three goal types have wording of their own for the free package; any other type
        // uses the general achievement text.
        switch (goal.Goal._AchieveType) {
            case ACHIEVETYPEE::PLAYTIME:
                title = LocalizingManagement::GetLocalizingTex("FreePackageNeed_PlayTime",
                                                               {goal.Goal.Value});
                break;
            case ACHIEVETYPEE::PLAYADSTIME:
                title = LocalizingManagement::GetLocalizingTex("FreePackageNeed_PlayAdsTime",
                                                               {goal.Goal.Value});
                break;
            case ACHIEVETYPEE::FLOORNUMBER:
                title = LocalizingManagement::GetLocalizingTex("FreePackageNeed_FloorNumber",
                                                               {goal.Goal.Value});
                break;
            default:
                title = LocalizationUtil::GetAchieveTex(goal.Goal._AchieveType, goal.Goal.Value);
                break;
        }
        MenuParts::Composed(*row._NeedNameTex, title);
        SetFill(*row._FillImg, goal.Progress, goal.Target);
        SetPlain(*row._AchievePercent, Fraction(goal.Progress, goal.Target));
    }
    for (const Shop::FreePackageGoal& goal : goals) {
        all = all && goal.Met;
    }
    // The button opens only when every goal is met. A package without goals leaves all at true and
    // can be taken at once.
    Enable(*GetButton, all);
}

void ShopElement_FreePackage::Button_Get() {
    SoundManager::Button();
    GameDataManager* data = Data();
    const ShopContent* shop = Content();
    if (data == nullptr || shop == nullptr) {
        return;
    }
    // The operation decides whether the package may be taken, and an empty result means that
    // nothing was given. The pane is refreshed in both cases, since taking a package moves the
    // section on to the next one.
    const std::optional<GameReward> reward = Shop::TakeFreePackage(*data, *shop);
    if (reward) {
        ShowReward(_RewardPopUp, *reward);
    }
    if (_Shop != nullptr) {
        _Shop->Refresh();
    }
}

// ============================================================================================
// The special gift

ShopElement_SpecialGift::ShopElement_SpecialGift()
    : ShopElement("ShopElement_SpecialGift",
                  RectTransform::Fixed({kPaneWidth, 330.0f}, {0.0f, -105.0f})) {
    UINode& section = Section(*this, "SpecialGiftSection", {696.0f, 330.0f}, {0.0f, 0.0f});
    MenuParts::Label(section, "Title", {420.0f, 44.0f}, {-110.0f, 136.0f}, 28.0f,
                     "SpecialGift_Title", TextAlignment::MiddleLeft, MenuParts::kGold);
    MenuParts::Picture(section, "GiftIcon", {64.0f, 64.0f}, {290.0f, 128.0f}, "shop_package");

    // The ready and the taken state each have a node filling the section, and Set shows one of
    // them. The advert allowance further down hangs directly on the section and so stays visible
    // in both.
    _GiftReadyObj = &section.AddNode("_GiftReadyObj", RectTransform::Stretch());
    _HowToGetGiftTex = &MenuParts::Label(*_GiftReadyObj, "_HowToGetGiftTex", {620.0f, 44.0f},
                                         {-10.0f, 88.0f}, 24.0f, "", TextAlignment::MiddleLeft);
    MenuParts::Picture(*_GiftReadyObj, "RunIcon", {40.0f, 40.0f}, {-310.0f, 36.0f}, "icon_pick");
    _PlayTimeFillImg =
        &Bar(*_GiftReadyObj, "PlayTimeBar", {280.0f, 34.0f}, {-140.0f, 36.0f}, kBarFill);
    _PlayTimeNumberTex =
        &MenuParts::Plain(*_GiftReadyObj, "_PlayTimeNumberTex", {270.0f, 34.0f}, {-140.0f, 36.0f},
                          24.0f, "", TextAlignment::MiddleCenter, MenuParts::kPanelText);
    MenuParts::Picture(*_GiftReadyObj, "AdsIcon", {40.0f, 40.0f}, {-310.0f, -14.0f}, "icon_ads");
    _WatchAdsFillImg =
        &Bar(*_GiftReadyObj, "WatchAdsBar", {280.0f, 34.0f}, {-140.0f, -14.0f}, kAdsFill);
    _WatchAdsNumberTex =
        &MenuParts::Plain(*_GiftReadyObj, "_WatchAdsNumberTex", {270.0f, 34.0f}, {-140.0f, -14.0f},
                          24.0f, "", TextAlignment::MiddleCenter, MenuParts::kPanelText);
    _GetGiftButton =
        &MenuParts::Button(*_GiftReadyObj, "_GetGiftButton", {250.0f, 100.0f}, {200.0f, 10.0f},
                           MenuParts::kGoldButton, [this] { Button_GetGift(); });
    _GetGiftImg = _GetGiftButton;
    _GetGiftTex = &MenuParts::Label(*_GetGiftButton, "_GetGiftTex", {230.0f, 84.0f}, {0.0f, 2.0f},
                                    28.0f, "SpecialGift_GiftReady");
    _RefreshTimeTex =
        &MenuParts::Label(*_GiftReadyObj, "_RefreshTimeTex", {620.0f, 36.0f}, {0.0f, -64.0f}, 22.0f,
                          "", TextAlignment::MiddleCenter, MenuParts::kDimText);

    _AlreadyGetGiftObj = &section.AddNode("_AlreadyGetGiftObj", RectTransform::Stretch());
    MenuParts::Label(*_AlreadyGetGiftObj, "Taken", {620.0f, 60.0f}, {0.0f, 60.0f}, 30.0f,
                     "SpecialGift_AlreadyGet");
    _NextGiftLeftTimeTex =
        &MenuParts::Label(*_AlreadyGetGiftObj, "_NextGiftLeftTimeTex", {620.0f, 44.0f},
                          {0.0f, 0.0f}, 26.0f, "", TextAlignment::MiddleCenter, MenuParts::kGold);

    // The day's advertisement allowance, shown in both states.
    MenuParts::Label(section, "OneDayAdsTitle", {250.0f, 36.0f}, {-200.0f, -110.0f}, 22.0f,
                     "OneDayAdsLimit_Title", TextAlignment::MiddleLeft);
    _OneDayAdsCountFillImg =
        &Bar(section, "OneDayAdsBar", {150.0f, 30.0f}, {0.0f, -110.0f}, kAdsFill);
    _OneDayAdsCountTex =
        &MenuParts::Plain(section, "_OneDayAdsCountTex", {146.0f, 30.0f}, {0.0f, -110.0f}, 22.0f,
                          "", TextAlignment::MiddleCenter, MenuParts::kPanelText);
    _OneDayAdsLimitRefreshTime =
        &MenuParts::Label(section, "_OneDayAdsLimitRefreshTime", {240.0f, 40.0f}, {210.0f, -110.0f},
                          20.0f, "", TextAlignment::MiddleRight, MenuParts::kDimText);
}

// Gives the index of the last dungeon whose clear condition is met, for TakeSpecialGift. The
// search goes on past dungeons not yet cleared: with 0, 1 and 3 met, the answer is 3. Null entries
// are skipped but keep their index. The answer is 0 when nothing is met or there is no manager,
// the same as for the first dungeon.
int ShopElement_SpecialGift::UnlockedDungeon() {
    const GeneralManager* general = GeneralManager::Instance();
    if (general == nullptr) {
        return 0;
    }
    int unlocked = 0;
    const auto& dungeons = general->_DungeonScriptableObjLists;
    for (std::size_t i = 0; i < dungeons.size(); ++i) {
        if (dungeons[i] != nullptr &&
            AchieveManage::GetClear(dungeons[i]->_AchieveWithVl._AchieveType,
                                    dungeons[i]->_AchieveWithVl.Value)) {
            unlocked = static_cast<int>(i);
        }
    }
    return unlocked;
}

// Chooses between the progress view and the taken view by the saved flag. Progress is painted only
// while the gift is still to be had; the advert allowance and the times are painted in both
// states.
void ShopElement_SpecialGift::Set() {
    const GameDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    const BasicData& basic = data->GameData._BasicData;
    _AlreadyGetGiftObj->SetActive(basic.SpecialGiftGetted);
    _GiftReadyObj->SetActive(!basic.SpecialGiftGetted);
    if (!basic.SpecialGiftGetted) {
        const int runs = GCP_Shop::SpecialGiftPlayTime;
        const int ads = GCP_Shop::SpecialGiftPlayAdsTime;
        _LocalizationTexExtension::SetTex(*_HowToGetGiftTex, "SpecialGift_HowToGetGift",
                                          {runs, ads});
        SetFill(*_PlayTimeFillImg, basic.SpecialGiftPlayTime, runs);
        SetPlain(*_PlayTimeNumberTex, Fraction(basic.SpecialGiftPlayTime, runs));
        SetFill(*_WatchAdsFillImg, basic.SpecialGiftPlayAdsTime, ads);
        SetPlain(*_WatchAdsNumberTex, Fraction(basic.SpecialGiftPlayAdsTime, ads));
        const bool ready = Shop::CanTakeSpecialGift(basic);
        _LocalizationTexExtension::SetTex(*_GetGiftTex,
                                          ready ? "SpecialGift_GetGift" : "SpecialGift_GiftReady");
        Enable(*_GetGiftButton, ready);
    }
    SetPlain(*_OneDayAdsCountTex, Fraction(basic.OnedayAdsCount, AdsManager::kOneDayAdsLimit));
    SetFill(*_OneDayAdsCountFillImg, basic.OnedayAdsCount, AdsManager::kOneDayAdsLimit);
    RefreshTimes();
}

// Only the texts that change with the clock, so Update can call it each second without repainting
// the bars. The time to the next gift day goes to two labels, one in each state, and only the one
// whose parent is active can be seen.
void ShopElement_SpecialGift::RefreshTimes() {
    const GameDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    const BasicData& basic = data->GameData._BasicData;
    const std::string gift = Util::GeneralUtil::IntToTimeString(basic.SpecialGiftRefreshLeftTime);
    _LocalizationTexExtension::SetTex(*_NextGiftLeftTimeTex, "SpecialGift_NextGiftLeftTime", gift);
    _LocalizationTexExtension::SetTex(*_RefreshTimeTex, "SpecialGift_RefreshTime", gift);
    _LocalizationTexExtension::SetTex(
        *_OneDayAdsLimitRefreshTime, "OneDayAdsLimit_RefreshTime",
        Util::GeneralUtil::IntToTimeString(basic.OneDayAdsRefreshLeftTime));
}

void ShopElement_SpecialGift::Update(float deltaTime) {
    sinceTimes_ += deltaTime;
    if (sinceTimes_ < 1.0f) {
        return;
    }
    sinceTimes_ = 0.0f;
    const GameDataManager* data = Data();
    // A gift day that rolled over while the section is shown offers the next gift.
    if (data != nullptr && !data->GameData._BasicData.SpecialGiftGetted &&
        _AlreadyGetGiftObj->ActiveSelf()) {
        Set();
        return;
    }
    RefreshTimes();
}

void ShopElement_SpecialGift::Button_GetGift() {
    SoundManager::Button();
    GameDataManager* data = Data();
    const ShopContent* shop = Content();
    if (data == nullptr || shop == nullptr) {
        return;
    }
    // The reward depends on how far the player has come, through the dungeon index, and on the
    // shared random source. The result is empty when the gift cannot be given, and then no pop-up
    // is shown.
    const std::optional<GameReward> reward =
        Shop::TakeSpecialGift(*data, *shop, UnlockedDungeon(), GameRandom());
    if (reward) {
        ShowReward(_RewardPopUp, *reward);
    }
    if (_Shop != nullptr) {
        _Shop->Refresh();
    }
}

// ============================================================================================
// Dia for an advertisement

ShopElement_Dia::ShopElement_Dia()
    : ShopElement("ShopElement_Dia", RectTransform::Fixed({kPaneWidth, 240.0f}, {0.0f, -392.0f})) {
    UINode& section = Section(*this, "DiaSection", {696.0f, 240.0f}, {0.0f, 0.0f});
    MenuParts::Label(section, "Title", {420.0f, 44.0f}, {-110.0f, 92.0f}, 28.0f, "Shop_DiaTitle",
                     TextAlignment::MiddleLeft, MenuParts::kGold);
    for (int i = 0; i < 3; ++i) {
        // Three pictures at x -300, -260 and -220, the middle one raised by 14. The first of them
        // is also where the reward burst starts.
        _DiaTransform.push_back(&MenuParts::Picture(
            section, "Dia_" + std::to_string(i), {48.0f, 48.0f},
            {-300.0f + 40.0f * static_cast<float>(i), 24.0f + (i == 1 ? 14.0f : 0.0f)},
            "icon_dia"));
    }
    _Ads_LevelTex = &MenuParts::Plain(section, "_Ads_LevelTex", {140.0f, 44.0f}, {-110.0f, 36.0f},
                                      30.0f, "", TextAlignment::MiddleLeft, MenuParts::kGold);
    _Ads_LevelExpBgrImg = &MenuParts::Picture(section, "_Ads_LevelExpBgrImg", {320.0f, 34.0f},
                                              {-160.0f, -14.0f}, "", kBarBack);
    _Ads_LevelExpFillAmountImg = &MenuParts::Picture(*_Ads_LevelExpBgrImg, "Fill", {314.0f, 28.0f},
                                                     {0.0f, 0.0f}, "", kAdsFill);
    _Ads_LevelExpFillAmountImg->GetImage()->Fill = FillMethod::Horizontal;
    _Ads_LevelExpTex =
        &MenuParts::Plain(*_Ads_LevelExpBgrImg, "_Ads_LevelExpTex", {310.0f, 30.0f}, {0.0f, 0.0f},
                          22.0f, "", TextAlignment::MiddleCenter, MenuParts::kPanelText);
    _AdsGetDiaTex = &MenuParts::Label(section, "_AdsGetDiaTex", {400.0f, 50.0f}, {-120.0f, -66.0f},
                                      24.0f, "", TextAlignment::MiddleLeft);
    _Ads_Button = &MenuParts::Button(section, "_Ads_Button", {230.0f, 130.0f}, {210.0f, -20.0f},
                                     MenuParts::kBlueButton, [this] { Button_ShowAdsAndGetDia(); });
    _Ads_NormalStateObj = &_Ads_Button->AddNode("_Ads_NormalStateObj", RectTransform::Stretch());
    MenuParts::Picture(*_Ads_NormalStateObj, "AdsIcon", {60.0f, 60.0f}, {0.0f, 22.0f}, "icon_ads");
    MenuParts::Label(*_Ads_NormalStateObj, "Watch", {210.0f, 44.0f}, {0.0f, -34.0f}, 28.0f,
                     "Shop_WatchAds");
    _Ads_CoolTimeObj = &_Ads_Button->AddNode("_Ads_CoolTimeObj", RectTransform::Stretch());
    MenuParts::Label(*_Ads_CoolTimeObj, "Next", {210.0f, 44.0f}, {0.0f, 22.0f}, 22.0f,
                     "Shop_DiaAdsNext", TextAlignment::MiddleCenter, MenuParts::kDimText);
    _Ads_CoolTimeTex = &MenuParts::Plain(*_Ads_CoolTimeObj, "_Ads_CoolTimeTex", {210.0f, 44.0f},
                                         {0.0f, -20.0f}, 28.0f, "");
}

// Paints the advert level, its experience bar and the dia the next advert pays. At the top level
// there is nothing left to earn, so the bar is hidden and no further level cost is asked for.
void ShopElement_Dia::Set() {
    const GameDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    const BasicData& basic = data->GameData._BasicData;
    const int level = basic.DiaAdsLevel;
    const bool max = level >= GCP_Shop::GetDiaByAdsMaxLevel;
    SetPlain(*_Ads_LevelTex,
             level > GCP_Shop::GetDiaByAdsMaxLevel - 1 ? "Lv.Max" : "Lv." + std::to_string(level));
    _Ads_LevelExpBgrImg->SetActive(!max);
    if (!max) {
        const int need = GCP_Shop::GetDiaAdsLevelUpExp(level);
        SetPlain(*_Ads_LevelExpTex, Fraction(basic.DiaAdsLevelExp, need));
        SetFill(*_Ads_LevelExpFillAmountImg, basic.DiaAdsLevelExp, need);
    }
    _LocalizationTexExtension::SetTex(*_AdsGetDiaTex, "GetDiaByAds", Shop::DiaAdsReward(basic));
    RefreshCoolTime();
}

// Swaps the button between the offer and the countdown. With no save the time left counts as 0 and
// the button looks ready, but a press does nothing, because Button_ShowAdsAndGetDia tests for the
// save itself.
void ShopElement_Dia::RefreshCoolTime() {
    const GameDataManager* data = Data();
    const int left = data != nullptr ? data->GameData._BasicData.DiaAdsCoolTime : 0;
    const bool ready = left <= 0;
    _Ads_NormalStateObj->SetActive(ready);
    _Ads_CoolTimeObj->SetActive(!ready);
    _Ads_Button->GetButton()->Interactable = ready;
    _Ads_Button->AddImage().Sprite = ready ? MenuParts::kBlueButton : MenuParts::kGreyButton;
    if (!ready) {
        SetPlain(*_Ads_CoolTimeTex, Util::GeneralUtil::IntToTimeString(left));
    }
}

// Runs every frame and not once a second, so the button changes over in the same frame in which
// the saved cooldown is seen to reach zero.
void ShopElement_Dia::Update(float) {
    RefreshCoolTime();
}

void ShopElement_Dia::Button_ShowAdsAndGetDia() {
    SoundManager::Button();
    AdsManager* ads = AdsManager::instance();
    const GameDataManager* data = Data();
    // The cooldown is tested again here instead of relying on the button's look, which is only as
    // fresh as the last Update.
    if (ads == nullptr || data == nullptr || data->GameData._BasicData.DiaAdsCoolTime > 0) {
        return;
    }
    const ObjectHandle<ShopElement_Dia> self(this);
    ads->PlayAds(
        [self] {
            // The save is looked up again when the advert ends and not captured at the press,
            // since the callback can run much later.
            GameDataManager* saved = Data();
            if (saved == nullptr) {
                return;
            }
            // Paid even when the menu has gone meanwhile: the advert was watched.
            const int dia = Shop::WatchDiaAds(*saved);
            // From here on the work is only display: sound, burst and refresh. It is skipped when
            // nothing was paid or the section no longer exists. The payment above must stay ahead
            // of this check.
            ShopElement_Dia* section = self.Get();
            if (dia <= 0 || section == nullptr) {
                return;
            }
            SoundManager::Play(AudioClips::Coin);
            if (section->_Shop != nullptr && section->_Shop->_RewardBurst != nullptr &&
                !section->_DiaTransform.empty()) {
                section->_Shop->_RewardBurst->SetDia(*section->_DiaTransform.front(), 1);
            }
            if (section->_Shop != nullptr) {
                // The advert can change the level, the bar, the cooldown and the day's allowance,
                // and the allowance is shown by the special gift section, so the whole pane is
                // refreshed.
                section->_Shop->Refresh();
            }
        },
        false);
}

// ============================================================================================
// The pane

MainElement_Shop::MainElement_Shop(std::string name)
    : MainElement(std::move(name), RectTransform::Fixed({720.0f, 1280.0f})) {
    // Page buttons and pages hang under this node, so hiding it takes the entire shop away when
    // there is no connection. The notice under _OfflineObj is its counterpart.
    _OnlineObj = &AddNode("_OnlineObj", RectTransform::Stretch());
    const char* pageKeys[] = {"Shop_PageChests", "Shop_PageGifts"};
    for (int i = 0; i < 2; ++i) {
        _PageButtons[static_cast<std::size_t>(i)] = &MenuParts::Button(
            *_OnlineObj, std::string("PageButton_") + std::to_string(i), {340.0f, 76.0f},
            {i == 0 ? -176.0f : 176.0f, 468.0f}, MenuParts::kGreyButton,
            [this, i] { Button_Page(i); }, pageKeys[i], 30.0f);
        _Pages[static_cast<std::size_t>(i)] = &_OnlineObj->AddNode(
            std::string("Page_") + std::to_string(i), RectTransform::Stretch());
    }
    UINode& shopPage = *_Pages[0];
    _Chest = &shopPage.AddChild<ShopElement_Chest>();
    _Gold = &shopPage.AddChild<ShopElement_Gold>();
    // The heights on this page are tied together: the free package covers 76 to 416, the special
    // gift -270 to 60 and the dia section -512 to -272. Making one of them taller means moving its
    // neighbours.
    UINode& giftPage = *_Pages[1];
    _FreePackage = &giftPage.AddChild<ShopElement_FreePackage>();
    _SpecialGift = &giftPage.AddChild<ShopElement_SpecialGift>();
    _Dia = &giftPage.AddChild<ShopElement_Dia>();
    for (ShopElement* section :
         std::initializer_list<ShopElement*>{_Chest, _Gold, _FreePackage, _SpecialGift, _Dia}) {
        // The sections cannot know the pane while they are being constructed, so their
        // constructors must not use _Shop. The handlers test it before use.
        section->_Shop = this;
    }

    _OfflineObj = &AddNode("_OfflineObj", RectTransform::Stretch());
    MenuParts::Picture(*_OfflineObj, "Chest", {160.0f, 160.0f}, {0.0f, 120.0f}, "cube_chest",
                       Color(1.0f, 1.0f, 1.0f, 0.5f));
    MenuParts::Label(*_OfflineObj, "Text", {600.0f, 160.0f}, {0.0f, -60.0f}, 34.0f,
                     "Shop_NoConnection", TextAlignment::MiddleCenter, MenuParts::kDimText);
    _OfflineObj->SetActive(false);
    ShowPage(0);
}

void MainElement_Shop::Button_Page(int page) {
    SoundManager::Button();
    ShowPage(page);
}

// Shows one page and marks its button in gold. Split from Button_Page so that the constructor can
// choose the first page without playing a sound. Switching paints no content, because Set fills
// the sections of both pages, hidden or not. Page numbers outside 0 and 1 are brought to the
// nearer one.
void MainElement_Shop::ShowPage(int page) {
    page_ = std::clamp(page, 0, 1);
    for (int i = 0; i < 2; ++i) {
        const bool shown = i == page_;
        _Pages[static_cast<std::size_t>(i)]->SetActive(shown);
        _PageButtons[static_cast<std::size_t>(i)]->AddImage().Sprite =
            shown ? MenuParts::kGoldButton : MenuParts::kGreyButton;
    }
}

void MainElement_Shop::Set() {
    const bool online = Online();
    _OnlineObj->SetActive(online);
    _OfflineObj->SetActive(!online);
    // Offline, the sections are left unpainted and keep their last content out of sight. They are
    // filled again on the first Set with a connection.
    if (!online) {
        return;
    }
    for (ShopElement* section :
         std::initializer_list<ShopElement*>{_Chest, _Gold, _FreePackage, _SpecialGift, _Dia}) {
        section->Set();
    }
}

// The number behind the shop's badge: how many chests are free now. Other things waiting in the
// shop, such as a finished free package, do not count towards it.
int MainElement_Shop::IfHasNew() {
    const GameDataManager* data = Data();
    return data != nullptr ? Shop::FreeChestCount(data->GameData._BasicData) : 0;
}

// Asks the menu to renew the mark on the shop's entry. Sections call this after anything that may
// change the number of free chests. Without a menu it does nothing.
void MainElement_Shop::UpdateBadge() {
    if (MainManager* menu = MainManager::Instance()) {
        menu->UpdateSomeThingNew(static_cast<int>(MAINELEMENTENUM::SHOP));
    }
}

}  // namespace Vostrel
