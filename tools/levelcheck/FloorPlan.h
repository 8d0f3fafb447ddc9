#pragma once
// The ground plan of the level scene as the checker sees it: every parking
// target with its painted bay and corner sensors, and every car's collider
// footprint, read straight from the scene and template files (x right,
// z forward, yaw in degrees about y; metres).
#include <string>
#include <vector>

namespace cs::levelcheck {

struct Plan2 {
    double x = 0, z = 0;
};

// A rectangle on the ground: centre, half extents along its own x and z, yaw.
struct Box2 {
    Plan2 centre;
    double halfX = 0, halfZ = 0;
    double yaw = 0;
    double bottom = 0, top = 0;  // height range (metres above the ground)
};

struct BayPlan {
    std::string where;  // file and object path, for messages
    Box2 painted;       // between the centres of the painted lines
    double lineWidth = 0;
    std::vector<Box2> sensors;
    // The target's InsideLinesRule: the box the car's footprint must lie in
    // and how far it may be turned (degrees); absent when the target has none.
    bool hasRule = false;
    Box2 rule;
    double tolerance = 0;
};

struct CarPlan {
    std::string name;
    Box2 footprint;  // in the car's own frame (centre offset from the car's origin)
};

struct FloorPlan {
    std::vector<BayPlan> bays;
    std::vector<CarPlan> cars;
    std::vector<std::string> errors;  // files or fields that could not be read
};

// Reads scenes/SCENE.json under `assetDir`, every template it uses, and the
// car templates named by its GameActivity.
FloorPlan ReadFloorPlan(const std::string& assetDir, const std::string& scene = "Level1");

}  // namespace cs::levelcheck
