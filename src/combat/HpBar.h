#pragma once

#include <string>

#include "board/IDamageable.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

class Animator;
class CustomSlider;
class Player;

// The character's hit-point bar on the screen: "Hp/Max", the bar, and a flash of the frame
// with a camera shake on every hit (blocked and missed ones too).
class HpBar : public UINode {
public:
    static constexpr float kAnimationSeconds = 2.3f;
    static constexpr const char* kDamagedState = "Damaged";

    HpBar();

    UINode* _HpTex = nullptr;
    CustomSlider* _HpSlider = nullptr;
    Animator* _PlayerDamageAnimator = nullptr;

    void SetUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hit(int damage, DAMAGETYPE type);
    void Healed(int heal);
    void MaxChanged(int percent, bool plus);
    void HpSet();
    Player* subscribed_ = nullptr;
};

// The small bar over the character: a CustomSlider that rides on the character (a
// world-space readout, drawn on the screen's UI layer over the character's picture).
class PlayerHpBar : public GameObject {
public:
    PlayerHpBar();

    CustomSlider* _HpSlider = nullptr;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hit(int, DAMAGETYPE) { Refresh(); }
    void Healed(int) { Refresh(); }
    void MaxChanged(int, bool) { Refresh(); }
    Player* subscribed_ = nullptr;
};

}  // namespace Vostrel
