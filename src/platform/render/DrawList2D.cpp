/*
 * Collects 2D geometry in shared vertex and index arrays, cut into batches, each a run of indices
 * with one texture and clip. Both Add methods get their batch from BatchFor, which reads the top
 * of the clip stack, so a clip must be pushed before the geometry it cuts. ScreenLayers keeps
 * pointers to such lists sorted by order. Both classes advance one counter, so comparing stamps
 * shows whether geometry or layers were touched.
 */
#include "platform/render/DrawList2D.h"

#include <algorithm>

namespace cs {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // Disjoint spans give x1 < x0: 0 to 100 against 150 to 200 yields 100 - 150 = -50, which the
    // clamp below catches.
    const float x1 = std::min(a.x + a.width, b.x + b.width),
                y1 = std::min(a.y + a.height, b.y + b.height);
    // An empty intersection keeps a tiny positive width: width 0 would mean "no clip".
    return Rect{x0, y0, std::max(x1 - x0, 1e-6f), std::max(y1 - y0, 0.f)};
}

uint64_t g_changes = 0;

}  // namespace

uint64_t DrawList2D::changeStamp() {
    return g_changes;
}

Vertex2D* DrawList2D::mutableVertices() {
    // Counted when the pointer is handed out, since writes through it cannot be seen here.
    ++g_changes;
    return vertices_.data();
}

void DrawList2D::Clear() {
    // Clearing an empty list leaves the stamp alone, so an idle list still counts as still.
    if (!vertices_.empty() || !clips_.empty()) ++g_changes;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
}

DrawBatch2D& DrawList2D::BatchFor(Texture* texture) {
    const Rect clip = clips_.empty() ? Rect{} : clips_.back();
    if (!batches_.empty()) {
        DrawBatch2D& last = batches_.back();
        // Only the last batch may be extended, or painter's order would break: textures A, B, A
        // make three batches.
        if (last.texture == texture && last.clip == clip) return last;
    }
    DrawBatch2D b;
    b.texture = texture;
    b.clip = clip;
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    batches_.push_back(b);
    return batches_.back();
}

void DrawList2D::AddQuad(const Rect& s, const Rect& uv, Color color, Texture* texture) {
    ++g_changes;
    DrawBatch2D& batch = BatchFor(texture);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({Vector2(s.x, s.y), Vector2(uv.x, uv.y), color});
    vertices_.push_back({Vector2(s.x + s.width, s.y), Vector2(uv.x + uv.width, uv.y), color});
    vertices_.push_back({Vector2(s.x + s.width, s.y + s.height),
                         Vector2(uv.x + uv.width, uv.y + uv.height), color});
    vertices_.push_back({Vector2(s.x, s.y + s.height), Vector2(uv.x, uv.y + uv.height), color});
    // Two triangles sharing the 0-2 diagonal; with base 4 they are 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

void DrawList2D::AddTriangles(const Vertex2D* vertices, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t indexCount, Texture* texture) {
    // Leaves before BatchFor, which could otherwise add an empty batch.
    if (vertexCount == 0 || indexCount == 0) return;
    ++g_changes;
    DrawBatch2D& batch = BatchFor(texture);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // The caller's indices count from its own first vertex, so they are shifted by base.
    for (uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    batch.indexCount += indexCount;
}

void DrawList2D::Reserve(uint32_t vertices, uint32_t indices, uint32_t batches) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
    batches_.reserve(batches);
}

void DrawList2D::PushClip(const Rect& screen) {
    // Each entry is already cut by those below it, so BatchFor needs only the top one.
    clips_.push_back(clips_.empty() ? screen : Intersect(clips_.back(), screen));
}

void DrawList2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Adding a list again moves it to its new order; equal orders keep the order they were added in.
void ScreenLayers::Add(const DrawList2D* list, int order) {
    Remove(list);
    // Inserting 5 into orders 0, 5, 5, 10 lands before the 10.
    auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                               [](int o, const Layer& l) { return o < l.order; });
    layers_.insert(at, Layer{order, list});
    ++g_changes;
}

void ScreenLayers::Remove(const DrawList2D* list) {
    // Lists are held by plain pointer, so one must be removed before it is destroyed.
    if (std::erase_if(layers_, [list](const Layer& l) { return l.list == list; }) > 0) ++g_changes;
}

}  // namespace cs
