/*
 * Builds and runs a paged list of achievements in two tabs and pays out their rewards. A row's
 * index is its position in the list held by GeneralManager, and that number selects its texts, its
 * claimed state and the claim itself. Refresh asks AchievementRewards for the state of the rows,
 * hangs each under the parent of its tab and ends in Lay, which pages and positions what is shown.
 * The tab and page handlers change showingCleared_ or page_ first and then lay out again, while a
 * successful claim goes through Refresh because a row has to change tabs.
 */
#include "shell/menu/AchievementRewardPopUp.h"

#include <algorithm>

#include "framework/LocalizationText.h"
#include "framework/LocalizationUtil.h"
#include "platform/TextFormat.h"
#include "progress/AchievementList.h"
#include "progress/GameDataManager.h"
#include "progress/RewardPopUp.h"
#include "run/GeneralManager.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// From one row to the next it is 108 + 6 = 114 units; the constructor makes the list frame six of
// these high, which is 684.
constexpr float kRowStep = AchievementElement::kHeight + 6.0f;
// Y of the first row on a page. The sixth row then lies at 300 - 5 * 114 = -270.
constexpr float kListTop = 300.0f;
// Shared by the claim button that cannot be pressed yet and by the tab that is not selected.
constexpr float kDimmed = 0.5f;

// The picture of one package entry in a row.
const char* PackageIcon(PACKAGEE kind) {
    switch (kind) {
        case PACKAGEE::GOLD:
            return "Reward_Gold";
        case PACKAGEE::DIA:
            return "Reward_Dia";
        case PACKAGEE::NORMALCHESTKEY:
            return "Reward_NormalChestKey";
        case PACKAGEE::RARECHESTKEY:
            return "Reward_RareChestKey";
        case PACKAGEE::FREEREVIVAL:
            return "Reward_FreeRevival";
        case PACKAGEE::RANDOMSCROLL:
            return "cube_scroll";
        case PACKAGEE::RANDOMGAMEITEM:
            return "cube_gameitem";
        // Kinds without a case of their own land here, so a new kind shows the equipment cube
        // until it gets one.
        default:
            return "cube_equipment";
    }
}

// Equipment entries sit on the frame of their rarity, as the items themselves do.
std::string PackageFrame(PACKAGEE kind) {
    // The distance from RANDOMNORMALEQUIPMENT is the frame number: that kind gives frame_rarity_0,
    // the next enumerator value frame_rarity_1. Kinds before it come out negative and yield an
    // empty string, which Set reads as no frame. The equipment kinds must therefore stay in rarity
    // order, and a kind added behind them would get a frame too.
    const int rare = static_cast<int>(kind) - static_cast<int>(PACKAGEE::RANDOMNORMALEQUIPMENT);
    return rare >= 0 ? "frame_rarity_" + std::to_string(rare) : std::string{};
}

const std::vector<const AchieveScriptableObject*>& AchievementList() {
    // Static because the function returns a reference: the empty list must outlive the call.
    // Callers can loop over the result without a null check when there is no GeneralManager.
    static const std::vector<const AchieveScriptableObject*> none;
    const GeneralManager* general = GeneralManager::Instance();
    return general != nullptr ? general->_AchieveScriptableObj : none;
}

void SetAlpha(UINode& node, float alpha) {
    node.AddCanvasGroup().Alpha = alpha;
}

}  // namespace

// ----- one row

