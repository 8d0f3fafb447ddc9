// The parking rule over the shipped levels and cars, and the checker
// catching bays that break it.
#include <gtest/gtest.h>

#include "FloorPlan.h"
#include "SensorRule.h"

namespace cs::levelcheck {
namespace {

TEST(LevelCheck, EveryShippedBayHoldsTheRuleForEveryCar) {
    const FloorPlan plan = ReadFloorPlan(CURBSIDE_ASSET_DIR);
    EXPECT_TRUE(plan.errors.empty()) << testing::PrintToString(plan.errors);
    EXPECT_EQ(plan.cars.size(), 5u);  // every car of the garage
    EXPECT_GE(plan.bays.size(), 12u);
    const CheckReport report = CheckFloorPlan(plan);
    EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(report.faults);
}

// One bay of the shipped size. Quarter sensors (the shipped layout) cover
// each quarter of the bay and 5 cm past its centre lines; small sensors sit
// with their inner edges `along` and `across` metres from the centre. The
// rule's box is the paint's outer edges grown by `ruleGrowth` metres.
struct BayLayout {
    bool quarterSensors = true;
    double along = 1.65, across = 0.6;
    bool rule = true;
    double ruleGrowth = 0, tolerance = 10;
};
BayPlan MakeBay(const BayLayout& layout) {
    BayPlan bay;
    bay.where = "test bay";
    bay.painted.halfX = 1.6;
    bay.painted.halfZ = 3.2;
    bay.lineWidth = 0.14;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            Box2 s;
            if (layout.quarterSensors) {
                s.halfX = 0.86, s.halfZ = 1.66;
                s.centre = {sx * 0.81, sz * 1.61};
            } else {
                s.halfX = s.halfZ = 0.1;
                s.centre = {sx * (layout.across + 0.1), sz * (layout.along + 0.1)};
            }
            s.bottom = 0.55, s.top = 0.95;
            bay.sensors.push_back(s);
        }
    bay.hasRule = layout.rule;
    bay.rule.halfX = 1.67 + layout.ruleGrowth;
    bay.rule.halfZ = 3.27 + layout.ruleGrowth;
    bay.tolerance = layout.tolerance;
    return bay;
}
CarPlan MakeCar(double length, double width) {
    CarPlan car;
    car.name = "test car";
    car.footprint.halfX = width / 2;
    car.footprint.halfZ = length / 2;
    car.footprint.bottom = 0.3, car.footprint.top = 1.4;
    return car;
}

TEST(LevelCheck, VerdictsFollowTheGeometry) {
    struct Case {
        const char* what;
        BayLayout bay;
        double length, width;
        bool reachable, ruleInPaint, onlyInside, onlyStraight, sensorsAgree;
    } cases[] = {
        {"shipped bay, the longest and widest car", {}, 4.8, 1.95, true, true, true, true, true},
        {"shipped bay, the smallest car", {}, 3.9, 1.7, true, true, true, true, true},
        {"a rule box past the paint",
         {.ruleGrowth = 0.3},
         4.5,
         1.8,
         true,
         false,
         false,
         true,
         true},
        {"a rule turned too far", {.tolerance = 18}, 4.5, 1.8, true, true, true, false, true},
        {"sensors alone count a car sticking out and turned",
         {.rule = false},
         4.5,
         1.8,
         true,
         true,
         false,
         false,
         true},
        {"small sensors miss a car inside the lines",
         {.quarterSensors = false},
         3.9,
         1.7,
         true,
         true,
         true,
         true,
         false},
        {"a car too long for the bay", {}, 6.8, 1.8, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BayVerdict v = CheckBay(MakeBay(c.bay), MakeCar(c.length, c.width));
        EXPECT_EQ(v.reachable, c.reachable);
        EXPECT_EQ(v.ruleInPaint, c.ruleInPaint);
        EXPECT_EQ(v.onlyInside, c.onlyInside) << v.example;
        EXPECT_EQ(v.onlyStraight, c.onlyStraight) << v.example;
        EXPECT_EQ(v.sensorsAgree, c.sensorsAgree) << v.example;
    }
}

// Slack: how far a straight car may stand off centre and still count; with
// the shipped bay, what the paint's outer edges leave around the car.
TEST(LevelCheck, SlackIsWhatThePaintLeavesAroundTheCar) {
    struct Case {
        double length, width;
    } cases[] = {{3.9, 1.7}, {4.5, 1.8}, {4.8, 1.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const BayVerdict v = CheckBay(MakeBay({}), MakeCar(c.length, c.width));
        EXPECT_NEAR(v.slackAlong, (6.54 - c.length) / 2, 0.011);
        EXPECT_NEAR(v.slackAcross, (3.34 - c.width) / 2, 0.011);
    }
}

// The report names each broken rule: too little room, a bay without the
// lines rule, a rule reaching past the paint.
TEST(LevelCheck, ReportNamesEachFault) {
    struct Case {
        const char* what;
        BayLayout bay;
        double length, width;
        const char* fault;  // a part of the one fault expected, or null for none
    } cases[] = {
        {"the shipped bay", {}, 4.8, 1.95, nullptr},
        {"a car with 0.37 m along", {}, 5.8, 1.8, "too little room"},
        {"a car with 0.27 m across", {}, 4.5, 2.8, "too little room"},
        {"no lines rule", {.rule = false}, 4.5, 1.8, "no InsideLinesRule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloorPlan plan;
        plan.bays.push_back(MakeBay(c.bay));
        plan.cars.push_back(MakeCar(c.length, c.width));
        const CheckReport r = CheckFloorPlan(plan);
        if (!c.fault) {
            EXPECT_TRUE(r.faults.empty()) << testing::PrintToString(r.faults);
            continue;
        }
        ASSERT_FALSE(r.faults.empty());
        EXPECT_NE(r.faults.front().find(c.fault), std::string::npos) << r.faults.front();
    }
}

TEST(LevelCheck, SensorsOutOfTheCollidersReachAreCaught) {
    CarPlan low = MakeCar(4.5, 1.8);
    low.footprint.top = 0.7;  // a collider that ends below the sensors
    EXPECT_FALSE(CheckBay(MakeBay({}), low).heightOk);
    EXPECT_TRUE(CheckBay(MakeBay({}), MakeCar(4.5, 1.8)).heightOk);
}

}  // namespace
}  // namespace cs::levelcheck
