#pragma once
// A node of the scene graph: name, tag, active flag, transform, components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace cs {

class Scene;

class GameObject final : public Object {
public:
    const std::string& name() const { return name_; }
    void setName(const std::string& name);
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    // Own flag, and own flag and every ancestor's.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), CallbacksOf<T>());
        return raw;
    }
    // Adds a component made elsewhere (the loader); mask as CallbacksOf<T>.
    Component* AttachComponent(std::unique_ptr<Component> c, uint32_t callbackMask);

    // First component of type T (or derived) on this object, else nullptr.
    template <class T>
    T* GetComponent() const {
        // A final class has no subclasses: its exact type is the whole test,
        // and cheaper than a cast that walks every component's class tree.
        if constexpr (std::is_final_v<T>) {
            for (auto& c : components_)
                if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants in hierarchy order; inactive ones are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Removes a component at once (OnDisable, OnDestroy, then gone).
    void RemoveComponent(Component* c);

    // Survives scene loads (only for root objects; a child is moved to the root).
    void DontDestroyOnLoad();
    bool keptAcrossLoads() const { return keep_; }

    template <class T>
    static constexpr uint32_t CallbacksOf() {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            m |= kCallsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            m |= kCallsLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            m |= kCallsFixedUpdate;
        return m;
    }

    // Made only by Scene::CreateGameObject.
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

private:
    friend class Scene;
    friend class SceneIndex;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool keep_ = false;
    bool destroyQueued_ = false;
    uint32_t order_ = 0;                   // position in scene order, kept by the scene's index
    uint32_t nameSlot_ = 0, tagSlot_ = 0;  // positions in the index's name and tag buckets
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject().GetComponentInChildren<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject().GetComponentsInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}

}  // namespace cs
