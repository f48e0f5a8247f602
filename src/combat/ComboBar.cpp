/*
 * Draws two readouts, the running combo and the level, from values held by the current Player.
 * Both subscribe to the player's events when enabled and rewrite their text and fills from the
 * player's fields when an event arrives, so the event arguments are not used. The combo's timer
 * fill is the exception: no event moves it, and it follows the timer only through calls to
 * ComboTimeChange. SetFirstUI puts each bar in its starting state, hidden for the combo and filled
 * in for the level.
 */
#include "combat/ComboBar.h"

#include "combat/Player.h"
#include "platform/TextFormat.h"
#include "platform/UiTween.h"

namespace Vostrel {

namespace {
Color Rgb(int r, int g, int b) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 180.0f / 255.0f);
}
// The casts come before the division because whole numbers would give 0 until the goal is reached:
// 30 of 120 must give 0.25. A goal of 0 reads as an empty bar.
float Fraction(int now, int goal) {
    return goal != 0 ? static_cast<float>(now) / static_cast<float>(goal) : 0.0f;
}
}  // namespace

ComboBar::ComboBar()
    : UINode("ComboBar", RectTransform::Fixed({600, 140}, {0, -250}, {0.5f, 1.0f})) {
    ComboParent = &AddNode("ComboParent", RectTransform::Stretch());
    ComboTex = &ComboParent->AddNode("ComboTex", RectTransform::Fixed({600, 90}, {0, 20}));
    ComboTex->AddText().FontSize = 64.0f;
    // The timer runs in a dark groove, so a nearly empty one still shows how long it was.
    UINode& groove =
        ComboParent->AddNode("ComboTimeGroove", RectTransform::Fixed({524, 48}, {0, -50}));
    Image& back = groove.AddImage();
    back.Sprite = "ui_bar_groove";
    back.RaycastTarget = false;
    ComboTimeFillImg =
        &ComboParent->AddNode("ComboTimeFillImg", RectTransform::Fixed({500, 24}, {0, -50}));
    Image& fill = ComboTimeFillImg->AddImage();
    fill.Sprite = "ui_bar_tint";
    fill.Fill = FillMethod::Horizontal;
    fill.RaycastTarget = false;
}

// Each limit belongs to the band above it: a combo of 49 still has the first colour, 50 has the
// second, and 1000 or more has the last.
Color ComboBar::FillColor(int combo) {
    if (combo < 50) {
        return Rgb(0, 255, 158);
    }
    if (combo < 100) {
        return Rgb(144, 255, 254);
    }
    if (combo < 200) {
        return Rgb(255, 148, 255);
    }
    if (combo < 500) {
        return Rgb(255, 158, 126);
    }
    if (combo < 1000) {
        return Rgb(140, 126, 255);
    }
    return Rgb(244, 255, 170);
}

void ComboBar::OnEnable() {
    // The player is remembered so that OnDisable can tell whether the current instance is still
    // the one subscribed to here.
    subscribed_ = Player::Instance();
    if (subscribed_ != nullptr) {
        subscribed_->OnComboUp.Subscribe(this, &ComboBar::ComboUp);
        subscribed_->OnComboFail.Subscribe(this, &ComboBar::ComboFailed);
    }
}

void ComboBar::OnDisable() {
    Player* player = Player::Instance();
    // The remembered pointer is only compared, never followed: if the player has been replaced or
    // is gone, there is nothing to unsubscribe from on the current one.
    if (player != nullptr && player == subscribed_) {
        player->OnComboUp.Unsubscribe(this, &ComboBar::ComboUp);
        player->OnComboFail.Unsubscribe(this, &ComboBar::ComboFailed);
    }
    subscribed_ = nullptr;
}

void ComboBar::SetFirstUI() {
    ComboParent->SetActive(false);
}

void ComboBar::ComboUp() {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // This brings the readout back after SetFirstUI or ComboFailed has hidden it. It also has to
    // come before the ActiveInHierarchy test below, or the first hit of a combo would get no pop.
    if (player->Combo > 0) {
        ComboParent->SetActive(true);
    }
    ComboTex->GetText()->Value = Util::Format("{0} Combo!", player->Combo);
    ComboTimeFillImg->GetImage()->Color = FillColor(player->Combo);
    ComboTex->SetLocalScale(1.2f);
    // Hits can follow each other faster than the 0.3 s pop, so the running tween is stopped before
    // a new one starts; two at once would both write the scale.
    pop_.Kill();
    if (ComboTex->ActiveInHierarchy()) {
        pop_ = TweenScale(*ComboTex, 1.0f, 0.3f);
    } else {
        // With no tween to shrink it, the text would stay at 1.2 and appear too large when next
        // shown.
        ComboTex->SetLocalScale(1.0f);
    }
}

