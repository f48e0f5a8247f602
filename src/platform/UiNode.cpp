/*
 * Computes where UI nodes lie on the canvas and whether they are shown and take input, and manages
 * their optional parts and button handlers. Layout is not cached: each query climbs through the
 * parent nodes, so a changed anchor, scale or screen shape shows in the next call. Size and pivot
 * place a node in its parent's frame, and the mapping functions chain those steps up to canvas
 * coordinates or back down. Group opacity and input flags are gathered along the same climb.
 */
#include "platform/UiNode.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/Device.h"

namespace Vostrel {

// Equal anchors span nothing, so SizeDelta alone is the size, whatever the parent measures.
RectTransform RectTransform::Fixed(Vector2 size, Vector2 anchoredPosition, Vector2 anchor) {
    RectTransform rect;
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.AnchoredPosition = anchoredPosition;
    rect.SizeDelta = size;
    return rect;
}

RectTransform RectTransform::Stretch(float inset) {
    RectTransform rect;
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    // Both sides lose the inset, hence twice: an inset of 20 in a parent 1080 wide leaves 1040,
    // centred by the default pivot. A negative inset reaches past the parent.
    rect.SizeDelta = {-2.0f * inset, -2.0f * inset};
    return rect;
}

// Functions cannot be compared, so a fresh tag identifies each handler. Click and pointer-enter
// handlers draw on one counter, so their keys never coincide within a button.
DelegateKey Button::AddListener(std::function<void()> handler) {
    const DelegateKey key = DelegateKey::Tagged(this, nextTag_++);
    OnClick.Subscribe(key, std::move(handler));
    return key;
}

// Clears handlers added elsewhere too. The new key is not returned, so the handler goes away only
// by clearing or replacing them all; pointer-enter handlers stay.
void Button::SetListener(std::function<void()> handler) {
    OnClick.Clear();
    AddListener(std::move(handler));
}

// RemoveListener works on OnClick alone, so this key has to be unsubscribed from OnPointerEnter
// directly.
DelegateKey Button::AddPointerEnterListener(std::function<void()> handler) {
    const DelegateKey key = DelegateKey::Tagged(this, nextTag_++);
    OnPointerEnter.Subscribe(key, std::move(handler));
    return key;
}

void Button::Click() {
    if (Interactable) {
        OnClick.Raise();
    }
}

UINode::UINode(std::string name) : GameObject(std::move(name)) {}

UINode::UINode(std::string name, const RectTransform& rect)
    : GameObject(std::move(name)), rect_(rect) {}

UINode::~UINode() = default;

UINode* UINode::AsNode(GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // Keyed by the object's dynamic type, so the cast runs once per class and later lookups only
    // read the stored answer.
    static std::unordered_map<const std::type_info*, bool> nodeClasses;
    const std::type_info* type = &typeid(*object);
    auto found = nodeClasses.find(type);
    if (found == nodeClasses.end()) {
        found = nodeClasses.emplace(type, dynamic_cast<UINode*>(object) != nullptr).first;
    }
    // UINode derives from GameObject alone, so the pointer needs no adjusting.
    return found->second ? static_cast<UINode*>(object) : nullptr;
}

// Plain GameObjects in between are skipped, so they do not affect layout.
UINode* UINode::ParentNode() const {
    for (GameObject* p = Parent(); p != nullptr; p = p->Parent()) {
        if (UINode* node = AsNode(p)) {
            return node;
        }
    }
    return nullptr;
}

namespace {
float gCanvasHeight = kCanvasReferenceHeight;
}  // namespace

// The width stays fixed and only the height follows the shape: a ratio of 16/9 gives 1080 * 16 / 9
// = 1920.
void SetCanvasScreenAspect(float heightOverWidth) {
    const float aspect = std::clamp(heightOverWidth, kDesignScreenAspect, kTallestScreenAspect);
    gCanvasHeight = kCanvasReferenceWidth * aspect;
}

Vector2 CanvasScreenSize() {
    return {kCanvasReferenceWidth, gCanvasHeight};
}

// A top node gets a rectangle starting at (0, 0), which makes its parent frame the canvas itself.
// A nested node gets one whose origin is the parent's pivot, so its corner is usually negative.
Rect UINode::ParentRect() const {
    if (const UINode* parent = ParentNode()) {
        return parent->LocalRect();
    }
    const Vector2 screen = CanvasScreenSize();
    return Rect(0.0f, 0.0f, screen.x, screen.y);
}

// Anchors at 0.25 and 0.75 in a parent 800 wide span 400; a SizeDelta of 20 makes it 420. Scale is
// left out.
Vector2 UINode::Size() const {
    const Vector2 parentSize = ParentRect().Size();
    return Scale(rect_.AnchorMax - rect_.AnchorMin, parentSize) + rect_.SizeDelta;
}

Rect UINode::LocalRect() const {
    const Vector2 size = Size();
    return Rect(-rect_.Pivot.x * size.x, -rect_.Pivot.y * size.y, size.x, size.y);
}

Vector2 UINode::PivotInParent() const {
    const Rect parent = ParentRect();
    const Vector2 anchorPoint{LerpUnclamped(rect_.AnchorMin.x, rect_.AnchorMax.x, rect_.Pivot.x),
                              LerpUnclamped(rect_.AnchorMin.y, rect_.AnchorMax.y, rect_.Pivot.y)};
    // The parent's corner must be added because its frame starts at its pivot: for a parent 400
    // wide with a centred pivot, an anchor at 1 lies at -200 + 400 = 200, and an offset of -30
    // puts the pivot at 170.
    return parent.Min() + Scale(anchorPoint, parent.Size()) + rect_.AnchoredPosition;
}

// Scales, turns, then moves. ParentToLocal undoes these in reverse order; change both together, or
// hit tests stop matching what is drawn.
Vector2 UINode::LocalToParent(Vector2 local) const {
    const Vector3 scale = LocalScale();
    Vector2 p = Scale(local, Vector2{scale.x, scale.y});
    if (LocalRotation() != 0.0f) {
        p = RotateDegrees(p, LocalRotation());
    }
    return PivotInParent() + p;
}

Vector2 UINode::ParentToLocal(Vector2 parentPoint) const {
    Vector2 p = parentPoint - PivotInParent();
    if (LocalRotation() != 0.0f) {
        p = RotateDegrees(p, -LocalRotation());
    }
    const Vector3 scale = LocalScale();
    // A node squashed to nothing on an axis covers no area: map the point far away.
    p.x = scale.x != 0.0f ? p.x / scale.x : (p.x == 0.0f ? 0.0f : 1e30f);
    p.y = scale.y != 0.0f ? p.y / scale.y : (p.y == 0.0f ? 0.0f : 1e30f);
    return p;
}

Vector2 UINode::LocalToCanvas(Vector2 local) const {
    const Vector2 inParent = LocalToParent(local);
    if (const UINode* parent = ParentNode()) {
        return parent->LocalToCanvas(inParent);
    }
    return inParent;
}

// Recurses to the top first, so the point is unwrapped from the outermost node inward.
Vector2 UINode::CanvasToLocal(Vector2 canvasPoint) const {
    const UINode* parent = ParentNode();
    const Vector2 inParent = parent != nullptr ? parent->CanvasToLocal(canvasPoint) : canvasPoint;
    return ParentToLocal(inParent);
}

std::array<Vector2, 4> UINode::CanvasCorners() const {
    const Rect r = LocalRect();
    return {LocalToCanvas({r.x, r.y}), LocalToCanvas({r.x, r.y + r.height}),
            LocalToCanvas({r.x + r.width, r.y + r.height}), LocalToCanvas({r.x + r.width, r.y})};
}

Rect UINode::CanvasRect() const {
    const std::array<Vector2, 4> c = CanvasCorners();
    Vector2 lo = c[0];
    Vector2 hi = c[0];
    // Takes the extremes of all four corners, since a turn or a negative scale can put any of them
    // lowest or leftmost.
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Tests in the node's own frame, so a turned node is hit only on its real area and not on the
// corners of its bounds.
bool UINode::ContainsCanvasPoint(Vector2 canvasPoint) const {
    return LocalRect().Contains(CanvasToLocal(canvasPoint));
}

// An existing part keeps its settings. The reference holds until the part is removed or the node
// destroyed; the other Add methods work alike.
Image& UINode::AddImage() {
    if (!image_) {
        image_ = std::make_unique<Image>();
    }
    return *image_;
}

Text& UINode::AddText() {
    if (!text_) {
        text_ = std::make_unique<Text>();
    }
    return *text_;
}

Button& UINode::AddButton() {
    if (!button_) {
        button_ = std::make_unique<Button>();
    }
    return *button_;
}

CanvasGroup& UINode::AddCanvasGroup() {
    if (!group_) {
        group_ = std::make_unique<CanvasGroup>();
    }
    return *group_;
}

// Starts with the node's own group. Two nested groups at 0.5 give 0.25, and a single 0 hides
// everything below it.
float UINode::EffectiveAlpha() const {
    float alpha = 1.0f;
    for (const UINode* n = this; n != nullptr; n = n->ParentNode()) {
        if (n->group_) {
            alpha *= n->group_->Alpha;
        }
    }
    return alpha;
}

// Looks at groups only; the button's own Interactable flag is a separate test.
bool UINode::GroupsInteractable() const {
    for (const UINode* n = this; n != nullptr; n = n->ParentNode()) {
        if (n->group_ && !n->group_->Interactable) {
            return false;
        }
    }
    return true;
}

bool UINode::GroupsBlockRaycasts() const {
    for (const UINode* n = this; n != nullptr; n = n->ParentNode()) {
        if (n->group_ && !n->group_->BlocksRaycasts) {
            return false;
        }
    }
    return true;
}

bool UINode::IsRaycastTarget() const {
    // A button catches presses even without a picture and even when not interactable, so a
    // disabled one still covers what lies beneath.
    const bool catches =
        (image_ && image_->RaycastTarget) || (text_ && text_->RaycastTarget) || button_ != nullptr;
    return catches && IsVisible() && GroupsBlockRaycasts();
}

UINode& UINode::AddNode(std::string name, const RectTransform& rect) {
    return AddChild<UINode>(std::move(name), rect);
}

}  // namespace Vostrel
