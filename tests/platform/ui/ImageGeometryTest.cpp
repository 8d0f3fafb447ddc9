/*
 * Draws images into a DrawList2D, or calls the image_geometry helpers directly, and checks the
 * triangles, uv and colours against numbers worked out by hand. The fill cases go through
 * Image::Fill, and Measure reduces the result to an area and bounds, so the way a shape is split
 * into triangles does not matter. In these coordinates y grows upwards: kBox has its bottom at 50
 * and its top at 130.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DrawList2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiPainter.h"

namespace cs {
namespace {

const Rect kBox{100, 50, 200, 80};  // wider than high, so fills measured on a square show

// Covered area and bounds of what an image drew.
struct Drawn {
    float area = 0;
    Rect bounds;
};
Drawn Measure(const DrawList2D& list) {
    Drawn d;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                      c = v[idx[i + 2]].position;
        // Half the cross product of two sides is the triangle's area. The absolute value is taken
        // per triangle so that opposite windings do not cancel out; overlapping triangles count
        // twice and show up as too much area.
        d.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    for (const auto& p : v) {
        x0 = std::min(x0, p.position.x), y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x), y1 = std::max(y1, p.position.y);
    }
    // An empty fill has no vertices, and the start values would give a huge negative size, so it
    // gets an empty rectangle.
    d.bounds = v.empty() ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
    return d;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Rect bounds;
};

// Origin 0 is left or bottom and 1 right or top for the straight fills; for the radial ones 0 to 3
// are bottom, right, top and left. A radial eighth ends exactly at the box's corner, though the
// box is not square: the triangle of 100 * 40 / 2 = 2000 is one eighth of 16000.
const FillCase kFills[] = {
    {"horizontal half from the left",
     FillMethod::Horizontal,
     0,
     true,
     0.5f,
     0.5f,
     {100, 50, 100, 80}},
    {"horizontal half from the right",
     FillMethod::Horizontal,
     1,
     true,
     0.5f,
     0.5f,
     {200, 50, 100, 80}},
    {"vertical quarter from the bottom",
     FillMethod::Vertical,
     0,
     true,
     0.25f,
     0.25f,
     {100, 50, 200, 20}},
    {"vertical quarter from the top",
     FillMethod::Vertical,
     1,
     true,
     0.25f,
     0.25f,
     {100, 110, 200, 20}},
    {"horizontal full", FillMethod::Horizontal, 0, true, 1.f, 1.f, kBox},
    {"radial quarter from the bottom, clockwise",
     FillMethod::Radial360,
     0,
     true,
     0.25f,
     0.25f,
     {100, 50, 100, 40}},
    {"radial quarter from the bottom, counter-clockwise",
     FillMethod::Radial360,
     0,
     false,
     0.25f,
     0.25f,
     {200, 50, 100, 40}},
    {"radial quarter from the top, clockwise",
     FillMethod::Radial360,
     2,
     true,
     0.25f,
     0.25f,
     {200, 90, 100, 40}},
    {"radial eighth from the right",
     FillMethod::Radial360,
     1,
     false,
     0.125f,
     0.125f,
     {200, 90, 100, 40}},
    {"radial half from the left, clockwise: the top",
     FillMethod::Radial360,
     3,
     true,
     0.5f,
     0.5f,
     {100, 90, 200, 40}},
    {"radial full", FillMethod::Radial360, 0, true, 1.f, 1.f, kBox},
    {"radial empty", FillMethod::Radial360, 0, true, 0.f, 0.f, {}},
    {"amount above one clamps", FillMethod::Horizontal, 0, true, 3.f, 1.f, kBox},
};

TEST(ImageFill, FillAmountsGiveTheExpectedGeometry) {
    for (const auto& c : kFills) {
        SCOPED_TRACE(c.name);
        Image image;
        image.setType(ImageType::Filled);
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillClockwise(c.clockwise);
        image.setFillAmount(c.amount);
        DrawList2D list;
        UiPainter painter(list);
        image.Fill(painter, kBox);
        const Drawn d = Measure(list);
        EXPECT_NEAR(d.area, c.areaFraction * kBox.width * kBox.height, 0.5f);
        EXPECT_NEAR(d.bounds.x, c.bounds.x, 0.01f);
        EXPECT_NEAR(d.bounds.y, c.bounds.y, 0.01f);
        EXPECT_NEAR(d.bounds.width, c.bounds.width, 0.01f);
        EXPECT_NEAR(d.bounds.height, c.bounds.height, 0.01f);
    }
}

TEST(ImageFill, UvFollowsTheFilledPart) {
    Rect px = kBox, uv{0, 0, 1, 1};
    // px and uv are narrowed in place. A quarter filled from the right keeps the last quarter of
    // the sprite, from 0.75 to 1.
    image_geometry::LinearFill(FillMethod::Horizontal, 1, 0.25f, px, uv);
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    image_geometry::RadialMesh mesh;
    image_geometry::RadialFill(0, true, 0.5f, kBox, Rect{0, 0, 1, 1}, Color(), mesh);
    for (uint32_t i = 0; i < mesh.vertexCount; ++i) {
        const Vertex2D& v = mesh.vertices[i];
        // Each uv must match the vertex's relative place in the whole box, so the fill uncovers
        // the sprite instead of squeezing it: x = 200 gives 0.5.
        EXPECT_NEAR(v.uv.x, (v.position.x - kBox.x) / kBox.width, 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y - kBox.y) / kBox.height, 1e-5f);
    }
}

TEST(ImageSliced, CornersKeepTheirSizeAndEdgesStretch) {
    Rect cells[9], uvs[9];
    // A 30x30 sprite with 10-pixel borders drawn 200x80 at scale 2.
    const int n =
        image_geometry::Sliced(kBox, Rect{0, 0, 1, 1}, {30, 30}, {10, 10, 10, 10}, 2.f, cells, uvs);
    // Cells run row by row from the bottom left. A border of 10 at scale 2 is drawn 20 wide, which
    // leaves 200 - 40 = 160 by 80 - 40 = 40 for the centre; in uv it stays 10 / 30, whatever the
    // scale.
    ASSERT_EQ(n, 9);
    EXPECT_EQ(cells[0], (Rect{100, 50, 20, 20}));   // bottom-left corner
    EXPECT_EQ(cells[4], (Rect{120, 70, 160, 40}));  // centre
    EXPECT_EQ(cells[8], (Rect{280, 110, 20, 20}));  // top-right corner
    EXPECT_NEAR(uvs[0].width, 1.f / 3, 1e-6f);
    EXPECT_NEAR(uvs[4].x, 1.f / 3, 1e-6f);
    // Smaller than its borders: they shrink together and the centre goes.
    EXPECT_EQ(image_geometry::Sliced(Rect{0, 0, 20, 20}, Rect{0, 0, 1, 1}, {30, 30},
                                     {10, 10, 10, 10}, 2.f, cells, uvs),
              4);
    // Two borders of 20 do not go into 20, so each is halved to 10. The middle row and column have
    // no size left, and just the four corners are returned.
    EXPECT_EQ(cells[0], (Rect{0, 0, 10, 10}));
}

TEST(ImageSimple, PreserveAspectFitsAndCentres) {
    // The aspect is width over height. At 1 the height limits the result to 80 by 80, moved in by
    // (200 - 80) / 2 = 60; at 5 the width does, with 200 / 5 = 40 high, moved up by 20.
    EXPECT_EQ(image_geometry::FitAspect(kBox, 1.f), (Rect{160, 50, 80, 80}));
    EXPECT_EQ(image_geometry::FitAspect(kBox, 5.f), (Rect{100, 70, 200, 40}));
}

TEST(ImageSimple, TintsMultiplyAndNoSpriteDrawsPlainColour) {
    Image image;
    image.setColor(Color(1, 0.5f, 1, 0.8f));
    image.setStateTint(Color(0.5f, 1, 1, 0.5f));
    DrawList2D list;
    UiPainter painter(list);
    painter.SetElement(Affine2D{}, 0.5f, 1.f);  // a canvas group at half alpha
    image.Fill(painter, kBox);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, nullptr);
    // Colour and state tint multiply per channel, and the group's alpha comes on top: 0.8 * 0.5 *
    // 0.5 = 0.2.
    EXPECT_EQ(list.vertices()[0].color, Color(0.5f, 0.5f, 1, 0.2f));
}

}  // namespace
}  // namespace cs
