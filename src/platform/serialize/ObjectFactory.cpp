/*
 * Turns parsed nodes into scene objects in two passes. Create builds an object tree depth first,
 * reading component fields as it goes; a codec that meets an object path calls back into
 * ResolveObject, which only queues it. After the last Create the caller runs ResolveReferences,
 * which looks up the queued paths and fills the fields. An Origin carries the file name for
 * messages and the object that relative paths start from.
 */
#include "platform/serialize/ObjectFactory.h"

#include "platform/serialize/SceneLoader.h"
#include "platform/serialize/TemplateData.h"

namespace cs {

GameObject* ObjectFactory::Create(const ObjectNode& node, Transform* parent,
                                  const std::string& file, bool templateRoot) {
    Origin& origin = origins_.emplace_back(Origin{file, nullptr});
    GameObject* go = Build(node, parent, &origin, templateRoot ? &origin : nullptr);
    if (!parent) batchRoots_.push_back(go);
    return go;
}

GameObject* ObjectFactory::Build(const ObjectNode& node, Transform* parent, Origin* origin,
                                 Origin* rootOf) {
    GameObject* go;
    if (node.templ) {
        // A nested template gets an origin of its own, so its relative paths start at its own root
        // and its errors name its file. What this node sets is applied afterwards and wins over
        // the template's values; its components and children are added to the template's.
        Origin& inner = origins_.emplace_back(Origin{node.templ->file, nullptr});
        go = Build(node.templ->root, parent, &inner, &inner);
        if (node.name) go->setName(*node.name);
    } else {
        go = scene_.CreateGameObject(node.name.value_or("GameObject"), parent);
    }
    if (rootOf && !rootOf->base) rootOf->base = go;

    if (node.tag) go->setTag(*node.tag);
    if (node.keep && *node.keep && !parent) go->DontDestroyOnLoad();
    Transform& t = go->transform();
    if (node.position) t.setLocalPosition(*node.position);
    if (node.rotation) t.setLocalRotation(math::Euler(*node.rotation));
    if (node.scale) t.setLocalScale(*node.scale);

    for (const ComponentNode& comp : node.components) {
        Component* c = go->AttachComponent(comp.type->make(), comp.type->callbackMask);
        for (const auto& [field, value] : comp.fields) {
            // ResolveObject is told only the path, so the field being read is kept in these
            // members; they must be set before read runs.
            origin_ = origin;
            objectPath_ = &node.path;
            field_ = &field->name;
            try {
                field->read(*c, value, *this);
            } catch (const FieldError& e) {
                errors_.Add(origin->file, node.path, field->name, e.what());
            }
        }
    }
    for (const ObjectNode& child : node.children) Build(child, &t, origin, nullptr);
    if (node.active) go->SetActive(*node.active);
    return go;
}

void ObjectFactory::ResolveObject(const std::string& path,
                                  std::function<void(GameObject&)> assign) {
    // The texts are copied because the current-field pointers move on with the next field.
    pending_.push_back(PendingRef{path, *objectPath_, *field_, origin_, std::move(assign)});
}

TemplateRef ObjectFactory::LoadTemplate(const std::string& path) {
    TemplateRef t = cs::LoadTemplate(path);
    if (!t) throw FieldError("template '" + path + "' cannot be loaded");
    return t;
}

void ObjectFactory::ResolveReferences() {
    for (PendingRef& r : pending_) {
        GameObject* target = FindPath(r.path, *r.origin);
        if (!target) {
            // The field stays empty without an error, so a template naming "/HUD/Time" passes its
            // check with no HUD around.
            if (lenientAbsolute_ && !r.path.empty() && r.path[0] == '/') continue;
            errors_.Add(r.origin->file, r.objectPath, r.field,
                        "unknown reference '" + r.path + "'");
            continue;
        }
        try {
            r.assign(*target);
        } catch (const FieldError& e) {
            errors_.Add(r.origin->file, r.objectPath, r.field, e.what());
        }
    }
    pending_.clear();
}

GameObject* ObjectFactory::FindPath(const std::string& path, const Origin& origin) const {
    if (path.empty()) return nullptr;
    if (path[0] == '/') return FindFromRoots(path.substr(1));
    std::string rest = path;
    while (rest.rfind("./", 0) == 0) rest = rest.substr(2);
    // Without a base, as in a scene file, "Car/Wheel" is looked up from the roots and "." names
    // nothing.
    if (!origin.base) return rest == "." ? nullptr : FindFromRoots(rest);
    if (rest == ".") return origin.base;
    Transform* t = origin.base->transform().Find(rest);
    return t ? &t->gameObject() : nullptr;
}

GameObject* ObjectFactory::FindFromRoots(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto search = [&](const std::vector<GameObject*>& roots) -> GameObject* {
        for (GameObject* root : roots) {
            // Roots may share a name: if the first "HUD" has no "Time" below it, the next "HUD" is
            // tried.
            if (!root->IsAlive() || root->name() != first) continue;
            if (rest.empty()) return root;
            if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
        }
        return nullptr;
    };
    // The batch's own objects first, then whatever the scene holds already.
    if (GameObject* go = search(batchRoots_)) return go;
    if (GameObject* go = search(scene_.roots())) return go;
    return alsoSearch_ ? search(alsoSearch_->roots()) : nullptr;
}

}  // namespace cs
