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
float Fraction(int now, int goal) {
    return goal != 0 ? static_cast<float>(now) / static_cast<float>(goal) : 0.0f;
}
}  // namespace

ComboBar::ComboBar()
    : UINode("ComboBar", RectTransform::Fixed({600, 140}, {0, -250}, {0.5f, 1.0f})) {
    ComboParent = &AddNode("ComboParent", RectTransform::Stretch());
    ComboTex = &ComboParent->AddNode("ComboTex", RectTransform::Fixed({600, 90}, {0, 20}));
    ComboTex->AddText().FontSize = 64.0f;
    ComboTimeFillImg =
        &ComboParent->AddNode("ComboTimeFillImg", RectTransform::Fixed({500, 24}, {0, -50}));
    Image& fill = ComboTimeFillImg->AddImage();
    fill.Fill = FillMethod::Horizontal;
    fill.RaycastTarget = false;
}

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
    subscribed_ = Player::Instance();
    if (subscribed_ != nullptr) {
        subscribed_->OnComboUp.Subscribe(this, &ComboBar::ComboUp);
        subscribed_->OnComboFail.Subscribe(this, &ComboBar::ComboFailed);
    }
}

void ComboBar::OnDisable() {
    Player* player = Player::Instance();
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
    if (player->Combo > 0) {
        ComboParent->SetActive(true);
    }
    ComboTex->GetText()->Value = Util::Format("{0} Combo!", player->Combo);
    ComboTimeFillImg->GetImage()->Color = FillColor(player->Combo);
    ComboTex->SetLocalScale(1.2f);
    pop_.Kill();
    if (ComboTex->ActiveInHierarchy()) {
        pop_ = TweenScale(*ComboTex, 1.0f, 0.3f);
    } else {
        ComboTex->SetLocalScale(1.0f);
    }
}

void ComboBar::ComboTimeChange() {
    if (Player* player = Player::Instance()) {
        ComboTimeFillImg->GetImage()->FillAmount =
            player->ComboFullTime != 0.0f ? player->ComboLeftTime / player->ComboFullTime : 0.0f;
    }
}

void ComboBar::ComboFailed() {
    ComboParent->SetActive(false);
}

LvUpBar::LvUpBar() : UINode("LvUpBar", RectTransform::Fixed({700, 44}, {0, 28}, {0.5f, 0.0f})) {
    auto fill = [this](const char* name) {
        UINode& node = AddNode(name, RectTransform::Stretch());
        Image& image = node.AddImage();
        image.Fill = FillMethod::Horizontal;
        image.RaycastTarget = false;
        return &node;
    };
    _LvFillImg = fill("LvFillImg");
    _LvFillImg_Two = fill("LvFillImg_Two");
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
