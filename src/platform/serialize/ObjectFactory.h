#pragma once
// Creates scene objects from checked nodes into a scene: objects first, with
// their fields read; references are recorded and resolved at the end, when
// every object of the batch exists. Lifecycle calls are the caller's business
// (it holds the scene's lifecycle around the batch).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/serialize/LoadErrors.h"
#include "platform/serialize/SceneTree.h"

namespace cs {

class ObjectFactory final : public ReadContext {
public:
    // `alsoSearch` is a second scene whose roots absolute paths may name (the
    // live scene while a file is checked elsewhere). With `lenientAbsolute`,
    // absolute paths that name nothing yet are let through: a template is
    // checked before the scene it will be placed in exists.
    ObjectFactory(Scene& scene, LoadErrors& errors, const Scene* alsoSearch = nullptr,
                  bool lenientAbsolute = false)
        : scene_(scene),
          errors_(errors),
          alsoSearch_(alsoSearch),
          lenientAbsolute_(lenientAbsolute) {}

    // Creates one top-level object of `file`. With templateRoot, relative
    // paths in it start at the new object (a template); otherwise they start
    // at the batch's roots (a scene file).
    GameObject* Create(const ObjectNode& node, Transform* parent, const std::string& file,
                       bool templateRoot);
    void ResolveReferences();

    void ResolveObject(const std::string& path, std::function<void(GameObject&)> assign) override;
    TemplateRef LoadTemplate(const std::string& path) override;
    const std::string& fileName() const override { return origin_->file; }

private:
    struct Origin {
        std::string file;
        GameObject* base = nullptr;  // null: paths start at the batch's roots
    };
    struct PendingRef {
        std::string path, objectPath, field;
        const Origin* origin;
        std::function<void(GameObject&)> assign;
    };
    GameObject* Build(const ObjectNode& node, Transform* parent, Origin* origin, Origin* rootOf);
    GameObject* FindPath(const std::string& path, const Origin& origin) const;
    GameObject* FindFromRoots(const std::string& path) const;

    Scene& scene_;
    LoadErrors& errors_;
    const Scene* alsoSearch_;
    bool lenientAbsolute_;
    std::deque<Origin> origins_;  // stable addresses for PendingRef
    std::vector<GameObject*> batchRoots_;
    std::vector<PendingRef> pending_;
    const Origin* origin_ = nullptr;
    const std::string* objectPath_ = nullptr;
    const std::string* field_ = nullptr;
};

}  // namespace cs
