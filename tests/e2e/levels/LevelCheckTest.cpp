// The corner-sensor rule over the shipped levels and cars, and the checker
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

// One bay of the shipped size with its sensors' inner edges `along` and
// `across` metres from the centre, and a car of a given size.
BayPlan MakeBay(double along, double across) {
    BayPlan bay;
    bay.where = "test bay";
    bay.painted.halfX = 1.6;
    bay.painted.halfZ = 3.2;
    bay.lineWidth = 0.14;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            Box2 s;
            s.centre = {sx * (across + 0.1), sz * (along + 0.1)};
            s.halfX = s.halfZ = 0.1;
            s.bottom = 0.55, s.top = 0.95;
            bay.sensors.push_back(s);
        }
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
        double along, across, length, width;
        bool reachable, onlyInside;
    } cases[] = {
        {"shipped sensors, the longest car", 1.65, 0.6, 4.8, 1.95, true, true},
        {"shipped sensors, the smallest car", 1.65, 0.6, 3.9, 1.7, true, true},
        {"sensors too far apart for a small car", 2.2, 0.6, 3.9, 1.7, false, true},
        {"sensors so close a long car sticks out", 0.8, 0.6, 4.8, 1.95, true, false},
        {"sensors so narrow a wide car turned sticks out", 1.65, 0.2, 4.8, 1.95, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BayVerdict v = CheckBay(MakeBay(c.along, c.across), MakeCar(c.length, c.width));
        EXPECT_EQ(v.reachable, c.reachable);
        EXPECT_EQ(v.onlyInside, c.onlyInside) << v.outsideExample;
    }
}

TEST(LevelCheck, SlackIsHowFarTheCarMayBeOffCentre) {
    const BayVerdict v = CheckBay(MakeBay(1.65, 0.6), MakeCar(4.5, 1.8));
    EXPECT_NEAR(v.slackAlong, 4.5 / 2 - 1.65, 0.011);
    EXPECT_NEAR(v.slackAcross, 1.8 / 2 - 0.6, 0.011);
}

TEST(LevelCheck, SensorsOutOfTheCollidersReachAreCaught) {
    CarPlan low = MakeCar(4.5, 1.8);
    low.footprint.top = 0.7;  // a collider that ends below the sensors
    EXPECT_FALSE(CheckBay(MakeBay(1.65, 0.6), low).heightOk);
    EXPECT_TRUE(CheckBay(MakeBay(1.65, 0.6), MakeCar(4.5, 1.8)).heightOk);
}

}  // namespace
}  // namespace cs::levelcheck
