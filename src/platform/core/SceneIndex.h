#pragma once
// The scene's derived views: scene order, objects by name and tag, the
// per-frame callback lists and the per-type find cache. Each view is rebuilt
// lazily after the scene's structure or activation changed, never per frame.
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace cs {

class Component;
class GameObject;

class SceneIndex {
public:
    explicit SceneIndex(const std::vector<GameObject*>& roots) : roots_(roots) {}

    // Objects created, destroyed or moved in the hierarchy.
    void StructureChanged();
    // Activation, enabled flags or the component set changed.
    void ActivityChanged() {
        listsDirty_ = true;
        ++changeVersion_;
    }
    bool listsDirty() const { return listsDirty_; }

    void AddName(GameObject& go, const std::string& name);
    void RemoveName(GameObject& go, const std::string& name);
    void AddTag(GameObject& go, const std::string& tag);
    void RemoveTag(GameObject& go, const std::string& tag);

    GameObject* FirstActiveNamed(const std::string& name);
    GameObject* FirstActiveTagged(const std::string& tag);
    std::vector<GameObject*> ActiveTagged(const std::string& tag);

    // Rebuilds the callback lists when stale. The lists are only rebuilt here,
    // so a phase can walk one while components change the scene.
    void RefreshLists();
    const std::vector<Component*>& updates() const { return update_; }
    const std::vector<Component*>& lateUpdates() const { return late_; }
    const std::vector<Component*>& fixedUpdates() const { return fixed_; }

    const std::vector<Component*>& ActiveComponents();
    const std::vector<Component*>& OfType(std::type_index type, bool (*isA)(const Component*));

private:
    struct Bucket {
        std::vector<GameObject*> objects;
        uint64_t sortedAt = 0;  // order version the objects were last sorted for
    };
    using Buckets = std::unordered_map<std::string, Bucket>;
    struct TypeCache {
        uint64_t version = 0;
        std::vector<Component*> found;
    };

    // `slot` is the object's own record of its place in this kind of bucket.
    void Add(Buckets& b, GameObject& go, const std::string& key, uint32_t GameObject::*slot);
    void Remove(Buckets& b, GameObject& go, const std::string& key, uint32_t GameObject::*slot);
    Bucket* Sorted(Buckets& b, const std::string& key, uint32_t GameObject::*slot);
    void RefreshOrder();

    const std::vector<GameObject*>& roots_;
    std::vector<GameObject*> order_;
    bool orderDirty_ = true;
    uint64_t orderVersion_ = 1;
    uint64_t changeVersion_ = 1;  // any change at all: type caches compare to it
    Buckets names_, tags_;

    bool listsDirty_ = true;
    std::vector<Component*> update_, late_, fixed_;

    std::vector<Component*> active_;
    uint64_t activeVersion_ = 0;
    std::unordered_map<std::type_index, TypeCache> types_;
};

}  // namespace cs
