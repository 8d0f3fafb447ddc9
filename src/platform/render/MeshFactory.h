#pragma once
// Meshes built in code. Every shape is made once per set of parameters and
// shared by all who ask (sizes in metres; the shape is centred on its origin
// unless said otherwise).
#include <vector>

#include "platform/render/Mesh.h"

namespace cs {

enum class Axis { X, Y, Z };

// A straight painted stripe on the ground, from (x, z) to (x, z).
struct LineSegment {
    Vector2 from;
    Vector2 to;
};

// Proportions of the rounded car body (metres). The origin is on the ground
// under the middle of the car; the nose points to +z.
struct CarBodyShape {
    float length = 4.2f;
    float width = 1.8f;
    float groundClearance = 0.3f;  // the wheels fill the gap
    float bodyHeight = 0.65f;      // lower body, bumper to waistline
    float cornerRadius = 0.25f;    // rounding of the lower body's nose and tail
    float cabinHeight = 0.55f;
    float cabinLength = 2.2f;     // at the waistline
    float cabinTopLength = 1.3f;  // at the roof
    float cabinInset = 0.1f;      // each side, narrower than the body
    float cabinOffset = -0.25f;   // cabin centre along z from the body centre
    bool operator==(const CarBodyShape&) const = default;
};

class MeshFactory {
public:
    // 24 vertices (4 per face), 12 triangles.
    static MeshRef Box(Vector3 size = {1, 1, 1});
    // Round side along `axis` (a wheel is a cylinder along X); smooth side,
    // flat caps: 4 * (segments + 1) vertices, 4 * segments triangles.
    static MeshRef Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24,
                            Axis axis = Axis::Y);
    // Ground in the x/z plane facing +y; uv runs 0 ... tiling across it.
    static MeshRef Plane(Vector2 size = {10, 10}, Vector2 tiling = {1, 1});
    // A ramp: floor and back wall of `size`, the slope rising from the front
    // (-z) floor edge to the back (+z) top edge.
    static MeshRef Wedge(Vector3 size = {1, 1, 1});
    // A lower body with rounded nose and tail and a tapered cabin, as one mesh.
    static MeshRef CarBody(const CarBodyShape& shape = {});
    // Thin quads `lift` above the ground (y), facing up.
    static MeshRef Lines(const std::vector<LineSegment>& segments, float width = 0.12f,
                         float lift = 0.01f);
    // A parking bay outline of size (x, z): sides and the far (+z) end, open at -z.
    static MeshRef ParkingBay(Vector2 size = {2.6f, 5.2f}, float lineWidth = 0.12f,
                              float lift = 0.01f);
    // A mesh of given data (not shared); normals are computed. nullptr and one
    // error line when an index is out of range or uv does not match.
    static MeshRef FromData(std::vector<Vector3> vertices, std::vector<Vector2> uv,
                            std::vector<uint32_t> triangles);

    // The same shape with fewer triangles, for where it covers few pixels: a
    // shared cylinder of 12 segments or more has one of half as many (at
    // least 8), which sits inside its bounds; every other mesh has none (an
    // empty reference).
    static const MeshRef& Coarser(const Mesh& mesh);

    // Drops the shared shapes (tests; meshes in use stay alive).
    static void ClearCache();
};

}  // namespace cs
