// curbside_levelcheck: the level designer's tool.
//   curbside_levelcheck check [ASSETS]
//       proves the parking rule (SensorRule.h) for every bay of every level and car;
//       exit 1 and one line per fault when it does not hold.
//   curbside_levelcheck drive LEVEL ROUTE OUT [CAR]
//       drives a car (the hatchback unless CAR says) along a route (see
//       RouteDriver.h) and writes the input script that does the same in the game.
//   curbside_levelcheck prove [LEVEL...] [--car N] [--write-scripts DIR]
//       plays every level (or those named) with every car (or car N) headless,
//       the autopilot driving; prints a table and exits 1 naming each level
//       and car not won and why. --write-scripts writes the hatchback's
//       drives as input scripts DIR/LevelNN.txt that replay them in the game.
//   curbside_levelcheck prove --human [--runs N] [--seed S] [--jobs J]
//                             [--floors FILE] [--suggest-limits MARGIN [--share P]]
//                             [--write-scripts DIR] [LEVEL...] [--car N]
//       plays every level with every car N times (20 by default) with the
//       model of a person on the arrow keys (HumanDriver.h), prints the share
//       won, the time used, the hits and what the losses were; exits 1 when a
//       level's worst car wins less than the level's floor (FILE, see
//       HumanFloors.txt; else 90 % on levels 1-10, 60 % on the rest).
//       --suggest-limits plays without the countdown stopping anyone and prints
//       for each level the time limit the slowest car's P (0.9) of winning runs
//       need, plus MARGIN (0.2: 20 %), rounded up to 5 s. --write-scripts
//       writes the hatchback's first run of each level as DIR/LevelNN-human.txt.
//   curbside_levelcheck trace LEVEL [CAR [SCRIPT [SECONDS [EVERY]]]]
//       plays the level headless and prints the car's pose every EVERY
//       seconds (0.5 by default).
// Like the game, every mode reads $CURBSIDE_ASSETS and $CURBSIDE_GENERATED
// when set, so a changed copy of the levels can be checked and proven.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "HumanProve.h"
#include "LevelTrace.h"
#include "Prove.h"
#include "SensorRule.h"
#include "app/ContentDirs.h"

namespace {

bool IsNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

int ProveHuman(int argc, char** argv) {
    cs::levelcheck::HumanOptions o;
    o.assetDir = CURBSIDE_ASSET_DIR;
    o.generatedDir = CURBSIDE_GENERATED_DIR;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        char* end = nullptr;
        const double number = hasValue ? std::strtod(value.c_str(), &end) : 0;
        const bool numeric = hasValue && end && *end == '\0' && !value.empty();
        if (arg == "--human") continue;
        if (arg == "--car" && IsNumber(value))
            o.cars.push_back(std::atoi(argv[++i]));
        else if (arg == "--runs" && IsNumber(value) && number >= 1)
            o.runs = std::atoi(argv[++i]);
        else if (arg == "--seed" && IsNumber(value))
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--jobs" && IsNumber(value))
            o.jobs = std::atoi(argv[++i]);
        else if (arg == "--write-scripts" && hasValue)
            o.scriptDir = argv[++i];
        else if (arg == "--floors" && hasValue)
            o.floorsPath = argv[++i];
        else if (arg == "--suggest-limits" && numeric && number >= 0)
            o.suggestMargin = number, ++i;
        else if (arg == "--share" && numeric && number > 0 && number <= 1)
            o.share = number, ++i;
        else if (IsNumber(arg))
            o.levels.push_back(std::atoi(arg.c_str()));
        else {
            std::fprintf(stderr, "prove --human: bad argument '%s'%s\n", arg.c_str(),
                         arg.rfind("--", 0) == 0 ? " or its value" : "");
            return 2;
        }
    }
    return cs::levelcheck::RunHumanProve(o);
}

}  // namespace

int main(int argc, char** argv) {
    const cs::ContentDirs content =
        cs::FindContentDirs("", {CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR});
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check") {
        const std::string assets = argc > 2 ? argv[2] : content.assets;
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
        o.assetDir = content.assets;
        o.generatedDir = content.generated;
        return cs::levelcheck::RunTrace(o);
    }
    if (mode == "prove" && argc > 2 &&
        std::find(argv + 2, argv + argc, std::string("--human")) != argv + argc)
        return ProveHuman(argc, argv);
    if (mode == "prove") {
        cs::levelcheck::ProveOptions o;
        o.assetDir = content.assets;
        o.generatedDir = content.generated;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--car" && i + 1 < argc)
                o.cars.push_back(std::atoi(argv[++i]));
            else if (arg == "--write-scripts" && i + 1 < argc)
                o.scriptDir = argv[++i];
            else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
                o.levels.push_back(std::atoi(arg.c_str()));
            else {
                std::fprintf(stderr, "prove: unknown argument '%s'\n", arg.c_str());
                return 2;
            }
        }
        return cs::levelcheck::RunProve(o);
    }
    if (mode == "trace" && argc > 2) {
        cs::levelcheck::TraceOptions o;
        o.level = std::atoi(argv[2]);
        if (argc > 3) o.car = std::atoi(argv[3]);
        if (argc > 4) o.script = argv[4];
        if (argc > 5) o.seconds = std::atof(argv[5]);
        if (argc > 6) o.every = std::atof(argv[6]);
        o.assetDir = content.assets;
        o.generatedDir = content.generated;
        return cs::levelcheck::RunTrace(o);
    }
    std::fprintf(stderr,
                 "usage: curbside_levelcheck check [ASSETS]\n"
                 "       curbside_levelcheck drive LEVEL ROUTE OUT [CAR]\n"
                 "       curbside_levelcheck prove [LEVEL...] [--car N] [--write-scripts DIR]\n"
                 "       curbside_levelcheck prove --human [--runs N] [--seed S] [--jobs J]\n"
                 "           [--floors FILE] [--suggest-limits MARGIN [--share P]]\n"
                 "           [--write-scripts DIR] [LEVEL...] [--car N]\n"
                 "       curbside_levelcheck trace LEVEL [CAR [SCRIPT [SECONDS [EVERY]]]]\n");
    return 2;
}
