#include "platform/serialize/SceneLoader.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceRoots.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/serialize/ObjectFactory.h"
#include "platform/serialize/SceneParser.h"
#include "platform/serialize/TemplateData.h"

namespace cs {
namespace {

std::string& Root() {
    return ResourceRoots::Get().assets;
}

// Parsed template files by path. Process-wide on purpose: it is content read
// from disk, like the mesh and texture caches, and holds no scene objects, so
// engines sharing it cannot see each other's objects. Runs on the same folder
// and component table share it; another folder or table starts it afresh,
// since its templates point into the table they were parsed with.
struct TemplateCache {
    std::map<std::string, TemplateRef> loaded;
    std::set<std::string> loading;  // templates being read now, to catch one that includes itself
    std::string root;
    uint64_t registry = 0;
};

TemplateCache& Cache() {
    static TemplateCache cache;
    const std::string& root = Root();
    const uint64_t registry = Registry().stamp();
    if (cache.registry != registry || cache.root != root) {
        cache.loaded.clear();
        cache.root = root;
        cache.registry = registry;
    }
    return cache;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const Scene* LiveScene() {
    Engine* e = Engine::current();
    return e ? &e->scene() : nullptr;
}

// Builds the objects into a throw-away scene that never wakes them: this is
// what catches bad values and references before the real scene is touched.
void DryRun(const std::vector<const ObjectNode*>& tops, const std::string& file, bool templateRoot,
            LoadErrors& errors) {
    Scene scratch;
    scratch.HoldLifecycle();
    // The live scene is searched too, so absolute paths to objects that already exist there are
    // accepted.
    ObjectFactory factory(scratch, errors, LiveScene(), /*lenientAbsolute=*/templateRoot);
    for (const ObjectNode* node : tops) factory.Create(*node, nullptr, file, templateRoot);
    factory.ResolveReferences();
}

TemplateRef ParseTemplate(const std::string& text, const std::string& file,
                          const std::string& path) {
    LoadErrors errors;
    SceneParser parser(file, errors);
    auto data = std::make_shared<TemplateData>();
    data->path = path;
    data->file = file;
    // The dry run goes ahead after key errors too, so one pass reports every problem.
    if (auto json = parser.ParseJson(text)) {
        try {
            parser.ParseObject(*json, "", data->root, 1);
            data->height = parser.height();
            DryRun({&data->root}, file, true, errors);
        } catch (const nlohmann::json::exception& e) {
            parser.AddJsonError(e);
        }
    }
    if (!errors.empty()) {
        errors.LogAll();
        return nullptr;
    }
    return data;
}

GameObject* Place(const TemplateRef& t, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    if (!t) {
        Log::Error("SCENE: Instantiate was given no template");
        return nullptr;
    }
    Engine* engine = Engine::current();
    if (!parent && !engine) {
        Log::Error("SCENE: Instantiate " + t->file + ": no engine is running");
        return nullptr;
    }
    Scene& scene = parent ? parent->gameObject().scene() : engine->scene();
    LoadErrors errors;
    // Held until the references are filled in, so that lifecycle calls do not find them still
    // empty; the pose is set within the same span.
    scene.HoldLifecycle();
    ObjectFactory factory(scene, errors);
    GameObject* go = factory.Create(t->root, parent, t->file, true);
    // The two pointers come as a pair: rotation is read whenever position is given.
    if (position) go->transform().SetPositionAndRotation(*position, *rotation);
    factory.ResolveReferences();
    scene.ReleaseLifecycle();
    errors.LogAll();  // only absolute references the running scene lacks get here
    return go;
}

}  // namespace

void SetAssetRoot(const std::string& dir) {
    Root() = dir;
}

const std::string& AssetRoot() {
    return Root();
}

SceneSource JsonSceneSource() {
    // The file is read anew on each call; one that cannot be read or fails its checks gives
    // nullopt.
    return [](const std::string& sceneName) -> std::optional<SceneBuilder> {
        std::string file = "scenes/" + sceneName + ".json";
        std::optional<std::string> text = ReadFile(Root() + "/" + file);
        if (!text) {
            Log::Error("SCENE: " + file + ": cannot be read");
            return std::nullopt;
        }
        return PrepareSceneText(*text, file);
    };
}

std::optional<SceneBuilder> PrepareSceneText(const std::string& text, const std::string& fileName) {
    LoadErrors errors;
    SceneParser parser(fileName, errors);
    auto node = std::make_shared<SceneTree>();
    node->file = fileName;
    if (auto json = parser.ParseJson(text)) {
        try {
            parser.ParseScene(*json, *node);
            std::vector<const ObjectNode*> tops;
            for (auto& o : node->objects) tops.push_back(&o);
            DryRun(tops, fileName, false, errors);
        } catch (const nlohmann::json::exception& e) {
            parser.AddJsonError(e);
        }
    }
    if (!errors.empty()) {
        errors.LogAll();
        return std::nullopt;
    }
    // The builder shares ownership of the tree, so it can run after this call has returned. By
    // then the real scene is being changed: errors are logged and what was built stays.
    return SceneBuilder([node](Scene& scene) {
        LoadErrors buildErrors;
        scene.HoldLifecycle();
        ObjectFactory factory(scene, buildErrors);
        for (auto& o : node->objects) factory.Create(o, nullptr, node->file, false);
        factory.ResolveReferences();
        scene.ReleaseLifecycle();
        buildErrors.LogAll();
    });
}

TemplateRef LoadTemplate(const std::string& path) {
    TemplateCache& cache = Cache();
    if (auto it = cache.loaded.find(path); it != cache.loaded.end()) return it->second;
    std::string file = "templates/" + path + ".json";
    // A loop through other templates is caught too: a loads b, b asks for a, a is still in loading
    // and gives null, so b fails and then a.
    if (cache.loading.count(path)) {
        Log::Error("SCENE: " + file + ": the template includes itself");
        return nullptr;
    }
    std::optional<std::string> text = ReadFile(Root() + "/" + file);
    if (!text) {
        Log::Error("SCENE: " + file + ": cannot be read");
        return nullptr;
    }
    // Marked for the whole parse, including the dry run, where template fields load further files.
    cache.loading.insert(path);
    TemplateRef t = ParseTemplate(*text, file, path);
    cache.loading.erase(path);
    // A failure is not cached, so the next request reads the file again.
    if (t) cache.loaded[path] = t;
    return t;
}

TemplateRef ParseTemplateText(const std::string& text, const std::string& fileName) {
    // Bypasses the cache for this text; the name serves as both file and path.
    return ParseTemplate(text, fileName, fileName);
}

GameObject* Instantiate(const TemplateRef& t, Transform* parent) {
    // With no pose given, the root keeps the one from the template.
    return Place(t, parent, nullptr, nullptr);
}

GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Place(t, parent, &position, &rotation);
}

}  // namespace cs
