/*
 * A panel of test shortcuts that changes the player's progress directly. The constructor lays out
 * one button per table row, each bound to a member function. Most handlers change the data through
 * GameDataManager and then call Refresh, so that the menu behind the panel shows the new state.
 * The tutorial mark and the daily save allowance are kept by other services and are written and
 * stored separately.
 */
#include "shell/menu/DevelopModeMainSceneObj.h"

#include "framework/AssetContainer.h"
#include "framework/TextLogger.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "progress/PreventMultipleSave.h"
#include "run/TutorialChecker.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_UpPanel.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {
constexpr const char* kDoneKey = "Dev_Done";
}  // namespace

DevelopModeMainSceneObj::DevelopModeMainSceneObj()
    : PopUp("DevelopModeMainSceneObj", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    UINode& panel = MenuParts::Window(*this, {620.0f, 1000.0f}, "Dev_Title");
    // One row per button; a new shortcut needs only a row here and its handler. The pointer to
    // member lets a single loop bind them all.
    struct Shortcut {
        const char* name;
        const char* key;
        const char* sprite;
        void (DevelopModeMainSceneObj::*press)();
    };
    const Shortcut shortcuts[] = {
        {"Currency", "Dev_Currency", MenuParts::kGoldButton,
         &DevelopModeMainSceneObj::Button_Currency},
        {"Items", "Dev_Items", MenuParts::kGoldButton, &DevelopModeMainSceneObj::Button_Items},
        {"Cooldowns", "Dev_Cooldowns", MenuParts::kBlueButton,
         &DevelopModeMainSceneObj::Button_ResetCooldowns},
        {"Unlock", "Dev_Unlock", MenuParts::kBlueButton,
         &DevelopModeMainSceneObj::Button_UnlockDungeons},
        {"Tutorial", "Dev_Tutorial", MenuParts::kBlueButton,
         &DevelopModeMainSceneObj::Button_ResetTutorial},
        {"ClearSave", "Dev_ClearSave", MenuParts::kRedButton,
         &DevelopModeMainSceneObj::Button_ClearSavedData},
    };
    // Buttons run downwards in steps of 116, from 330 for the first to -250 for the sixth. A
    // seventh would land at -366 and overlap the back button at -410.
    float y = 330.0f;
    for (const Shortcut& shortcut : shortcuts) {
        // Copied out of the table because the table is local to the constructor, while the
        // button's listener is called long after it has ended.
        const auto press = shortcut.press;
        MenuParts::Button(
            panel, shortcut.name, {480.0f, 96.0f}, {0.0f, y}, shortcut.sprite,
            [this, press] { (this->*press)(); }, shortcut.key, 32.0f);
        y -= 116.0f;
    }
    MenuParts::Button(
        panel, "BackButton", {280.0f, 90.0f}, {0.0f, -410.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f)
        .GetButton()
        ->FocusFirst = true;
    SetActive(false);
}

// Redraws the parts of the menu that depend on the saved data. Each of the three is optional, so
// the panel also works where a pane has not been linked.
void DevelopModeMainSceneObj::Refresh() {
    if (_GamePane != nullptr) {
        _GamePane->Refresh();
    }
    if (_UpPanel != nullptr) {
        _UpPanel->SetUpUI();
    }
    if (MainManager* menu = MainManager::Instance()) {
        menu->UpdateSomeThingNew();
    }
}

void DevelopModeMainSceneObj::Button_Currency() {
    SoundManager::Button();
    if (GameDataManager* data = GameDataManager::Instance()) {
        GameReward reward;
        reward.Gold = kGold;
        reward.Dia = kDia;
        reward.NormalChestKey = kKeys;
        reward.RareChestKey = kKeys;
        reward.FreeRevival = kRevivals;
        // The amounts go in as one reward, the same route the items shortcut uses, instead of
        // being written into the fields one by one.
        data->GetReward(reward);
    }
    Refresh();
}

void DevelopModeMainSceneObj::Button_Items() {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    // Scrolls and game items of every kind, and each design once at every rarity up to legend.
    GameReward reward;
    reward.Scroll.fill(kScrolls);
    reward.GameItem.fill(kGameItems);
    for (int type = 0; type < AssetContainer::kEquipmentTypes; ++type) {
        for (int design = 0; design < AssetContainer::kDesignsPerType; ++design) {
            EquipmentData item;
            item._type = type;
            item._equipmentindex = design;
            // Each pair of type and design is given once, and its running number picks the rarity,
            // cycling through 0 to 5: the pair numbered 7 gets 7 % 6 = 1. The list therefore mixes
            // rarities instead of repeating a design at each of them.
            item._rare = (type * AssetContainer::kDesignsPerType + design) % 6;
            reward.EquipmentDataList.push_back(item);
        }
    }
    data->GetReward(reward);
    Refresh();
}

void DevelopModeMainSceneObj::Button_ResetCooldowns() {
    SoundManager::Button();
    if (GameDataManager* data = GameDataManager::Instance()) {
        BasicData& basic = data->GameData._BasicData;
        basic.GetRandomItemCoolTime = 0;
        basic.StatRandomUpgradeCoolTime = 0;
        basic.GetCostumeCoolTime = 0;
        basic.NormalChestFreeVideoLeftTime = 0;
        basic.RareChestFreeVideoLeftTime = 0;
        basic.DiaAdsCoolTime = 0;
        basic.OnedayAdsCount = 0;
        basic.SpecialGiftGetted = false;
        // The fields above are written directly, so this one call after the last of them is what
        // stores the whole set.
        data->SaveBasicData();
    }
    if (PreventMultipleSave* guard = PreventMultipleSave::Instance()) {
        // Both values are reset together: a full allowance and a full period to go with it. The
        // guard has its own Save, as SaveBasicData above belongs to a different object.
        guard->OnedaySaveTimeLeft = PreventMultipleSave::kSavesPerPeriod;
        guard->OnedaySaveTime_RefreshTime = PreventMultipleSave::kPeriodSeconds;
        guard->Save();
    }
    TextLogger::Message(kDoneKey);
    Refresh();
}

void DevelopModeMainSceneObj::Button_UnlockDungeons() {
    SoundManager::Button();
    if (GameDataManager* data = GameDataManager::Instance()) {
        for (const DUNGEONTYPE dungeon : EnumMembers<DUNGEONTYPE>()) {
            // Reports a finished run at kUnlockFloor for each dungeon type, so unlocks follow from
            // the normal end-of-run path instead of being set by hand.
            data->GameFinished(dungeon, kUnlockFloor);
        }
    }
    Refresh();
}

void DevelopModeMainSceneObj::Button_ResetTutorial() {
    SoundManager::Button();
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetInt(TutorialChecker::TUTORIALKEY, 0);
        // The mark lives in the preferences, not in the saved game, so it is flushed here to
        // survive the game being closed straight afterwards.
        prefs->Flush();
    }
    TextLogger::Message(kDoneKey);
}

// Resets the saved data through its own InItialize. The tutorial mark and the save allowance have
// their own shortcuts and are not touched by this handler itself.
void DevelopModeMainSceneObj::Button_ClearSavedData() {
    SoundManager::Button();
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->InItialize();
    }
    TextLogger::Message(kDoneKey);
}

void DevelopModeMainSceneObj::Button_Open() {
    SoundManager::Button();
    // The check makes a second press harmless: SetPopUp(true) is called only on a closed panel,
    // and Button_Back mirrors this for closing.
    if (!IsOpen()) {
        SetPopUp(true);
    }
}

void DevelopModeMainSceneObj::Button_Back() {
    SoundManager::Button();
    if (IsOpen()) {
        SetPopUp(false);
    }
}

}  // namespace Vostrel
