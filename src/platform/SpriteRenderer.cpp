/*
 * Tells which sprites can be seen and lists them for drawing: the scene gives its active sprites
 * in pre-order, those not drawn are dropped and the rest sorted.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/Scene.h"

namespace Vostrel {

SpriteRenderer::SpriteRenderer(std::string name, std::string sprite)
    : GameObject(std::move(name)), Sprite(std::move(sprite)) {}

bool SpriteRenderer::IsDrawn() const {
    return Visible && !Sprite.empty() && Color.a > 0.0f && ActiveInHierarchy();
}

std::vector<SpriteRenderer*> SpriteRenderer::InDrawOrder(Scene& scene) {
    std::vector<SpriteRenderer*> sprites = scene.FindObjectsOfType<SpriteRenderer>();
    std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->IsDrawn(); });
    // The sort must be stable: equal orders then keep the scene's pre-order.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         return a->SortingOrder < b->SortingOrder;
                     });
    return sprites;
}

}  // namespace Vostrel
