#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace cs {
namespace {

// As Transform builds it, so a part's matrix under the world carrier is the
// renderer's own world matrix to the last bit.
Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1.f), t.localScale());
}

// The inverse transpose keeps normals perpendicular under uneven scale: doubling x halves a
// normal's x. The results are not of unit length.
glm::mat3 NormalMatrix(const Matrix4& m) {
    return glm::transpose(glm::inverse(glm::mat3(m)));
}

// The backend sends nothing of a mesh whose triangles name missing vertices.
size_t DrawnIndexCount(const Mesh& m) {
    const auto& tri = m.triangles();
    // An incomplete last triangle is dropped: 8 indices count as 6.
    const size_t count = tri.size() - tri.size() % 3;
    for (size_t i = 0; i < count; ++i)
        if (tri[i] >= m.vertices().size()) return 0;
    return count;
}

}  // namespace

MeshRef MergeParts(const std::vector<MergedPart>& parts, bool coarse) {
    size_t vertexCount = 0, indexCount = 0;
    bool anyCoarser = false;
    auto shape = [coarse, &anyCoarser](const MergedPart& p) -> const Mesh& {
        if (coarse)
            if (const MeshRef& c = MeshFactory::Coarser(*p.mesh)) {
                anyCoarser = true;
                return *c;
            }
        return *p.mesh;
    };
    for (const MergedPart& p : parts) {
        vertexCount += shape(p).vertices().size();
        indexCount += DrawnIndexCount(shape(p));
    }
    if (coarse && !anyCoarser) return nullptr;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    uvs.reserve(vertexCount);
    colors.reserve(vertexCount);
    triangles.reserve(indexCount);
    for (const MergedPart& p : parts) {
        const Mesh& m = shape(p);
        const size_t count = DrawnIndexCount(m);
        if (count == 0) continue;
        const auto& v = m.vertices();
        const auto& n = m.normals();
        const auto& uv = m.uv();
        const auto& c = m.colors();
        const glm::mat3 normalMat = NormalMatrix(p.toCarrier);
        const auto base = static_cast<uint32_t>(positions.size());
        // The defaults are those the backend gives a mesh without normals, uvs or colours.
        for (size_t i = 0; i < v.size(); ++i) {
            positions.push_back(Vector3(p.toCarrier * Vector4(v[i], 1.f)));
            normals.push_back(normalMat * (i < n.size() ? n[i] : Vector3(0, 1, 0)));
            uvs.push_back((i < uv.size() ? uv[i] : Vector2(0)) * p.tiling + p.offset);
            const Color k = i < c.size() ? c[i] : Color();
            // The shader takes vertex colours to linear light by a power, which
            // keeps products: baking the material colour in changes nothing.
            colors.push_back({k.r * p.color.r, k.g * p.color.g, k.b * p.color.b, k.a * p.color.a});
        }
        for (size_t i = 0; i < count; ++i) triangles.push_back(base + m.triangles()[i]);
    }
    auto merged = std::make_shared<Mesh>();
    merged->name = coarse ? "merged coarse" : "merged";
    merged->SetVertices(std::move(positions));
    merged->SetNormals(std::move(normals));
    merged->SetUV(std::move(uvs));
    merged->SetColors(std::move(colors));
    merged->SetTriangles(std::move(triangles));
    return merged;
}

void DrawBatches::setMerging(bool on) {
    if (on != merging_) changed_ = true;
    merging_ = on;
}

void DrawBatches::Update(const std::vector<Renderer*>& renderers) {
    ++updates_;
    if (changed_ || seenMoves_ != Transform::watchedMoveStamp()) {
        changed_ = false;
        Rebuild(renderers);
        seenMoves_ = Transform::watchedMoveStamp();
        return;
    }
    for (DrawBatch& b : batches_) {
        bool moved = false;
        for (size_t i = 0; i < b.carriers.size(); ++i)
            if (b.carriers[i] && b.carriers[i]->version() != b.carrierVersions[i]) {
                TakeMatrix(b, i);
                moved = true;
            }
        if (moved) {
            RefreshBounds(b);
            b.instancesChanged = true;
            b.movedAt = updates_;
        }
    }
}

