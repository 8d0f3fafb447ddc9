#include "Prove.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "LevelSession.h"
#include "app/GameContent.h"
#include "autopilot/driver/Autopilot.h"
#include "autopilot/driver/InputRecorder.h"
#include "data/CarsInfo.h"
#include "level/GameActivity.h"
#include "level/LevelSettings.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/LevelsInfo.h"

namespace cs::levelcheck {
namespace {

// Game seconds past the countdown before a drive counts as lost anyway.
constexpr double kOverrun = 5;
// The recorded script quits this long after the level ended: the end
// screen is up and the win is stored.
constexpr double kQuitAfter = 3;
constexpr int kHatchback = 0;
// The autopilot takes the wheel once the car has settled on its springs
// (seconds since the start): a recorded drive then replays the same even
// when a script is shifted by a frame or two, as the menu's tests do.
constexpr double kEngageAt = 0.5;
// Metres a second a car must move at to count as driving one way.
constexpr float kMovingSpeed = 0.3f;

}  // namespace

ProveRow ProveLevel(int level, int carId, const ProveOptions& o) {
    ProveRow row;
    row.level = level;
    row.car = carId;
    InputRecorder recorder;
    LevelSession session(level, carId, o.assetDir, o.generatedDir);
    GameObject* car = session.started() ? session.WaitForCar() : nullptr;
    GameActivity* run = session.run();
    if (!car || !run) {
        row.why = "the level did not start";
        return row;
    }
    row.timeLimit = TimeLimitOf(*run, level);
    Autopilot& pilot = Autopilot::For(*car);
    pilot.RecordInto(&recorder);
    Engine& engine = session.engine();
    while (engine.time().unscaledTime < kEngageAt) session.Step();
    pilot.Engage();
    const int frames = static_cast<int>((row.timeLimit + kOverrun) / LevelSession::kFrame);
    const VehicleController* vehicle = car->GetComponent<VehicleController>();
    int moving = 0;  // +1 forwards, -1 backwards, 0 not yet
    for (int f = 0; f < frames && !run->ended(); ++f) {
        if (pilot.status() == Autopilot::Status::Failed) break;
        session.Step();
        // Changes of direction as the car drove them, not as planned: a
        // turn-round level must show some for every car.
        const float speed = vehicle ? vehicle->speed() : 0.f;
        const int now = speed > kMovingSpeed ? 1 : speed < -kMovingSpeed ? -1 : 0;
        if (now != 0 && moving != 0 && now != moving) ++row.directionChanges;
        if (now != 0) moving = now;
    }
    // The step that ends the level shows the autopilot the end on the next.
    if (run->ended() && pilot.engaged()) session.Step();
    row.won = session.won();
    row.timeUsed = row.timeLimit - run->timeLeft();
    row.hits = run->hits();
    row.plans = pilot.plansMade();
    row.planMs = pilot.maxPlanMilliseconds();
    if (!row.won)
        row.why = !pilot.failure().empty() ? pilot.failure()
                  : run->ended()           ? "lost"
                                           : "out of time";
    if (!o.scriptDir.empty() && carId == kHatchback && row.won) {
        char name[32];
        std::snprintf(name, sizeof name, "/Level%02d.txt", level);
        std::ofstream out(o.scriptDir + name);
        char header[160];
        std::snprintf(header, sizeof header,
                      "Level %d, hatchback: written by curbside_levelcheck prove (the autopilot's "
                      "drive: %.1f s of %d, %d hits)",
                      level, row.timeUsed, row.timeLimit, row.hits);
        out << recorder.Script(header, engine.time().unscaledTime + kQuitAfter);
        if (!out) row.why = std::string("cannot write ") + o.scriptDir + name;
    }
    return row;
}

int RunProve(const ProveOptions& o) {
    const GameContentScope content(o.assetDir, o.generatedDir);
    const CarsInfo garage;
    if (!garage.error().empty()) {
        std::fprintf(stderr, "prove: %s\n", garage.error().c_str());
        return 1;
    }
    std::vector<int> cars = o.cars;
    if (cars.empty())
        for (const CarInfo& c : garage.cars()) cars.push_back(c.id);
    std::vector<int> levels = o.levels;
    if (levels.empty()) {
        // The level scene says how many levels there are once it has loaded.
        int count = 0;
        {
            LevelSession probe(1, kHatchback, o.assetDir, o.generatedDir);
            probe.Step();  // the catalogue publishes its count on start
            count = LevelsInfo::LevelsCount;
        }
        for (int l = 1; l <= count; ++l) levels.push_back(l);
    }
    std::printf("%-6s %-11s %-4s %-13s %-4s %-5s %-11s %s\n", "level", "car", "won", "time/limit",
                "hits", "plans", "dir changes", "plan ms (max)");
    std::vector<ProveRow> lost, slowest;
    for (const int level : levels) {
        slowest.push_back({});
        for (const int car : cars) {
            ProveRow row = ProveLevel(level, car, o);
            const auto named = std::find_if(garage.cars().begin(), garage.cars().end(),
                                            [&](const CarInfo& c) { return c.id == car; });
            row.carName = named != garage.cars().end() ? named->name : "car " + std::to_string(car);
            char time[32];
            std::snprintf(time, sizeof time, "%.1f/%d", row.timeUsed, row.timeLimit);
            std::printf("%-6d %-11s %-4s %-13s %-4d %-5d %-11d %.1f\n", row.level,
                        row.carName.c_str(), row.won ? "yes" : "NO", time, row.hits, row.plans,
                        row.directionChanges, row.planMs);
            std::fflush(stdout);
            if (!row.won || !row.why.empty()) lost.push_back(row);
            if (row.won && row.timeUsed >= slowest.back().timeUsed) slowest.back() = row;
        }
    }
    // What a level's time limit is measured against: its slowest car's drive.
    for (const ProveRow& row : slowest)
        if (row.won)
            std::printf("slowest: level %d, the %s, %.1f s of %d\n", row.level, row.carName.c_str(),
                        row.timeUsed, row.timeLimit);
    for (const ProveRow& row : lost)
        std::printf("NOT WON: level %d with the %s: %s\n", row.level, row.carName.c_str(),
                    row.why.c_str());
    std::printf("prove: %zu drives, %zu not won\n", levels.size() * cars.size(), lost.size());
    return lost.empty() ? 0 : 1;
}

}  // namespace cs::levelcheck
