/*
 * Tests the shortest drives between two poses for a car that can go forwards and backwards at a
 * fixed turning radius. A few drives with known lengths anchor the results; the rest are checked
 * on repeatable random poses through properties, such as ending on the goal and being the least of
 * all candidate words. The functions also check one another: the full candidate list is the
 * reference for the shortest path, for the length alone, for the length with a floor and for the
 * bounded search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "autopilot/planner/Arc.h"
#include "autopilot/planner/ReedsShepp.h"

namespace cs::autopilot {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadius = 5.0;

// Drives the segments one after another with Advance, so the end comes from the segments
// themselves and not from the goal the path was asked for. Only the first count entries are part
// of the path.
Pose EndOf(const Pose& from, const ReedsSheppPath& path) {
    Pose at = from;
    for (int i = 0; i < path.count; ++i)
        at = Advance(at, path.segments[i].curvature, path.segments[i].length);
    return at;
}

void ExpectAt(const Pose& got, const Pose& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-6) << what;
    EXPECT_NEAR(got.z, want.z, 1e-6) << what;
    // Wrapped so that pi and -pi count as the same heading.
    EXPECT_NEAR(WrapAngle(got.heading - want.heading), 0, 1e-6) << what;
}

// Fixed pairs of poses all around: near, far, behind, beside, turned.
std::vector<std::pair<Pose, Pose>> PosePairs(int count) {
    // Seeded anew on each call, so every test sees the same pairs and a smaller count gives the
    // first ones of a larger.
    std::mt19937 random(19);
    std::uniform_real_distribution<double> place(-15, 15), turn(-kPi, kPi);
    std::vector<std::pair<Pose, Pose>> pairs;
    for (int i = 0; i < count; ++i) {
        double scale = i % 3 == 0 ? 0.2 : 1.0;  // a third within a few metres
        pairs.push_back({{place(random), place(random), turn(random)},
                         {place(random) * scale, place(random) * scale, turn(random)}});
        // For the near third, the goal was drawn within 3 m on each axis (15 * 0.2) and is moved
        // here to lie around the start. The others keep their own place anywhere in the square.
        pairs.back().second.x += scale < 1 ? pairs.back().first.x : 0;
        pairs.back().second.z += scale < 1 ? pairs.back().first.z : 0;
    }
    return pairs;
}

struct KnownCase {
    const char* name;
    Pose to;
    double length;
    bool backwards;
};

TEST(ReedsShepp, KnownDrivesHaveTheirExactLength) {
    // All start at the origin facing +z. The quarter turn right circles (5, 0) and ends at (5, 5)
    // after 5 * pi / 2 = 7.85 m. Backing with the wheels to the left circles (-5, 0) and raises
    // the heading too, ending at (-5, -5).
    const KnownCase cases[] = {
        {"straight ahead", {0, 7, 0}, 7, false},
        {"straight back", {0, -4, 0}, 4, true},
        {"quarter turn right", {kRadius, kRadius, kPi / 2}, kPi * kRadius / 2, false},
        {"half turn left", {-2 * kRadius, 0, -kPi}, kPi * kRadius, false},
        {"quarter turn back", {-kRadius, -kRadius, kPi / 2}, kPi * kRadius / 2, true},
    };
    for (const KnownCase& c : cases) {
        ReedsSheppPath path = ShortestReedsShepp({}, c.to, kRadius);
        EXPECT_NEAR(path.length, c.length, 1e-9) << c.name;
        EXPECT_NEAR(ReedsSheppLength({}, c.to, kRadius), c.length, 1e-9) << c.name;
        EXPECT_EQ(path.DirectionChanges(), 0) << c.name;
        EXPECT_NEAR(path.LengthBackwards(), c.backwards ? c.length : 0, 1e-9) << c.name;
        ExpectAt(EndOf({}, path), c.to, c.name);
    }
}

TEST(ReedsShepp, EveryWordFoundEndsOnTheGoal) {
    std::vector<ReedsSheppPath> candidates;
    int words = 0;
    for (const auto& [from, to] : PosePairs(200)) {
        // The list is passed on uncleared from the pair before, so the call must replace its
        // contents: a leftover word would end on the old goal and fail below.
        ReedsSheppCandidates(from, to, kRadius, candidates);
        ASSERT_FALSE(candidates.empty());
        for (const ReedsSheppPath& p : candidates) ExpectAt(EndOf(from, p), to, "candidate");
        words += static_cast<int>(candidates.size());
    }
    EXPECT_GT(words, 200 * 4);  // most families answer for most pairs
}

TEST(ReedsShepp, ShortestIsTheMinimumOverAllWordsAndNeverBelowTheStraightLine) {
    std::vector<ReedsSheppPath> candidates;
    for (const auto& [from, to] : PosePairs(200)) {
        ReedsSheppPath best = ShortestReedsShepp(from, to, kRadius);
        ReedsSheppCandidates(from, to, kRadius, candidates);
        for (const ReedsSheppPath& p : candidates) EXPECT_LE(best.length, p.length + 1e-9);
        EXPECT_GE(best.length + 1e-9, std::hypot(to.x - from.x, to.z - from.z));
        EXPECT_NEAR(ReedsSheppLength(from, to, kRadius), best.length, 1e-9);
        // With a shortest length of 10 the floors are 0, 9, 11 and 1e9: the first two must give
        // 10, the others the floor itself.
        for (double floor : {0.0, best.length * 0.9, best.length * 1.1, 1e9})
            EXPECT_NEAR(ReedsSheppLengthOrMore(from, to, kRadius, floor),
                        std::max(floor, best.length), 1e-9);
    }
}

TEST(ReedsShepp, WordsLeftOutAsTooLongNeverHoldTheShortest) {
    // The length skips words by bounds on their straights and turns: on a
    // dense ring of goals at the headings where words tie most (about-turns,
    // quarter turns, straight on), it must still be the least of all words.
    std::vector<ReedsSheppPath> candidates;
    // The value just above -pi is the same direction as pi seen from the other side of the wrap,
    // where a sign slip would pick another word.
    const double headings[] = {0, kPi / 2, -kPi / 2, kPi, -kPi + 1e-12, 3.0, -3.0, 0.4, -1.9};
    for (double heading : headings)
        for (int i = 0; i < 24; ++i)
            for (double distance : {0.3, 2.0, 6.0, 11.0, 25.0}) {
                // 24 directions 15 degrees apart, so with 9 headings and 5 distances 1080 goals
                // are tried.
                double a = i * kPi / 12;
                Pose to{distance * std::sin(a), distance * std::cos(a), heading};
                ReedsSheppCandidates({}, to, kRadius, candidates);
                double least = std::numeric_limits<double>::infinity();
                for (const ReedsSheppPath& p : candidates) least = std::min(least, p.length);
                EXPECT_NEAR(ReedsSheppLength({}, to, kRadius), least, 1e-9)
                    << to.x << ", " << to.z << ", " << heading;
                EXPECT_NEAR(ShortestReedsShepp({}, to, kRadius).length, least, 1e-9);
                // A floor just under the answer is the hardest one: the result must be the true
                // length, neither the floor nor a longer word.
                EXPECT_NEAR(ReedsSheppLengthOrMore({}, to, kRadius, least * 0.99), least, 1e-9);
            }
}

// Keeps every word, lowering the bound to a fixed share of the shortest once it is seen.
struct BoundedSink final : ReedsSheppWordSink {
    // The caller sets both before the search; shortest must be the true least length, or the bound
    // drops at the wrong word or not at all.
    double shortest = 0, share = 1;
    std::vector<ReedsSheppPath> taken;
    void Take(const ReedsSheppPath& p) override {
        taken.push_back(p);
        // Words that came earlier stay in taken, however long. With a shortest of 10 and a share
        // of 1.3 the bound becomes 13: a later word of 12.5 must still come, one of 13.5 may be
        // left out.
        if (p.length <= shortest + 1e-12) bound = shortest * share;
    }
};

TEST(ReedsShepp, ABoundLeavesOutOnlyLongerWordsAndKeepsTheOrder) {
    std::vector<ReedsSheppPath> all;
    for (const auto& [from, to] : PosePairs(200)) {
        ReedsSheppCandidates(from, to, kRadius, all);
        for (double share : {1.0, 1.3, 2.0}) {
            BoundedSink sink;
            sink.shortest = ShortestReedsShepp(from, to, kRadius).length;
            sink.share = share;
            ReedsSheppCandidates(from, to, kRadius, sink);
            // The words taken are the same words in the same order, less some no
            // shorter than the bound the sink had set by the time they came.
            size_t k = 0;
            for (const ReedsSheppPath& p : all) {
                // Exact equality is meant: both searches should work out a word by the same steps,
                // so its length and first segment match to the last bit.
                bool same = k < sink.taken.size() && sink.taken[k].length == p.length &&
                            sink.taken[k].segments[0].length == p.segments[0].length;
                if (same) {
                    ++k;
                    continue;
                }
                EXPECT_GE(p.length, sink.shortest * share - 1e-9);
            }
            // k gets to the end only if each word taken was found in the full list in order; an
            // extra or misplaced word would hold it back.
            EXPECT_EQ(k, sink.taken.size());
            EXPECT_LE(sink.taken.size(), all.size());
        }
    }
}

TEST(ReedsShepp, ShortestBeatsEveryDetourThroughAThirdPose) {
    // A brute check of minimality: going via any pose on the way is never shorter.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-8, 8), turn(-kPi, kPi);
    for (const auto& [from, to] : PosePairs(60)) {
        double direct = ReedsSheppLength(from, to, kRadius);
        for (int k = 0; k < 20; ++k) {
            // Scattered up to 8 m either way on each axis round the midpoint, so that many detours
            // are short enough to test the claim.
            Pose via{(from.x + to.x) / 2 + place(random), (from.z + to.z) / 2 + place(random),
                     turn(random)};
            EXPECT_LE(direct, ReedsSheppLength(from, via, kRadius) +
                                  ReedsSheppLength(via, to, kRadius) + 1e-7);
        }
    }
}

TEST(ReedsShepp, LengthIsSymmetricBothWaysAndInAMirror) {
    for (const auto& [from, to] : PosePairs(100)) {
        double there = ReedsSheppLength(from, to, kRadius);
        // Any drive can be retraced in the opposite direction, since reversing costs no more than
        // going forwards.
        EXPECT_NEAR(ReedsSheppLength(to, from, kRadius), there, 1e-7);
        // Negating x and the heading swaps left and right: facing +x at pi/2 becomes facing -x at
        // -pi/2.
        Pose mirrorFrom{-from.x, from.z, -from.heading}, mirrorTo{-to.x, to.z, -to.heading};
        EXPECT_NEAR(ReedsSheppLength(mirrorFrom, mirrorTo, kRadius), there, 1e-7);
    }
}

TEST(ReedsShepp, SamplesAreCloseTogetherAndEndOnTheGoal) {
    std::vector<PathPoint> points;
    for (const auto& [from, to] : PosePairs(50)) {
        ReedsSheppPath path = ShortestReedsShepp(from, to, kRadius);
        points.clear();
        SampleReedsShepp(from, path, 0.1, points);
        ASSERT_FALSE(points.empty());
        ExpectAt({points.back().x, points.back().z, points.back().heading}, to, "last sample");
        // Begins at the start pose, so the gap before the first sample is held to the spacing as
        // well.
        double x = from.x, z = from.z;
        for (const PathPoint& p : points) {
            EXPECT_LE(std::hypot(p.x - x, p.z - z), 0.1 + 1e-9);
            x = p.x, z = p.z;
        }
        // Each sample's flag says the direction driven to it.
        int changes = 0;
        for (size_t i = 1; i < points.size(); ++i)
            changes += points[i].reverse != points[i - 1].reverse;
        // Equal only if each segment between two changes leaves a sample, however short it is; a
        // skipped one would hide its changes.
        EXPECT_EQ(changes, path.DirectionChanges());
    }
}

}  // namespace
}  // namespace cs::autopilot
