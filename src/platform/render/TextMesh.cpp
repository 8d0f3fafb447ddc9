#include "platform/render/TextMesh.h"

#include <algorithm>

namespace cs {
namespace {

// Glyphs are rasterised at least this large so world text stays sharp when
// the camera comes close.
constexpr int kMinRasterSize = 48;

Vector2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};  // x: left, centre, right; y: upper, middle, lower
}

TextAnchor LineAlignment(TextAnchor a) {
    // The lines take the anchor's column, laid out from the top.
    return static_cast<TextAnchor>(static_cast<int>(a) % 3);
}

}  // namespace

Font* TextMesh::ResolveFont() const {
    if (font) return font.get();
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

Texture* TextMesh::texture() const {
    Font* f = ResolveFont();
    return f && f->atlas() ? f->atlas().get() : nullptr;
}

const Mesh* TextMesh::mesh() const {
    Font* f = ResolveFont();
    if (!f || text.empty()) return nullptr;
    if (!mesh_ || built_.text != text || built_.fontSize != fontSize ||
        built_.characterSize != characterSize || built_.anchor != anchor || built_.font != f ||
        built_.atlasGeneration != f->generation()) {
        Rebuild(*f);
    }
    return mesh_.get();
}

void TextMesh::Rebuild(Font& f) const {
    const int size = fontSize > 0 ? fontSize : 13;
    const int raster = std::max(size, kMinRasterSize);
    const float unit = characterSize * 0.1f * static_cast<float>(size) / static_cast<float>(raster);

    quads_.clear();
    const Vector2 need = f.Layout(text, raster, {0, 0}, TextAnchor::UpperLeft, false, quads_);
    quads_.clear();
    f.Layout(text, raster, need, LineAlignment(anchor), false, quads_);
    // Laying out may grow the atlas: the uv above are for its new state.
    const uint64_t generation = f.generation();

    const Vector2 origin = AnchorFraction(anchor) * need;
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<uint32_t> tri;
    v.reserve(quads_.size() * 4);
    uv.reserve(quads_.size() * 4);
    tri.reserve(quads_.size() * 6);
    for (const GlyphQuad& q : quads_) {
        // Layout is y down from the top; the world is y up.
        float x0 = (q.box.x - origin.x) * unit, x1 = (q.box.x + q.box.width - origin.x) * unit;
        float y0 = -(q.box.y - origin.y) * unit, y1 = -(q.box.y + q.box.height - origin.y) * unit;
        uint32_t base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
        const Rect& r = q.uv;
        uv.insert(uv.end(), {{r.x, r.y + r.height},
                             {r.x + r.width, r.y + r.height},
                             {r.x + r.width, r.y},
                             {r.x, r.y}});
        // Clockwise seen from -z: the front faces the camera.
        tri.insert(tri.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "TextMesh";
    }
    std::vector<Vector3> normals(v.size(), Vector3(0, 0, -1));
    mesh_->SetVertices(std::move(v));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetTriangles(std::move(tri));
    built_ = {text, fontSize, characterSize, anchor, &f, generation};
}

Bounds TextMesh::localBounds() const {
    const Mesh* m = mesh();
    return m ? m->bounds() : Bounds{};
}

}  // namespace cs
