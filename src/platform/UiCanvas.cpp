/*
 * Finds what lies under the pointer on the UI canvases and turns presses, releases and moves into
 * button events. The Scene functions sort the outermost canvases by SortingOrder and, for presses
 * and moves, ask them from the top down, so the first one hit hides those below. Each canvas
 * remembers its pressed and hovered node in handles between calls. World-space UI, which stands
 * outside any canvas, is collected by a separate walk.
 */
#include "platform/UiCanvas.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/Scene.h"

namespace Vostrel {

Canvas::Canvas(std::string name, int sortingOrder)
    : UINode(std::move(name), RectTransform::Stretch()), SortingOrder(sortingOrder) {}

std::vector<UINode*> Canvas::DrawList() {
    std::vector<UINode*> nodes = FindObjectsOfType<UINode>();
    std::erase_if(nodes, [](const UINode* n) { return n->EffectiveAlpha() <= 0.0f; });
    return nodes;
}

// Walks the nodes backwards, so of two overlapping targets the one later in the list, which is
// drawn on top, is hit.
UINode* Canvas::Raycast(Vector2 canvasPoint) {
    const std::vector<UINode*> nodes = FindObjectsOfType<UINode>();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if ((*it)->IsRaycastTarget() && (*it)->ContainsCanvasPoint(canvasPoint)) {
            return *it;
        }
    }
    return nullptr;
}

// Climbs from the hit node to the nearest one with a button, so a label inside a button counts as
// the button. The climb ends at this canvas. A button that is not interactable gives null and does
// not pass the pointer on to one further up.
UINode* Canvas::ButtonAt(Vector2 canvasPoint) {
    UINode* node = Raycast(canvasPoint);
    while (node != nullptr && node->GetButton() == nullptr) {
        node = node == this ? nullptr : node->ParentNode();
    }
    if (node == nullptr || !node->GetButton()->Interactable || !node->GroupsInteractable()) {
        return nullptr;
    }
    return node;
}

bool Canvas::PointerDown(Vector2 canvasPoint) {
    if (!ActiveInHierarchy()) {
        return false;
    }
    pressed_ = ButtonAt(canvasPoint);
    // A hit without a button still counts as taken, so a plain panel keeps the press from canvases
    // below it.
    return pressed_.IsAlive() || Raycast(canvasPoint) != nullptr;
}

// Clicks only if the release is over the button that was pressed. The press is cleared before the
// event, so a handler that calls back in finds no press left over.
bool Canvas::PointerUp(Vector2 canvasPoint) {
    UINode* pressed = pressed_.Get();
    pressed_.Reset();
    if (pressed == nullptr || !ActiveInHierarchy() || ButtonAt(canvasPoint) != pressed) {
        return false;
    }
    pressed->GetButton()->OnClick.Raise();
    return true;
}

void Canvas::PointerMove(Vector2 canvasPoint) {
    UINode* now = ActiveInHierarchy() ? ButtonAt(canvasPoint) : nullptr;
    UINode* before = hovered_.Get();
    if (now == before) {
        return;
    }
    // Stored before the events, so handlers see the new state. The exit handler may destroy the
    // new node or change the hover, so the enter event is raised only if it is still the hovered
    // one.
    hovered_ = now;
    if (before != nullptr && before->GetButton() != nullptr) {
        before->GetButton()->OnPointerExit.Raise();
    }
    if (now != nullptr && hovered_.Get() == now) {
        now->GetButton()->OnPointerEnter.Raise();
    }
}

void Canvas::CancelPointer() {
    pressed_.Reset();
    ClearHover();
}

void Canvas::ClearHover() {
    UINode* before = hovered_.Get();
    hovered_.Reset();
    if (before != nullptr && before->GetButton() != nullptr) {
        before->GetButton()->OnPointerExit.Raise();
    }
}

