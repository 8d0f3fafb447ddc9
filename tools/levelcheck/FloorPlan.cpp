/*
 * Turns a scene's JSON, and the templates it names, into a flat plan of parking bays and car
 * footprints seen from above. ReadFloorPlan loads the scene and walks its objects, adding up poses
 * from parent to child and stepping into templates; an object with a trigger component becomes a
 * bay. A second pass finds the list of cars and measures each car's template. Both passes share
 * one Reader, which caches parsed files and gathers results and errors in the same plan, so an
 * unreadable template or a missing sensor is reported while the rest is still read.
 */
#include "FloorPlan.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "platform/serialize/JsonText.h"

namespace cs::levelcheck {
namespace {

using nlohmann::json;
constexpr double kDeg = std::numbers::pi / 180.0;

// A pose on the ground plus a height; only turns about y matter for a plan.
struct Pose {
    Plan2 at;
    double y = 0;
    double yaw = 0;
    // Places a local pose inside this one: the offset is turned by this yaw, then added. At yaw 90
    // a local offset of (0, 1) lands at (+1, 0), so positive yaw turns +z towards +x. Heights and
    // yaws simply add, and yaw stays in degrees without wrapping, so it can pass 360.
    Pose Then(const Pose& local) const {
        const double c = std::cos(yaw * kDeg), s = std::sin(yaw * kDeg);
        Pose p;
        p.at = {at.x + local.at.x * c + local.at.z * s, at.z - local.at.x * s + local.at.z * c};
        p.y = y + local.y;
        p.yaw = yaw + local.yaw;
        return p;
    }
};

// Gives 0 when the value is not an array, is too short or holds something other than a number at
// `i`, so partial vectors need no checks by the callers.
double Num(const json& j, size_t i) {
    return j.is_array() && j.size() > i && j[i].is_number() ? j[i].get<double>() : 0;
}

// Scene vectors are x, y, z: elements 0 and 2 give the plan position and element 1 the height. Of
// the rotation only element 1, the turn about y in degrees, is kept. A missing key leaves zero.
Pose LocalPose(const json& obj) {
    Pose p;
    if (auto it = obj.find("position"); it != obj.end()) {
        p.at = {Num(*it, 0), Num(*it, 2)};
        p.y = Num(*it, 1);
    }
    if (auto it = obj.find("rotation"); it != obj.end()) p.yaw = Num(*it, 1);
    return p;
}

// Returns the first component of that type, or null. The pointer leads into `obj`, so it is valid
// only as long as that object is.
const json* FindComponent(const json& obj, const std::string& type) {
    if (auto it = obj.find("components"); it != obj.end() && it->is_array())
        for (const json& c : *it)
            if (c.value("type", "") == type) return &c;
    return nullptr;
}

class Reader {
public:
    explicit Reader(std::string assets) : assets_(std::move(assets)) {}

    FloorPlan plan;

    // Returns the parsed file, or null on failure. A failed file stays in the cache as a null
    // value, so asking for it again gives null without a second error in the plan.
    const json* Load(const std::string& relative) {
        auto it = files_.find(relative);
        if (it != files_.end()) return it->second.is_null() ? nullptr : &it->second;
        std::ifstream in(assets_ + "/" + relative);
        // Makes the entry before the stream is tested, so a missing file is remembered too. Map
        // entries do not move when others are added, which keeps pointers from earlier calls valid
        // while more templates load.
        json& slot = files_[relative];
        if (!in) {
            plan.errors.push_back(relative + ": cannot be read");
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            slot = ParseJsonText(text.str());
        } catch (const JsonTextError& e) {
            plan.errors.push_back(relative + ": " + e.what());
            slot = nullptr;
            return nullptr;
        }
        return &slot;
    }

