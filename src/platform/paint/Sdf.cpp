/*
 * Builds shapes as functions that return a point's signed distance to an outline, negative inside,
 * some with a box that limits where they are evaluated. Combinators copy the fields they take into
 * a new closure, so one call on the result runs every field nested in it.
 */
#include "platform/paint/Sdf.h"

#include <algorithm>
#include <cmath>

namespace cs::sdf {

Field Circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return (p - centre).Length() - radius; },
            {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Field RoundBox(Vec2 centre, Vec2 half, float radius) {
    return {[=](Vec2 p) {
                // `half` includes the rounded corners. With half.x = 10 and radius 3, a point 10
                // to the right of the centre has qx = 3, and 3 - 3 puts it on the edge.
                const float qx = std::fabs(p.x - centre.x) - half.x + radius;
                const float qy = std::fabs(p.y - centre.y) - half.y + radius;
                const Vec2 outside{std::max(qx, 0.f), std::max(qy, 0.f)};
                return outside.Length() + std::min(std::max(qx, qy), 0.f) - radius;
            },
            {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y}};
}

Field Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        // Clamping keeps the nearest point between the ends, which makes the caps round. a and b
        // must differ, since their squared distance is the divisor.
        const float h = Clamp01(pa.Dot(ba) / ba.Dot(ba));
        return (pa - ba * h).Length() - radius;
    };
}

Field Polygon(std::vector<Vec2> v) {
    Bounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 q : v)
        box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x),
               std::max(box.y1, q.y)};
    return {[v = std::move(v)](Vec2 p) {
                // d stays a squared distance until the return, so the loop needs no square root.
                // At least one vertex is required.
                float d = (p - v[0]).Dot(p - v[0]);
                float sign = 1.f;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    const Vec2 e = v[j] - v[i], w = p - v[i];
                    const Vec2 b = w - e * Clamp01(w.Dot(e) / e.Dot(e));
                    d = std::min(d, b.Dot(b));
                    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    // The sign flips for each edge crossed by a horizontal ray from p; an odd
                    // count means inside. Comparing y with >= at one end and < at the other counts
                    // a shared vertex once.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            box};
}

Field Star(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Ten points 36 degrees apart alternate between the radii, starting with a tip at -y, the
        // top of the picture.
        points.push_back(centre + Vec2{0.f, -r}.Rotated(36.f * i));
    }
    return Polygon(std::move(points));
}

Field Ellipse(Vec2 centre, Vec2 radii, float degrees) {
    // Not exact off the curve, but exact on it to first order, which is all
    // edge coverage needs: distance = f / |grad f|.
    return [=](Vec2 p) {
        const Vec2 q = (p - centre).Rotated(-degrees);
        const float nx = q.x / radii.x, ny = q.y / radii.y;
        const float f = std::sqrt(nx * nx + ny * ny);
        const float gx = nx / radii.x, gy = ny / radii.y;
        const float g = std::sqrt(gx * gx + gy * gy);
        // f is 1 on the curve. With radii 10 and 5, q = (12, 0) gives f = 1.2, g = 0.12 and a
        // distance of 2. At the centre g vanishes, so the smaller radius stands in.
        return f < 1e-6f ? -std::min(radii.x, radii.y) : (f - 1.f) * f / g;
    };
}

Field Union(Field a, Field b) {
    const Bounds box{std::min(a.bounds.x0, b.bounds.x0), std::min(a.bounds.y0, b.bounds.y0),
                     std::max(a.bounds.x1, b.bounds.x1), std::max(a.bounds.y1, b.bounds.y1)};
    return {[=](Vec2 p) { return std::min(a(p), b(p)); }, box};
}

Field Subtract(Field a, Field b) {
    const Bounds box = a.bounds;
    // Negating b turns it inside out. Cutting never enlarges a, so its box still holds.
    return {[=](Vec2 p) { return std::max(a(p), -b(p)); }, box};
}

Field Intersect(Field a, Field b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Field Grow(Field a, float by) {
    const Bounds box{a.bounds.x0 - by, a.bounds.y0 - by, a.bounds.x1 + by, a.bounds.y1 + by};
    // Lowering every distance moves the outline outwards by that amount.
    return {[=](Vec2 p) { return a(p) - by; }, box};
}

Field Outline(Field a, float halfWidth) {
    return [=](Vec2 p) { return std::fabs(a(p)) - halfWidth; };
}

Field Translate(Field a, Vec2 by) {
    return [=](Vec2 p) { return a(p - by); };
}

Field Rotate(Field a, Vec2 about, float degrees) {
    // The sample point is turned the opposite way, which makes the shape appear turned by
    // `degrees`.
    return [=](Vec2 p) { return a(about + (p - about).Rotated(-degrees)); };
}

}  // namespace cs::sdf
