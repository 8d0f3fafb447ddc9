#pragma once
// Draws a mesh with a material. Scene files give both inline (the forms are
// in RenderCodecs.h), e.g.
//   {"type":"MeshRenderer","mesh":{"shape":"box"},
//    "material":{"color":[0.8,0.1,0.1],"texture":"textures/asphalt","tiling":[8,8]}}
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace cs {

class MeshRenderer final : public Renderer {
public:
    CS_COMPONENT(MeshRenderer)
    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    MeshRef mesh;  // nullptr draws nothing

    Bounds localBounds() const override { return mesh ? mesh->bounds() : Bounds{}; }
};

}  // namespace cs