    // One object of a file: `root` is the file's root object, where the
    // paths of references start (`rootPose` its world pose, null until the
    // root itself is walked); `parent` is the world pose of the object's parent.
    void Walk(const json& obj, const json& root, const Pose* rootPose, const Pose& parent,
              const std::string& file, const std::string& path) {
        const std::string here = path + "/" + obj.value("name", std::string("?"));
        if (auto t = obj.find("template"); t != obj.end() && t->is_string()) {
            const std::string tfile = "templates/" + t->get<std::string>() + ".json";
            const json* troot = Load(tfile);
            if (!troot) return;
            json merged = *troot;  // the instance's name and pose override the root's
            for (const char* key : {"name", "position", "rotation"})
                if (obj.contains(key)) merged[key] = obj[key];
            // The merged copy becomes the root for its own references, and the null root pose
            // makes the next call set a fresh one. `path` is passed rather than `here` because
            // that call appends the name itself. The copy lives until the walk below it returns.
            Walk(merged, merged, nullptr, parent, tfile, path);
            return;
        }
        const Pose pose = parent.Then(LocalPose(obj));
        // Points at this call's local pose, which outlives the recursion into the children that
        // share it.
        if (!rootPose) rootPose = &pose;
        if (const json* mt = FindComponent(obj, "MultipleTrigger"))
            ReadBay(obj, *mt, root, *rootPose, pose, file, here);
        if (auto kids = obj.find("children"); kids != obj.end() && kids->is_array())
            for (const json& child : *kids) Walk(child, root, rootPose, pose, file, here);
    }

    // Searches the scene's own objects at any depth for the car list; unlike Walk it does not step
    // into templates.
    void ReadCars(const json& scene) {
        std::function<void(const json&)> find = [&](const json& obj) {
            if (const json* ga = FindComponent(obj, "GameActivity")) {
                for (const json& c : ga->value("cars", json::array()))
                    if (c.is_string()) ReadCar(c.get<std::string>());
            }
            for (const json& child : obj.value("children", json::array())) find(child);
        };
        for (const json& obj : scene.value("objects", json::array())) find(obj);
    }

private:
    // Finds an object by a path from the file's root ("Sensors/FrontLeft") and its pose under
    // `rootPose`.
    const json* Resolve(const json& root, const std::string& refPath, Pose& pose) {
        const json* obj = &root;
        std::stringstream parts(refPath);
        std::string part;
        while (std::getline(parts, part, '/')) {
            if (part.empty() || part == ".") continue;
            const json* next = nullptr;
            if (auto kids = obj->find("children"); kids != obj->end() && kids->is_array())
                for (const json& child : *kids)
                    if (child.value("name", "") == part) next = &child;
            if (!next) return nullptr;
            pose = pose.Then(LocalPose(*next));
            obj = next;
        }
        return obj;
    }

    // The collider's centre is an offset in the object's frame, so it goes through Then and turns
    // with the object. Sizes are full lengths, halved here: a height of 2 centred at y = 1 gives
    // bottom 0 and top 2. A missing size counts as a unit cube.
    static Box2 BoxOf(const json& collider, const Pose& pose) {
        const json size = collider.value("size", json::array({1, 1, 1}));
        const json centre = collider.value("center", json::array({0, 0, 0}));
        Pose local;
        local.at = {Num(centre, 0), Num(centre, 2)};
        local.y = Num(centre, 1);
        const Pose at = pose.Then(local);
        Box2 b;
        b.centre = at.at;
        b.halfX = std::fabs(Num(size, 0)) / 2;
        b.halfZ = std::fabs(Num(size, 2)) / 2;
        b.yaw = at.yaw;
        b.bottom = at.y - std::fabs(Num(size, 1)) / 2;
        b.top = at.y + std::fabs(Num(size, 1)) / 2;
        return b;
    }

