#pragma once
// The live objects of the game: creation, finding, deferred destruction and
// the timed-routine scheduler. Scene order is the roots in creation order,
// each in hierarchy order (depth first, parent before children).
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/StateSlots.h"

namespace cs {

class Scene {
public:
    Scene();
    ~Scene();  // destroys every object
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object at the origin (under parent when given). Awake and
    // OnEnable of components added later run as they are added, once the
    // object is active in the hierarchy.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);

    // Deferred: takes effect at the end of the frame (children go with it).
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // End of frame: runs the destroy queue.
    void FlushDestroyed();
    // Every object not kept across loads is destroyed now.
    void DestroyAllExceptKept();
    // Every object is destroyed now (OnDisable/OnDestroy run), routines end.
    void DestroyAll();

    // While held, components added and objects activated get no Awake/OnEnable;
    // releasing the last hold delivers them (all Awakes, then all OnEnables),
    // so the loader can resolve references first. Holds nest.
    void HoldLifecycle();
    void ReleaseLifecycle();

    // First active object with this name / tag in scene order (indexed).
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // First component of type T (or derived) on an object active in the
    // hierarchy, in scene order. Enabled or not: a partner found at start may
    // be switched on later. Cached per type until the scene changes.
    template <class T>
    T* FindObjectOfType() const {
        const auto& found = ComponentsOfType(typeid(T), &IsA<T>);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : ComponentsOfType(typeid(T), &IsA<T>))
            out.push_back(dynamic_cast<T*>(c));
        return out;
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Frame phases, called by the engine in this order.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines(double scaledDelta, double unscaledDelta);
    void RunLateUpdate();  // also ends the frame for the routine scheduler

    // Routines (see Routine.h); owned by a component.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    size_t routineCount() const;

    // Engine hooks: called by GameObject and Component when the structure or
    // activation changes, so indices and update lists stay right.
    void OnHierarchyChanged();
    void OnActivationChanged(GameObject& go, bool nowActive);
    void OnNameChanged(GameObject& go, const std::string& oldName);
    void OnTagChanged(GameObject& go, const std::string& oldTag);
    void OnComponentAdded(Component& c);
    void OnComponentEnabledChanged(Component& c);

    // Notified before an object's memory goes (physics drops its bodies).
    Event<GameObject&>& objectDestroyed() { return objectDestroyed_; }

    // This scene's registry of type T (its enabled renderers, canvases, overlay
    // drawers, ...): made on first use, gone with the scene, seen by no other scene.
    template <class T>
    T& Registry() {
        return registries_.Get<T>();
    }

private:
    friend class GameObject;
    friend class Transform;
    struct Impl;
    template <class T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    const std::vector<Component*>& ComponentsOfType(std::type_index type,
                                                    bool (*isA)(const Component*)) const;
    // Calls f for each component of `go` but its Transform (always the first;
    // it has no lifecycle of its own). Indexed, so one added on the way is visited too.
    template <class F>
    static void ForEachLifecycleComponent(GameObject& go, F&& f);
    void RemoveComponentNow(GameObject& go, Component* c);
    void DestroyNow(GameObject& go);
    void FlushQueues();
    void Deliver(const std::vector<GameObject*>& objects);
    void Revoke(const std::vector<GameObject*>& objects);
    void Enable(Component& c);
    void Disable(Component& c);

    StateSlots registries_;  // first member: outlives the objects that leave them
    std::unique_ptr<Impl> impl_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    Event<GameObject&> objectDestroyed_;
};

}  // namespace cs
