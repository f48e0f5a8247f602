#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace Vostrel {

// The user interface is laid out on a portrait reference canvas of 1080 x 1920 units; the
// front end scales it to the window. Canvas coordinates: origin at the lower-left corner, x to
// the right, y upward (the same handedness as the board).
inline constexpr float kCanvasReferenceWidth = 1080.0f;
inline constexpr float kCanvasReferenceHeight = 1920.0f;

// The canvas the interface is laid out on now: always 1080 units wide, and as tall as the
// screen's shape makes it (1920 at 9:16, more on a taller screen), so what is anchored to an
// edge sits at that edge of the screen and what is centred stays in the middle. The front end
// tells the screen's height over width whenever it changes; shapes wider than 9:16 count as
// 9:16 (they are drawn with bars). Only the interface reads it, never the game's rules.
void SetCanvasScreenAspect(float heightOverWidth);
Vector2 CanvasScreenSize();

// An axis-aligned rectangle: (x, y) is its lower-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a tap on the border of a button still counts.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// Where a node sits inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle (0,0 lower-left, 1,1 upper-right); the node's size is the span between its anchors
// plus SizeDelta; its pivot (a fraction of its own rectangle) sits at the anchors' point for
// the pivot plus AnchoredPosition.
struct RectTransform {
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{};
    Vector2 SizeDelta{100.0f, 100.0f};

    // A rectangle of a fixed size, anchored at one point of the parent (centre by default).
    static RectTransform Fixed(Vector2 size, Vector2 anchoredPosition = {},
                               Vector2 anchor = {0.5f, 0.5f});
    // A rectangle that fills its parent, inset by `inset` on every side.
    static RectTransform Stretch(float inset = 0.0f);
};

// How a filled image shows a part of itself (health bars, cooldown wipes, loading bars).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture drawn over the node's rectangle.
struct Image {
    // Key of the art in the atlas the front end builds; empty draws a plain rectangle.
    std::string Sprite;
    Vostrel::Color Color = Vostrel::Color::White();
    FillMethod Fill = FillMethod::None;
    // Shown fraction, 0..1 (the front end clamps).
    float FillAmount = 1.0f;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin = 0;
    bool FillClockwise = true;
    // Keep the sprite's proportions inside the rectangle instead of stretching it.
    bool PreserveAspect = false;
    // Whether it catches pointer presses (and so hides what lies beneath from them).
    bool RaycastTarget = true;
};

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text drawn inside the node's rectangle. Rich-text colour tags ("<color=green>") are
// honoured by the front end.
struct Text {
    std::string Value;
    float FontSize = 40.0f;
    Vostrel::Color Color = Vostrel::Color::White();
    TextAlignment Alignment = TextAlignment::MiddleCenter;
    // The font to draw with (file and face family, as the localization's font helper names
    // them), and its role among the game's fonts (-1: the front end's default font).
    std::string FontFile;
    std::string FontFamily;
    int FontRole = -1;
    bool WordWrap = true;
    // Drawn smaller when it does not fit the node's rectangle (wrapped inside it when
    // WordWrap is on), so every language fits the same box; words are never broken.
    bool ShrinkToFit = true;
    // Labels let presses through to the button beneath them by default.
    bool RaycastTarget = false;
};

// Makes a node react to presses. Handlers are events so that panes can add, remove or
// replace what a button does, as they do when they are set up anew.
class Button {
public:
    bool Interactable = true;
    Event<> OnClick;
    Event<> OnPointerEnter;
    Event<> OnPointerExit;

    // Adds a click handler; returns its key for RemoveListener.
    DelegateKey AddListener(std::function<void()> handler);
    void RemoveListener(const DelegateKey& key) { OnClick.Unsubscribe(key); }
    void RemoveAllListeners() { OnClick.Clear(); }
    // Replaces every click handler with this one.
    void SetListener(std::function<void()> handler);
    DelegateKey AddPointerEnterListener(std::function<void()> handler);

    // Where the keyboard focus starts in its window: the first such button in reading order
    // (without one, the window's first button).
    bool FocusFirst = false;

    // Raises the click as a press would; nothing when not interactable. For key shortcuts and
    // tests; the canvas also checks the groups above the button before it calls this.
    void Click();

private:
    std::size_t nextTag_ = 1;
};

