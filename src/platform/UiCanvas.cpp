#include "platform/UiCanvas.h"

#include <algorithm>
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

UINode* Canvas::Raycast(Vector2 canvasPoint) {
    const std::vector<UINode*> nodes = FindObjectsOfType<UINode>();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if ((*it)->IsRaycastTarget() && (*it)->ContainsCanvasPoint(canvasPoint)) {
            return *it;
        }
    }
    return nullptr;
}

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
    return pressed_.IsAlive() || Raycast(canvasPoint) != nullptr;
}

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

void Canvas::OnDisable() {
    pressed_.Reset();
    hovered_.Reset();
}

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
        clicked = canvas->PointerUp(canvasPoint) || clicked;
    }
    return clicked;
}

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
