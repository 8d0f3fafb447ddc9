#pragma once
// A picture in the world plane (x, y) of its object, facing -z (towards a
// camera that looks along +z), sized sprite pixels / pixelsPerUnit and
// placed by the sprite's pivot. Drawn blended, in sorting layer and order.
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace cs {

class SpriteRenderer final : public Renderer {
public:
    CS_COMPONENT(SpriteRenderer)
    SpriteRenderer() : Renderer(RendererKind::Sprite) {
        castShadows = false;
        receiveShadows = false;
    }

    SpriteRef sprite;         // nullptr draws nothing
    Color color{1, 1, 1, 1};  // tint, times the material colour
    bool flipX = false;       // mirrored about the pivot
    bool flipY = false;

    // The quad in the object's own space and its texture rectangle (uv 0 ... 1);
    // false when there is no sprite or texture.
    bool GetQuad(Rect& local, Rect& uv) const;
    Bounds localBounds() const override;
};

}  // namespace cs