AchievementElement::AchievementElement()
    : UINode("AchievementElement", RectTransform::Fixed({kWidth, kHeight})) {
    MenuParts::Picture(*this, "Back", {kWidth, kHeight}, {0.0f, 0.0f}, MenuParts::kPanel);
    _MainImg = &MenuParts::Picture(*this, "_MainImg", {92.0f, 92.0f}, {-253.0f, 0.0f}, "");
    _MainImg->GetImage()->PreserveAspect = true;
    _NameTex = &MenuParts::Label(*this, "_NameTex", {330.0f, 38.0f}, {-30.0f, 28.0f}, 26.0f, "",
                                 TextAlignment::MiddleLeft);
    _IntroduceTex = &MenuParts::Plain(*this, "_IntroduceTex", {330.0f, 32.0f}, {-30.0f, -2.0f},
                                      20.0f, "", TextAlignment::MiddleLeft, MenuParts::kDimText);
    for (int i = 0; i < kShownRewards; ++i) {
        // The three icons lie at x = -178, -66 and 46, each with its count 56 units further right.
        const float x = -178.0f + static_cast<float>(i) * 112.0f;
        UINode& icon = MenuParts::Picture(*this, "_RewardImg", {40.0f, 40.0f}, {x, -32.0f}, "");
        icon.GetImage()->PreserveAspect = true;
        MenuParts::Picture(icon, "Frame", {40.0f, 40.0f}, {0.0f, 0.0f}, "").SetActive(false);
        MenuParts::Picture(icon, "Icon", {34.0f, 34.0f}, {0.0f, 0.0f}, "");
        // The slot node keeps no image of its own. Its children carry the pictures, and Set finds
        // them by the names Frame and Icon, so these names must match there.
        icon.RemoveImage();
        _RewardImg[static_cast<std::size_t>(i)] = &icon;
        _RewardTex[static_cast<std::size_t>(i)] =
            &MenuParts::Plain(*this, "_RewardTex", {66.0f, 32.0f}, {x + 56.0f, -32.0f}, 22.0f, "",
                              TextAlignment::MiddleLeft, MenuParts::kGold);
    }
    _GetButton = &MenuParts::Button(
        *this, "_GetButton", {150.0f, 80.0f}, {222.0f, 0.0f}, MenuParts::kGoldButton,
        // Set() gives the button the claim of its achievement.
        [] {}, "AchievementReward_Get", 28.0f);
    // Both pointers name one node, so the alpha set through _GetButtonImg falls on the same node
    // that SetState shows and hides.
    _GetButtonImg = _GetButton;
    _ClearedImg =
        &MenuParts::Picture(*this, "_ClearedImg", {64.0f, 64.0f}, {222.0f, 0.0f}, "badge_check");
    // The check mark occupies the button's place; SetState shows one of the two and hides the
    // other.
    _ClearedImg->SetActive(false);
}

void AchievementElement::Set(const AchieveScriptableObject& achievement, int index,
                             std::function<void(int)> onGet) {
    // Set can run again on a filled row, as BeforeSet does. It leaves claimable_ and the tab
    // alone, so a Refresh has to follow before the row's state can be relied on.
    index_ = index;
    _MainImg->AddImage().Sprite = achievement.Sprite;
    _LocalizationTexExtension::SetTex(*_NameTex, achievement.Name);
    // Only the first goal decides, so only it is told.
    const AchieveWithVl goal = achievement._AchieveWithVlAr.empty()
                                   ? AchieveWithVl{}
                                   : achievement._AchieveWithVlAr.front();
    MenuParts::Composed(*_IntroduceTex,
                        LocalizationUtil::GetAchieveTex(goal._AchieveType, goal.Value));
    for (std::size_t i = 0; i < _RewardImg.size(); ++i) {
        // A package with two entries fills slots 0 and 1 and hides slot 2; entries beyond the
        // third are not displayed.
        const bool shown = i < achievement.PackageItemLists.size();
        _RewardImg[i]->SetActive(shown);
        _RewardTex[i]->SetActive(shown);
        if (!shown) {
            continue;
        }
        const PackageItem& item = achievement.PackageItemLists[i];
        for (GameObject* child : _RewardImg[i]->Children()) {
            auto* part = UINode::AsNode(child);
            if (part == nullptr) {
                continue;
            }
            if (child->Name() == "Frame") {
                const std::string frame = PackageFrame(item.PackageEnum);
                // Switched in both directions, so a slot filled earlier does not keep a frame that
                // its present entry lacks.
                part->SetActive(!frame.empty());
                part->AddImage().Sprite = frame;
            } else if (child->Name() == "Icon") {
                part->AddImage().Sprite = PackageIcon(item.PackageEnum);
            }
        }
        _RewardTex[i]->AddText().Value = "x" + Util::GroupThousands(item.Value);
    }
    // The listener owns its copy of the callback and the index, so a press needs neither the
    // achievement nor anything else passed to Set.
    _GetButton->GetButton()->SetListener([onGet = std::move(onGet), index] { onGet(index); });
}

void AchievementElement::SetState(bool claimed, bool met) {
    // Claimed wins over met: with both true the row is not claimable and shows the check. With
    // both false the button stays visible, but at half alpha and without reacting.
    claimable_ = !claimed && met;
    _ClearedImg->SetActive(claimed);
    _GetButton->SetActive(!claimed);
    _GetButton->GetButton()->Interactable = claimable_;
    SetAlpha(*_GetButtonImg, claimable_ || claimed ? 1.0f : kDimmed);
}

// ----- the window

