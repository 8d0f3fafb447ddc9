/*
 * Runs the planner on small built worlds and checks the path, the goal it names, the reason it
 * gives on failure and the number of states it expands. ExpectSoundPath holds the rules that a
 * found path must keep, and the tests add what is special to their case. The failure tests tell a
 * search that ran dry from one stopped by its bound by comparing the expansions with
 * maxExpansions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestWorlds.h"
#include "autopilot/planner/Arc.h"
#include "autopilot/planner/Planner.h"

namespace cs::autopilot::test {
namespace {

constexpr double kPi = std::numbers::pi;

// The ASSERTs here leave only this function, not the test that called it, so a caller that goes on
// to use the path must check found itself. The path has to be planned with the default car, since
// that is the shape tested below.
void ExpectSoundPath(const PlanCase& c, const PlanResult& r, const PlanOptions& options) {
    ASSERT_TRUE(r.found) << c.name << ": " << r.why;
    ASSERT_LT(r.goalIndex, c.goals.size());
    ASSERT_GE(r.path.size(), 2u);
    const PathPoint& first = r.path.front();
    // The start must be met exactly, while the end may miss the goal by the tolerances in the
    // options.
    EXPECT_DOUBLE_EQ(first.x, c.start.x) << c.name;
    EXPECT_DOUBLE_EQ(first.z, c.start.z) << c.name;
    const Pose& goal = c.goals[r.goalIndex];
    const PathPoint& last = r.path.back();
    EXPECT_LE(std::hypot(last.x - goal.x, last.z - goal.z), options.positionTolerance) << c.name;
    // Wrapped, because headings just either side of pi differ by nearly 2 pi as plain numbers
    // though the car points almost the same way.
    EXPECT_LE(std::abs(WrapAngle(last.heading - goal.heading)), options.headingTolerance) << c.name;
    int changes = 0;
    double length = 0;
    for (size_t i = 0; i < r.path.size(); ++i) {
        const PathPoint& p = r.path[i];
        // Each point is tested again with the direct footprint test and the full margin, not only
        // the two ends.
        EXPECT_TRUE(PoseIsFree(c.world, CarShape{}, {p.x, p.z, p.heading}, options.margin))
            << c.name << " point " << i << " at " << p.x << ", " << p.z;
        EXPECT_GT(p.heading, -kPi);
        EXPECT_LE(p.heading, kPi);
        if (i == 0) continue;
        double step = std::hypot(p.x - r.path[i - 1].x, p.z - r.path[i - 1].z);
        EXPECT_LE(step, 0.1 + 1e-6) << c.name << " point " << i;
        length += step;
        // Counting starts at the second move: point 0 is the start, which nothing was driven to,
        // so its flag is no direction. Flags forward, back, back give 0 changes; forward, forward,
        // back give 1.
        changes += i > 1 && p.reverse != r.path[i - 1].reverse;
    }
    EXPECT_EQ(r.directionChanges, changes) << c.name;
    // The summed steps are chords, a little shorter than the arcs driven, hence 2 percent and 1 cm
    // of room.
    EXPECT_NEAR(r.length, length, 0.02 * length + 0.01) << c.name;
    EXPECT_LE(r.expansions, options.maxExpansions);
}

TEST(Planner, ParksInEachBuiltWorldOnACollisionFreePath) {
    enum Ending { Forwards, Backwards, EitherWay };
    // One entry for each case of ReachableCases, matched by position, so a case added or moved
    // there needs the same change here. The number of changes is a lower limit, not an exact
    // count.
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
        // A failed plan may have an empty path, on which back() below would be undefined; the
        // failure is already recorded.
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
    // Much tighter than the goal tolerance: the drive must be a plain line that ends on the goal
    // itself, with no sideways drift and no detour.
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
    // Only the first goal is offered. Its index is 0 in this list and in c.goals alike, so
    // ExpectSoundPath still looks up the right goal.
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
        // Staying below the bound shows that the search ran out of states, so the goal is out of
        // reach and the search was not merely cut short.
        EXPECT_LT(r.expansions, options.maxExpansions) << c.name;
        EXPECT_EQ(r.why, "no path: searched " + std::to_string(r.expansions) + " states") << c.name;
    }
}

TEST(Planner, ABlockedGoalIsSkippedAndTheIndexNamesTheOneReached) {
    PlanCase c = StraightBay();
    c.goals.insert(c.goals.begin(), BayGoal(2.7, 10.5, 0));  // on a parked car
    PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals);
    ASSERT_TRUE(r.found) << r.why;
    // The index counts blocked goals too: the inserted goal takes 0 and moves the bay's own first
    // goal to 1.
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
    // Both goals have to be blocked for this reason to be given; with one of them free the planner
    // would skip the other and search.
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
        // Changes one input of an otherwise usable set, so the reason given can only come from
        // that field. The lambdas capture nothing and so convert to plain function pointers.
        void (*spoil)(PlanWorld&, CarShape&, PlanOptions&);
    };
    // The NaN width matters because every ordered comparison with NaN is false, so a check for
    // "width <= 0" alone would let it through. The infinite maxZ is above its min and has to be
    // caught as not finite, while maxX equal to minX is finite but leaves no room.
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
        // World, car and options are made anew for each case, so one spoiled field does not carry
        // over to the next.
        PlanCase c = StraightBay();
        CarShape car;
        PlanOptions options;
        bad.spoil(c.world, car, options);
        PlanResult r = Plan(c.world, car, c.start, c.goals, options);
        EXPECT_FALSE(r.found) << bad.why;
        EXPECT_EQ(r.why, bad.why);
    }
}

TEST(Planner, WalledInBayIsReportedUnreachableWithinTheBound) {
    PlanCase c = WalledInBay();
    // The small bound and the large one must end alike: no path, no more expansions than allowed,
    // and the same form of message with the actual count.
    for (int bound : {50, 60000}) {
        PlanOptions options;
        options.maxExpansions = bound;
        PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
        EXPECT_FALSE(r.found);
        EXPECT_LE(r.expansions, bound);
        EXPECT_EQ(r.why, "no path: searched " + std::to_string(r.expansions) + " states");
    }
}

TEST(Planner, TheBoundStopsASearchThatWouldSucceed) {
    PlanCase c = ParallelSlot();
    PlanOptions options;
    options.maxExpansions = 3;
    PlanResult r = Plan(c.world, CarShape{}, c.start, c.goals, options);
    EXPECT_FALSE(r.found);
    // Exactly 3: the search uses up its bound and does not go past it.
    EXPECT_EQ(r.expansions, 3);
    EXPECT_EQ(r.why, "no path: searched 3 states");
}

TEST(Planner, SameInputGivesTheSamePath) {
    for (const PlanCase& c : ReachableCases()) {
        PlanResult a = Plan(c.world, CarShape{}, c.start, c.goals);
        PlanResult b = Plan(c.world, CarShape{}, c.start, c.goals);
        // Asserted, because the loop below indexes both paths by the size of the first.
        ASSERT_EQ(a.path.size(), b.path.size()) << c.name;
        EXPECT_EQ(a.expansions, b.expansions) << c.name;
        // Compared with plain equality, not a tolerance: two runs must repeat the same arithmetic
        // in the same order.
        for (size_t i = 0; i < a.path.size(); ++i) {
            EXPECT_EQ(a.path[i].x, b.path[i].x) << c.name << " " << i;
            EXPECT_EQ(a.path[i].z, b.path[i].z) << c.name << " " << i;
            EXPECT_EQ(a.path[i].heading, b.path[i].heading) << c.name << " " << i;
            EXPECT_EQ(a.path[i].reverse, b.path[i].reverse) << c.name << " " << i;
        }
    }
}

}  // namespace
}  // namespace cs::autopilot::test