void DrawBatches::Rebuild(const std::vector<Renderer*>& renderers) {
    ++rebuilds_;
    previous_.swap(batches_);
    batches_.clear();
    groups_.clear();
    firstGroup_.clear();
    loose_.clear();
    for (Renderer* r : renderers) {
        r->merged_ = merging_ && Gather(*r);
        if (!r->merged_) loose_.push_back(r);
    }
    for (Group& g : groups_) Place(g);
    previous_.clear();
    groups_.clear();
    for (DrawBatch& b : batches_) {
        // Worth it only where one mesh is drawn at many places; the world's
        // batch spans the whole scene and is never far off as a whole.
        if (b.carriers.size() > 1 && !b.coarseMesh) b.coarseMesh = MergeParts(b.parts, true);
        b.instances.resize(b.carriers.size());
        b.instanceBounds.resize(b.carriers.size());
        b.carrierVersions.resize(b.carriers.size());
        for (size_t i = 0; i < b.carriers.size(); ++i) TakeMatrix(b, i);
        RefreshBounds(b);
        b.instancesChanged = true;
        b.movedAt = updates_;
    }
}

bool DrawBatches::Gather(Renderer& r) {
    if (r.kind() != RendererKind::Mesh || r.hasOwnMaterial()) return false;
    const Material& mat = r.drawMaterial();
    const MeshRef& mesh = static_cast<MeshRenderer&>(r).mesh;
    if (mat.transparent || !mesh) return false;

    // The carrier: the nearest transform up the hierarchy that moves; the
    // ones below it are watched, so a first move of any of them is seen.
    chain_.clear();
    Transform* carrier = nullptr;
    for (Transform* t = &r.transform(); t; t = t->parent()) {
        if (t->movesAtRunTime()) {
            carrier = t;
            break;
        }
        chain_.push_back(t);
    }
    MergedPart part{mesh, mesh->version(), Matrix4(1.f), mat.color, mat.tiling, mat.offset};
    for (auto t = chain_.rbegin(); t != chain_.rend(); ++t) {
        (*t)->Watch();
        part.toCarrier = part.toCarrier * LocalMatrix(**t);
    }
    const BatchLook look{mat.texture.get(), mat.unlit, r.castShadows, r.receiveShadows};
    // A carrier's groups are chained from its first, so a world of many
    // props finds each renderer's group without going through all of them.
    auto [first, isNew] = firstGroup_.try_emplace(carrier, groups_.size());
    size_t at = first->second;
    if (!isNew) {
        while (groups_[at].look != look && groups_[at].next != kNoGroup) at = groups_[at].next;
        if (groups_[at].look != look) at = groups_[at].next = groups_.size();
    }
    if (at == groups_.size()) groups_.push_back({carrier, look, mat.texture, {}});
    groups_[at].parts.push_back(std::move(part));
    return true;
}

void DrawBatches::Place(Group& g) {
    for (DrawBatch& b : batches_)
        if (b.look == g.look && b.parts == g.parts) {
            b.carriers.push_back(g.carrier);
            return;
        }
    DrawBatch b;
    auto old = std::find_if(previous_.begin(), previous_.end(), [&](const DrawBatch& x) {
        return x.mesh && x.look == g.look && x.parts == g.parts;
    });
    if (old != previous_.end()) {
        b.id = old->id;
        b.mesh = std::move(old->mesh);  // taken once: the old batch matches no more
        b.coarseMesh = std::move(old->coarseMesh);
    } else {
        b.id = NextGpuVersion();
        b.mesh = MergeParts(g.parts);
        ++meshesMerged_;
    }
    b.look = g.look;
    b.texture = std::move(g.texture);
    b.parts = std::move(g.parts);
    b.carriers.push_back(g.carrier);
    batches_.push_back(std::move(b));
}

void DrawBatches::TakeMatrix(DrawBatch& b, size_t i) {
    const Transform* c = b.carriers[i];
    InstanceMatrices& m = b.instances[i];
    m.model = c ? c->localToWorldMatrix() : Matrix4(1.f);
    m.normal = NormalMatrix(m.model);
    b.instanceBounds[i] = TransformBounds(b.mesh->bounds(), m.model);
    b.carrierVersions[i] = c ? c->version() : 0;
}

void DrawBatches::RefreshBounds(DrawBatch& b) {
    for (size_t i = 0; i < b.instances.size(); ++i) {
        const Bounds& one = b.instanceBounds[i];
        b.bounds = i == 0 ? one : Encapsulate(b.bounds, one);
    }
}

}  // namespace cs
