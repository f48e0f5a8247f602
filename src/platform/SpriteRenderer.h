#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace Vostrel {

class Scene;

// A picture on the board, placed as a child of the board object it shows. The front end draws
// every SpriteRenderer that IsDrawn through the perspective camera, centred on the object's
// world position, turned and scaled with it.
class SpriteRenderer : public GameObject {
public:
    explicit SpriteRenderer(std::string name = "Sprite", std::string sprite = {});

    // Key of the art in the atlas the front end builds; empty draws nothing.
    std::string Sprite;
    Vostrel::Color Color = Vostrel::Color::White();
    bool FlipX = false;
    bool FlipY = false;
    // Width and height in world units before the object's scale.
    Vector2 Size{1.0f, 1.0f};
    // Higher orders draw above lower ones; equal orders draw in tree order.
    int SortingOrder = 0;
    bool Visible = true;

    // Active in the hierarchy, visible, with art and not fully transparent.
    bool IsDrawn() const;

    // Every drawn sprite of a scene, in draw order (sorting order, then tree order).
    static std::vector<SpriteRenderer*> InDrawOrder(Scene& scene);
};

}  // namespace Vostrel
