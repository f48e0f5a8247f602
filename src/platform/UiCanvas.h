#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/UiNode.h"

namespace Vostrel {

class Scene;

// The root of a tree of UI nodes: a screen-space overlay that fills the reference canvas.
// Each scene has one; the cross-scene overlay is another, drawn above them. The front end
// draws every canvas of the scene (InDrawOrder) and hands pointer input, mapped from window
// pixels to canvas coordinates, to ScenePointerDown / Up / Move.
//
// Draw order inside a canvas is the tree's pre-order: a parent before its children, siblings
// in order, so a later node draws over an earlier one and wins the press.
class Canvas : public UINode {
public:
    explicit Canvas(std::string name = "Canvas", int sortingOrder = 0);

    // Canvases with a higher order draw above (and take presses before) lower ones.
    int SortingOrder = 0;
    // The camera the overlay is associated with (each scene's manager points the cross-scene
    // overlay at its main camera). A screen-space overlay is drawn the same either way.
    ObjectHandle<GameObject> WorldCamera;

    // Every visible node of this canvas (itself included), in draw order.
    std::vector<UINode*> DrawList();
    // The top-most node under the point that catches presses, or null.
    UINode* Raycast(Vector2 canvasPoint);
    // The node whose button a press at the point reaches: the nearest button at or above the
    // top-most raycast target, if it and the groups above it are interactable. Null when
    // nothing is there, when the top-most target belongs to no button (a panel covering what
    // lies beneath), or when that button cannot be used.
    UINode* ButtonAt(Vector2 canvasPoint);

    // A press: remembers the button under the point. True when something on this canvas
    // caught the press (a button or a covering panel).
    bool PointerDown(Vector2 canvasPoint);
    // A release: clicks the pressed button if the release is still over it and it is still
    // usable. True when a click was raised.
    bool PointerUp(Vector2 canvasPoint);
    // Pointer movement: raises enter / exit on the buttons it moves onto and off.
    void PointerMove(Vector2 canvasPoint);
    // Forgets the hover, raising exit on the hovered button.
    void ClearHover();
    // Forgets the press and the hover.
    void CancelPointer();

    // The canvases of a scene that are not inside another canvas, active ones only, in draw
    // order: by sorting order, then tree order (so the last one is drawn on top).
    static std::vector<Canvas*> InDrawOrder(Scene& scene);
    // Pointer input for a whole scene: the top-most canvas with a target under the point takes
    // the press; releases go to every canvas (only the one holding a press reacts).
    static bool ScenePointerDown(Scene& scene, Vector2 canvasPoint);
    static bool ScenePointerUp(Scene& scene, Vector2 canvasPoint);
    static void ScenePointerMove(Scene& scene, Vector2 canvasPoint);
    // The button a press at the point would reach in the whole scene (the top-most canvas with
    // a target there decides), or null.
    static UINode* SceneButtonAt(Scene& scene, Vector2 canvasPoint);

protected:
    void OnDisable() override;

private:
    ObjectHandle<UINode> pressed_;
    ObjectHandle<UINode> hovered_;
};

// World-space user interface: a UINode hung under a scene object that is neither a UINode nor
// inside a canvas (an enemy's bar and counter, a floating number, the bar over the character)
// belongs to that object and moves with it. Its tree is laid out as it would be alone on the
// reference canvas; the front end then draws it on the screen's UI layer with its pivot on the
// screen point of the node's world position, above the board and below every canvas, so a
// pop-up always covers it. One world unit (one cell of the board) spans this many of its
// units, whatever the camera's field of view: the readouts grow and shrink with the board.
inline constexpr float kWorldUiUnitsPerWorldUnit = 160.0f;

// The world-space nodes of a scene that are active in the hierarchy: the top node of each tree,
// in tree order (the later one is drawn over the earlier one).
std::vector<UINode*> WorldSpaceUiRoots(Scene& scene);

}  // namespace Vostrel
