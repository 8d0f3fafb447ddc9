#pragma once
// Components: the game's behaviour hangs on these. The engine calls the
// lifecycle methods in the order of the frame (see Engine.h):
//   Awake, OnEnable  when the object is created active or first activated;
//   Start            once, before the first Update, on the first frame it is enabled and active;
//   FixedUpdate      every fixed step (1/60 s) before the physics step;
//   Update, LateUpdate every frame; contacts after each physics step;
//   OnDisable, OnDestroy when disabled/deactivated and destroyed.
// Only enabled components of objects active in the hierarchy get updates,
// routines and contacts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

// Gives a component type its registered name, the class's own name, once:
//   class GameActivity : public Component {
//   public:
//       CS_COMPONENT(GameActivity)
// so that Registry().Register<GameActivity>() registers it as "GameActivity".
#define CS_COMPONENT(Type)                          \
    using RegisteredType = Type;                    \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }

namespace cs {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Which per-frame callbacks a component type overrides; worked out at compile
// time by GameObject::AddComponent so the engine only calls what exists.
enum CallbackMask : uint32_t {
    kCallsUpdate = 1u << 0,
    kCallsLateUpdate = 1u << 1,
    kCallsFixedUpdate = 1u << 2,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The type name registered with the loader ("GameActivity"); empty for
    // types that are only made in code.
    virtual const char* TypeName() const { return ""; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a timed routine owned by this component; it ends with the
    // component's object (deactivated or destroyed) or by StopRoutine.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Lifecycle, overridden by the game's components.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts (physics). `other` is the other side's collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Engine bookkeeping (not for game code).
    uint32_t callbackMask() const { return callbackMask_; }
    bool started() const { return started_; }
    bool attached() const { return gameObject_ != nullptr; }  // put on an object

protected:
    // Engine components that keep a registry in their scene join it here:
    // called once when the component is put on its object, before Awake
    // (game code uses Awake).
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered, OnDisable owed
    uint32_t callbackMask_ = 0;
};

}  // namespace cs
