#pragma once
// A navigation mesh (Recast) and the path queries on it (Detour). Built
// once from world-space triangles; queries allocate nothing.
#include <memory>

#include "platform/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace cs {

struct NavGeometry;

// What kind of walker the mesh is for and how finely it is sampled.
struct NavMeshSettings {
    float cellSize = 0.1f;       // metres, horizontal sampling
    float cellHeight = 0.05f;    // metres, vertical sampling
    float agentRadius = 0.3f;    // metres kept from walls and obstacles
    float agentHeight = 1.8f;    // metres of headroom
    float agentMaxClimb = 0.3f;  // metres, highest step walked up
    float agentMaxSlope = 45;    // degrees
};

class NavMesh {
public:
    static constexpr int kMaxPathPolys = 256;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh; false (with a "NAV:" log line) when nothing walkable came out.
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings = {});
    bool valid() const { return query_ != nullptr; }
    int polygonCount() const { return polygons_; }
    const NavMeshSettings& settings() const { return settings_; }

    // The point of the mesh nearest to `p` (searched within a few metres); false when none.
    bool NearestPoint(Vector3 p, Vector3& out) const;
    // Corners of the shortest walk from `start` to `end`, both ends included,
    // into `corners` (at most maxCorners). A goal that cannot be reached is
    // replaced by the reachable point nearest to it. 0 when there is no walk.
    int FindPath(Vector3 start, Vector3 end, Vector3* corners, int maxCorners) const;

private:
    void Release();
    NavMeshSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int polygons_ = 0;
    struct Scratch;  // query buffers, kept so a query allocates nothing
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace cs
