/*
 * Builds meshes from shape parameters and hands out one shared copy per distinct parameter text. A
 * shape method turns its arguments into a key, and on a miss a MeshBuilder gathers the faces and
 * yields the mesh that goes into the cache. Cylinders also register a version with fewer segments,
 * which Coarser looks up by the mesh's address. FromData stands apart: it checks the caller's
 * arrays and caches nothing. The two maps are plain statics without a lock, so calls must not
 * overlap between threads.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

namespace cs {
namespace {

// Built meshes by shape; process-wide on purpose: it is content shared by
// every scene and engine and holds no scene objects, so engines cannot see
// each other's objects through it.
std::map<std::string, MeshRef>& Cache() {
    static std::map<std::string, MeshRef> cache;
    return cache;
}

// The coarser shape of a shared one, kept beside the cache that holds both.
std::map<const Mesh*, MeshRef>& CoarserShapes() {
    // The raw pointer keys stay valid because the cache holds a reference to each of these meshes;
    // the two maps have to be emptied together.
    static std::map<const Mesh*, MeshRef> coarser;
    return coarser;
}

constexpr int kCoarserFrom = 12;  // segments: fewer are coarse already
constexpr int kCoarsest = 6;

// Runs `make` on a miss only and before returning, so callers may capture locals by reference.
template <class Make>
MeshRef Shared(const std::string& key, Make make) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    MeshRef m = make();
    cache.emplace(key, m);
    return m;
}

// A box of 1 x 2 x 3 becomes "box:1:2:3". %g keeps six significant digits, so sizes that differ
// only beyond those share one mesh.
std::string Key(const char* shape, std::initializer_list<float> values) {
    std::string key = shape;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, ":%g", v);
        key += buf;
    }
    return key;
}

// Extrudes a convex outline in the (z, y) plane across x from -halfWidth to
// +halfWidth: one flat quad per outline edge and two caps.
void ExtrudeProfile(MeshBuilder& b, const std::vector<Vector2>& zy, float halfWidth) {
    // The mean of the corners lies inside a convex outline, so it can tell the outer side of an
    // edge and serve as the centre of the cap fans.
    Vector2 centroid(0);
    for (Vector2 p : zy) centroid += p;
    centroid /= static_cast<float>(zy.size());
    const size_t n = zy.size();
    // Length walked along the outline so far; as the v coordinate it lets a texture run on from
    // one side to the next without stretching.
    float run = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = zy[i], c = zy[(i + 1) % n];
        Vector2 mid = (a + c) * 0.5f;
        Vector2 edge = c - a;
        float len = glm::length(edge);
        if (len < 1e-6f) continue;  // corners that meet (full rounding) leave no side
        // A perpendicular of the edge, flipped if it points towards the centroid, so the outline
        // may be given in either direction.
        Vector2 out(-edge.y, edge.x);
        if (glm::dot(out, mid - centroid) < 0) out = -out;
        b.AddQuad({{-halfWidth, a.y, a.x},
                   {halfWidth, a.y, a.x},
                   {halfWidth, c.y, c.x},
                   {-halfWidth, c.y, c.x}},
                  {0, out.y, out.x}, {{0, run}, {1, run}, {1, run + len}, {0, run + len}});
        run += len;
    }
    for (float side : {-1.f, 1.f}) {
        std::vector<Vector3> outline;
        outline.reserve(n);
        for (Vector2 p : zy) outline.emplace_back(side * halfWidth, p.y, p.x);
        b.AddFan({side * halfWidth, centroid.y, centroid.x}, outline, {side, 0, 0});
    }
}

// The 2D points are (x, z), so their y goes into the mesh's z. A stripe from (0, 0) to (0, 5) of
// width 0.12 gets side = (-0.06, 0) and spans x from -0.06 to 0.06. Equal ends are skipped, as the
// division by len needs a length above zero.
void AddStripe(MeshBuilder& b, Vector2 from, Vector2 to, float width, float lift) {
    Vector2 d = to - from;
    float len = glm::length(d);
    if (len <= 0) return;
    Vector2 side = Vector2(-d.y, d.x) / len * (width * 0.5f);
    Vector2 p0 = from - side, p1 = from + side, p2 = to + side, p3 = to - side;
    b.AddQuad({{p0.x, lift, p0.y}, {p1.x, lift, p1.y}, {p2.x, lift, p2.y}, {p3.x, lift, p3.y}},
              {0, 1, 0}, {{0, 0}, {1, 0}, {1, len}, {0, len}});
}

}  // namespace

MeshRef MeshFactory::Box(Vector3 size) {
    return Shared(Key("box", {size.x, size.y, size.z}), [size] {
        MeshBuilder b;
        Vector3 h = size * 0.5f;
        for (int axis = 0; axis < 3; ++axis) {
            for (float s : {-1.f, 1.f}) {
                Vector3 n(0);
                n[axis] = s;
                // The two other axes span the face.
                int u = (axis + 1) % 3, v = (axis + 2) % 3;
                Vector3 c[4];
                // Paired signs walk round the face edge by edge, the order AddQuad expects. For
                // axis 0, u is y and v is z.
                const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
                for (int k = 0; k < 4; ++k) {
                    c[k][axis] = s * h[axis];
                    c[k][u] = su[k] * h[u];
                    c[k][v] = sv[k] * h[v];
                }
                b.AddQuad({c[0], c[1], c[2], c[3]}, n, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            }
        }
        return b.Build("Box");
    });
}

MeshRef MeshFactory::Cylinder(float radius, float height, int segments, Axis axis) {
    // Clamped before the key is made, so requests for 1, 2 or 3 segments share the same prism.
    segments = std::max(segments, 3);
    bool made = false;
    MeshRef m = Shared(Key("cylinder", {radius, height, float(segments), float(axis)}), [&] {
        made = true;
        // Built along y, then the axes are turned so y becomes `axis`.
        auto place = [axis](Vector3 p) {
            switch (axis) {
                case Axis::X:
                    return Vector3(p.y, -p.x, p.z);
                case Axis::Z:
                    // Swapping y and z mirrors the shape, unlike the turn for X. Faces still point
                    // outward because the builder orders corners by the given direction, which
                    // goes through `place` as well.
                    return Vector3(p.x, p.z, p.y);
                default:
                    return p;
            }
        };
        MeshBuilder b;
        const float h = height * 0.5f;
        std::vector<uint32_t> bottom, top;
        // One step past the last segment repeats the first position with u = 1 instead of 0;
        // sharing that vertex would squeeze the whole texture backwards into the last segment.
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * std::numbers::pi_v<float> * i / segments;
            Vector3 radial(std::cos(a), 0, std::sin(a));
            float u = static_cast<float>(i) / segments;
            bottom.push_back(
                b.AddVertex(place(radial * radius + Vector3(0, -h, 0)), place(radial), {u, 0}));
            top.push_back(
                b.AddVertex(place(radial * radius + Vector3(0, h, 0)), place(radial), {u, 1}));
        }
        for (int i = 0; i < segments; ++i) {
            // The half step gives the direction of the middle of this flat side, which both of its
            // triangles face.
            float a = 2 * std::numbers::pi_v<float> * (i + 0.5f) / segments;
            Vector3 out = place(Vector3(std::cos(a), 0, std::sin(a)));
            b.AddIndexedTriangle(bottom[i], bottom[i + 1], top[i + 1], out);
            b.AddIndexedTriangle(bottom[i], top[i + 1], top[i], out);
        }
        // The caps get their own vertices through AddFan, since the side's vertices carry radial
        // normals that would shade a flat cap as round.
        for (float s : {-1.f, 1.f}) {
            std::vector<Vector3> ring;
            for (int i = 0; i < segments; ++i) {
                float a = 2 * std::numbers::pi_v<float> * i / segments;
                ring.push_back(place(Vector3(std::cos(a) * radius, s * h, std::sin(a) * radius)));
            }
            b.AddFan(place(Vector3(0, s * h, 0)), ring, place(Vector3(0, s, 0)));
        }
        return b.Build("Cylinder");
    });
    // Only a fresh build registers a coarser shape, and it does so after the finished mesh is
    // cached. The call recurses: 48 segments lead to 24, then 12, then 6, which is below
    // kCoarserFrom and ends the chain.
    if (made && segments >= kCoarserFrom)
        CoarserShapes()[m.get()] =
            Cylinder(radius, height, std::max(kCoarsest, segments / 2), axis);
    return m;
}

// The reference points at a static empty one or into the map, where later insertions do not move
// it; it must not be kept across ClearCache.
const MeshRef& MeshFactory::Coarser(const Mesh& mesh) {
    static const MeshRef none;
    const auto& coarser = CoarserShapes();
    auto it = coarser.find(&mesh);
    return it == coarser.end() ? none : it->second;
}

MeshRef MeshFactory::Plane(Vector2 size, Vector2 tiling) {
    return Shared(Key("plane", {size.x, size.y, tiling.x, tiling.y}), [=] {
        MeshBuilder b;
        float x = size.x * 0.5f, z = size.y * 0.5f;
        b.AddQuad({{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}, {0, 1, 0},
                  {{0, 0}, {tiling.x, 0}, {tiling.x, tiling.y}, {0, tiling.y}});
        return b.Build("Plane");
    });
}

MeshRef MeshFactory::Wedge(Vector3 size) {
    return Shared(Key("wedge", {size.x, size.y, size.z}), [size] {
        MeshBuilder b;
        Vector3 h = size * 0.5f;
        const Vector2 q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        b.AddQuad({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}},
                  {0, -1, 0}, {q[0], q[1], q[2], q[3]});
        b.AddQuad({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}},
                  {0, 0, 1}, {q[0], q[1], q[2], q[3]});
        // The slope climbs along (0, size.y, size.z), and (0, size.z, -size.y) is at right angles
        // to it, facing up and to the front.
        b.AddQuad({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}},
                  {0, size.z, -size.y}, {q[0], q[1], q[2], q[3]});
        for (float s : {-1.f, 1.f})
            b.AddTriangle({{s * h.x, -h.y, -h.z}, {s * h.x, -h.y, h.z}, {s * h.x, h.y, h.z}},
                          {s, 0, 0}, {{0, 0}, {1, 0}, {1, 1}});
        return b.Build("Wedge");
    });
}

MeshRef MeshFactory::CarBody(const CarBodyShape& s) {
    // Every field that affects the shape has to be in this key; one left out would make two
    // different cars share a mesh.
    std::string key =
        Key("car", {s.length, s.width, s.groundClearance, s.bodyHeight, s.cornerRadius,
                    s.cabinHeight, s.cabinLength, s.cabinTopLength, s.cabinInset, s.cabinOffset});
    return Shared(key, [s] {
        MeshBuilder b;
        // Lower body: a rounded rectangle in side view (z, y).
        const float z0 = -s.length * 0.5f, z1 = s.length * 0.5f;
        const float y0 = s.groundClearance, y1 = s.groundClearance + s.bodyHeight;
        // Limited to half the shorter side so opposite corners cannot cross. With bodyHeight 0.65
        // a radius of 0.5 becomes 0.325, and the straight nose and tail edges shrink to nothing,
        // which ExtrudeProfile skips.
        const float r = std::min(s.cornerRadius, std::min(s.length, s.bodyHeight) * 0.5f);
        const int steps = 4;
        std::vector<Vector2> body;
        const Vector2 corners[4] = {
            {z1 - r, y0 + r}, {z1 - r, y1 - r}, {z0 + r, y1 - r}, {z0 + r, y0 + r}};
        // Four quarter arcs of five points each; the gaps between one arc's end and the next one's
        // start become the straight sides.
        for (int c = 0; c < 4; ++c) {
            float start =
                -std::numbers::pi_v<float> * 0.5f +
                c * std::numbers::pi_v<float> * 0.5f;  // bottom-front corner first, going round
            for (int i = 0; i <= steps; ++i) {
                float a = start + (std::numbers::pi_v<float> * 0.5f) * i / steps;
                body.push_back(corners[c] + r * Vector2(std::cos(a), std::sin(a)));
            }
        }
        ExtrudeProfile(b, body, s.width * 0.5f);
        // Cabin: a trapezoid on the waistline, narrower than the body.
        const float c0 = s.cabinOffset - s.cabinLength * 0.5f,
                    c1 = s.cabinOffset + s.cabinLength * 0.5f;
        const float t0 = s.cabinOffset - s.cabinTopLength * 0.5f,
                    t1 = s.cabinOffset + s.cabinTopLength * 0.5f;
        const float top = y1 + s.cabinHeight;
        // With the defaults the cabin runs from z = -1.35 to 0.85 at y = 0.95 and from -0.9 to 0.4
        // at the roof, y = 1.5.
        ExtrudeProfile(b, {{c1, y1}, {t1, top}, {t0, top}, {c0, y1}},
                       s.width * 0.5f - s.cabinInset);
        return b.Build("CarBody");
    });
}

MeshRef MeshFactory::Lines(const std::vector<LineSegment>& segments, float width, float lift) {
    std::string key = Key("lines", {width, lift});
    // The order and direction of the segments are part of the key, so the same stripes listed
    // differently make a second mesh.
    for (const LineSegment& l : segments) key += Key("", {l.from.x, l.from.y, l.to.x, l.to.y});
    return Shared(key, [&] {
        MeshBuilder b;
        for (const LineSegment& l : segments) AddStripe(b, l.from, l.to, width, lift);
        return b.Build("Lines");
    });
}

MeshRef MeshFactory::ParkingBay(Vector2 size, float lineWidth, float lift) {
    float x = size.x * 0.5f, z = size.y * 0.5f, w = lineWidth * 0.5f;
    // The far stripe runs between the side stripes' outer edges so corners are filled.
    return Lines({{{-x, -z}, {-x, z}}, {{x, -z}, {x, z}}, {{-x - w, z}, {x + w, z}}}, lineWidth,
                 lift);
}

MeshRef MeshFactory::FromData(std::vector<Vector3> vertices, std::vector<Vector2> uv,
                              std::vector<uint32_t> triangles) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Mesh";
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    std::string why;
    // Has to come before RecalculateNormals, which reads vertices through the triangle indices.
    if (!mesh->IsValid(&why)) {
        Log::Error("MESH: " + why);
        return nullptr;
    }
    mesh->RecalculateNormals();
    return mesh;
}

void MeshFactory::ClearCache() {
    // Meshes still in use survive through their own references but no longer have a coarser shape.
    // A stale entry could otherwise match a new mesh at a reused address.
    Cache().clear();
    CoarserShapes().clear();
}

}  // namespace cs
