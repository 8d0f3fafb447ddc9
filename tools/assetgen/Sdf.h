#pragma once
// Signed distance fields of the shapes the pictures are built from, in
// pixels (negative inside), and the ways to combine them.
#include <vector>

#include "Image.h"

namespace cs::sdf {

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

}  // namespace cs::sdf
