#pragma once
// Signed distance fields of the shapes pictures are painted from, in pixels
// (negative inside), and the ways to combine them. A field knows the box it
// lies in where that is cheap to tell, so painting visits only the pixels it
// may cover; the others cover the whole picture.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/paint/Vec2.h"

namespace cs {

// The box, in pixels, outside which a shape is surely empty.
struct Bounds {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

// Signed distance in pixels from a point to a shape (negative inside).
struct Field {
    Field() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Field> &&
                                                std::is_invocable_r_v<float, F, Vec2>>>
    Field(F distance, Bounds box = {}) : distance(std::move(distance)), bounds(box) {}
    float operator()(Vec2 p) const { return distance(p); }

    std::function<float(Vec2)> distance;
    Bounds bounds;
};

namespace sdf {

Field Circle(Vec2 centre, float radius);
// Axis-aligned box with rounded corners; half is the half size.
Field RoundBox(Vec2 centre, Vec2 half, float radius);
// A line from a to b drawn with round ends of the given half width.
Field Capsule(Vec2 a, Vec2 b, float radius);
// A closed polygon through the points (either winding).
Field Polygon(std::vector<Vec2> points);
// A five-pointed star, first point up.
Field Star(Vec2 centre, float outer, float inner);
Field Ellipse(Vec2 centre, Vec2 radii, float degrees);

Field Union(Field a, Field b);
Field Subtract(Field a, Field b);  // a without b
Field Intersect(Field a, Field b);
Field Grow(Field a, float by);  // rounds corners when by > 0
Field Outline(Field a, float halfWidth);
Field Translate(Field a, Vec2 by);
// The shape turned by degrees about a point.
Field Rotate(Field a, Vec2 about, float degrees);

}  // namespace sdf
}  // namespace cs
