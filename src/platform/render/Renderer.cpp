/*
 * Enters a renderer in its scene's RenderWorld while it is enabled, picks the material it draws
 * with, and caches its world box and normal matrix by the transform's version. Both caches are
 * filled inside const methods, so two threads must not ask the same renderer at once.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingLayers.h"

namespace cs {

Renderer::~Renderer() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}

void Renderer::OnEnable() {
    // The name is resolved at the first enable and then dropped, so a later enable cannot undo a
    // layer set at run time.
    if (!sortingLayerField_.empty()) {
        setSortingLayerName(sortingLayerField_);
        sortingLayerField_.clear();
    }
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Add(this);
}

void Renderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}

Material* Renderer::material() {
    if (!ownMaterial_) {
        // Its look now changes at run time: out of the merged batch.
        if (merged_)
            if (RenderWorld* w = RenderWorld::Of(*this)) w->batches().MarkChanged();
        // With no own copy yet, this is the shared material or the default. Once copied, a new
        // sharedMaterial no longer shows here.
        const Material& base = drawMaterial();
        ownMaterial_ = std::make_shared<Material>(base);
        ownMaterial_->name = base.name + " (Instance)";
    }
    return ownMaterial_.get();
}

const Material& Renderer::drawMaterial() const {
    if (ownMaterial_) return *ownMaterial_;
    if (sharedMaterial) return *sharedMaterial;
    return kind_ == RendererKind::Mesh ? *Material::Default() : *Material::SpriteDefault();
}

void Renderer::setSortingLayerID(int id) {
    sortingLayerID_ = id;
}

const std::string& Renderer::sortingLayerName() const {
    return SortingLayers::NameOf(sortingLayerID_);
}

void Renderer::setSortingLayerName(const std::string& name) {
    int id = SortingLayers::IdOf(name);
    if (id >= 0) sortingLayerID_ = id;
}

Bounds Renderer::bounds() const {
    // Recomputed when the object moved or what is drawn changed size.
    const Transform& t = transform();
    // The version alone misses new content on an object that stays still, hence the local box is
    // compared too.
    uint64_t key = t.version();
    Bounds local = localBounds();
    if (key != boundsKey_ || local.center != boundsLocal_.center ||
        local.extents != boundsLocal_.extents) {
        worldBounds_ = TransformBounds(local, t.localToWorldMatrix());
        boundsLocal_ = local;
        boundsKey_ = key;
    }
    return worldBounds_;
}

}  // namespace cs

namespace cs {

const glm::mat3& Renderer::normalMatrix() const {
    const Transform& t = transform();
    if (t.version() != normalKey_) {
        // A scale of (2, 1, 1) gives (0.5, 1, 1), which keeps normals perpendicular to stretched
        // surfaces.
        normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(t.localToWorldMatrix())));
        normalKey_ = t.version();
    }
    return normalMatrix_;
}

}  // namespace cs
