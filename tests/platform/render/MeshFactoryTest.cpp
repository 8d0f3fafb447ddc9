/*
 * Checks the generated meshes through their geometry, not through stored copies: counts, bounds,
 * enclosed volume and the agreement of winding and normals. Two helpers do the geometric work, and
 * a table of shapes runs through them. The remaining tests cover the sharing of equal shapes, the
 * coarser versions of round ones, meshes built from raw data and the version number that changes
 * with each edit. The factory's cache is shared state, and one test clears it midway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/render/MeshFactory.h"

namespace cs {
namespace {

// Six times the enclosed volume; positive when every face winds outward.
float SignedVolume(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    // Each triangle forms a tetrahedron with the origin, and its triple product is six times that
    // signed volume. Over a closed surface the parts outside the shape cancel, so it need not
    // contain the origin. On an open surface the result means nothing.
    float sum = 0;
    for (size_t i = 0; i < t.size(); i += 3)
        sum += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]]));
    // For the 2 x 1 x 4 box the sum is 48, which gives the 8 in the table.
    return sum / 6.f;
}

// Each triangle's winding agrees with its vertices' normals.
bool WindingMatchesNormals(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise. A triangle without area gives a zero vector and so fails too.
        Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        for (int k = 0; k < 3; ++k)
            if (glm::dot(face, n[t[i + k]]) <= 0) return false;
    }
    return true;
}

struct ShapeCase {
    const char* name;
    std::function<MeshRef()> make;
    int vertices;
    int triangles;
    Vector3 min, max;
    float volume;  // < 0: open surface, not checked
};

TEST(MeshFactoryTest, ShapesHaveExpectedCountsBoundsAndOutwardFaces) {
    // The mesh is a prism, not a true cylinder: with radius 0.5 and height 2 it holds about 1.553,
    // against 1.571 for the round one. That gap of about 1% would fail the 0.1% tolerance below.
    const float polygon24 =
        0.5f * 24 * std::sin(2 * std::numbers::pi_v<float> / 24);  // area of a 24-gon of radius 1
    // A cylinder of n segments has 4(n + 1) vertices and 4n triangles, so 24 segments give 100 and
    // 96, and 16 give 68 and 64. The box has four vertices for each of its six faces, since
    // corners cannot be shared between faces with different normals.
    const ShapeCase cases[] = {
        {"box",
         [] {
             return MeshFactory::Box({2, 1, 4});
         },
         24,
         12,
         {-1, -0.5f, -2},
         {1, 0.5f, 2},
         8},
        {"cylinder along y",
         [] { return MeshFactory::Cylinder(0.5f, 2, 24); },
         100,
         96,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         polygon24 * 0.25f * 2},
        {"wheel along x",
         [] { return MeshFactory::Cylinder(0.35f, 0.25f, 16, Axis::X); },
         68,
         64,
         {-0.125f, -0.35f, -0.35f},
         {0.125f, 0.35f, 0.35f},
         -1},
        {"wedge",
         [] {
             // Three four-cornered faces and two triangular ends make 3 * 4 + 2 * 3 = 18 vertices
             // and 3 * 2 + 2 = 8 triangles. The volume is half that of the 2 x 1 x 3 box.
             return MeshFactory::Wedge({2, 1, 3});
         },
         18,
         8,
         {-1, -0.5f, -1.5f},
         {1, 0.5f, 1.5f},
         3},
        {"plane",
         [] {
             return MeshFactory::Plane({20, 10}, {4, 2});
         },
         4,
         2,
         {-10, 0, -5},
         {10, 0, 5},
         -1},
        {"parking bay",
         [] {
             // The lines are centred on the edges of the bay, so half their width of 0.1 sticks
             // out: 1.25 + 0.05 = 1.3 to each side and 2.5 + 0.05 = 2.55 at the far end. The near
             // end stays at -2.5, as no line crosses it.
             return MeshFactory::ParkingBay({2.5f, 5}, 0.1f, 0.01f);
         },
         12,
         6,
         {-1.3f, 0.01f, -2.5f},
         {1.3f, 0.01f, 2.55f},
         -1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRef m = c.make();
        ASSERT_TRUE(m);
        std::string why;
        EXPECT_TRUE(m->IsValid(&why)) << why;
        EXPECT_EQ(m->vertexCount(), c.vertices);
        EXPECT_EQ(m->triangleCount(), c.triangles);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m->bounds().min()[a], c.min[a], 1e-4f);
            EXPECT_NEAR(m->bounds().max()[a], c.max[a], 1e-4f);
        }
        EXPECT_TRUE(WindingMatchesNormals(*m));
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * 1e-3f);
        }
    }
}

TEST(MeshFactoryTest, GroundShapesFaceUp) {
    for (const MeshRef& m :
         {MeshFactory::Plane(), MeshFactory::Lines({{{0, 0}, {0, 5}}, {{-1, 0}, {3, 2}}})}) {
        for (Vector3 n : m->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
        EXPECT_TRUE(WindingMatchesNormals(*m));
    }
}

TEST(MeshFactoryTest, WheelIsClosedAndOutward) {
    // Turning the cylinder onto the x axis must not turn it inside out.
    MeshRef wheel = MeshFactory::Cylinder(0.35f, 0.25f, 16, Axis::X);
    // Swapping two axes mirrors a shape and flips the sign of its volume, while a proper turn
    // keeps it. The upright twin of the same size gives the volume to compare with.
    MeshRef upright = MeshFactory::Cylinder(0.35f, 0.25f, 16, Axis::Y);
    EXPECT_GT(SignedVolume(*wheel), 0);
    EXPECT_NEAR(SignedVolume(*wheel), SignedVolume(*upright), 1e-4f);
}

TEST(MeshFactoryTest, CarBodyIsOutwardAndFitsItsShape) {
    CarBodyShape s;
    MeshRef car = MeshFactory::CarBody(s);
    EXPECT_GT(SignedVolume(*car), 0);
    EXPECT_TRUE(WindingMatchesNormals(*car));
    const Bounds& b = car->bounds();
    EXPECT_NEAR(b.size().x, s.width, 1e-4f);
    EXPECT_NEAR(b.size().z, s.length, 1e-4f);
    EXPECT_NEAR(b.min().y, s.groundClearance, 1e-4f);
    // The cabin stands on the body and the body starts at the ground clearance, so the three
    // heights add up to the top.
    EXPECT_NEAR(b.max().y, s.groundClearance + s.bodyHeight + s.cabinHeight, 1e-4f);
}

TEST(MeshFactoryTest, SameShapeAndParametersShareOneMesh) {
    EXPECT_EQ(MeshFactory::Box({1, 2, 3}), MeshFactory::Box({1, 2, 3}));
    EXPECT_NE(MeshFactory::Box({1, 2, 3}), MeshFactory::Box({1, 2, 4}));
    EXPECT_EQ(MeshFactory::Cylinder(0.3f, 0.2f, 12, Axis::X),
              MeshFactory::Cylinder(0.3f, 0.2f, 12, Axis::X));
    EXPECT_NE(MeshFactory::Cylinder(0.3f, 0.2f, 12, Axis::X),
              MeshFactory::Cylinder(0.3f, 0.2f, 12, Axis::Z));
    // A change in a single field is enough to get a separate mesh.
    CarBodyShape longer;
    longer.length = 5;
    EXPECT_NE(MeshFactory::CarBody(), MeshFactory::CarBody(longer));
}

TEST(MeshFactoryTest, RoundShapesHaveACoarserSharedShapeInsideTheirBounds) {
    struct Case {
        const char* name;
        MeshRef mesh;
        int coarserSegments;  // 0: none
    } cases[] = {
        {"a cone's body", MeshFactory::Cylinder(0.15f, 0.26f, 14), 7},
        {"a wheel", MeshFactory::Cylinder(0.35f, 0.25f, 24, Axis::X), 12},
        {"fine enough", MeshFactory::Cylinder(0.35f, 0.25f, 12, Axis::Z), 6},
        {"coarse already", MeshFactory::Cylinder(0.35f, 0.25f, 10), 0},
        {"a box", MeshFactory::Box({1, 2, 3}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The segment count is halved: 24 becomes 12 and 14 becomes 7. Twelve segments still have
        // a coarser shape, ten do not.
        const MeshRef& coarser = MeshFactory::Coarser(*c.mesh);
        if (c.coarserSegments == 0) {
            EXPECT_FALSE(coarser);
            continue;
        }
        ASSERT_TRUE(coarser);
        EXPECT_EQ(coarser->vertexCount(), 4 * (c.coarserSegments + 1));
        EXPECT_GT(SignedVolume(*coarser), 0);
        EXPECT_TRUE(WindingMatchesNormals(*coarser));
        const Bounds &fine = c.mesh->bounds(), &coarse = coarser->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            // Because the coarser shape stays inside, bounds worked out for the fine mesh hold for
            // it as well. The margin only absorbs rounding.
            EXPECT_GE(coarse.min()[axis], fine.min()[axis] - 1e-6f);
            EXPECT_LE(coarse.max()[axis], fine.max()[axis] + 1e-6f);
        }
    }
    // Shared like every shape, and found again after the cache is rebuilt.
    EXPECT_EQ(MeshFactory::Coarser(*MeshFactory::Cylinder(0.15f, 0.26f, 14)),
              MeshFactory::Cylinder(0.15f, 0.26f, 7));
    MeshFactory::ClearCache();
    EXPECT_TRUE(MeshFactory::Coarser(*MeshFactory::Cylinder(0.15f, 0.26f, 14)));
}

TEST(MeshFactoryTest, FromDataBuildsTheTriangleAndRejectsBadIndices) {
    // The one-triangle test mesh of the scene helpers.
    MeshRef m = MeshFactory::FromData({{-1, 1, 0}, {1, 1, 0}, {-2, -1, 0}},
                                      {{0, 1}, {1, 1}, {0, 0}}, {0, 1, 2});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->triangleCount(), 1);
    // Clockwise seen from -z: it faces a camera looking along +z.
    EXPECT_EQ(m->normals()[0], Vector3(0, 0, -1));
    // The same corners without texture coordinates must not give back the mesh that has them.
    EXPECT_NE(m, MeshFactory::FromData({{-1, 1, 0}, {1, 1, 0}, {-2, -1, 0}}, {}, {0, 1, 2}));

    LogSink log;
    // With two vertices the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(MeshFactory::FromData({{0, 0, 0}, {1, 0, 0}}, {}, {0, 1, 2}), nullptr);
    EXPECT_TRUE(log.Contains("MESH: triangle index 2 out of range (2 vertices)"));
    EXPECT_EQ(MeshFactory::FromData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}}, {0, 1, 2}),
              nullptr);
    EXPECT_TRUE(log.Contains("uv count differs"));
}

TEST(MeshFactoryTest, EveryChangeGivesANewVersion) {
    Mesh m;
    const uint64_t v0 = m.version();
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const uint64_t v1 = m.version();
    m.SetTriangles({0, 1, 2});
    EXPECT_LT(v0, v1);
    EXPECT_LT(v1, m.version());
    // An untouched mesh must not show the same version as the edited one.
    Mesh other;
    EXPECT_NE(other.version(), m.version());
}

}  // namespace
}  // namespace cs
