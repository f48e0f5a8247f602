/*
 * Shows the account level, gold and Dia in the menu and turns presses on them into a pop-up or a
 * change of pane. The constructor builds the nodes and keeps the pointers that the setters write
 * through, Start fills in all the values, and the saved data's events repaint gold and Dia
 * afterwards. The setters read the current GameDataManager and leave the nodes as they are when
 * there is none.
 */
#include "shell/menu/Main_UpPanel.h"

#include <algorithm>

#include "platform/TextFormat.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// A bar that shows a number beside its icon and opens something when pressed.
UINode& CurrencyBar(UINode& parent, const std::string& name, Vector2 position,
                    const std::string& icon, std::function<void()> onClick, UINode*& text) {
    UINode& bar = MenuParts::Button(parent, name, {250.0f, 72.0f}, position, MenuParts::kPanel,
                                    std::move(onClick));
    bar.GetImage()->Color = Color(0.42f, 0.38f, 0.50f, 1.0f);
    MenuParts::Picture(bar, "Icon", {60.0f, 60.0f}, {-96.0f, 0.0f}, icon);
    // The reference parameter hands the value node back to the caller; this is how GoldTex and
    // DiaTex get set before any setter uses them.
    text = &MenuParts::Plain(bar, "Value", {170.0f, 60.0f}, {30.0f, 0.0f}, 32.0f, "0",
                             TextAlignment::MiddleRight);
    return bar;
}

}  // namespace

Main_UpPanel::Main_UpPanel(std::string name)
    : UINode(std::move(name),
             RectTransform::Fixed({720.0f, 120.0f}, {0.0f, -60.0f}, {0.5f, 1.0f})) {
    UINode& back = AddNode("Back", RectTransform::Stretch());
    back.AddImage().Color = Color(0.05f, 0.04f, 0.08f, 0.92f);
    // The backdrop takes pointer hits itself, so a press between the bars does not reach what lies
    // behind the panel.
    back.GetImage()->RaycastTarget = true;

    UINode& level = MenuParts::Button(*this, "LevelBar", {190.0f, 84.0f}, {-250.0f, 0.0f},
                                      MenuParts::kPanel, [this] { Button_LevelUpBarClick(); });
    level.GetImage()->Color = Color(0.42f, 0.38f, 0.50f, 1.0f);
    LevelBar = &level;
    MenuParts::Picture(level, "Icon", {54.0f, 54.0f}, {-62.0f, 8.0f}, "icon_level");
    LevelTex = &MenuParts::Plain(level, "Level", {120.0f, 50.0f}, {24.0f, 10.0f}, 30.0f, "Lv.1",
                                 TextAlignment::MiddleLeft);
    MenuParts::Picture(level, "BarFrame", {170.0f, 22.0f}, {0.0f, -26.0f}, "ui_bar_frame");
    LevelBarFill =
        &MenuParts::Picture(level, "BarFill", {160.0f, 12.0f}, {0.0f, -26.0f}, "ui_bar_exp");
    // Horizontal filling lets SetLevelBar show progress through FillAmount alone, without resizing
    // the node.
    LevelBarFill->GetImage()->Fill = FillMethod::Horizontal;

    CurrencyBar(
        *this, "GoldBar", {-10.0f, 0.0f}, "icon_gold", [this] { Button_GoldBarClick(); }, GoldTex);
    CurrencyBar(
        *this, "DiaBar", {235.0f, 0.0f}, "icon_dia", [this] { Button_DiaBarClick(); }, DiaTex);
}

void Main_UpPanel::Start() {
    SetUpUI();
}

// The key pairs this panel with a number, 1 for gold and 2 for Dia, so the two subscriptions stay
// distinct. OnDisable must use the same pairs, or the events would keep callbacks that hold a raw
// pointer to this panel.
void Main_UpPanel::OnEnable() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->onGoldDataChanged.Subscribe(DelegateKey::Tagged(this, 1), [this] { SetGoldTex(); });
        data->onDiaDataChanged.Subscribe(DelegateKey::Tagged(this, 2), [this] { SetDiaTex(); });
    }
}

void Main_UpPanel::OnDisable() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->onGoldDataChanged.Unsubscribe(DelegateKey::Tagged(this, 1));
        data->onDiaDataChanged.Unsubscribe(DelegateKey::Tagged(this, 2));
    }
}

void Main_UpPanel::SetUpUI() {
    SetLevelBar();
    SetGoldTex();
    SetDiaTex();
}

// Level and experience have no subscription here, so this has to be called again after either one
// changes.
void Main_UpPanel::SetLevelBar() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    const BasicData& basic = data->GameData._BasicData;
    const int need = GameConstProperty::Main_LevelUpNeedExp(basic.Level);
    // With 30 experience out of 120 needed the bar is filled to 0.25. The clamp holds surplus
    // experience at a full bar, and a need of zero or less shows a full bar instead of dividing by
    // it.
    LevelBarFill->AddImage().FillAmount =
        need > 0 ? std::clamp(static_cast<float>(basic.LevelUpExp) / static_cast<float>(need), 0.0f,
                              1.0f)
                 : 1.0f;
    LevelTex->AddText().Value = Util::Format("Lv.{0}", basic.Level);
}

void Main_UpPanel::SetGoldTex() {
    if (const GameDataManager* data = GameDataManager::Instance()) {
        GoldTex->AddText().Value = Util::GroupThousands(data->GameData._BasicData.Gold);
    }
}

void Main_UpPanel::SetDiaTex() {
    if (const GameDataManager* data = GameDataManager::Instance()) {
        DiaTex->AddText().Value = Util::GroupThousands(data->GameData._BasicData.Dia);
    }
}

void Main_UpPanel::Button_LevelUpBarClick() {
    SoundManager::Button();
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::NEXTLEVELREWARD);
    }
}

// Gold and Dia both lead to the shop pane; the menu's ElementButtons takes the pane as an int,
// hence the cast.
void Main_UpPanel::Button_GoldBarClick() {
    SoundManager::Button();
    if (MainManager* menu = MainManager::Instance()) {
        menu->ElementButtons(static_cast<int>(MAINELEMENTENUM::SHOP));
    }
}

void Main_UpPanel::Button_DiaBarClick() {
    SoundManager::Button();
    if (MainManager* menu = MainManager::Instance()) {
        menu->ElementButtons(static_cast<int>(MAINELEMENTENUM::SHOP));
    }
}

}  // namespace Vostrel