// Opacity and input for a whole subtree: alphas multiply down the tree; a group that is not
// interactable or does not block raycasts takes its subtree out of pointer input.
struct CanvasGroup {
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

// A node of the user interface: a GameObject with a rect transform and optional parts. Nodes
// are laid out through their nearest UINode ancestor; a node with none is laid out in the
// reference canvas. The node's own frame has its origin at its pivot; its scale (the
// GameObject's local scale, x and y) and depth-axis turn apply about the pivot and carry over
// to its children. The GameObject's local position is not used for layout.
class UINode : public GameObject {
public:
    explicit UINode(std::string name = "UINode");
    UINode(std::string name, const RectTransform& rect);
    ~UINode() override;

    // ----- rect transform
    const RectTransform& GetRectTransform() const { return rect_; }
    void SetRectTransform(const RectTransform& rect) { rect_ = rect; }
    Vector2 AnchorMin() const { return rect_.AnchorMin; }
    Vector2 AnchorMax() const { return rect_.AnchorMax; }
    void SetAnchors(Vector2 min, Vector2 max) {
        rect_.AnchorMin = min;
        rect_.AnchorMax = max;
    }
    Vector2 Pivot() const { return rect_.Pivot; }
    void SetPivot(Vector2 pivot) { rect_.Pivot = pivot; }
    Vector2 AnchoredPosition() const { return rect_.AnchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { rect_.AnchoredPosition = position; }
    Vector2 SizeDelta() const { return rect_.SizeDelta; }
    void SetSizeDelta(Vector2 size) { rect_.SizeDelta = size; }

    // ----- geometry
    // The nearest UINode ancestor (the node this one is laid out in), or null.
    UINode* ParentNode() const;
    // The object as a UINode, or null when it is none. Known once per class: layout asks it
    // of the ancestors of every node many times a frame, and a cast each time is costly.
    static UINode* AsNode(GameObject* object);
    // The node's size in its own (unscaled) units.
    Vector2 Size() const;
    // The node's rectangle in its own frame (pivot at the origin, before scale and turn).
    Rect LocalRect() const;
    // Maps between the node's own frame and canvas coordinates, through every parent node.
    Vector2 LocalToCanvas(Vector2 local) const;
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    // The four corners in canvas coordinates: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> CanvasCorners() const;
    // The bounds of the corners in canvas coordinates (the exact rectangle when no node on the
    // way is turned).
    Rect CanvasRect() const;
    // Whether a canvas point lies on the node's rectangle (exact for turned nodes too).
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    // ----- parts. AddX returns the existing part when there is one.
    Image& AddImage();
    Image* GetImage() { return image_.get(); }
    const Image* GetImage() const { return image_.get(); }
    void RemoveImage() { image_.reset(); }
    Text& AddText();
    Text* GetText() { return text_.get(); }
    const Text* GetText() const { return text_.get(); }
    void RemoveText() { text_.reset(); }
    Button& AddButton();
    Button* GetButton() { return button_.get(); }
    const Button* GetButton() const { return button_.get(); }
    void RemoveButton() { button_.reset(); }
    CanvasGroup& AddCanvasGroup();
    CanvasGroup* GetCanvasGroup() { return group_.get(); }
    const CanvasGroup* GetCanvasGroup() const { return group_.get(); }
    void RemoveCanvasGroup() { group_.reset(); }

    // ----- what the groups above (and on) this node allow
    // The product of the group alphas from the top of the tree down to this node.
    float EffectiveAlpha() const;
    bool GroupsInteractable() const;
    bool GroupsBlockRaycasts() const;
    // Shown: active in the hierarchy and not faded out by a group.
    bool IsVisible() const { return ActiveInHierarchy() && EffectiveAlpha() > 0.0f; }
    // Catches pointer presses: visible, every group above lets raycasts in, and it has a part
    // that catches them (an image or text marked so, or a button).
    bool IsRaycastTarget() const;

    // Convenience for building trees: a child node with a rect transform.
    UINode& AddNode(std::string name, const RectTransform& rect);

    // A window that takes the keyboard focus while it is shown: the arrows move between its
    // buttons. Of several shown, the one drawn last has it (UiFocus).
    bool FocusScope = false;

private:
    // Places the node's frame in its parent node's frame.
    Vector2 PivotInParent() const;
    Vector2 LocalToParent(Vector2 local) const;
    Vector2 ParentToLocal(Vector2 parentPoint) const;
    Rect ParentRect() const;

    RectTransform rect_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Text> text_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<CanvasGroup> group_;
};

}  // namespace Vostrel
