#pragma once

#include <string>

#include "platform/UiNode.h"

namespace Vostrel {

// The menu's top panel: the account level with its experience bar, the gold and the Dia.
// While it is enabled it follows the saved data's gold and Dia changes.
class Main_UpPanel : public UINode {
public:
    explicit Main_UpPanel(std::string name = "Main_UpPanel");

    UINode* LevelBar = nullptr;
    UINode* LevelBarFill = nullptr;
    UINode* LevelTex = nullptr;
    UINode* GoldTex = nullptr;
    UINode* DiaTex = nullptr;

    void SetUpUI();
    void SetLevelBar();
    void SetGoldTex();
    void SetDiaTex();

    void Button_LevelUpBarClick();
    void Button_GoldBarClick();
    void Button_DiaBarClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace Vostrel