// Forgets both nodes without raising an exit event, unlike CancelPointer.
void Canvas::OnDisable() {
    pressed_.Reset();
    hovered_.Reset();
}

// Keeps only canvases with no canvas above them in the hierarchy. The sort is stable, so equal
// SortingOrder values keep the order in which the scene lists them.
std::vector<Canvas*> Canvas::InDrawOrder(Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) {
        for (GameObject* p = c->Parent(); p != nullptr; p = p->Parent()) {
            if (dynamic_cast<Canvas*>(p) != nullptr) {
                return true;
            }
        }
        return false;
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder < b->SortingOrder;
    });
    return canvases;
}

namespace {
// What an object's class is to the walk below, found once per class: the walk meets every
// object of the scene each frame, and a cast per object costs more than the rest of it.
enum class UiKind : std::uint8_t { Other, Node, Canvas };

UiKind KindOf(GameObject& object) {
    static std::unordered_map<const std::type_info*, UiKind> kinds;
    const std::type_info* type = &typeid(object);
    if (const auto found = kinds.find(type); found != kinds.end()) {
        return found->second;
    }
    UiKind kind = UiKind::Other;
    // Canvas is tested first because it is a UINode too and would otherwise be taken for a plain
    // node.
    if (dynamic_cast<Canvas*>(&object) != nullptr) {
        kind = UiKind::Canvas;
    } else if (UINode::AsNode(&object) != nullptr) {
        kind = UiKind::Node;
    }
    kinds.emplace(type, kind);
    return kind;
}

// Collects only the topmost node of each UI subtree and does not descend into it. Canvas subtrees
// are left out whole; other objects are searched further down.
void CollectWorldSpaceUi(GameObject& object, std::vector<UINode*>& roots) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.GetChild(i);
        if (child == nullptr || !child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        switch (KindOf(*child)) {
            case UiKind::Canvas:
                break;
            case UiKind::Node:
                roots.push_back(static_cast<UINode*>(child));
                break;
            case UiKind::Other:
                CollectWorldSpaceUi(*child, roots);
                break;
        }
    }
}
}  // namespace

std::vector<UINode*> WorldSpaceUiRoots(Scene& scene) {
    std::vector<UINode*> roots;
    // Active in the hierarchy: the walk skips every switched-off object with its subtree.
    if (scene.Root().ActiveSelf()) {
        CollectWorldSpaceUi(scene.Root(), roots);
    }
    return roots;
}

bool Canvas::ScenePointerDown(Scene& scene, Vector2 canvasPoint) {
    std::vector<Canvas*> canvases = InDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->PointerDown(canvasPoint)) {
            return true;
        }
    }
    return false;
}

bool Canvas::ScenePointerUp(Scene& scene, Vector2 canvasPoint) {
    bool clicked = false;
    for (Canvas* canvas : InDrawOrder(scene)) {
        // The call stands left of the or, so every canvas gets its release and drops its press
        // even after one has clicked.
        clicked = canvas->PointerUp(canvasPoint) || clicked;
    }
    return clicked;
}

// The topmost canvas hit gets the move; all others lose their hover, so at most one canvas is left
// hovering.
void Canvas::ScenePointerMove(Scene& scene, Vector2 canvasPoint) {
    std::vector<Canvas*> canvases = InDrawOrder(scene);
    bool taken = false;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!taken && (*it)->Raycast(canvasPoint) != nullptr) {
            (*it)->PointerMove(canvasPoint);
            taken = true;
        } else {
            (*it)->ClearHover();
        }
    }
}

// The first canvas hit decides, even when it has no usable button there, which matches how presses
// are blocked.
UINode* Canvas::SceneButtonAt(Scene& scene, Vector2 canvasPoint) {
    std::vector<Canvas*> canvases = InDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->Raycast(canvasPoint) != nullptr) {
            return (*it)->ButtonAt(canvasPoint);
        }
    }
    return nullptr;
}

}  // namespace Vostrel
