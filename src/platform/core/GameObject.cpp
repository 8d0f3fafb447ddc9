/*
 * Keeps a game object's own state and tells its scene about each change of name, tag, effective
 * activity or components. Fields are updated before the scene is called, so it sees the new state,
 * and the old name or tag is passed along.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace cs {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    // The transform is put in directly, not through AttachComponent, so neither OnAttached nor
    // OnComponentAdded runs for it. It is the first entry in components_.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->awoken_ = true;  // a transform has no lifecycle of its own
    t->started_ = true;
    transform_ = t.get();
    transform_->MarkDirty();  // a fresh version, so a renderer pushes the first pose too
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setName(const std::string& name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = name;
    scene_->OnNameChanged(*this, old);
}

void GameObject::setTag(const std::string& tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = tag;
    scene_->OnTagChanged(*this, old);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent_)
        if (!t->gameObject_->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // The scene is told only when the effective state flips. Under an inactive parent, just the
    // object's own flag changes.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now) scene_->OnActivationChanged(*this, now);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, uint32_t callbackMask) {
    if (!c) return nullptr;
    Component* raw = c.get();
    // Owner and mask are set and the component is stored before OnAttached, which can therefore
    // use its object. The scene hears of it last.
    raw->gameObject_ = this;
    raw->callbackMask_ = callbackMask;
    components_.push_back(std::move(c));
    raw->OnAttached();
    scene_->OnComponentAdded(*raw);
    return raw;
}

void GameObject::RemoveComponent(Component* c) {
    if (c) scene_->RemoveComponentNow(*this, c);
}

void GameObject::DontDestroyOnLoad() {
    if (transform_->parent()) transform_->SetParent(nullptr, true);
    keep_ = true;
}

}  // namespace cs
