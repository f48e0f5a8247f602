#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Vostrel {

// Named factories of object subtrees (the game's prefabs): a factory builds a fresh, detached
// subtree, which runs no handlers until it is attached under an object of a scene.
class TemplateRegistry {
public:
    using Factory = std::function<std::unique_ptr<GameObject>()>;

    // The process-wide registry the game's content fills. Tests may build their own.
    static TemplateRegistry& Main();

    TemplateRegistry() = default;
    TemplateRegistry(const TemplateRegistry& other)
        : factories_(other.factories_), revision_(NextRevision()) {}
    TemplateRegistry& operator=(const TemplateRegistry& other) {
        factories_ = other.factories_;
        revision_ = NextRevision();
        return *this;
    }

    // Different for every registry and after every change to one: what is worked out from
    // the templates (the art they show) can be kept while it stays the same.
    std::uint64_t Revision() const { return revision_; }

    // False (and logged) for an empty name or factory, or a name already registered: two
    // templates under one name is a content mistake, not something to settle silently.
    bool Register(std::string name, Factory factory);
    // Registers a template that builds one object of type T from the given arguments.
    template <class T, class... Args>
    bool RegisterType(std::string name, Args... args) {
        return Register(std::move(name), [args...]() -> std::unique_ptr<GameObject> {
            return std::make_unique<T>(args...);
        });
    }
    bool Unregister(std::string_view name);
    void Clear() {
        factories_.clear();
        revision_ = NextRevision();
    }
    bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    std::vector<std::string> Names() const;  // sorted

    // A detached subtree from the template; null (logged) for an unknown name.
    std::unique_ptr<GameObject> Create(std::string_view name) const;

    // Builds the template and attaches it as the last child of `parent` (Awake and OnEnable
    // run before this returns when it comes alive). With a local position, the root of the
    // subtree is placed there before it is attached. Null (logged) for an unknown name, or when
    // the built object is not a T (then nothing is attached).
    GameObject* Instantiate(std::string_view name, GameObject& parent) const;
    GameObject* Instantiate(std::string_view name, GameObject& parent, Vector3 localPosition) const;
    template <class T>
    T* Instantiate(std::string_view name, GameObject& parent) const {
        return InstantiateAs<T>(name, parent, nullptr);
    }
    template <class T>
    T* Instantiate(std::string_view name, GameObject& parent, Vector3 localPosition) const {
        return InstantiateAs<T>(name, parent, &localPosition);
    }

private:
    static std::uint64_t NextRevision();

    template <class T>
    T* InstantiateAs(std::string_view name, GameObject& parent, const Vector3* position) const {
        std::unique_ptr<GameObject> built = Create(name);
        if (!built) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(built.get());
        if (typed == nullptr) {
            Log::Error("Template \"" + std::string(name) + "\" is not of the requested type");
            return nullptr;
        }
        if (position != nullptr) {
            built->SetLocalPosition(*position);
        }
        parent.AdoptChild(std::move(built));
        return typed;
    }

    std::map<std::string, Factory, std::less<>> factories_;
    std::uint64_t revision_ = NextRevision();
};

// Instantiate from the process-wide registry.
inline GameObject* Instantiate(std::string_view templateName, GameObject& parent) {
    return TemplateRegistry::Main().Instantiate(templateName, parent);
}
template <class T>
T* Instantiate(std::string_view templateName, GameObject& parent) {
    return TemplateRegistry::Main().Instantiate<T>(templateName, parent);
}

