#include "ConeField.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace cs {
namespace {

constexpr float kPitch = 1.6f;     // metres between neighbours
constexpr float kReach = 40.f;     // the grid's half width
const Vector2 kMiddle{0.f, -2.f};  // between level 2's start and its bay

// Level 2's start (-6, -14), its bay row at z 8 with the parked cars, the
// lamp and the tree, and the room the drive between them takes.
bool OnTheDrive(Vector2 p) {
    return p.x >= -12.f && p.x <= 12.f && p.y >= -20.f && p.y <= 16.f;
}

}  // namespace

std::vector<Vector2> ConeFieldSpots(int count) {
    std::vector<Vector2> spots;
    const int n = static_cast<int>(kReach / kPitch);
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j) {
            const Vector2 p{static_cast<float>(i) * kPitch, static_cast<float>(j) * kPitch};
            if (!OnTheDrive(p)) spots.push_back(p);
        }
    // Nearest first; equal distances in grid order, so the cut is the same on every machine.
    std::stable_sort(spots.begin(), spots.end(), [](Vector2 a, Vector2 b) {
        const Vector2 da = a - kMiddle, db = b - kMiddle;
        return glm::dot(da, da) < glm::dot(db, db);
    });
    if (count >= 0 && static_cast<size_t>(count) < spots.size()) spots.resize(count);
    return spots;
}

std::string WithConeField(const std::string& levelText, int count, std::string& error) {
    nlohmann::json level;
    try {
        level = nlohmann::json::parse(levelText, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return {};
    }
    if (!level.is_object() || !level.contains("children") || !level["children"].is_array()) {
        error = "the level's root has no \"children\" list";
        return {};
    }
    nlohmann::json cones = nlohmann::json::array();
    int index = 0;
    for (Vector2 p : ConeFieldSpots(count)) {
        // Whole centimetres: the file reads back the same spots.
        auto cm = [](float v) { return std::round(v * 100.f) / 100.f; };
        cones.push_back({{"template", "props/Cone"},
                         {"name", "FieldCone" + std::to_string(++index)},
                         {"position", {cm(p.x), 0, cm(p.y)}}});
    }
    level["children"].push_back({{"name", "ConeField"}, {"children", std::move(cones)}});
    return level.dump(1) + "\n";
}

}  // namespace cs
