#pragma once
// Puts a UI element's geometry into its canvas's 2D list, through the
// element's rotation/scale and its canvas group alpha. Can keep each vertex's
// position before the rotation/scale, so a turned element is redrawn in place.
#include <cstdint>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/ui/Affine2D.h"

namespace cs {

class UiPainter {
public:
    explicit UiPainter(DrawList2D& list, std::vector<Vector2>* unturned = nullptr)
        : list_(list), unturned_(unturned) {}

    void SetElement(const Affine2D& toScreen, float alpha, float scale) {
        m_ = toScreen;
        identity_ = toScreen.IsIdentity();
        alpha_ = alpha;
        scale_ = scale;
    }
    float scale() const { return scale_; }  // screen pixels per canvas unit

    void Quad(const Rect& px, const Rect& uv, Color color, Texture* texture) {
        color.a *= alpha_;
        if (unturned_) {
            unturned_->push_back(Vector2(px.x, px.y));
            unturned_->push_back(Vector2(px.x + px.width, px.y));
            unturned_->push_back(Vector2(px.x + px.width, px.y + px.height));
            unturned_->push_back(Vector2(px.x, px.y + px.height));
        }
        if (identity_) {
            list_.AddQuad(px, uv, color, texture);
            return;
        }
        Vertex2D v[4] = {{Vector2(px.x, px.y), Vector2(uv.x, uv.y), color},
                         {Vector2(px.x + px.width, px.y), Vector2(uv.x + uv.width, uv.y), color},
                         {Vector2(px.x + px.width, px.y + px.height),
                          Vector2(uv.x + uv.width, uv.y + uv.height), color},
                         {Vector2(px.x, px.y + px.height), Vector2(uv.x, uv.y + uv.height), color}};
        static constexpr uint16_t kIdx[6] = {0, 1, 2, 0, 2, 3};
        for (auto& p : v) p.position = m_.Apply(p.position);
        list_.AddTriangles(v, 4, kIdx, 6, texture);
    }
    // Vertices in element pixels; changed in place to screen pixels.
    void Triangles(Vertex2D* v, uint32_t count, const uint16_t* idx, uint32_t idxCount,
                   Texture* texture) {
        if (count == 0 || idxCount == 0) return;  // the list adds nothing either
        for (uint32_t i = 0; i < count; ++i) {
            if (unturned_) unturned_->push_back(v[i].position);
            if (!identity_) v[i].position = m_.Apply(v[i].position);
            v[i].color.a *= alpha_;
        }
        list_.AddTriangles(v, count, idx, idxCount, texture);
    }

private:
    DrawList2D& list_;
    std::vector<Vector2>* unturned_;
    Affine2D m_;
    bool identity_ = true;
    float alpha_ = 1;
    float scale_ = 1;
};

}  // namespace cs
