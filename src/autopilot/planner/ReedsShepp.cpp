#include "autopilot/planner/ReedsShepp.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "autopilot/planner/Arc.h"

// The formulas work in a unit-radius frame of their own: x along the start
// heading, y to the car's left, phi growing towards the left. The game's
// heading grows towards the right, so a pose maps to (z, -x, -heading)
// there, and a left arc (L) drives the game's heading down.

namespace cs::autopilot {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kZero = 1e-10;
constexpr double kQuarter = 0.5 * kPi;

enum Letter { L, S, R, N };

// The words, indexed as the families below use them.
constexpr Letter kWords[18][5] = {
    {L, R, L, N, N}, {R, L, R, N, N}, {L, R, L, R, N}, {R, L, R, L, N}, {L, R, S, L, N},
    {R, L, S, R, N}, {L, S, R, L, N}, {R, S, L, R, N}, {L, R, S, R, N}, {R, L, S, L, N},
    {R, S, R, L, N}, {L, S, L, R, N}, {L, S, R, N, N}, {R, S, L, N, N}, {L, S, L, N, N},
    {R, S, R, N, N}, {L, R, S, L, R}, {R, L, S, R, L},
};

// To (-pi, pi]; floor is much quicker than fmod, and this runs in every word.
double Mod2Pi(double a) {
    double v = a - 2 * kPi * std::floor((a + kPi) / (2 * kPi));
    return v <= -kPi ? v + 2 * kPi : v;
}

void TauOmega(double u, double v, double xi, double eta, double phi, double& tau, double& omega) {
    double delta = Mod2Pi(u - v);
    double a = std::sin(u) - std::sin(delta), b = std::cos(u) - std::cos(delta) - 1;
    double t1 = std::atan2(eta * a - xi * b, xi * a + eta * b);
    double t2 = 2 * (std::cos(delta) - std::cos(v) - std::cos(u)) + 3;
    tau = t2 < 0 ? Mod2Pi(t1 + kPi) : Mod2Pi(t1);
    omega = Mod2Pi(tau - u + v - phi);
}

// The base solutions, each for one word with the car ending at (x, y, phi).
// A word can be no shorter than the part of it worked out first (a straight,
// a middle arc, the fixed quarter turns): when that part alone is at least
// `bound` the word could not beat a shorter one found already, and the rest,
// with its arc tangents, is not worked out. Summing lengths in any order
// never comes out below a part of the sum, so the skip is exact.
//
// The arcs also have to turn the car through phi: the two free arcs t and v
// of a word, whatever their signs, add up to at least how far the turn they
// must make together is from a whole number of turns. That bound is worked
// out from the formulas' relations rather than the sum itself, so it is
// asked to clear `bound` by far more than any rounding before a word is
// left out.

constexpr double kSlack = 1e-9;

// How far an angle is from a whole number of turns: 0 … pi.
double TurnLeft(double a) {
    return std::abs(Mod2Pi(a));
}

bool NoShorter(double lower, double bound) {
    return lower - kSlack >= bound;
}

bool LpSpLp(double x, double y, double phi, double sp, double cp, double bound, double& t,
            double& u, double& v) {
    double xi = x - sp, eta = y - 1 + cp;
    u = std::sqrt(xi * xi + eta * eta);
    if (NoShorter(u + std::abs(phi), bound)) return false;  // t + v = phi
    // |t| is at least |sin t| = |eta| / u: so far below 0 it fails the test below.
    if (eta < -2 * kZero * u) return false;
    t = std::atan2(eta, xi);
    if (t < -kZero) return false;
    v = Mod2Pi(phi - t);
    return v >= -kZero;
}

bool LpSpRp(double x, double y, double phi, double sp, double cp, double bound, double& t,
            double& u, double& v) {
    double xi = x + sp, eta = y - 1 - cp;
    double u1 = std::sqrt(xi * xi + eta * eta);
    u1 = u1 * u1;
    if (u1 < 4) return false;
    u = std::sqrt(u1 - 4);
    if (NoShorter(u + std::abs(phi), bound)) return false;  // t - v = phi
    t = Mod2Pi(std::atan2(eta, xi) + std::atan2(2, u));
    v = Mod2Pi(t - phi);
    return t >= -kZero && v >= -kZero;
}

bool LpRmL(double x, double y, double phi, double sp, double cp, double bound, double& t, double& u,
           double& v) {
    double xi = x - sp, eta = y - 1 + cp;
    double u1 = std::sqrt(xi * xi + eta * eta);
    if (u1 > 4) return false;
    u = -2 * std::asin(0.25 * u1);
    if (NoShorter(-u + TurnLeft(phi + u), bound)) return false;  // t + v = phi + u
    t = Mod2Pi(std::atan2(eta, xi) + 0.5 * u + kPi);
    v = Mod2Pi(phi - t + u);
    return t >= -kZero && u <= kZero;
}

bool LpRupLumRm(double x, double y, double phi, double sp, double cp, double bound, double& t,
                double& u, double& v) {
    double xi = x + sp, eta = y - 1 - cp;
    double rho = 0.25 * (2 + std::sqrt(xi * xi + eta * eta));
    if (rho > 1) return false;
    u = std::acos(rho);
    if (NoShorter(2 * u + TurnLeft(phi + 2 * u), bound)) return false;  // t - v = phi + 2u
    TauOmega(u, -u, xi, eta, phi, t, v);
    return t >= -kZero && v <= kZero;
}

bool LpRumLumRp(double x, double y, double phi, double sp, double cp, double bound, double& t,
                double& u, double& v) {
    double xi = x + sp, eta = y - 1 - cp;
    double rho = (20 - xi * xi - eta * eta) / 16;
    if (rho < 0 || rho > 1) return false;
    u = -std::acos(rho);
    if (u < -0.5 * kPi || NoShorter(-2 * u + std::abs(phi), bound)) return false;  // t - v = phi
    TauOmega(u, u, xi, eta, phi, t, v);
    return t >= -kZero && v >= -kZero;
}

bool LpRmSmLm(double x, double y, double phi, double sp, double cp, double bound, double& t,
              double& u, double& v) {
    double xi = x - sp, eta = y - 1 + cp;
    double rho = std::sqrt(xi * xi + eta * eta);
    if (rho < 2) return false;
    double r = std::sqrt(rho * rho - 4);
    u = 2 - r;
    if (u > kZero || NoShorter(kQuarter + std::abs(u) + TurnLeft(phi - kQuarter), bound))
        return false;  // t + v = phi - q
    t = Mod2Pi(std::atan2(eta, xi) + std::atan2(r, -2));
    v = Mod2Pi(phi - 0.5 * kPi - t);
    return t >= -kZero && v <= kZero;
}

bool LpRmSmRm(double x, double y, double phi, double sp, double cp, double bound, double& t,
              double& u, double& v) {
    double xi = x + sp, eta = y - 1 - cp;
    double rho = std::sqrt(eta * eta + xi * xi);
    if (rho < 2) return false;
    u = 2 - rho;
    if (u > kZero || NoShorter(kQuarter + std::abs(u) + TurnLeft(phi - kQuarter), bound))
        return false;                         // t - v = phi - q
    if (xi < -2 * kZero * rho) return false;  // t below 0, as in LpSpLp
    t = std::atan2(xi, -eta);
    v = Mod2Pi(t + 0.5 * kPi - phi);
    return t >= -kZero && v <= kZero;
}

bool LpRmSLmRp(double x, double y, double phi, double sp, double cp, double bound, double& t,
               double& u, double& v) {
    double xi = x + sp, eta = y - 1 - cp;
    double rho = std::sqrt(xi * xi + eta * eta);
    if (rho < 2) return false;
    u = 4 - std::sqrt(rho * rho - 4);
    if (u > kZero || NoShorter(2 * kQuarter + std::abs(u) + std::abs(phi), bound))
        return false;  // t - v = phi
    t = Mod2Pi(std::atan2((4 - u) * xi - 2 * eta, -2 * xi + (u - 4) * eta));
    v = Mod2Pi(t - phi);
    return t >= -kZero && v >= -kZero;
}

// Each takes the goal (x, y, phi) with phi's sine and cosine, worked out once,
// and the bound.
using BaseSolution = bool (*)(double, double, double, double, double, double, double&, double&,
                              double&);

// Calls sink(word, lengths...) for each solution of `base` in its four forms:
// as is, driven in reverse (timeflip), mirrored (reflect), and both. `order`
// turns the three base lengths (and the fixed quarter turns) into the word's.
// `bound` is read afresh for each form: the sink may lower it.
template <class Sink, class Order>
void FourForms(BaseSolution base, int word, int mirroredWord, double x, double y, double phi,
               double sp, double cp, const double& bound, Order order, Sink& sink) {
    double t, u, v;
    if (base(x, y, phi, sp, cp, bound, t, u, v)) sink(word, order(t, u, v, 1.0));
    if (base(-x, y, -phi, -sp, cp, bound, t, u, v)) sink(word, order(-t, -u, -v, -1.0));
    if (base(x, -y, -phi, -sp, cp, bound, t, u, v)) sink(mirroredWord, order(t, u, v, 1.0));
    if (base(-x, -y, phi, sp, cp, bound, t, u, v)) sink(mirroredWord, order(-t, -u, -v, -1.0));
}

using Lengths = std::array<double, 5>;

// Words no shorter than `bound` may be left out; `enough` is asked after each
// family: true stops there. The words come in a fixed order, which decides
// between words of equal length; where only the length is wanted,
// `ccscFirst` starts with the forward CCSC words instead, the shortest for
// most poses away from the goal, so the bound is tight from the start.
template <class Sink, class Enough>
void AllWords(double x, double y, double phi, Sink& sink, const double& bound, Enough enough,
              bool ccscFirst) {
    const double q = kQuarter;  // the fixed quarter turn of the CCSC and CCSCC words
    const double sp = std::sin(phi), cp = std::cos(phi);
    auto tuv = [](double t, double u, double v, double) { return Lengths{t, u, v, 0, 0}; };
    auto vut = [](double t, double u, double v, double) { return Lengths{v, u, t, 0, 0}; };
    auto tquv = [q](double t, double u, double v, double s) { return Lengths{t, -q * s, u, v, 0}; };
    auto vuqt = [q](double t, double u, double v, double s) { return Lengths{v, u, -q * s, t, 0}; };
    auto forwardCcsc = [&] {
        FourForms(LpRmSmLm, 4, 5, x, y, phi, sp, cp, bound, tquv, sink);
        FourForms(LpRmSmRm, 8, 9, x, y, phi, sp, cp, bound, tquv, sink);
    };
    if (ccscFirst) {
        forwardCcsc();
        if (enough()) return;
    }
    // CSC
    FourForms(LpSpLp, 14, 15, x, y, phi, sp, cp, bound, tuv, sink);
    FourForms(LpSpRp, 12, 13, x, y, phi, sp, cp, bound, tuv, sink);
    if (enough()) return;
    // CCC, forwards and as the time-reversed path seen from the goal
    double xb = x * cp + y * sp, yb = x * sp - y * cp;
    FourForms(LpRmL, 0, 1, x, y, phi, sp, cp, bound, tuv, sink);
    FourForms(LpRmL, 0, 1, xb, yb, phi, sp, cp, bound, vut, sink);
    if (enough()) return;
    // CCCC
    auto tuuv = [](double t, double u, double v, double) { return Lengths{t, u, -u, v, 0}; };
    auto tuUv = [](double t, double u, double v, double) { return Lengths{t, u, u, v, 0}; };
    FourForms(LpRupLumRm, 2, 3, x, y, phi, sp, cp, bound, tuuv, sink);
    FourForms(LpRumLumRp, 2, 3, x, y, phi, sp, cp, bound, tuUv, sink);
    if (enough()) return;
    // CCSC and its reverse CSCC
    if (!ccscFirst) forwardCcsc();
    FourForms(LpRmSmLm, 6, 7, xb, yb, phi, sp, cp, bound, vuqt, sink);
    FourForms(LpRmSmRm, 10, 11, xb, yb, phi, sp, cp, bound, vuqt, sink);
    if (enough()) return;
    // CCSCC
    auto tquqv = [q](double t, double u, double v, double s) {
        return Lengths{t, -q * s, u, -q * s, v};
    };
    FourForms(LpRmSLmRp, 16, 17, x, y, phi, sp, cp, bound, tquqv, sink);
}

template <class Sink>
void AllWords(double x, double y, double phi, Sink& sink, const double& bound, bool ccscFirst) {
    AllWords(
        x, y, phi, sink, bound, [] { return false; }, ccscFirst);
}

// The goal in the formulas' frame around the start, in units of the radius.
void Relative(const Pose& from, const Pose& to, double radius, double& x, double& y, double& phi) {
    double dX = to.z - from.z, dY = -(to.x - from.x), phi0 = -from.heading;
    x = (dX * std::cos(phi0) + dY * std::sin(phi0)) / radius;
    y = (-dX * std::sin(phi0) + dY * std::cos(phi0)) / radius;
    phi = Mod2Pi(-(to.heading - from.heading));
}

ReedsSheppPath MakePath(int word, const Lengths& lengths, double radius) {
    ReedsSheppPath path;
    for (int i = 0; i < 5 && kWords[word][i] != N; ++i) {
        Letter letter = kWords[word][i];
        double curvature = letter == S ? 0 : (letter == L ? -1 / radius : 1 / radius);
        path.segments[path.count++] = {curvature, lengths[i] * radius};
        path.length += std::abs(lengths[i]) * radius;
    }
    return path;
}

double UnitLength(const Lengths& l) {
    return std::abs(l[0]) + std::abs(l[1]) + std::abs(l[2]) + std::abs(l[3]) + std::abs(l[4]);
}

}  // namespace

