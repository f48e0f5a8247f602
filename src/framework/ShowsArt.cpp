/*
 * Walks a subtree recursively, each object before its children, and appends the sprite keys it
 * finds to the caller's list; entries already there stay, and a key used by several objects is
 * appended each time.
 */
#include "framework/ShowsArt.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiNode.h"

namespace Vostrel {

void CollectArt(const GameObject& root, std::vector<std::string>& keys) {
    auto add = [&keys](const std::string& key) {
        if (!key.empty()) {
            keys.push_back(key);
        }
    };
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&root)) {
        add(sprite->Sprite);
    }
    if (const auto* node = dynamic_cast<const UINode*>(&root); node && node->GetImage()) {
        add(node->GetImage()->Sprite);
    }
    if (const auto* shows = dynamic_cast<const IShowsArt*>(&root)) {
        // Collected apart first, so these keys also pass the empty-key filter.
        std::vector<std::string> later;
        shows->ArtItMayShow(later);
        for (const std::string& key : later) {
            add(key);
        }
    }
    for (const GameObject* child : root.Children()) {
        CollectArt(*child, keys);
    }
}

}  // namespace Vostrel
