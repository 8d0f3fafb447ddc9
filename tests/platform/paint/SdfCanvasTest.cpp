// The painter visits only the pixels near a shape's bounds: a box that is too
// small would cut the shape's edge or its soft glow. Each shape is painted
// once with its bounds and once with none; the pictures must be the same.
#include <gtest/gtest.h>

#include <string>

#include "platform/paint/Canvas.h"

namespace cs {
namespace {

struct ShapeCase {
    const char* name;
    Field shape;
};

Field Unbounded(const Field& f) {
    return Field(f.distance);
}

TEST(SdfCanvas, BoundsNeverCutAnEdgeOrAGlow) {
    using namespace sdf;
    const ShapeCase shapes[] = {
        {"circle", Circle({30, 25}, 9)},
        {"round box", RoundBox({40, 30}, {20, 8}, 5)},
        {"polygon", Polygon({{10, 10}, {60, 14}, {48, 44}, {20, 40}})},
        {"star", Star({32, 32}, 20, 8)},
        {"grown", Grow(RoundBox({30, 30}, {6, 6}, 1), 7)},
        {"shrunk", Grow(Circle({30, 30}, 14), -4)},
        {"union", Union(Circle({15, 15}, 6), RoundBox({45, 40}, {8, 5}, 2))},
        {"subtract", Subtract(RoundBox({32, 32}, {22, 14}, 4), Circle({32, 32}, 9))},
        {"at the edge", Circle({2, 62}, 12)},
    };
    struct EdgeCase {
        Edge edge;
        float softness;
    } edges[] = {{Edge::Smooth, 1}, {Edge::Smooth, 14}, {Edge::Linear, 1}, {Edge::Linear, 30}};
    for (const ShapeCase& s : shapes)
        for (const EdgeCase& e : edges) {
            SCOPED_TRACE(std::string(s.name) + (e.edge == Edge::Linear ? " linear " : " smooth ") +
                         std::to_string(e.softness));
            SdfCanvas bounded(64, 64), whole(64, 64);
            bounded.Fill(s.shape, Rgba{0.9f, 0.4f, 0.1f, 0.8f}, e.softness, e.edge);
            whole.Fill(Unbounded(s.shape), Rgba{0.9f, 0.4f, 0.1f, 0.8f}, e.softness, e.edge);
            int painted = 0, differ = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    painted += whole.at(x, y).a > 0;
                    differ += bounded.at(x, y).a != whole.at(x, y).a ||
                              bounded.at(x, y).r != whole.at(x, y).r;
                }
            EXPECT_GT(painted, 0);
            EXPECT_EQ(differ, 0);
        }
}

TEST(SdfCanvas, EdgesCoverHalfAPixelOnTheLineAndFallOffAsTheyShould) {
    // A half plane x < 32, read along a row at the pixel centres.
    const Field left([](Vec2 p) { return p.x - 32.f; });
    struct Case {
        Edge edge;
        float softness;
        float x;         // pixel centre
        float coverage;  // alpha painted with an opaque colour
    } cases[] = {
        {Edge::Smooth, 1, 31.5f, 1.f},       {Edge::Smooth, 1, 32.5f, 0.f},
        {Edge::Linear, 1, 31.5f, 1.f},       {Edge::Linear, 1, 32.5f, 0.f},
        {Edge::Linear, 10, 32.5f, 0.45f},    {Edge::Linear, 10, 36.5f, 0.05f},
        {Edge::Smooth, 10, 32.5f, 0.42525f}, {Edge::Smooth, 10, 38.5f, 0.f},
    };
    for (const Case& c : cases) {
        SdfCanvas canvas(64, 1);
        canvas.Fill(left, Rgba{1, 1, 1, 1}, c.softness, c.edge);
        EXPECT_NEAR(canvas.at(static_cast<int>(c.x), 0).a, c.coverage, 1e-4f)
            << "softness " << c.softness << " at " << c.x;
    }
}

}  // namespace
}  // namespace cs
