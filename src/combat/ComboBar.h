#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

class Player;

// The combo readout: "{0} Combo!" while a combo runs, with a timer fill coloured by the combo.
class ComboBar : public UINode {
public:
    ComboBar();

    UINode* ComboParent = nullptr;
    UINode* ComboTex = nullptr;
    UINode* ComboTimeFillImg = nullptr;

    void SetFirstUI();
    // Every step of the combo timer.
    void ComboTimeChange();

    // The timer colour for a combo (alpha 180 of 255).
    static Color FillColor(int combo);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ComboUp();
    void ComboFailed();
    Player* subscribed_ = nullptr;
    Tween pop_;
};

// The level readout: "Lv.{0}" (or "Lv.{0}(Max)" at the top level) over two fills of the
// experience towards the next level.
class LvUpBar : public UINode {
public:
    LvUpBar();

    UINode* _LvTex = nullptr;
    UINode* _LvFillImg = nullptr;
    UINode* _LvFillImg_Two = nullptr;

    void SetFirstUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void ExpChanged(int, bool) { Refresh(); }
    void LevelUp(int) { Refresh(); }
    Player* subscribed_ = nullptr;
};

}  // namespace Vostrel
