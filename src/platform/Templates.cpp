/*
 * Keeps a map from template name to factory and builds detached object trees from it. A successful
 * registration or removal takes a new revision, so anything cached from the templates can tell
 * that it is stale. Create does the lookup and logs failures; both Instantiate overloads go
 * through InstantiateAs, which calls Create before it attaches the result to the parent.
 */
#include "platform/Templates.h"

#include <atomic>

namespace Vostrel {

// All registries draw from this one counter, so equal revisions mean the same registry in the same
// state. Relaxed order is enough because only uniqueness matters.
std::uint64_t TemplateRegistry::NextRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

TemplateRegistry& TemplateRegistry::Main() {
    static TemplateRegistry registry;
    return registry;
}

bool TemplateRegistry::Register(std::string name, Factory factory) {
    if (name.empty() || !factory) {
        Log::Error("Template registration needs a name and a factory");
        return false;
    }
    if (Has(name)) {
        Log::Error("Template \"" + name + "\" is already registered");
        return false;
    }
    factories_.emplace(std::move(name), std::move(factory));
    revision_ = NextRevision();
    return true;
}

bool TemplateRegistry::Unregister(std::string_view name) {
    // The map's std::less<> comparator allows this search by string_view without building a
    // temporary string.
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        return false;
    }
    factories_.erase(it);
    revision_ = NextRevision();
    return true;
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) {
        names.push_back(name);
    }
    return names;
}

std::unique_ptr<GameObject> TemplateRegistry::Create(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        Log::Error("No template \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::unique_ptr<GameObject> built = it->second();
    if (!built) {
        Log::Error("Template \"" + std::string(name) + "\" built nothing");
    }
    return built;
}

GameObject* TemplateRegistry::Instantiate(std::string_view name, GameObject& parent) const {
    return InstantiateAs<GameObject>(name, parent, nullptr);
}

GameObject* TemplateRegistry::Instantiate(std::string_view name, GameObject& parent,
                                          Vector3 localPosition) const {
    return InstantiateAs<GameObject>(name, parent, &localPosition);
}

}  // namespace Vostrel
