/*
 * Answers scene queries from views that are rebuilt only when a read finds them stale. A structure
 * change marks the scene order and the callback lists stale and raises the change version, while
 * an activity change leaves the order alone. Lookups by name or tag go through Sorted, which
 * renumbers the objects first if needed and then sorts the one bucket asked for. Callback lists
 * and type lookups are both filtered from ActiveComponents, so one walk of the hierarchy serves
 * them all until the next change.
 */
#include "platform/core/SceneIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace cs {
namespace {

void AppendSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) AppendSubtree(child->gameObject(), out);
}

// The components of an object and its descendants in hierarchy order, an
// inactive object's whole subtree left out: no walk up to the root per object.
void AppendActiveComponents(GameObject& go, std::vector<Component*>& out) {
    if (!go.activeSelf()) return;
    for (auto& c : go.components()) out.push_back(c.get());
    for (Transform* child : go.transform().children())
        AppendActiveComponents(child->gameObject(), out);
}

}  // namespace

void SceneIndex::StructureChanged() {
    orderDirty_ = true;
    // A move can also change which objects are active and the order their callbacks run in, so
    // those views go stale too.
    ActivityChanged();
}

void SceneIndex::RefreshOrder() {
    if (!orderDirty_) return;
    order_.clear();
    for (GameObject* root : roots_)
        if (root->IsAlive()) AppendSubtree(*root, order_);  // a destroy batch may hold dead roots
    // Each object carries its own rank, so sorting a bucket compares two integers instead of
    // walking the hierarchy.
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->order_ = static_cast<uint32_t>(i);
    orderDirty_ = false;
    // The new version makes each bucket sorted under the old ranks count as unsorted.
    ++orderVersion_;
}

// An object sits in a name bucket and a tag bucket at once, so the member pointer picks which of
// its two slots the shared code uses.
void SceneIndex::AddName(GameObject& go, const std::string& name) {
    Add(names_, go, name, &GameObject::nameSlot_);
}
void SceneIndex::RemoveName(GameObject& go, const std::string& name) {
    Remove(names_, go, name, &GameObject::nameSlot_);
}
void SceneIndex::AddTag(GameObject& go, const std::string& tag) {
    Add(tags_, go, tag, &GameObject::tagSlot_);
}
void SceneIndex::RemoveTag(GameObject& go, const std::string& tag) {
    Remove(tags_, go, tag, &GameObject::tagSlot_);
}

void SceneIndex::Add(Buckets& b, GameObject& go, const std::string& key,
                     uint32_t GameObject::*slot) {
    Bucket& bucket = b[key];
    go.*slot = static_cast<uint32_t>(bucket.objects.size());
    bucket.objects.push_back(&go);
    // 0 never equals orderVersion_, which starts at 1, so it means unsorted.
    bucket.sortedAt = 0;
}

// The object's slot says where it sits, and the last object takes its place:
// removing many objects from one bucket (all "Untagged") stays linear. The
// bucket is sorted into scene order again when next read.
void SceneIndex::Remove(Buckets& b, GameObject& go, const std::string& key,
                        uint32_t GameObject::*slot) {
    auto it = b.find(key);
    if (it == b.end()) return;
    std::vector<GameObject*>& objects = it->second.objects;
    const uint32_t at = go.*slot;
    // The slot counts only if the bucket holds this object there; a second removal, or one under
    // another key, changes nothing.
    if (at >= objects.size() || objects[at] != &go) return;
    // With [A, B, C], removing A (slot 0) gives [C, B] and C's slot becomes 0.
    objects[at] = objects.back();
    objects[at]->*slot = at;
    objects.pop_back();
    it->second.sortedAt = 0;
    if (objects.empty()) b.erase(it);
}

SceneIndex::Bucket* SceneIndex::Sorted(Buckets& b, const std::string& key,
                                       uint32_t GameObject::*slot) {
    auto it = b.find(key);
    if (it == b.end()) return nullptr;
    // Must come before the version check below, since it may raise orderVersion_.
    RefreshOrder();
    Bucket& bucket = it->second;
    if (bucket.sortedAt != orderVersion_) {
        std::sort(bucket.objects.begin(), bucket.objects.end(),
                  [](const GameObject* a, const GameObject* c) { return a->order_ < c->order_; });
        // Sorting moved the objects, so their slots are written again; with old slots Remove would
        // miss them and leave them in the bucket.
        for (size_t i = 0; i < bucket.objects.size(); ++i)
            bucket.objects[i]->*slot = static_cast<uint32_t>(i);
        bucket.sortedAt = orderVersion_;
    }
    return &bucket;
}

GameObject* SceneIndex::FirstActiveNamed(const std::string& name) {
    if (Bucket* b = Sorted(names_, name, &GameObject::nameSlot_))
        for (GameObject* go : b->objects)
            if (go->activeInHierarchy()) return go;
    return nullptr;
}

GameObject* SceneIndex::FirstActiveTagged(const std::string& tag) {
    if (Bucket* b = Sorted(tags_, tag, &GameObject::tagSlot_))
        for (GameObject* go : b->objects)
            if (go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> SceneIndex::ActiveTagged(const std::string& tag) {
    std::vector<GameObject*> out;
    if (Bucket* b = Sorted(tags_, tag, &GameObject::tagSlot_))
        for (GameObject* go : b->objects)
            if (go->activeInHierarchy()) out.push_back(go);
    return out;
}

void SceneIndex::RefreshLists() {
    if (!listsDirty_) return;
    RefreshOrder();
    update_.clear();
    late_.clear();
    fixed_.clear();
    for (Component* c : ActiveComponents()) {
        // ActiveComponents looks only at the objects' activity, so disabled components are dropped
        // here.
        if (!c->enabled()) continue;
        uint32_t m = c->callbackMask();
        if (m & kCallsUpdate) update_.push_back(c);
        if (m & kCallsLateUpdate) late_.push_back(c);
        if (m & kCallsFixedUpdate) fixed_.push_back(c);
    }
    listsDirty_ = false;
}

const std::vector<Component*>& SceneIndex::ActiveComponents() {
    if (activeVersion_ == changeVersion_) return active_;
    active_.clear();
    for (GameObject* root : roots_)
        if (root->IsAlive()) AppendActiveComponents(*root, active_);
    activeVersion_ = changeVersion_;
    return active_;
}

const std::vector<Component*>& SceneIndex::OfType(std::type_index type,
                                                  bool (*isA)(const Component*)) {
    TypeCache& cache = types_[type];
    // A new cache entry has version 0 and is filled on first use. A type without matches keeps its
    // empty list, so asking again costs no new scan.
    if (cache.version != changeVersion_) {
        cache.found.clear();
        for (Component* c : ActiveComponents())
            if (isA(c)) cache.found.push_back(c);
        cache.version = changeVersion_;
    }
    return cache.found;
}

}  // namespace cs
