// The chase view's path over recorded drives stays where it was stored: the
// camera keeps out of walls by sweeps through the physics world, and a
// cheaper or skipped sweep that moves the view shows up here, to a tenth of
// a millimetre. The levels are picked for what stands round the car: open
// ground, a garage to drive into, garages between parked cars, and a walled
// yard where the view climbs to turn round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelTrace.h"
#include "ReferenceFile.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace cs::levelcheck {
namespace {

constexpr const char* kReferences = CURBSIDE_TEST_DATA_DIR "/reference/camera_paths.txt";
constexpr const char* kUpdateCommand =
    "CURBSIDE_UPDATE_REFERENCES=1 ctest --test-dir build -R StoredReference";
constexpr int kLevels[] = {1, 5, 19, 20};
constexpr int kEvery = 15;           // frames between samples: a quarter of a second
constexpr double kTolerance = 1e-4;  // metres

// The main camera's place every kEvery frames of a level's recorded drive,
// one reference line per sample ("Level05@120 camX=... camY=... camZ=...").
std::vector<test::PinnedValues> PathOf(int level) {
    char script[64], name[32];
    std::snprintf(script, sizeof script, LEVELS_TEST_DIR "/Level%02d.txt", level);
    std::vector<test::PinnedValues> path;
    TraceOptions o;
    o.level = level;
    o.script = script;
    o.seconds = 60;
    o.quiet = true;
    o.assetDir = CURBSIDE_ASSET_DIR;
    o.generatedDir = CURBSIDE_GENERATED_DIR;
    o.afterFrame = [&](long long frame) {
        const Camera* camera = Camera::main();
        if (frame % kEvery != 0 || !camera) return;
        const Vector3 p = camera->transform().position();
        std::snprintf(name, sizeof name, "Level%02d@%lld", level, frame);
        path.push_back({name, {{"camX", p.x}, {"camY", p.y}, {"camZ", p.z}}});
    };
    EXPECT_TRUE(RunLevel(o).ran) << script;
    return path;
}

TEST(CameraPath, StoredReferenceChaseViewsFollowTheirPath) {
    std::vector<test::PinnedValues> now;
    for (int level : kLevels) {
        const std::vector<test::PinnedValues> path = PathOf(level);
        EXPECT_GT(path.size(), 20u) << "level " << level << ": too short a drive to check";
        now.insert(now.end(), path.begin(), path.end());
    }

    const char* header =
        "Where the chase view is every quarter second of recorded drives (headless,\n"
        "1/60 s frames, hatchback), checked by tests/e2e/levels/CameraPathTest.cpp.\n"
        "To store today's values on purpose:";
    if (test::StoreWhenAsked(kReferences, header, kUpdateCommand, now)) return;

    const test::ReferenceFile stored = test::ReadReferenceFile(kReferences);
    ASSERT_TRUE(stored.error.empty()) << stored.error;
    int off = 0;
    for (const test::PinnedValues& sample : now) {
        auto found = stored.runs.find(sample.name);
        if (found == stored.runs.end()) {
            ADD_FAILURE() << kReferences << ": no line for " << sample.name
                          << "; to store it: " << kUpdateCommand;
            continue;
        }
        for (const auto& [field, value] : sample.fields) {
            auto want = found->second.find(field);
            const bool same =
                want != found->second.end() && std::fabs(value - want->second) <= kTolerance + 5e-5;
            // The first few samples off tell the story; the rest would bury it.
            if (!same && ++off <= 10)
                ADD_FAILURE() << sample.name << ": " << field << " is " << value
                              << ", the stored path has "
                              << (want == found->second.end() ? std::string("none")
                                                              : std::to_string(want->second))
                              << ". If the change is meant: " << kUpdateCommand;
        }
    }
    EXPECT_EQ(off, 0) << "samples off the stored path";
    EXPECT_EQ(stored.runs.size(), now.size()) << kReferences << " holds other samples";
}

}  // namespace
}  // namespace cs::levelcheck
