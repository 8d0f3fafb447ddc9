// curbside_levelcheck: the level designer's tool.
//   curbside_levelcheck check [ASSETS]
//       proves the corner-sensor rule for every bay of every level and car;
//       exit 1 and one line per fault when it does not hold.
//   curbside_levelcheck drive LEVEL ROUTE OUT [CAR]
//       drives a car (the hatchback unless CAR says) along a route (see
//       Autopilot.h) and writes the input script that does the same in the game.
//   curbside_levelcheck trace LEVEL [CAR [SCRIPT [SECONDS [EVERY]]]]
//       plays the level headless and prints the car's pose every EVERY
//       seconds (0.5 by default).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LevelTrace.h"
#include "SensorRule.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check") {
        const std::string assets = argc > 2 ? argv[2] : CURBSIDE_ASSET_DIR;
        cs::levelcheck::CheckReport report = cs::levelcheck::CheckShippedLevels(assets);
        for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
        for (const std::string& fault : report.faults) std::printf("FAULT: %s\n", fault.c_str());
        std::printf("levelcheck: %zu bays, %zu cars, %zu faults\n", report.bays, report.cars,
                    report.faults.size());
        return report.faults.empty() ? 0 : 1;
    }
    if (mode == "drive" && argc > 4) {
        cs::levelcheck::TraceOptions o;
        o.level = std::atoi(argv[2]);
        o.route = argv[3];
        o.output = argv[4];
        if (argc > 5) o.car = std::atoi(argv[5]);
        o.seconds = 240;
        o.assetDir = CURBSIDE_ASSET_DIR;
        o.generatedDir = CURBSIDE_GENERATED_DIR;
        return cs::levelcheck::RunTrace(o);
    }
    if (mode == "trace" && argc > 2) {
        cs::levelcheck::TraceOptions o;
        o.level = std::atoi(argv[2]);
        if (argc > 3) o.car = std::atoi(argv[3]);
        if (argc > 4) o.script = argv[4];
        if (argc > 5) o.seconds = std::atof(argv[5]);
        if (argc > 6) o.every = std::atof(argv[6]);
        o.assetDir = CURBSIDE_ASSET_DIR;
        o.generatedDir = CURBSIDE_GENERATED_DIR;
        return cs::levelcheck::RunTrace(o);
    }
    std::fprintf(stderr,
                 "usage: curbside_levelcheck check [ASSETS]\n"
                 "       curbside_levelcheck drive LEVEL ROUTE OUT [CAR]\n"
                 "       curbside_levelcheck trace LEVEL [CAR [SCRIPT [SECONDS [EVERY]]]]\n");
    return 2;
}
