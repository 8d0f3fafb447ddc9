#pragma once
// Base of everything drawn in the world: a material, shadow flags, sorting
// for world sprites and text, and the world bounds used for culling.
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Material.h"

namespace cs {

enum class RendererKind { Mesh, Sprite, Text };

class Renderer : public Component {
public:
    explicit Renderer(RendererKind kind) : kind_(kind) {}
    ~Renderer() override;
    RendererKind kind() const { return kind_; }

    // Shared with other renderers; nullptr draws with the kind's default.
    MaterialRef sharedMaterial;
    // This renderer's own copy of its material, made on first use, so a
    // change of colour or alpha touches nothing else.
    Material* material();
    // What is drawn: the own copy, the shared material or the default.
    const Material& drawMaterial() const;
    bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }

    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // within the sorting layer, higher is drawn later (on top)
    int sortingLayerID() const { return sortingLayerID_; }
    void setSortingLayerID(int id);
    const std::string& sortingLayerName() const;
    // Takes the named layer when it exists; an unknown name changes nothing.
    void setSortingLayerName(const std::string& name);

    // The world box around what is drawn (recomputed only after a move or a
    // change of what is drawn).
    Bounds bounds() const;
    // The same box in the object's own space.
    virtual Bounds localBounds() const = 0;
    // Inverse transpose of the world matrix for normals (kept until a move).
    const glm::mat3& normalMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderComponents();
    friend class DrawBatches;
    bool merged_ = false;  // drawn inside a merged batch (DrawBatches)
    RendererKind kind_;
    MaterialRef ownMaterial_;
    int sortingLayerID_ = 0;
    std::string sortingLayerField_;  // the layer name a scene file gives
    mutable Bounds worldBounds_;
    mutable uint64_t boundsKey_ = ~0ull;
    mutable Bounds boundsLocal_;
    mutable glm::mat3 normalMatrix_{1.f};
    mutable uint64_t normalKey_ = ~0ull;
};

}  // namespace cs
