/*
 * Fills one dungeon card from its dungeon data and the player's progress. The constructor builds
 * every fixed node once, and Set may then be called repeatedly to show another dungeon or refresh
 * the state. Set first writes what both states share, then takes either the locked path, which
 * returns early, or the open path with the best floor and the pending relics. Relic icons are
 * pooled in RelicUnlockImages and reused between calls.
 */
#include "shell/menu/MapSelectElement.h"

#include <algorithm>

#include "board/DungeonData.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizationUtil.h"
#include "framework/LocalizingManagement.h"
#include "items/RelicContainer.h"
#include "platform/TextFormat.h"
#include "progress/AchieveManage.h"
#include "progress/GameDataManager.h"
#include "run/GeneralManager.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr float kRelicIcon = 44.0f;

// The card takes the dungeon's own colour, lifted so that the text on it stays readable.
Color CardTint(const Color& background) {
    // Maps a channel from 0..1 onto 0.45..1: 0 becomes 0.45, 0.5 becomes 0.725 and 1 stays 1. The
    // clamp keeps values outside that range from leaving it.
    auto lift = [](float c) { return 0.45f + 0.55f * std::clamp(c, 0.0f, 1.0f); };
    return Color(lift(background.r), lift(background.g), lift(background.b), 1.0f);
}

}  // namespace

MapSelectElement::MapSelectElement(std::string name)
    : UINode(std::move(name), RectTransform::Fixed({kWidth, kHeight})) {
    Frame = &MenuParts::Picture(*this, "Frame", {kWidth, kHeight}, {0.0f, 0.0f}, MenuParts::kPanel);
    // A keyboard player lands on the first open dungeon when the cards slide in.
    AddButton().FocusFirst = true;
    Picture = &MenuParts::Picture(*this, "Picture", {176.0f, 176.0f}, {0.0f, 100.0f}, "");
    Picture->GetImage()->PreserveAspect = true;
    // The name's box ends above the how-to-unlock text: a long name wraps or shrinks inside
    // it instead of running into the text below.
    NameTex = &MenuParts::Label(*this, "Name", {kWidth - 24.0f, 64.0f}, {0.0f, -28.0f}, 30.0f, "");
    BestFloorTex = &MenuParts::Plain(*this, "BestFloor", {kWidth - 24.0f, 56.0f}, {0.0f, -88.0f},
                                     34.0f, "", TextAlignment::MiddleCenter, MenuParts::kGold);
    RelicUnlockTex = &MenuParts::Label(*this, "RelicUnlock", {kWidth - 28.0f, 64.0f},
                                       {0.0f, -140.0f}, 20.0f, "");
    RelicUnlockImageParent =
        &AddNode("RelicUnlockImageParent",
                 RectTransform::Fixed({kWidth - 20.0f, kRelicIcon}, {0.0f, -192.0f}));
    // The lock covers the card while the dungeon is locked.
    LockImg = &AddNode("Lock", RectTransform::Stretch(8.0f));
    Image& veil = LockImg->AddImage();
    veil.Color = Color(0.05f, 0.04f, 0.08f, 0.72f);
    // The veil is only a visual cover; whether the card can be pressed is decided by the button's
    // Interactable flag in Set.
    veil.RaycastTarget = false;
    MenuParts::Picture(*LockImg, "LockIcon", {96.0f, 96.0f}, {0.0f, 90.0f}, "icon_lock");
    HowToUnlockTex = &MenuParts::Label(*LockImg, "HowToUnlock", {kWidth - 36.0f, 124.0f},
                                       {0.0f, -136.0f}, 24.0f, "");
}

// An inactive icon counts as free, so Set must hide all icons before it takes any. A new node is
// made only when none is free, which means the pool grows to the largest relic count shown and
// never shrinks. The icon comes back active, but its sprite and position are left for the caller
// to set.
UINode* MapSelectElement::TakeRelicImage() {
    for (UINode* image : RelicUnlockImages) {
        if (!image->ActiveSelf()) {
            image->SetActive(true);
            return image;
        }
    }
    UINode& image = RelicUnlockImageParent->AddNode("RelicUnlockImg",
                                                    RectTransform::Fixed({kRelicIcon, kRelicIcon}));
    image.SetLocalScale({1.0f, 1.0f, 1.0f});
    image.AddImage().RaycastTarget = false;
    RelicUnlockImages.push_back(&image);
    return &image;
}