int ReedsSheppPath::DirectionChanges() const {
    int changes = 0;
    double last = 0;
    for (int i = 0; i < count; ++i) {
        double l = segments[i].length;
        if (std::abs(l) < 1e-9) continue;
        if (last != 0 && (l < 0) != (last < 0)) ++changes;
        last = l;
    }
    return changes;
}

double ReedsSheppPath::LengthBackwards() const {
    double sum = 0;
    for (int i = 0; i < count; ++i)
        if (segments[i].length < 0) sum -= segments[i].length;
    return sum;
}

double ReedsSheppPath::LengthTurning() const {
    double sum = 0;
    for (int i = 0; i < count; ++i)
        if (segments[i].curvature != 0) sum += std::abs(segments[i].length);
    return sum;
}

void ReedsSheppCandidates(const Pose& from, const Pose& to, double radius,
                          std::vector<ReedsSheppPath>& out) {
    out.clear();
    double x, y, phi;
    Relative(from, to, radius, x, y, phi);
    auto sink = [&](int word, const Lengths& l) { out.push_back(MakePath(word, l, radius)); };
    const double everything = std::numeric_limits<double>::infinity();
    AllWords(x, y, phi, sink, everything, false);
}

void ReedsSheppCandidates(const Pose& from, const Pose& to, double radius,
                          ReedsSheppWordSink& sink) {
    double x, y, phi;
    Relative(from, to, radius, x, y, phi);
    double unitBound = sink.bound / radius;
    auto take = [&](int word, const Lengths& l) {
        sink.Take(MakePath(word, l, radius));
        unitBound = sink.bound / radius;
    };
    AllWords(x, y, phi, take, unitBound, false);
}