// Reuses objects of one template by switching them off and on; it never destroys them. The
// objects live under `parent` (which owns them, as every parent does); the pool keeps their
// order of creation and hands out the first one that is switched off.
template <class T>
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;
    using Prepare = std::function<void(T&)>;

    // Objects made from a template of `registry`.
    ObjectPool(GameObject& parent, std::string templateName,
               const TemplateRegistry& registry = TemplateRegistry::Main())
        : parent_(&parent), templateName_(std::move(templateName)), registry_(&registry) {}
    // Objects made by a factory of the caller.
    ObjectPool(GameObject& parent, Factory factory)
        : parent_(&parent), factory_(std::move(factory)) {}

    // The first switched-off object, switched on; otherwise a new one, attached active under
    // the parent (Awake, OnEnable). With `prepare`, a reused object is prepared while still
    // off and a new one is switched off after its creation, prepared, and switched on again,
    // so that its OnEnable always sees the prepared state. Null when nothing could be made.
    T* Get(const Prepare& prepare = {}) {
        Prune();
        for (auto& handle : objects_) {
            T* object = handle.Get();
            if (object != nullptr && !object->ActiveSelf()) {
                if (prepare) {
                    prepare(*object);
                }
                object->SetActive(true);
                return object;
            }
        }
        T* created = Make();
        if (created == nullptr) {
            return nullptr;
        }
        objects_.emplace_back(created);
        if (prepare) {
            created->SetActive(false);
            prepare(*created);
            created->SetActive(true);
        }
        return created;
    }

    // Switches the object off, for reuse.
    void Release(T& object) { object.SetActive(false); }
    void ReleaseAll() {
        for (auto& handle : objects_) {
            if (T* object = handle.Get()) {
                object->SetActive(false);
            }
        }
    }

    // Every pooled object still alive, in creation order.
    std::vector<T*> Objects() const {
        std::vector<T*> out;
        for (const auto& handle : objects_) {
            if (T* object = handle.Get()) {
                out.push_back(object);
            }
        }
        return out;
    }
    std::size_t Size() const { return Objects().size(); }
    std::size_t ActiveCount() const {
        std::size_t n = 0;
        for (T* object : Objects()) {
            n += object->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    const std::string& TemplateName() const { return templateName_; }

private:
    T* Make() {
        if (factory_) {
            std::unique_ptr<T> made = factory_();
            return made ? &parent_->AdoptChild(std::move(made)) : nullptr;
        }
        return registry_->Instantiate<T>(templateName_, *parent_);
    }
    // Something destroyed a pooled object after all: forget it.
    void Prune() {
        std::erase_if(objects_, [](const ObjectHandle<T>& h) { return !h.IsAlive(); });
    }

    GameObject* parent_;
    std::string templateName_;
    const TemplateRegistry* registry_ = nullptr;
    Factory factory_;
    std::vector<ObjectHandle<T>> objects_;
};

// One pool per template name, kept in the order the names were first asked for.
template <class T>
class KeyedObjectPool {
public:
    explicit KeyedObjectPool(GameObject& parent,
                             const TemplateRegistry& registry = TemplateRegistry::Main())
        : parent_(&parent), registry_(&registry) {}

    T* Get(std::string_view templateName, const typename ObjectPool<T>::Prepare& prepare = {}) {
        return PoolFor(templateName).Get(prepare);
    }
    ObjectPool<T>& PoolFor(std::string_view templateName) {
        if (ObjectPool<T>* pool = Find(templateName)) {
            return *pool;
        }
        pools_.emplace_back(
            std::string(templateName),
            std::make_unique<ObjectPool<T>>(*parent_, std::string(templateName), *registry_));
        return *pools_.back().second;
    }
    ObjectPool<T>* Find(std::string_view templateName) const {
        for (const auto& [name, pool] : pools_) {
            if (name == templateName) {
                return pool.get();
            }
        }
        return nullptr;
    }
    // Every pool in first-use order with its template name.
    const std::vector<std::pair<std::string, std::unique_ptr<ObjectPool<T>>>>& Pools() const {
        return pools_;
    }

private:
    GameObject* parent_;
    const TemplateRegistry* registry_;
    std::vector<std::pair<std::string, std::unique_ptr<ObjectPool<T>>>> pools_;
};

}  // namespace Vostrel
