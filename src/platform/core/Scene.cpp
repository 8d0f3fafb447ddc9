/*
 * Drives game objects and their components through creation, Awake, OnEnable and Start, the phases
 * of a frame, and destruction. Activation and component changes arrive through the On... hooks,
 * which notify the index and lead to Deliver, Revoke, Enable or Disable; Enable queues unstarted
 * components for RunPendingStarts. Destroy only queues, and FlushQueues later runs the callbacks,
 * marks the targets dead and frees their memory last. RunLateUpdate has to be the last phase of a
 * frame, since it lets the next phase advance the frame number that routines are stamped with.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <deque>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneIndex.h"

namespace cs {

template <class F>
void Scene::ForEachLifecycleComponent(GameObject& go, F&& f) {
    // Starts at 1, so the first component gets no lifecycle calls. The size is read again on each
    // turn, so a component appended by a callback is visited too.
    for (size_t i = 1; i < go.components_.size(); ++i) f(*go.components_[i]);
}

namespace {

// Lists a parent before its children. Callers walk this snapshot, so callbacks can change the
// hierarchy without disturbing their loop.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

struct Scene::Impl {
    explicit Impl(const std::vector<GameObject*>& roots) : index(roots) {}
    SceneIndex index;
    RoutineScheduler routines;
    // Components that had OnEnable but not yet Start. The pointers are raw, so FlushQueues drops
    // dead ones before it frees memory.
    std::vector<Component*> pendingStarts;
    std::vector<Component*> startsRunning;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    // Components removed at once keep their memory until the end of the frame,
    // so a phase walking a callback list never touches freed memory.
    std::vector<std::unique_ptr<Component>> removed;
    bool objectsDied = false;
    bool rootsDied = false;  // dead roots wait in roots_ until the batch is done
    // Number of HoldLifecycle calls still open; callbacks are delivered only when it returns to 0.
    int holds = 0;
    std::vector<GameObject*> held;  // objects owed Awake/OnEnable when the hold ends
    int phaseDepth = 0;             // inside a frame phase: no memory is freed
    // Routines are not stepped in the frame they start in. A frame opens with
    // its first phase after the previous frame's LateUpdate, so a routine
    // started at the end of a frame (a scene load) steps in the next one.
    uint64_t frame = 0;
    bool frameClosed = true;
    // Lists reused by activation changes, one per nesting level (an OnEnable
    // may activate further objects), so showing and hiding allocates nothing.
    std::deque<std::vector<GameObject*>> activationLists;
    size_t activationDepth = 0;
    // Only the first phase after a LateUpdate advances the number. A routine started after the
    // LateUpdate of frame 5 is stamped 5 and can step in frame 6; one started in the Update of
    // frame 6 is stamped 6 and is skipped by that frame's RunRoutines.
    void OpenFrame() {
        if (!frameClosed) return;
        frameClosed = false;
        ++frame;
    }
};

Scene::Scene() : impl_(std::make_unique<Impl>(roots_)) {}

Scene::~Scene() {
    // Runs the remaining OnDisable and OnDestroy calls while impl_ still exists, because those
    // callbacks may call back into the scene.
    DestroyAll();
}

GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject* go = owned.get();
    objects_.push_back(std::move(owned));
    if (parent && &parent->gameObject().scene() != this) {
        Log::Error("SCENE: parent of '" + name + "' is in another scene; made a root");
        parent = nullptr;
    }
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else {
        roots_.push_back(go);
    }
    impl_->index.AddName(*go, go->name_);
    impl_->index.AddTag(*go, go->tag_);
    impl_->index.StructureChanged();
    return go;
}

void Scene::Destroy(GameObject* go) {
    if (!go || !go->IsAlive() || go->destroyQueued_) return;
    // Makes repeated calls harmless. DestroyNow sets the same flag on the whole subtree, so its
    // callbacks cannot queue those objects again.
    go->destroyQueued_ = true;
    impl_->destroyObjects.emplace_back(go);
}

void Scene::Destroy(Component* c) {
    if (!c || !c->IsAlive()) return;
    if (c == &c->transform()) {
        Log::Error("SCENE: the Transform of '" + c->name() +
                   "' cannot be destroyed; destroy the object");
        return;
    }
    // A component may be queued twice: once the first removal marks it dead, the second Ref gives
    // nullptr and is skipped.
    impl_->destroyComponents.emplace_back(c);
}

void Scene::FlushDestroyed() {
    if (impl_->phaseDepth > 0) return;  // the engine flushes at the end of the frame
    FlushQueues();
}

// Repeats until both queues stay empty, because OnDisable and OnDestroy may destroy more. Memory
// is released only after the loop, so pointers used by the callbacks stay valid throughout.
void Scene::FlushQueues() {
    Impl& m = *impl_;
    while (!m.destroyObjects.empty() || !m.destroyComponents.empty()) {
        // The batch moves to locals, so callbacks add to fresh queues and not to the list being
        // walked.
        auto objects = std::move(m.destroyObjects);
        auto components = std::move(m.destroyComponents);
        m.destroyObjects.clear();
        m.destroyComponents.clear();
        for (auto& r : objects)
            if (GameObject* go = r.get()) DestroyNow(*go);
        // One pass for the whole batch: erasing each root on its own is
        // quadratic in the number of roots destroyed together.
        if (m.rootsDied) {
            m.rootsDied = false;
            std::erase_if(roots_, [](const GameObject* go) { return !go->IsAlive(); });
        }
        if (!objects.empty()) m.routines.StopOfDeadOwners();
        for (auto& r : components)
            if (Component* c = r.get()) RemoveComponentNow(c->gameObject(), c);
    }
    // Has to come before objects_ and removed are cleared; otherwise this IsAlive call would read
    // freed components.
    std::erase_if(m.pendingStarts, [](Component* c) { return !c->IsAlive(); });
    if (m.objectsDied) {
        m.objectsDied = false;
        std::erase_if(objects_,
                      [](const std::unique_ptr<GameObject>& go) { return !go->IsAlive(); });
    }
    m.removed.clear();
}

// The order matters: every OnDisable in the subtree, then every OnDestroy, then the destroyed
// event, all while handles still resolve. Only then is the root unlinked and everything marked
// dead. The memory stays until FlushQueues ends.
void Scene::DestroyNow(GameObject& root) {
    Impl& m = *impl_;
    std::vector<GameObject*> list;
    CollectSubtree(root, list);
    for (GameObject* go : list) go->destroyQueued_ = true;
    Revoke(list);
    for (GameObject* go : list)
        ForEachLifecycleComponent(*go, [](Component& c) {
            // A component that never had Awake, such as one on an object that was never active,
            // gets no OnDestroy.
            if (c.awoken_) c.OnDestroy();
        });
    for (GameObject* go : list) objectDestroyed_.Invoke(*go);

    Transform& t = root.transform();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_->MarkDirty();
        t.parent_ = nullptr;
    } else {
        m.rootsDied = true;
    }
    for (GameObject* go : list) {
        m.index.RemoveName(*go, go->name_);
        m.index.RemoveTag(*go, go->tag_);
        for (auto& c : go->components_) c->MarkDead();
        go->MarkDead();
    }
    m.index.StructureChanged();
    m.objectsDied = true;
}

// Only the keep_ flag of a root counts; children go or stay with their root. It calls FlushQueues
// directly, without the phase test of FlushDestroyed, so it belongs between phases.
void Scene::DestroyAllExceptKept() {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots)
        if (!go->keep_) Destroy(go);
    FlushQueues();
}

void Scene::DestroyAll() {
    // Routines end first, so none outlives the objects it works on.
    impl_->routines.StopAll();
    std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots) Destroy(go);
    FlushQueues();
}

void Scene::HoldLifecycle() {
    ++impl_->holds;
}

void Scene::ReleaseLifecycle() {
    // An unmatched release is ignored. With two holds open, the first release leaves the count at
    // 1 and only the second delivers.
    if (impl_->holds == 0 || --impl_->holds > 0) return;
    std::vector<GameObject*> owed = std::move(impl_->held);
    impl_->held.clear();
    Deliver(owed);
}

GameObject* Scene::Find(const std::string& name) const {
    if (name.find('/') == std::string::npos) return impl_->index.FirstActiveNamed(name);
    // A path from a root: "HUD/Time" or "/HUD/Time".
    size_t start = name[0] == '/' ? 1 : 0;
    size_t slash = name.find('/', start);
    // For "/HUD/Time", start is 1 and slash is 4, giving "HUD" and "Time". For "/HUD" there is no
    // second slash: the huge length is cut at the end of the string and rest is empty, so the root
    // itself is the match.
    std::string rootName = name.substr(start, slash - start);
    std::string rest = slash == std::string::npos ? "" : name.substr(slash + 1);
    for (GameObject* root : roots_) {
        if (!root->IsAlive() || root->name_ != rootName) continue;
        Transform* t = rest.empty() ? &root->transform() : root->transform().Find(rest);
        // An inactive match does not end the search; another root of the same name may still
        // supply an active one.
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    return impl_->index.FirstActiveTagged(tag);
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    return impl_->index.ActiveTagged(tag);
}

const std::vector<Component*>& Scene::ComponentsOfType(std::type_index type,
                                                       bool (*isA)(const Component*)) const {
    return impl_->index.OfType(type, isA);
}

void Scene::RunPendingStarts() {
    Impl& m = *impl_;
    m.OpenFrame();
    ++m.phaseDepth;
    // Starts may create components that are owed a Start too: run until none is left.
    while (!m.pendingStarts.empty()) {
        m.startsRunning.swap(m.pendingStarts);
        for (Component* c : m.startsRunning) {
            // A component enabled twice before its Start is queued twice, and started_ lets only
            // the first entry through. One that is disabled by now is dropped here and queued
            // again by its next Enable.
            if (c->IsAlive() && !c->started_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            }
        }
        m.startsRunning.clear();
    }
    --m.phaseDepth;
}

namespace {

// Calls `call` on each started component of a list built at the phase start.
// When the scene changed meanwhile, each entry is checked again first.
template <class F>
void RunList(const std::vector<Component*>& list, const SceneIndex& index, F call) {
    for (Component* c : list) {
        // While the lists are not dirty, nothing has changed since RefreshLists, so the
        // per-component test can be skipped.
        if (index.listsDirty() && !(c->IsAlive() && c->isActiveAndEnabled())) continue;
        // A component enabled during a phase waits here until RunPendingStarts has called its
        // Start.
        if (!c->started()) continue;
        call(c);
    }
}

}  // namespace

void Scene::RunFixedUpdate() {
    Impl& m = *impl_;
    m.OpenFrame();
    m.index.RefreshLists();
    ++m.phaseDepth;
    RunList(m.index.fixedUpdates(), m.index, [](Component* c) { c->FixedUpdate(); });
    --m.phaseDepth;
}

void Scene::RunUpdate() {
    Impl& m = *impl_;
    m.OpenFrame();
    m.index.RefreshLists();
    ++m.phaseDepth;
    RunList(m.index.updates(), m.index, [](Component* c) { c->Update(); });
    --m.phaseDepth;
}

void Scene::RunRoutines(double scaledDelta, double unscaledDelta) {
    Impl& m = *impl_;
    m.OpenFrame();
    ++m.phaseDepth;
    m.routines.Run(scaledDelta, unscaledDelta, m.frame);
    --m.phaseDepth;
}

void Scene::RunLateUpdate() {
    Impl& m = *impl_;
    m.index.RefreshLists();
    ++m.phaseDepth;
    RunList(m.index.lateUpdates(), m.index, [](Component* c) { c->LateUpdate(); });
    --m.phaseDepth;
    m.frameClosed = true;
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    // The component's own enabled flag is not tested: its first step still runs at once, and later
    // steps wait until it is enabled.
    if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("ROUTINE: cannot start a routine on inactive object '" + owner.name() + "'");
        return 0;
    }
    return impl_->routines.Start(owner, std::move(routine), impl_->frame);
}

void Scene::StopRoutine(RoutineHandle handle) {
    impl_->routines.Stop(handle);
}

void Scene::StopRoutinesOf(const Component& owner) {
    impl_->routines.StopOwnedBy(owner);
}

size_t Scene::routineCount() const {
    return impl_->routines.count();
}

void Scene::OnHierarchyChanged() {
    impl_->index.StructureChanged();
}

void Scene::OnActivationChanged(GameObject& go, bool nowActive) {
    Impl& m = *impl_;
    m.index.ActivityChanged();
    if (m.activationDepth == m.activationLists.size()) m.activationLists.emplace_back();
    // This reference survives nested activations because growing a deque at its end does not move
    // the existing lists.
    std::vector<GameObject*>& list = m.activationLists[m.activationDepth];
    // Gives the nesting level back on every exit, including the early return under a hold.
    struct Level {
        size_t& depth;
        ~Level() { --depth; }
    } level{++m.activationDepth};
    list.clear();
    CollectSubtree(go, list);
    if (nowActive) {
        if (m.holds > 0) {
            m.held.insert(m.held.end(), list.begin(), list.end());
            return;
        }
        Deliver(list);
    } else {
        Revoke(list);
        m.routines.StopOfDeadOwnersAnd(
            [](const Component& c) { return !c.gameObject().activeInHierarchy(); });
    }
}

void Scene::OnNameChanged(GameObject& go, const std::string& oldName) {
    // The object already carries its new name, so the old entry can only be found through oldName.
    impl_->index.RemoveName(go, oldName);
    impl_->index.AddName(go, go.name_);
}

void Scene::OnTagChanged(GameObject& go, const std::string& oldTag) {
    impl_->index.RemoveTag(go, oldTag);
    impl_->index.AddTag(go, go.tag_);
}

void Scene::OnComponentAdded(Component& c) {
    Impl& m = *impl_;
    m.index.ActivityChanged();
    GameObject& go = c.gameObject();
    if (!go.activeInHierarchy()) return;
    if (m.holds > 0) {
        if (m.held.empty() || m.held.back() != &go) m.held.push_back(&go);
        return;
    }
    c.awoken_ = true;
    c.Awake();
    // Awake may have disabled the component, deactivated its object or already caused Enable
    // through OnComponentEnabledChanged, so everything is tested again.
    if (c.IsAlive() && c.enabled_ && !c.enableCalled_ && go.activeInHierarchy()) Enable(c);
}

void Scene::OnComponentEnabledChanged(Component& c) {
    Impl& m = *impl_;
    m.index.ActivityChanged();
    GameObject& go = c.gameObject();
    if (!go.activeInHierarchy()) return;
    if (c.enabled_) {
        // A component without Awake is left alone, since the code that delivers its Awake also
        // enables it afterwards.
        if (m.holds > 0 || !c.awoken_) {
            if (m.holds > 0) m.held.push_back(&go);
            return;
        }
        if (!c.enableCalled_) Enable(c);
    } else if (c.enableCalled_) {
        Disable(c);
    }
}

void Scene::Deliver(const std::vector<GameObject*>& objects) {
    // Every Awake first, so OnEnable may use any partner of the batch.
    for (GameObject* go : objects) {
        if (!go->IsAlive() || !go->activeInHierarchy()) continue;
        ForEachLifecycleComponent(*go, [](Component& c) {
            if (c.awoken_) return;
            c.awoken_ = true;
            c.Awake();
        });
    }
    for (GameObject* go : objects) {
        // Tested again because an Awake in the first pass may have deactivated this object. The
        // per-component flags make repeated entries in the batch harmless.
        if (!go->IsAlive() || !go->activeInHierarchy()) continue;
        ForEachLifecycleComponent(*go, [this](Component& c) {
            if (c.awoken_ && c.enabled_ && !c.enableCalled_) Enable(c);
        });
    }
}

void Scene::Revoke(const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects)
        ForEachLifecycleComponent(*go, [this](Component& c) {
            // Only components that had OnEnable get OnDisable, which keeps the two calls paired.
            if (c.enableCalled_) Disable(c);
        });
}

void Scene::Enable(Component& c) {
    // Set before the callback, so an OnEnable that turns its own component off is answered with
    // OnDisable.
    c.enableCalled_ = true;
    c.OnEnable();
    if (!c.started_) impl_->pendingStarts.push_back(&c);
}

void Scene::Disable(Component& c) {
    // Cleared first, so a change made inside OnDisable cannot disable the component a second time.
    c.enableCalled_ = false;
    c.OnDisable();
}

void Scene::RemoveComponentNow(GameObject& go, Component* c) {
    Impl& m = *impl_;
    if (c == go.transform_) {
        Log::Error("SCENE: the Transform of '" + go.name_ + "' cannot be removed");
        return;
    }
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == go.components_.end()) return;
    // Ownership leaves the object before the callbacks run, so they no longer find the component
    // in components_, while c stays valid until FlushQueues clears removed.
    std::unique_ptr<Component> owned = std::move(*it);
    go.components_.erase(it);
    m.index.ActivityChanged();
    if (c->enableCalled_) Disable(*c);
    if (c->awoken_) c->OnDestroy();
    m.routines.StopOwnedBy(*c);
    c->MarkDead();
    m.removed.push_back(std::move(owned));
}

}  // namespace cs
