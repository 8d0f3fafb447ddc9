/*
 * Tests bounding boxes, not pixels, so the transparent parts of a picture count as visible too.
 */
#include "screen2d/RendererExtensions.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace cs {

bool RendererExtensions::IsVisibleFrom(const Renderer& renderer, const Camera& camera) {
    return camera.frustum().Intersects(renderer.bounds());
}

}  // namespace cs
