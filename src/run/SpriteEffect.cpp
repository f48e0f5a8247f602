/*
 * Builds the pop-in as a tween sequence, on a board sprite or on an interface image. Start hands
 * over to Play, so SetSprite has to be filled before then; a later Play begins again from the
 * opening scale and full alpha. The portal variant takes its picture in the constructor and times
 * its own destruction to the sequence.
 */
#include "run/SpriteEffect.h"

#include "platform/Tween.h"
#include "platform/UiTween.h"

namespace Vostrel {

SpriteEffect::SpriteEffect(std::string name) : SpriteRenderer(std::move(name)) {}

void SpriteEffect::Start() {
    Play();
}

void SpriteEffect::Play() {
    // Tweens left from an earlier Play would go on writing the scale and alpha that are reset
    // here.
    KillTweens();
    Sprite = SetSprite;
    Color = Color.WithAlpha(1.0f);
    SetLocalScale(kStartScale);
    Sequence sequence = MakeSequence(*this);
    sequence.Append(TweenLocalScale(*this, 1.0f, kSettleSeconds));
    sequence.Append(TweenLocalScale(*this, 0.0f, kVanishSeconds));
    sequence.Join(TweenSpriteAlpha(*this, 0.0f, kVanishSeconds));
}

PortalEffect::PortalEffect(std::string sprite) : SpriteEffect("PortalEffect") {
    SetSprite = std::move(sprite);
    Sprite = SetSprite;
    Size = {kSize, kSize};
    // Over the cubes and the character it lands on.
    SortingOrder = 25;
}

void PortalEffect::Start() {
    Play();
    // 0.3 + 0.4 = 0.7 s, the length of the sequence Play has just started.
    Destroy(this, kSettleSeconds + kVanishSeconds);
}

ImageEffect::ImageEffect(std::string name) : UINode(std::move(name)) {
    AddImage().RaycastTarget = false;
}

void ImageEffect::Start() {
    Play();
}

void ImageEffect::Play() {
    KillTweens();
    Image& image = AddImage();
    image.Sprite = SetSprite;
    image.Color = image.Color.WithAlpha(1.0f);
    image.Fill = FillMethod::Radial360;
    image.FillAmount = 0.5f;
    SetLocalScale(SpriteEffect::kStartScale);
    Sequence sequence = MakeSequence(*this);
    sequence.Append(TweenScale(*this, 1.0f, SpriteEffect::kSettleSeconds));
    // Joined to the settling step, so the fill is whole before the shrinking begins.
    sequence.Join(TweenFillAmount(*this, 1.0f, SpriteEffect::kSettleSeconds));
    sequence.Append(TweenScale(*this, 0.0f, SpriteEffect::kVanishSeconds));
    sequence.Join(TweenImageAlpha(*this, 0.0f, SpriteEffect::kVanishSeconds));
}

}  // namespace Vostrel