AchievementRewardPopUp::AchievementRewardPopUp()
    : PopUp("AchievementRewardPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {680.0f, 1000.0f}, "AchievementReward_Title");
    _NotClearedBtnImg = &MenuParts::Button(
        panel, "NotClearedTab", {300.0f, 84.0f}, {-155.0f, 400.0f}, MenuParts::kBlueButton,
        [this] { Button_NotCleared(); }, "AchievementReward_TabNotCleared", 30.0f);
    _ClearedBtnImg = &MenuParts::Button(
        panel, "ClearedTab", {300.0f, 84.0f}, {155.0f, 400.0f}, MenuParts::kBlueButton,
        [this] { Button_Cleared(); }, "AchievementReward_TabCleared", 30.0f);
    _ScrollRect = &panel.AddNode(
        "_ScrollRect", RectTransform::Fixed({AchievementElement::kWidth, kRowStep * kRowsPerPage}));
    // Both parents stretch over the same frame and Lay activates one at a time, so a row's
    // position means the same under either.
    _NotClearedParent = &_ScrollRect->AddNode("_NotClearedParent", RectTransform::Stretch());
    _ClearedParent = &_ScrollRect->AddNode("_ClearedParent", RectTransform::Stretch());
    emptyTex_ = &MenuParts::Label(panel, "Empty", {560.0f, 200.0f}, {0.0f, 120.0f}, 30.0f, "",
                                  TextAlignment::MiddleCenter, MenuParts::kDimText);
    pageLeft_ = &MenuParts::Button(panel, "PageLeft", {80.0f, 80.0f}, {-140.0f, -368.0f},
                                   "ui_btn_left", [this] { Button_PageLeft(); });
    pageRight_ = &MenuParts::Button(panel, "PageRight", {80.0f, 80.0f}, {140.0f, -368.0f},
                                    "ui_btn_right", [this] { Button_PageRight(); });
    pageTex_ = &MenuParts::Plain(panel, "Page", {160.0f, 60.0f}, {0.0f, -368.0f}, 32.0f, "");
    MenuParts::Button(
        panel, "BackButton", {280.0f, 86.0f}, {0.0f, -455.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

void AchievementRewardPopUp::BeforeSet_OnlyFirst() {
    const auto& list = AchievementList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A null entry gets no row but still uses up its number: with a null at 1 the rows carry
        // 0, 2, 3. Index() is thus a position in the achievement list, not in
        // AchievementElementList.
        if (list[i] == nullptr) {
            continue;
        }
        auto& row = _NotClearedParent->AddChild<AchievementElement>();
        row.Set(*list[i], static_cast<int>(i), [this](int index) { Button_Get(index); });
        AchievementElementList.push_back(&row);
    }
}

void AchievementRewardPopUp::BeforeSet() {
    // The goal texts follow the language chosen since the last opening.
    const auto& list = AchievementList();
    for (AchievementElement* row : AchievementElementList) {
        const auto i = static_cast<std::size_t>(row->Index());
        if (i < list.size() && list[i] != nullptr) {
            row->Set(*list[i], row->Index(), [this](int index) { Button_Get(index); });
        }
    }
    // The window opens on the unclaimed tab at its first page, whatever was shown when it was last
    // closed.
    Refresh();
    ShowTab(false);
}

void AchievementRewardPopUp::Refresh() {
    const GameDataManager* data = GameDataManager::Instance();
    const auto& list = AchievementList();
    for (AchievementElement* row : AchievementElementList) {
        const int i = row->Index();
        const bool claimed = data != nullptr && AchievementRewards::IsClaimed(i, *data);
        // The size test must precede the indexing, as && stops there; an index beyond the list
        // counts as not met. Without a GameDataManager a row is neither claimed nor met and waits,
        // disabled, in the first tab.
        const bool met = data != nullptr && static_cast<std::size_t>(i) < list.size() &&
                         AchievementRewards::GoalMet(*list[static_cast<std::size_t>(i)], *data);
        // The parent is the only record of a row's tab. ShownOrder filters by it, so the rows are
        // moved before Lay runs.
        row->SetParent(claimed ? _ClearedParent : _NotClearedParent);
        row->SetState(claimed, met);
    }
    Lay();
}

std::vector<AchievementElement*> AchievementRewardPopUp::ShownOrder() const {
    const UINode* parent = showingCleared_ ? _ClearedParent : _NotClearedParent;
    std::vector<AchievementElement*> rows;
    for (AchievementElement* row : AchievementElementList) {
        if (row->Parent() == parent) {
            rows.push_back(row);
        }
    }
    // What can be taken now comes first; otherwise the authored order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        // Rows that are equally claimable compare as equal, and the stable sort keeps their order.
        // If only row 2 of rows 0 to 3 is claimable, the result is 2, 0, 1, 3.
        return a->Claimable() && !b->Claimable();
    });
    return rows;
}

