#pragma once

#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

class SpriteRenderer;

// Tweens of the user interface, on the engine's generic tweens: owned by the node (killed
// with it), in game time unless set otherwise, out-quad by default. Each takes its start value
// when it begins. A tween of a part the node lacks is logged and returns an empty tween
// (harmless to chain on), except the group alpha, which adds the group.

// CanvasGroup alpha (the group is added when missing).
Tween TweenAlpha(UINode& node, float to, float duration);
// Image colour, its alpha alone, and its fill amount.
Tween TweenImageColor(UINode& node, Color to, float duration);
Tween TweenImageAlpha(UINode& node, float to, float duration);
Tween TweenFillAmount(UINode& node, float to, float duration);
// Text colour and its alpha alone.
Tween TweenTextColor(UINode& node, Color to, float duration);
Tween TweenTextAlpha(UINode& node, float to, float duration);
// Rect transform placement and size.
Tween TweenAnchoredPosition(UINode& node, Vector2 to, float duration);
Tween TweenSizeDelta(UINode& node, Vector2 to, float duration);
// Node scale (the GameObject's local scale, uniform).
Tween TweenScale(UINode& node, float to, float duration);

// Board sprites: colour and alpha.
Tween TweenSpriteColor(SpriteRenderer& sprite, Color to, float duration);
Tween TweenSpriteAlpha(SpriteRenderer& sprite, float to, float duration);

}  // namespace Vostrel