    // Builds one bay from the trigger object. The painted outline comes from a direct child and
    // has that child's pose, while the rule's rectangle is centred on the trigger object itself.
    void ReadBay(const json& obj, const json& trigger, const json& root, const Pose& rootPose,
                 const Pose& pose, const std::string& file, const std::string& where) {
        BayPlan bay;
        bay.where = file + ": " + where;
        bool painted = false;
        for (const json& child : obj.value("children", json::array())) {
            const json* mr = FindComponent(child, "MeshRenderer");
            if (!mr || !mr->contains("mesh") || !(*mr)["mesh"].is_object()) continue;
            const json& mesh = (*mr)["mesh"];
            if (mesh.value("shape", "") != "bay") continue;
            const Pose at = pose.Then(LocalPose(child));
            // Width, then length: the default gives half extents of 1.3 and 2.6.
            const json size = mesh.value("size", json::array({2.6, 5.2}));
            bay.painted.centre = at.at;
            bay.painted.yaw = at.yaw;
            bay.painted.halfX = Num(size, 0) / 2;
            bay.painted.halfZ = Num(size, 1) / 2;
            bay.lineWidth = mesh.value("lineWidth", 0.12);
            painted = true;
        }
        if (const json* rule = FindComponent(obj, "InsideLinesRule")) {
            const json size = rule->value("size", json::array({3.34, 6.54}));
            bay.hasRule = true;
            bay.rule.centre = pose.at;
            bay.rule.yaw = pose.yaw;
            bay.rule.halfX = Num(size, 0) / 2;
            bay.rule.halfZ = Num(size, 1) / 2;
            bay.tolerance = rule->value("tolerance", 10.0);
        }
        if (!painted)
            plan.errors.push_back(bay.where +
                                  ": no painted bay (a MeshRenderer with a \"bay\" mesh)");
        for (const json& ref : trigger.value("triggerHelpers", json::array())) {
            if (!ref.is_string()) continue;
            // A fresh copy for each reference, since Resolve moves it.
            Pose at = rootPose;
            const json* sensor = Resolve(root, ref.get<std::string>(), at);
            const json* box = sensor ? FindComponent(*sensor, "BoxCollider") : nullptr;
            if (!box) {
                plan.errors.push_back(bay.where + ": sensor '" + ref.get<std::string>() +
                                      "' has no BoxCollider");
                // The bay is still added without this sensor, so it can hold fewer sensors than
                // the trigger lists.
                continue;
            }
            bay.sensors.push_back(BoxOf(*box, at));
        }
        plan.bays.push_back(std::move(bay));
    }

    // Measures a car as one rectangle around its solid boxes, in the car's own frame.
    void ReadCar(const std::string& templatePath) {
        const std::string file = "templates/" + templatePath + ".json";
        const json* root = Load(file);
        if (!root) return;
        CarPlan car;
        car.name = templatePath;
        double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9, bottom = 1e9, top = -1e9;
        std::function<void(const json&, const Pose&, bool)> walk =
            [&](const json& obj, const Pose& parent, bool isRoot) {
                // The root's own position and rotation are ignored, so the footprint is relative
                // to the car's origin wherever the template was placed.
                const Pose pose = isRoot ? Pose{} : parent.Then(LocalPose(obj));
                if (obj.value("tag", "") == "Player")
                    for (const json& c : obj.value("components", json::array())) {
                        if (c.value("type", "") != "BoxCollider" || c.value("isTrigger", false))
                            continue;
                        const Box2 b = BoxOf(c, pose);
                        // Car colliders are upright and square to the car.
                        minX = std::min(minX, b.centre.x - b.halfX),
                        maxX = std::max(maxX, b.centre.x + b.halfX);
                        minZ = std::min(minZ, b.centre.z - b.halfZ),
                        maxZ = std::max(maxZ, b.centre.z + b.halfZ);
                        bottom = std::min(bottom, b.bottom), top = std::max(top, b.top);
                    }
                for (const json& child : obj.value("children", json::array()))
                    walk(child, pose, false);
            };
        walk(*root, Pose{}, true);
        // The limits start inverted, so they are still crossed only if no box was counted.
        if (maxX < minX) {
            plan.errors.push_back(file + ": no solid BoxCollider on an object tagged \"Player\"");
            return;
        }
        // The middle need not be the car's origin: boxes spanning z from -1 to 3 give centre 1 and
        // half length 2.
        car.footprint.centre = {(minX + maxX) / 2, (minZ + maxZ) / 2};
        car.footprint.halfX = (maxX - minX) / 2;
        car.footprint.halfZ = (maxZ - minZ) / 2;
        car.footprint.bottom = bottom;
        car.footprint.top = top;
        plan.cars.push_back(car);
    }

    std::string assets_;
    std::map<std::string, json> files_;
};

}  // namespace

// If the scene cannot be loaded, the plan returned holds just that error. Each top-level object is
// its own root for sensor paths.
FloorPlan ReadFloorPlan(const std::string& assetDir, const std::string& scene) {
    Reader r(assetDir);
    const json* s = r.Load("scenes/" + scene + ".json");
    if (!s) return r.plan;
    for (const json& obj : s->value("objects", json::array()))
        r.Walk(obj, obj, nullptr, Pose{}, "scenes/" + scene + ".json", "");
    r.ReadCars(*s);
    return r.plan;
}

}  // namespace cs::levelcheck