void ComboBar::ComboTimeChange() {
    // With 3 s left of 4 s the fill is 0.75; a full time of 0 gives an empty fill instead of a
    // division by zero.
    if (Player* player = Player::Instance()) {
        ComboTimeFillImg->GetImage()->FillAmount =
            player->ComboFullTime != 0.0f ? player->ComboLeftTime / player->ComboFullTime : 0.0f;
    }
}

void ComboBar::ComboFailed() {
    ComboParent->SetActive(false);
}

LvUpBar::LvUpBar() : UINode("LvUpBar", RectTransform::Fixed({700, 44}, {0, 28}, {0.5f, 0.0f})) {
    // A dark frame, the experience fill inside it, and a sheen along the fill's upper edge (the
    // second fill, which shows the same fraction); the level's icon to the left.
    Image& frame = AddImage();
    frame.Sprite = "ui_bar_frame";
    frame.RaycastTarget = false;
    UINode& icon = AddNode("LvIcon", RectTransform::Fixed({60, 60}, {-30, 0}, {0.0f, 0.5f}));
    icon.AddImage().Sprite = "icon_level";
    icon.GetImage()->PreserveAspect = true;
    icon.GetImage()->RaycastTarget = false;
    // Builds one horizontal fill layer; both experience fills come from here, so they react to
    // FillAmount in the same way.
    auto fill = [this](const char* name, const RectTransform& rect, const char* sprite) {
        UINode& node = AddNode(name, rect);
        Image& image = node.AddImage();
        image.Sprite = sprite;
        image.Fill = FillMethod::Horizontal;
        image.RaycastTarget = false;
        return &node;
    };
    _LvFillImg = fill("LvFillImg", RectTransform::Stretch(12.0f), "ui_bar_exp");
    RectTransform sheen = RectTransform::Stretch();
    sheen.AnchorMin = {0.0f, 0.55f};
    sheen.AnchorMax = {1.0f, 0.8f};
    // Takes 24 units off the width, 12 for each side, to match the inset of 12 given to the main
    // fill.
    sheen.SizeDelta = {-24.0f, 0.0f};
    _LvFillImg_Two = fill("LvFillImg_Two", sheen, "");
    _LvFillImg_Two->GetImage()->Color = Color(1.0f, 1.0f, 1.0f, 0.3f);
    _LvTex = &AddNode("LvTex", RectTransform::Stretch());
    _LvTex->AddText().FontSize = 34.0f;
}

void LvUpBar::OnEnable() {
    subscribed_ = Player::Instance();
    if (subscribed_ != nullptr) {
        subscribed_->OnExpChanged.Subscribe(this, &LvUpBar::ExpChanged);
        subscribed_->OnLevelUp.Subscribe(this, &LvUpBar::LevelUp);
    }
}

void LvUpBar::OnDisable() {
    Player* player = Player::Instance();
    // The same check as in ComboBar: unsubscribe only while the current player is the one
    // subscribed to.
    if (player != nullptr && player == subscribed_) {
        player->OnExpChanged.Unsubscribe(this, &LvUpBar::ExpChanged);
        player->OnLevelUp.Unsubscribe(this, &LvUpBar::LevelUp);
    }
    subscribed_ = nullptr;
}

void LvUpBar::SetFirstUI() {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    const float fraction = Fraction(player->NowExp, player->GoalExp);
    _LvFillImg->GetImage()->FillAmount = fraction;
    _LvFillImg_Two->GetImage()->FillAmount = fraction;
    _LvTex->GetText()->Value = Util::Format("Lv.{0}", player->Lv);
}

void LvUpBar::Refresh() {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // From level 25 on the bar is simply full, and the experience counters are not consulted.
    if (player->Lv > 24) {
        _LvFillImg->GetImage()->FillAmount = 1.0f;
        _LvFillImg_Two->GetImage()->FillAmount = 1.0f;
        _LvTex->GetText()->Value = Util::Format("Lv.{0}(Max)", player->Lv);
        return;
    }
    const float fraction = Fraction(player->NowExp, player->GoalExp);
    _LvFillImg->GetImage()->FillAmount = fraction;
    _LvFillImg_Two->GetImage()->FillAmount = fraction;
    _LvTex->GetText()->Value = Util::Format("Lv.{0}", player->Lv);
}

}  // namespace Vostrel