int AchievementRewardPopUp::PageCount() const {
    const int rows = static_cast<int>(ShownOrder().size());
    // Division rounded up: 6 rows make one page, 7 make (7 + 5) / 6 = 2. An empty tab still counts
    // as one page, which keeps the upper bound of the clamp in Lay at 0 or more.
    return std::max(1, (rows + kRowsPerPage - 1) / kRowsPerPage);
}

void AchievementRewardPopUp::Lay() {
    const std::vector<AchievementElement*> rows = ShownOrder();
    // A claim can take away the last page. With seven rows and page_ at 1, claiming one leaves six
    // rows on a single page, and page_ falls back to 0.
    page_ = std::clamp(page_, 0, PageCount() - 1);
    // Everything is hidden and stripped of its focus mark first, so rows of the other tab or of
    // the page just left cannot linger.
    for (AchievementElement* row : AchievementElementList) {
        row->SetActive(false);
        row->_GetButton->GetButton()->FocusFirst = false;
    }
    // The keys start on the first reward that can be taken, so Confirm takes it.
    const std::size_t first = static_cast<std::size_t>(page_ * kRowsPerPage);
    if (first < rows.size() && rows[first]->Claimable()) {
        rows[first]->_GetButton->GetButton()->FocusFirst = true;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // On page_ 1 the row at position 8 gets onPage 2 and y = 300 - 2 * 114 = 72; positions 0
        // to 5 come out negative and are skipped.
        const int onPage = static_cast<int>(i) - page_ * kRowsPerPage;
        if (onPage < 0 || onPage >= kRowsPerPage) {
            continue;
        }
        rows[i]->SetActive(true);
        rows[i]->SetAnchoredPosition({0.0f, kListTop - kRowStep * static_cast<float>(onPage)});
    }
    _NotClearedParent->SetActive(!showingCleared_);
    _ClearedParent->SetActive(showingCleared_);
    const int pages = PageCount();
    // The arrows vanish at either end and the page number when there is one page. page_ counts
    // from 0, the text from 1.
    pageLeft_->SetActive(page_ > 0);
    pageRight_->SetActive(page_ < pages - 1);
    pageTex_->SetActive(pages > 1);
    pageTex_->AddText().Value = std::to_string(page_ + 1) + "/" + std::to_string(pages);
    emptyTex_->SetActive(rows.empty());
    _LocalizationTexExtension::SetTex(*emptyTex_, showingCleared_ ? "AchievementReward_NoneClaimed"
                                                                  : "AchievementReward_AllClaimed");
}

void AchievementRewardPopUp::ShowTab(bool cleared) {
    showingCleared_ = cleared;
    // A tab opens at its first page, as a list scrolled back to its top.
    page_ = 0;
    SetAlpha(*_NotClearedBtnImg, cleared ? kDimmed : 1.0f);
    SetAlpha(*_ClearedBtnImg, cleared ? 1.0f : kDimmed);
    Lay();
}

void AchievementRewardPopUp::Button_NotCleared() {
    SoundManager::Button();
    ShowTab(false);
}

void AchievementRewardPopUp::Button_Cleared() {
    SoundManager::Button();
    ShowTab(true);
}

void AchievementRewardPopUp::Button_PageLeft() {
    // Checked here too, not just by hiding the arrow, so page_ cannot leave its range through a
    // direct call.
    if (page_ <= 0) {
        return;
    }
    SoundManager::Button();
    --page_;
    Lay();
}

void AchievementRewardPopUp::Button_PageRight() {
    if (page_ >= PageCount() - 1) {
        return;
    }
    SoundManager::Button();
    ++page_;
    Lay();
}

void AchievementRewardPopUp::Button_Get(int index) {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    // The claim and its reward are one save; a second press (or a stale row) gets nothing.
    const std::optional<GameReward> reward =
        AchievementRewards::Claim(AchievementList(), index, *data);
    if (!reward) {
        return;
    }
    SoundManager::Button();
    // Reached only after a granted claim. _RewardPopUp may be null; the claim stands all the same,
    // just without its reward being handed to that window.
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::REWARD);
    if (_RewardPopUp != nullptr) {
        _RewardPopUp->SetReward(*reward);
    }
    // Moves the claimed row to the other tab, and Lay may then put the focus on the next reward
    // that can be taken.
    Refresh();
    if (_GamePane != nullptr) {
        _GamePane->Refresh();
    }
    if (MainManager* menu = MainManager::Instance()) {
        menu->UpdateSomeThingNew(0);
    }
}

void AchievementRewardPopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::ACHIEVEMENTREWARD);
}

}  // namespace Vostrel
