#pragma once
// The shapes an Image draws, as plain functions of rectangles (screen pixels)
// and texture rectangles (uv 0 ... 1, origin bottom-left).
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"

namespace cs {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
namespace image_geometry {

// Shrinks a rectangle and its uv to the filled part of a horizontal or vertical fill.
void LinearFill(FillMethod method, int origin, float amount, Rect& pixels, Rect& uv);

// A radial fill as a fan about the rectangle's centre.
struct RadialMesh {
    Vertex2D vertices[8];
    uint16_t indices[18];
    uint32_t vertexCount = 0, indexCount = 0;
};
// The sweep is measured on the rectangle squashed to a square, so a quarter
// covers a quarter of any rectangle.
void RadialFill(int origin, bool clockwise, float amount, const Rect& pixels, const Rect& uv,
                Color color, RadialMesh& out);

// Nine-slice: corners keep their size (border in sprite pixels times
// borderScale), edges stretch one way, the centre both. Borders shrink
// together when the rectangle is smaller than they are. Returns the number of
// cells written (at most 9; empty ones are left out).
int Sliced(const Rect& pixels, const Rect& uv, Vector2 spritePixels, Vector4 borderLBRT,
           float borderScale, Rect outPixels[9], Rect outUv[9]);

// The largest rectangle of the given width/height ratio centred inside `pixels`.
Rect FitAspect(const Rect& pixels, float aspect);

}  // namespace image_geometry
}  // namespace cs