// The index is more than a label: it is also the run to start, the DUNGEONTYPE key of the best
// floor and the position in the relic container's list, so the three must keep the same order.
void MapSelectElement::Set(const DungeonScriptableObj& dungeon, int index) {
    index_ = index;
    Picture->AddImage().Sprite = dungeon.Sprite;
    Frame->AddImage().Color = CardTint(dungeon.BackGroundColor);
    // Players see numbers from 1, so index 0 is shown as dungeon 1.
    _LocalizationTexExtension::SetTex(
        *NameTex, "MapSelect_Name",
        {Util::FormatArg(index + 1),
         Util::FormatArg(LocalizingManagement::GetLocalizingTex(dungeon.DungeonName))});
    Button& button = *GetButton();
    // The index is captured by value because the parameter is gone by the time the card is
    // pressed.
    button.SetListener([index] {
        SoundManager::Button();
        if (GeneralManager* general = GeneralManager::Instance()) {
            general->GameStart(index);
        }
    });
    // Returns every icon to the pool before the early exits below, so none from an earlier dungeon
    // stays visible.
    for (UINode* image : RelicUnlockImages) {
        image->SetActive(false);
    }

    const AchieveWithVl& unlock = dungeon._AchieveWithVl;
    locked_ = !AchieveManage::GetClear(unlock._AchieveType, unlock.Value);
    // Each branch sets the visibility of all the nodes the other one touches, since the card may
    // have been in the other state before this call.
    if (locked_) {
        button.Interactable = false;
        LockImg->SetActive(true);
        HowToUnlockTex->SetActive(true);
        _LocalizationTexExtension::SetTex(
            *HowToUnlockTex, "MapSelect_HowToUnlock",
            Util::FormatArg(LocalizationUtil::GetAchieveTex(unlock._AchieveType, unlock.Value)));
        BestFloorTex->SetActive(false);
        RelicUnlockTex->SetActive(false);
        return;
    }
    button.Interactable = true;
    LockImg->SetActive(false);
    HowToUnlockTex->SetActive(false);
    BestFloorTex->SetActive(true);
    // Stays 0, shown as "0F", when there is no saved data or no entry for this dungeon.
    int best = 0;
    if (const GameDataManager* data = GameDataManager::Instance()) {
        const auto& floors = data->GameDataHelper._StatisticsData.BestFloorDic;
        const auto it = floors.find(static_cast<DUNGEONTYPE>(index));
        best = it != floors.end() ? it->second : 0;
    }
    BestFloorTex->AddText().Value = Util::Format("{0}F", Util::GroupThousands(best));

    // A dungeon without an entry in the relic list is allowed; it simply shows no relic line.
    const RelicContainer* relics = RelicContainer::Instance();
    if (relics == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= relics->AchieveWithRelic.size()) {
        RelicUnlockTex->SetActive(false);
        return;
    }
    const AchieveWithRelic& set = relics->AchieveWithRelic[static_cast<std::size_t>(index)];
    const AchieveWithVl& condition = set._AchieveWithVl;
    // Once the condition is met the relics are no longer pending, so neither the text nor the
    // icons are shown.
    if (AchieveManage::GetClear(condition._AchieveType, condition.Value)) {
        RelicUnlockTex->SetActive(false);
        return;
    }
    RelicUnlockTex->SetActive(true);
    _LocalizationTexExtension::SetTex(
        *RelicUnlockTex, "MapSelect_RelicUnlock",
        Util::FormatArg(LocalizationUtil::GetAchieveTex(condition._AchieveType, condition.Value)));
    const int count = static_cast<int>(set.RelicScriptableObjects.size());
    const float step = kRelicIcon + 6.0f;
    for (int i = 0; i < count; ++i) {
        const RelicScriptableObject* relic =
            set.RelicScriptableObjects[static_cast<std::size_t>(i)];
        UINode* image = TakeRelicImage();
        image->AddImage().Sprite = relic != nullptr ? relic->Sprite : std::string();
        // Centres the row on its parent. With a step of 50, three icons land at -50, 0 and 50, and
        // two at -25 and 25. A null relic still takes up its place.
        image->SetAnchoredPosition(
            {(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step, 0.0f});
    }
}

}  // namespace Vostrel
