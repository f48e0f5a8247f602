/*
 * Builds tweens for nodes and sprites by handing a getter and a setter to the engine's generic
 * float, colour and vector tweens. Parts a node may lack go through PartAccess, which looks the
 * part up again at each step; placement, size and sprite values are read and written directly on
 * their owner. The callbacks hold plain pointers to that node or sprite, so they rely on it being
 * passed as the tween's owner and outliving the tween.
 */
#include "platform/UiTween.h"

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

namespace {

Tween Missing(const UINode& node, const char* part) {
    Log::Error(std::string("No ") + part + " to tween on '" + node.Name() + "'.");
    return Tween{};
}

// The getters and setters reach the part through its node on every step, so a part removed
// while its tween runs is skipped instead of written to after it is gone.
template <class Part, class Value, class Read, class Write>
auto PartAccess(UINode* node, Part* (UINode::*get)(), Read read, Write write) {
    // With the part gone the getter yields a default value, 0 for a float. The explicit return
    // type keeps it at Value whatever the reader returns.
    auto getter = [node, get, read]() -> Value {
        Part* part = (node->*get)();
        return part != nullptr ? read(*part) : Value{};
    };
    // Everything is captured by value because the callbacks run long after this function has
    // returned.
    auto setter = [node, get, write](Value v) {
        if (Part* part = (node->*get)()) {
            write(*part, v);
        }
    };
    return std::make_pair(getter, setter);
}

}  // namespace

Tween TweenAlpha(UINode& node, float to, float duration) {
    // Must come before the tween is made: without a group the getter would read 0 and each write
    // would be dropped, so this step stands in for the null check the other tweens make.
    node.AddCanvasGroup();
    // Value appears in no parameter, so it cannot be deduced and has to be spelled out in each
    // call.
    auto [get, set] = PartAccess<CanvasGroup, float>(
        &node, &UINode::GetCanvasGroup, [](CanvasGroup& g) { return g.Alpha; },
        [](CanvasGroup& g, float a) { g.Alpha = a; });
    return TweenFloat(node, get, set, to, duration);
}

Tween TweenImageColor(UINode& node, Color to, float duration) {
    // Checked once, when the tween is made; a later loss of the image is handled by the access
    // pair.
    if (node.GetImage() == nullptr) {
        return Missing(node, "image");
    }
    // Writes all four channels, so running it beside TweenImageAlpha on one image makes both fight
    // over the alpha.
    auto [get, set] = PartAccess<Image, Color>(
        &node, &UINode::GetImage, [](Image& i) { return i.Color; },
        [](Image& i, Color c) { i.Color = c; });
    return TweenColor(node, get, set, to, duration);
}

Tween TweenImageAlpha(UINode& node, float to, float duration) {
    if (node.GetImage() == nullptr) {
        return Missing(node, "image");
    }
    // Touches the alpha alone, so a tint set while it runs is kept.
    auto [get, set] = PartAccess<Image, float>(
        &node, &UINode::GetImage, [](Image& i) { return i.Color.a; },
        [](Image& i, float a) { i.Color.a = a; });
    return TweenFloat(node, get, set, to, duration);
}

Tween TweenFillAmount(UINode& node, float to, float duration) {
    if (node.GetImage() == nullptr) {
        return Missing(node, "image");
    }
    auto [get, set] = PartAccess<Image, float>(
        &node, &UINode::GetImage, [](Image& i) { return i.FillAmount; },
        [](Image& i, float f) { i.FillAmount = f; });
    return TweenFloat(node, get, set, to, duration);
}

Tween TweenTextColor(UINode& node, Color to, float duration) {
    if (node.GetText() == nullptr) {
        return Missing(node, "text");
    }
    // Includes the text's alpha, with the same clash against TweenTextAlpha as for images.
    auto [get, set] = PartAccess<Text, Color>(
        &node, &UINode::GetText, [](Text& t) { return t.Color; },
        [](Text& t, Color c) { t.Color = c; });
    return TweenColor(node, get, set, to, duration);
}

Tween TweenTextAlpha(UINode& node, float to, float duration) {
    if (node.GetText() == nullptr) {
        return Missing(node, "text");
    }
    auto [get, set] = PartAccess<Text, float>(
        &node, &UINode::GetText, [](Text& t) { return t.Color.a; },
        [](Text& t, float a) { t.Color.a = a; });
    return TweenFloat(node, get, set, to, duration);
}

Tween TweenAnchoredPosition(UINode& node, Vector2 to, float duration) {
    // The pointer is copied into both callbacks. These are the node's own properties, so no part
    // lookup is needed.
    UINode* n = &node;
    return TweenVector2(
        node, [n] { return n->AnchoredPosition(); }, [n](Vector2 p) { n->SetAnchoredPosition(p); },
        to, duration);
}

Tween TweenSizeDelta(UINode& node, Vector2 to, float duration) {
    UINode* n = &node;
    return TweenVector2(
        node, [n] { return n->SizeDelta(); }, [n](Vector2 s) { n->SetSizeDelta(s); }, to, duration);
}

Tween TweenScale(UINode& node, float to, float duration) {
    return TweenLocalScale(node, to, duration);
}

Tween TweenSpriteColor(SpriteRenderer& sprite, Color to, float duration) {
    SpriteRenderer* s = &sprite;
    return TweenColor(
        sprite, [s] { return s->Color; }, [s](Color c) { s->Color = c; }, to, duration);
}

Tween TweenSpriteAlpha(SpriteRenderer& sprite, float to, float duration) {
    // Only the alpha is written back, leaving the sprite's tint to other code.
    SpriteRenderer* s = &sprite;
    return TweenFloat(
        sprite, [s] { return s->Color.a; }, [s](float a) { s->Color.a = a; }, to, duration);
}

}  // namespace Vostrel
