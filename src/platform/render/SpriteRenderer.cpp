#include "platform/render/SpriteRenderer.h"

namespace cs {

bool SpriteRenderer::GetQuad(Rect& local, Rect& uv) const {
    if (!sprite || !sprite->texture) return false;
    const Sprite& s = *sprite;
    const float w = s.rect.width / s.pixelsPerUnit, h = s.rect.height / s.pixelsPerUnit;
    float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
    float x1 = x0 + w, y1 = y0 + h;
    if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    local = {x0, y0, x1 - x0, y1 - y0};
    const float tw = static_cast<float>(s.texture->width()),
                th = static_cast<float>(s.texture->height());
    uv = {s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
    // A mirrored quad keeps x0 < x1; the picture is mirrored through its uv.
    if (flipX) uv.x += uv.width, uv.width = -uv.width;
    if (flipY) uv.y += uv.height, uv.height = -uv.height;
    return true;
}

Bounds SpriteRenderer::localBounds() const {
    Rect q, uv;
    if (!GetQuad(q, uv)) return {};
    // A thin box: sprites are flat but culling needs a volume.
    return Bounds::FromMinMax({q.x, q.y, -0.001f}, {q.x + q.width, q.y + q.height, 0.001f});
}

}  // namespace cs
