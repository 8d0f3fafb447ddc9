/*
 * Builds text meshes in a scene and checks their geometry: four vertices and two triangles for a
 * visible glyph, placement by anchor, and size by characterSize. Changes to the public fields take
 * effect at the next call to mesh(), which gives null for empty text. A usable font is needed for
 * the tests to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/TextMesh.h"

namespace cs {
namespace {

struct Extent {
    // The limits start inside out, so the first vertex sets both ends of each axis.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent ExtentOf(const Mesh& m) {
    Extent e;
    for (const Vector3& v : m.vertices()) {
        e.minX = std::min(e.minX, v.x);
        e.maxX = std::max(e.maxX, v.x);
        e.minY = std::min(e.minY, v.y);
        e.maxY = std::max(e.maxY, v.y);
    }
    return e;
}

class TextMeshTest : public ::testing::Test {
protected:
    TextMesh* Make(const std::string& text, TextAnchor anchor = TextAnchor::UpperLeft) {
        auto* t = engine.scene().CreateGameObject("Sign")->AddComponent<TextMesh>();
        t->text = text;
        t->anchor = anchor;
        return t;
    }
    Engine engine;
};

TEST_F(TextMeshTest, OneQuadPerVisibleGlyph) {
    TextMesh* t = Make("AB C");
    const Mesh* m = t->mesh();
    ASSERT_NE(m, nullptr) << "no font found";
    EXPECT_EQ(m->vertexCount(), 3 * 4);  // the space draws nothing
    EXPECT_EQ(m->triangles().size(), 3u * 6u);
    EXPECT_NE(t->texture(), nullptr);
    t->text = "";
    EXPECT_EQ(t->mesh(), nullptr);
}

TEST_F(TextMeshTest, AnchorPlacesTheOriginOnTheTextBox) {
    const Mesh* m = Make("Parking", TextAnchor::MiddleCenter)->mesh();
    // Without a font the test ends here; the extents below are taken straight from the mesh.
    ASSERT_NE(m, nullptr);
    Extent centred = ExtentOf(*m);
    // The letters need not fill the text box evenly, so the middle may be off by up to 5% of the
    // width.
    EXPECT_NEAR(centred.minX, -centred.maxX, 0.05f * (centred.maxX - centred.minX));
    EXPECT_LT(centred.minY, 0.f);
    EXPECT_GT(centred.maxY, 0.f);

    Extent upperLeft = ExtentOf(*Make("Parking")->mesh());
    EXPECT_GE(upperLeft.minX, -0.01f);
    EXPECT_LE(upperLeft.maxY, 0.01f);  // the text hangs below its origin
}

TEST_F(TextMeshTest, SizeFollowsCharacterSizeAndRebuildsOnChange) {
    TextMesh* t = Make("Level 12");
    // Extents are copied out by value, so the comparison does not need the earlier mesh after the
    // size changes.
    Extent small = ExtentOf(*t->mesh());
    t->characterSize = 2.f;
    Extent big = ExtentOf(*t->mesh());
    EXPECT_NEAR(big.maxX - big.minX, 2.f * (small.maxX - small.minX),
                0.02f * (big.maxX - big.minX));
    t->text = "Level 1";
    // "Level 1" has six visible glyphs, the space giving none, so 24 vertices show that the text
    // was laid out again.
    EXPECT_EQ(t->mesh()->vertexCount(), 6 * 4);
}

}  // namespace
}  // namespace cs
