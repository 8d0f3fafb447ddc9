/*
 * Builds a walkable polygon mesh from triangles with Recast, then answers nearest-point and path
 * queries on it with Detour. Build runs its stages in a fixed order, each resting on earlier ones:
 * height field, compact field, regions, outlines, polygons, height detail, then Detour's data,
 * mesh and query. NearestPoint and FindPath need that query and report nothing found without it.
 * Path searches share one scratch buffer, so those on the same mesh must run one at a time.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavGeometry.h"

namespace cs {
namespace {
// Build sets this on walkable polygons and the query filter requires it; a polygon without it is
// invisible to searches.
constexpr unsigned short kWalkFlag = 1;
// How far from a point the nearest mesh point is searched, metres (half sizes).
constexpr float kSearchExtents[3] = {4.f, 3.f, 4.f};

// Frees Recast's build stages whichever way Build leaves.
struct BuildStages {
    // Each pointer is null until its stage is reached; the free functions accept null, so Build
    // may return at any stage.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~BuildStages() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

bool Fail(const std::string& why) {
    Log::Error("NAV: navigation mesh not built: " + why);
    return false;
}
}  // namespace

struct NavMesh::Scratch {
    dtPolyRef polys[kMaxPathPolys];
    static constexpr int kMaxStraight = 64;
    float straight[kMaxStraight * 3];
};

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()), scratch_(new Scratch) {
    filter_->setIncludeFlags(kWalkFlag);
}

NavMesh::~NavMesh() {
    Release();
}

void NavMesh::Release() {
    // The query goes first because it refers to the mesh. Null is accepted, so this also works
    // before the first build.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    polygons_ = 0;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& s) {
    // The old mesh goes before anything can fail, so a failed build leaves none and queries find
    // nothing.
    Release();
    settings_ = s;
    if (geometry.triangleCount() == 0) return Fail("no static colliders to walk on");
    const float* verts = geometry.vertices.data();
    const int nv = geometry.vertexCount();
    const int nt = geometry.triangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Metres become whole cells, rounded against the agent: with 0.25 m cells a height of 1.8 m
    // needs 8 and a climb of 0.4 m allows 1.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at 0.25 m a cell, 64 of them are 4 square metres. Smaller
    // isolated regions are dropped, and those under 400 cells are merged into a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    BuildStages st;
    st.solid = rcAllocHeightfield();
    if (!st.solid || !rcCreateHeightfield(&ctx, *st.solid, cfg.width, cfg.height, cfg.bmin,
                                          cfg.bmax, cfg.cs, cfg.ch))
        return Fail("no room for a " + std::to_string(cfg.width) + "x" +
                    std::to_string(cfg.height) + " height field");
    // Zero means not walkable. The next call marks only the triangles that are flat enough, so the
    // rest must start at zero.
    std::vector<unsigned char> areas(size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, geometry.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, geometry.triangles.data(), areas.data(), nt,
                              *st.solid, cfg.walkableClimb))
        return Fail("rasterising the colliders failed");
    // The ledge filter has to follow this one, which could otherwise mark spans walkable again
    // after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *st.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *st.solid);

    st.compact = rcAllocCompactHeightfield();
    if (!st.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                  *st.solid, *st.compact))
        return Fail("compacting the height field failed");
    // Shrinking the area by the agent's radius lets path searches treat the agent as a point. The
    // distance field must exist before the regions that are grown from it.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *st.compact) ||
        !rcBuildDistanceField(&ctx, *st.compact) ||
        !rcBuildRegions(&ctx, *st.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("building the walkable regions failed");
    st.contours = rcAllocContourSet();
    if (!st.contours || !rcBuildContours(&ctx, *st.compact, cfg.maxSimplificationError,
                                         cfg.maxEdgeLen, *st.contours))
        return Fail("tracing the region outlines failed");
    st.poly = rcAllocPolyMesh();
    if (!st.poly || !rcBuildPolyMesh(&ctx, *st.contours, cfg.maxVertsPerPoly, *st.poly))
        return Fail("building the polygons failed");
    st.detail = rcAllocPolyMeshDetail();
    if (!st.detail || !rcBuildPolyMeshDetail(&ctx, *st.poly, *st.compact, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *st.detail))
        return Fail("building the height detail failed");
    if (st.poly->npolys == 0) return Fail("nothing walkable among the colliders");
    // Recast leaves these flags to the caller; at zero, the filter would reject every polygon.
    for (int i = 0; i < st.poly->npolys; ++i)
        st.poly->flags[i] = st.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = st.poly->verts;
    params.vertCount = st.poly->nverts;
    params.polys = st.poly->polys;
    params.polyAreas = st.poly->areas;
    params.polyFlags = st.poly->flags;
    params.polyCount = st.poly->npolys;
    params.nvp = st.poly->nvp;
    params.detailMeshes = st.detail->meshes;
    params.detailVerts = st.detail->verts;
    params.detailVertsCount = st.detail->nverts;
    params.detailTris = st.detail->tris;
    params.detailTriCount = st.detail->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, st.poly->bmin);
    rcVcopy(params.bmax, st.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("Detour refused the polygons");
    mesh_ = dtAllocNavMesh();
    // With this flag the mesh owns data once init succeeds; until then it is freed here.
    if (!mesh_ || dtStatusFailed(mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Release();
        return Fail("Detour could not hold the mesh");
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 2048))) {
        Release();
        return Fail("Detour could not make a query");
    }
    polygons_ = st.poly->npolys;
    return true;
}

bool NavMesh::NearestPoint(Vector3 p, Vector3& out) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    // A search that finds no polygon still succeeds, with a ref of 0, so both are tested; out is
    // then left untouched.
    if (dtStatusFailed(
            query_->findNearestPoly(&p.x, kSearchExtents, filter_.get(), &ref, nearest)) ||
        !ref)
        return false;
    out = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

int NavMesh::FindPath(Vector3 start, Vector3 end, Vector3* corners, int maxCorners) const {
    // A path needs room for at least its start and end.
    if (!query_ || maxCorners < 2) return 0;
    dtPolyRef startRef = 0, endRef = 0;
    float from[3], to[3];
    if (dtStatusFailed(
            query_->findNearestPoly(&start.x, kSearchExtents, filter_.get(), &startRef, from)) ||
        !startRef)
        return 0;
    if (dtStatusFailed(
            query_->findNearestPoly(&end.x, kSearchExtents, filter_.get(), &endRef, to)) ||
        !endRef)
        return 0;
    Scratch& sc = *scratch_;
    int count = 0;
    // polys receives the chain of adjoining polygons from start to end, or as far as the search
    // got.
    if (dtStatusFailed(query_->findPath(startRef, endRef, from, to, filter_.get(), sc.polys, &count,
                                        kMaxPathPolys)) ||
        count == 0)
        return 0;
    // A partial path stops at the reachable polygon nearest the goal.
    if (sc.polys[count - 1] != endRef)
        query_->closestPointOnPoly(sc.polys[count - 1], to, to, nullptr);
    int straightCount = 0;
    // The smaller buffer decides: a caller with room for 32 corners gets at most 32, one with room
    // for 100 at most 64. A longer walk keeps its first corners and still counts as a success.
    const int limit = std::min(maxCorners, Scratch::kMaxStraight);
    if (dtStatusFailed(query_->findStraightPath(from, to, sc.polys, count, sc.straight, nullptr,
                                                nullptr, &straightCount, limit)))
        return 0;
    for (int i = 0; i < straightCount; ++i)
        corners[i] = Vector3(sc.straight[i * 3], sc.straight[i * 3 + 1], sc.straight[i * 3 + 2]);
    return straightCount;
}

}  // namespace cs
