/*
 * Runs the path search directly on small built worlds, with no game session, and judges the result
 * from outside. The worlds with their starts and goals come as PlanCase values, which a test may
 * alter before handing them to Plan. Paths that are found mostly go through ExpectSoundPath, which
 * measures them again point by point. Failures are checked by their exact reason and by the number
 * of states searched, which tells a search that ran out of states from one stopped by its bound.
 * The last tests squeeze the start between obstacles or draw it at random.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "TestWorlds.h"
#include "autopilot/planner/Arc.h"
#include "autopilot/planner/Planner.h"

namespace cs::autopilot::test {
namespace {

constexpr double kPi = std::numbers::pi;

// The full message carries the search count, so callers pass the result's own expansions and can
// compare the whole text.
std::string NoWayOut(int expansions) {
    return std::string(kNoWayOut) + " (searched " + std::to_string(expansions) + " states)";
}

// The path must have been planned with the default CarShape, the same options and goals numbered
// as in c.goals. A failed ASSERT here returns from this helper only, so a caller that goes on to
// read the path must check found itself.
void ExpectSoundPath(const PlanCase& c, const PlanResult& r, const PlanOptions& options) {
    ASSERT_TRUE(r.found) << c.name << ": " << r.why;
    ASSERT_LT(r.goalIndex, c.goals.size());
    ASSERT_GE(r.path.size(), 2u);
    const PathPoint& first = r.path.front();
    EXPECT_DOUBLE_EQ(first.x, c.start.x) << c.name;
    EXPECT_DOUBLE_EQ(first.z, c.start.z) << c.name;
    const Pose& goal = c.goals[r.goalIndex];
    const PathPoint& last = r.path.back();
    EXPECT_LE(std::hypot(last.x - goal.x, last.z - goal.z), options.positionTolerance) << c.name;
    // The difference is wrapped because headings on either side of half a turn, such as 3.14 and
    // -3.14, are nearly the same direction.
    EXPECT_LE(std::abs(WrapAngle(last.heading - goal.heading)), options.headingTolerance) << c.name;
    int changes = 0;
    double length = 0;
    for (size_t i = 0; i < r.path.size(); ++i) {
        const PathPoint& p = r.path[i];
        EXPECT_TRUE(PoseIsFree(c.world, CarShape{}, {p.x, p.z, p.heading}, options.margin))
            << c.name << " point " << i << " at " << p.x << ", " << p.z;
        // The range is open at -pi and closed at pi, so each direction has just one value.
        EXPECT_GT(p.heading, -kPi);
        EXPECT_LE(p.heading, kPi);
        if (i == 0) continue;
        double step = std::hypot(p.x - r.path[i - 1].x, p.z - r.path[i - 1].z);
        // The collision check above looks only at the points, so their spacing has to stay small
        // for it to say much about the drive between them.
        EXPECT_LE(step, 0.1 + 1e-6) << c.name << " point " << i;
        length += step;
        // Counting starts at the second step: the start point's own flag is not compared. Flags of
        // forward, reverse, reverse give 0 changes; forward, forward, reverse give 1.
        changes += i > 1 && p.reverse != r.path[i - 1].reverse;
    }
    EXPECT_EQ(r.directionChanges, changes) << c.name;
    // Straight steps between points cut the corners of arcs, so the sum may differ a little: a 20
    // m path is allowed 0.41 m.
    EXPECT_NEAR(r.length, length, 0.02 * length + 0.01) << c.name;
    EXPECT_LE(r.expansions, options.maxExpansions);
}

TEST(Planner, ParksInEachBuiltWorldOnACollisionFreePath) {
    enum Ending { Forwards, Backwards, EitherWay };
    // Rows match ReachableCases() by position. A world added or moved there needs the same change
    // here, or the loop compares against the wrong row or reads past the end.
    struct Expect {
        size_t goal;
        int minChanges;
        Ending ending;
    };
    // The parallel slot may end with a short pull forwards to straighten up.
    const Expect expects[] = {{0, 0, Forwards},
                              {0, 1, Backwards},
                              {0, 1, EitherWay},
                              {0, 2, EitherWay},
                              {0, 0, Forwards}};
    std::vector<PlanCase> cases = ReachableCases();
    PlanOptions options;
    for (size_t i = 0; i < cases.size(); ++i) {
        const PlanCase& c = cases[i];
        PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
        ExpectSoundPath(c, r, options);
        // The helper's ASSERT does not stop this test, and path.back() below needs a path that is
        // not empty.
        if (!r.found) continue;
        EXPECT_EQ(r.goalIndex, expects[i].goal) << c.name;
        EXPECT_GE(r.directionChanges, expects[i].minChanges) << c.name;
        if (expects[i].ending != EitherWay) {
            EXPECT_EQ(r.path.back().reverse, expects[i].ending == Backwards) << c.name;
        }
    }
}

TEST(Planner, StraightBayAheadIsOneStraightDrive) {
    PlanCase c = StraightBay();
    PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals);
    ASSERT_TRUE(r.found) << r.why;
    // The tolerance is far tighter than the planner's position tolerance, so the path has to end
    // on the goal itself, not merely near it.
    EXPECT_NEAR(r.length, c.goals[0].z - c.start.z, 1e-9);
    for (const PathPoint& p : r.path) {
        EXPECT_NEAR(p.x, 0, 1e-9);
        EXPECT_FALSE(p.reverse);
    }
}

TEST(Planner, WithoutReverseNeverDrivesBackwards) {
    PlanCase c = StraightBay();
    c.start = {-6, 0, kPi / 2};  // across the lane: must swing into the bay
    PlanOptions options;
    options.allowReverse = false;
    // Only the first goal is offered. Its index is 0 both here and in c.goals, so ExpectSoundPath
    // still compares against the right pose.
    PlanResult r = Plan(c.world, CarShape{}, c.start, {c.goals[0]}, options);
    ExpectSoundPath(c, r, options);
    for (const PathPoint& p : r.path) EXPECT_FALSE(p.reverse);
}

TEST(Planner, WhatNeedsReversingIsUnreachableForwardsOnly) {
    // Each of these is found with reversing above: without, the search runs dry.
    for (const PlanCase& c : {ReverseBay(), ParallelSlot(), TurnInALane()}) {
        PlanOptions options;
        options.allowReverse = false;
        PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
        EXPECT_FALSE(r.found) << c.name;
        // Ending below the bound shows that the search ran out of states rather than out of
        // budget.
        EXPECT_LT(r.expansions, options.maxExpansions) << c.name;
        EXPECT_EQ(r.why, NoWayOut(r.expansions)) << c.name;
    }
}

TEST(Planner, ABlockedGoalIsSkippedAndTheIndexNamesTheOneReached) {
    PlanCase c = StraightBay();
    // Inserting at the front moves the bay's own goals up by one, so the first reachable goal
    // becomes index 1.
    c.goals.insert(c.goals.begin(), BayGoal(2.7, 10.5, 0));  // on a parked car
    PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals);
    ASSERT_TRUE(r.found) << r.why;
    EXPECT_EQ(r.goalIndex, 1u);
    EXPECT_DOUBLE_EQ(r.path.back().z, c.goals[1].z);
}

TEST(Planner, SaysWhyThereIsNoPath) {
    struct WhyCase {
        const char* name;
        PlanCase plan;
        const char* why;
    };
    PlanCase startInCar = StraightBay();
    startInCar.start = BayGoal(2.7, 10.5, 0);
    PlanCase goalInCar = StraightBay();
    // Both goals have to be blocked to get this reason, since a single blocked goal is skipped
    // when another can be reached.
    goalInCar.goals = {BayGoal(2.7, 10.5, 0), BayGoal(-2.7, 10.5, kPi)};
    PlanCase noGoal = StraightBay();
    noGoal.goals.clear();
    const WhyCase cases[] = {
        {"start on a parked car", startInCar, "no path: the start pose is blocked"},
        {"goals on parked cars", goalInCar, "no path: the goal pose is blocked"},
        {"no goal", noGoal, "no path: no goal was given"},
    };
    for (const WhyCase& c : cases) {
        PlanResult r = Plan(c.plan.world, CarShape{}, c.plan.start, c.plan.goals);
        EXPECT_FALSE(r.found) << c.name;
        EXPECT_EQ(r.why, c.why) << c.name;
        EXPECT_TRUE(r.path.empty()) << c.name;
    }
}

TEST(Planner, RefusesUnusableInputsNamingTheField) {
    struct BadCase {
        const char* why;
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a single field of otherwise usable inputs, so the reason can only name that field.
        void (*spoil)(PlanWorld&, CarShape&, PlanOptions&);
    };
    // The NaN width matters because a test for "width <= 0" is false for NaN and would let it
    // through; the refusal has to come from "above 0" not holding.
    const BadCase cases[] = {
        {"no path: the car's minTurnRadius must be above 0",
         [](PlanWorld&, CarShape& c, PlanOptions&) { c.minTurnRadius = 0; }},
        {"no path: the car's width must be above 0",
         [](PlanWorld&, CarShape& c, PlanOptions&) { c.width = std::nan(""); }},
        {"no path: the world's bounds must be finite, each max above its min",
         [](PlanWorld& w, CarShape&, PlanOptions&) { w.maxX = w.minX; }},
        {"no path: the world's bounds must be finite, each max above its min",
         [](PlanWorld& w, CarShape&, PlanOptions&) { w.maxZ = INFINITY; }},
        {"no path: the cellSize must be at least 0.05 m",
         [](PlanWorld&, CarShape&, PlanOptions& o) { o.cellSize = 0; }},
        {"no path: the headingBins must be at least 8",
         [](PlanWorld&, CarShape&, PlanOptions& o) { o.headingBins = 0; }},
        {"no path: the heuristicWeight must be at least 1",
         [](PlanWorld&, CarShape&, PlanOptions& o) { o.heuristicWeight = 0.5; }},
    };
    for (const BadCase& bad : cases) {
        // Built anew for each case, so one spoiled field does not carry over into the next.
        PlanCase c = StraightBay();
        CarShape car;
        PlanOptions options;
        bad.spoil(c.world, car, options);
        PlanResult r = Plan(c.world, car, c.start, c.goals, options);
        EXPECT_FALSE(r.found) << bad.why;
        EXPECT_EQ(r.why, bad.why);
    }
}

// The distance guide already knows the bay is cut off: no way, at any bound.
TEST(Planner, WalledInBayIsReportedUnreachableWithinTheBound) {
    PlanCase c = WalledInBay();
    // The reason must be the same at both bounds: even with 50 states allowed, the answer is that
    // there is no way, not that the bound was hit.
    for (int bound : {50, 60000}) {
        PlanOptions options;
        options.maxExpansions = bound;
        PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
        EXPECT_FALSE(r.found);
        EXPECT_LE(r.expansions, bound);
        EXPECT_EQ(r.why, NoWayOut(r.expansions));
    }
}

TEST(Planner, TheBoundStopsASearchThatWouldSucceed) {
    PlanCase c = ParallelSlot();
    PlanOptions options;
    // Too few for a slot that needs at least two changes of direction. The count must then equal
    // the bound exactly, neither one under nor one over.
    options.maxExpansions = 3;
    PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.expansions, 3);
    EXPECT_EQ(r.why, std::string(kSearchBound) + " (searched 3 states)");
}

TEST(Planner, SameInputGivesTheSamePath) {
    for (const PlanCase& c : ReachableCases()) {
        PlanResult a = Plan(c.world, CarShape{}, c.start, c.goals);
        PlanResult b = Plan(c.world, CarShape{}, c.start, c.goals);
        // Fatal, because the loop below indexes both paths by the length of the first.
        ASSERT_EQ(a.path.size(), b.path.size()) << c.name;
        EXPECT_EQ(a.expansions, b.expansions) << c.name;
        for (size_t i = 0; i < a.path.size(); ++i) {
            // Compared exactly, with no tolerance: the same input must repeat the same arithmetic
            // in the same order.
            EXPECT_EQ(a.path[i].x, b.path[i].x) << c.name << " " << i;
            EXPECT_EQ(a.path[i].z, b.path[i].z) << c.name << " " << i;
            EXPECT_EQ(a.path[i].heading, b.path[i].heading) << c.name << " " << i;
            EXPECT_EQ(a.path[i].reverse, b.path[i].reverse) << c.name << " " << i;
        }
    }
}

// Parked cars in line ahead of and behind `start`, `ahead` and `behind`
// metres of free travel from its body (margin included): no full-length
// drive of the search fits.
PlanCase BoxedIn(PlanCase c, const Pose& start, double ahead, double behind) {
    const CarShape car;
    const double margin = PlanOptions{}.margin;
    const double s = std::sin(start.heading), co = std::cos(start.heading);
    // The pose is the rear axle, so front and rear are measured from it. The obstacle is 2.1 m
    // from centre to end, so adding 2.1 puts its near face exactly the free travel away; the
    // negative value places the second car behind.
    for (double along : {car.front + margin + ahead + 2.1, -(car.rear + margin + behind + 2.1)})
        c.world.obstacles.push_back(
            {start.x + along * s, start.z + along * co, 0.9, 2.1, start.heading});
    c.start = start;
    c.name += " boxed in";
    return c;
}

TEST(Planner, WrigglesOutOfATightSpot) {
    struct Tight {
        PlanCase plan;
        double maxLength;
    };
    const Tight cases[] = {
        // Found by a reference planner in 18.35 m, 3 changes of direction,
        // a 0.73 m reverse first.
        {[] {
             PlanCase c = ParallelSlot();
             c.name += " from a tight start";
             c.start = {-2.891377, 11.946746, 1.899335};
             return c;
         }(),
         25},
        {BoxedIn(StraightBay(), {-8, 2, kPi / 2}, 0.6, 0.5), 60},
        {BoxedIn(ReverseBay(), {6, 0, -kPi / 2}, 0.4, 0.7), 60},
        {BoxedIn(ParallelSlot(), {-1.5, 14, 0}, 0.8, 0.3), 60},
        {BoxedIn(TurnInALane(), {0, -2, 0}, 0.5, 0.5), 60},
        {BoxedIn(CarParkLevel(), {-20, 0, kPi / 2}, 0.7, 0.6), 120},
    };
    PlanOptions options;
    for (const Tight& t : cases) {
        const PlanCase& c = t.plan;
        // Without a free start, Plan would refuse at once and the case would say nothing about
        // wriggling out.
        ASSERT_TRUE(PoseIsFree(c.world, CarShape{}, c.start, options.margin)) << c.name;
        PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
        ExpectSoundPath(c, r, options);
        EXPECT_LT(r.length, t.maxLength) << c.name;
        EXPECT_GE(r.directionChanges, 1) << c.name << ": it has to back and fill";
    }
}

// Walls all round, with a gap towards the bay too narrow for the car: the
// distance guide sees a way through it, so only searching out every
// wriggle, down to the shortest drives, shows there is none.
TEST(Planner, ACarWalledInAllRoundHasNoWayOut) {
    PlanCase c = StraightBay();
    const CarShape car;
    const PlanOptions options;
    // Facing +x, so the car's length runs along x and its width along z in the sums below.
    const Pose start{-8, 2, kPi / 2};
    // 0.3 m clear of the body and margin at each end, 0.2 m at each side.
    const double back = start.x - car.rear - options.margin - 0.3;
    const double front = start.x + car.front + options.margin + 0.3;
    const double side = 0.5 * car.width + options.margin + 0.2;
    const double gap = 1.5;
    // The extra 0.3 covers the thickness of the end walls, so the long walls reach their outer
    // faces and the corners are closed.
    const double middle = 0.5 * (back + front), half = 0.5 * (front - back) + 0.3;
    // With half at 3 m, each piece is 2.25 m long and this is 1.125. Its centre, 1.875 m from the
    // middle, makes it span from 0.75 m to 3 m, leaving the 1.5 m gap.
    const double piece = 0.5 * (half - 0.5 * gap);  // half of each side of the gap
    auto wall = [&](double cx, double cz, double hx, double hz) {
        c.world.obstacles.push_back({cx, cz, hx, hz, 0});
    };
    wall(back - 0.15, start.z, 0.15, side + 0.3);
    wall(front + 0.15, start.z, 0.15, side + 0.3);
    wall(middle, start.z - side - 0.15, half, 0.15);
    // The wall on the bay's side is built as two pieces with the gap between them.
    wall(middle - half + piece, start.z + side + 0.15, piece, 0.15);
    wall(middle + half - piece, start.z + side + 0.15, piece, 0.15);
    c.start = start;
    ASSERT_TRUE(PoseIsFree(c.world, car, c.start, options.margin));
    PlanResult r = Plan(c.world, car, c.start, c.goals, options);
    EXPECT_FALSE(r.found);
    EXPECT_GT(r.expansions, 1) << "it wriggled about before giving up";
    EXPECT_LT(r.expansions, options.maxExpansions);
    EXPECT_EQ(r.why, NoWayOut(r.expansions));
}

// Every world here is one piece: open lanes and aisles at least 6 m wide,
// where a car turns round by backing and filling, with every gap a car's
// body fits in opening onto them. So every free start has a way to the bay,
// and the search must find it, however tightly the start is placed. (Facing
// away across the level-sized car park it may take some 70,000 states, past
// the usual bound, tight spot or not.)
TEST(Planner, FindsAWayFromRandomFreeStarts) {
    // A fixed seed gives the same starts in each run, so a failure can be repeated.
    std::mt19937 random(20270104);
    // Dividing by 2^32 maps the draw to 0 up to but not including 1; a draw of 2147483648 between
    // 2 and 10 gives 6. The standard fixes mt19937's numbers but not those of
    // uniform_real_distribution, so scaling by hand keeps the starts alike across libraries.
    auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * (random() / 4294967296.0); };
    PlanOptions options;
    options.maxExpansions = 150000;
    for (const PlanCase& world : ReachableCases()) {
        for (int starts = 0; starts < 60;) {
            PlanCase c = world;
            // Braces evaluate their parts from left to right, so x, z and heading take their draws
            // in a fixed order.
            c.start = {uniform(c.world.minX, c.world.maxX), uniform(c.world.minZ, c.world.maxZ),
                       uniform(-kPi, kPi)};
            // Blocked poses are drawn again without being counted, so each world gets 60 free
            // starts.
            if (!PoseIsFree(c.world, CarShape{}, c.start, options.margin)) continue;
            ++starts;
            PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
            EXPECT_TRUE(r.found) << c.name << " from " << c.start.x << ", " << c.start.z << ", "
                                 << c.start.heading << ": " << r.why;
        }
    }
}

}  // namespace
}  // namespace cs::autopilot::test