ReedsSheppPath ShortestReedsShepp(const Pose& from, const Pose& to, double radius) {
    double x, y, phi;
    Relative(from, to, radius, x, y, phi);
    double best = std::numeric_limits<double>::infinity();
    int bestWord = -1;
    Lengths bestLengths{};
    auto sink = [&](int word, const Lengths& l) {
        double length = UnitLength(l);
        if (length < best) best = length, bestWord = word, bestLengths = l;
    };
    AllWords(x, y, phi, sink, best, false);
    return bestWord < 0 ? ReedsSheppPath{} : MakePath(bestWord, bestLengths, radius);
}

double ReedsSheppLength(const Pose& from, const Pose& to, double radius) {
    double x, y, phi;
    Relative(from, to, radius, x, y, phi);
    double best = std::numeric_limits<double>::infinity();
    auto sink = [&](int, const Lengths& l) { best = std::min(best, UnitLength(l)); };
    AllWords(x, y, phi, sink, best, true);
    return best * radius;
}

double ReedsSheppLengthOrMore(const Pose& from, const Pose& to, double radius, double floor) {
    double x, y, phi;
    Relative(from, to, radius, x, y, phi);
    double best = std::numeric_limits<double>::infinity();
    auto sink = [&](int, const Lengths& l) { best = std::min(best, UnitLength(l)); };
    // Any word found is an upper bound of the shortest: once one is no
    // longer than the floor, the answer is the floor.
    AllWords(
        x, y, phi, sink, best, [&] { return best * radius <= floor; }, true);
    return std::max(floor, best * radius);
}

void SampleReedsShepp(const Pose& from, const ReedsSheppPath& path, double spacing,
                      std::vector<PathPoint>& out) {
    Pose at = from;
    for (int i = 0; i < path.count; ++i) {
        const ReedsSheppSegment& s = path.segments[i];
        SampleArc(at, s.curvature, s.length, spacing, out);
        at = Advance(at, s.curvature, s.length);
    }
}

}  // namespace cs::autopilot
