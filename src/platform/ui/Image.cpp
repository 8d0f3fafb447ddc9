/*
 * Turns a sprite, or a plain colour when there is none, into quads or triangles for the painter.
 * Fill works out texture, uv and colour once, then branches on the type, with image_geometry
 * computing the shapes. A new sprite or a visible fill step asks for a repaint; the other setters
 * go through UiChanges::Set.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/UiChanges.h"
#include "platform/ui/UiPainter.h"

namespace cs {

namespace ig = image_geometry;

void Image::setSprite(SpriteRef s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    UiChanges::Repaint(*this);
}
void Image::setType(ImageType t) {
    UiChanges::Set(*this, type_, t);
}
void Image::setFillAmount(float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    // Going from 0.501 to 0.504 stays in step 50 and asks for nothing, yet the exact amount is
    // stored for the next Fill.
    const bool shows = FillStep(amount) != FillStep(fillAmount_);
    fillAmount_ = amount;
    if (shows) UiChanges::Repaint(*this);
}
void Image::setFillMethod(FillMethod m) {
    UiChanges::Set(*this, fillMethod_, m);
}
void Image::setFillOrigin(int origin) {
    UiChanges::Set(*this, fillOrigin_, origin);
}
void Image::setFillClockwise(bool on) {
    UiChanges::Set(*this, fillClockwise_, on);
}
void Image::setPreserveAspect(bool on) {
    UiChanges::Set(*this, preserveAspect_, on);
}
void Image::setBorder(Vector4 lbrt) {
    UiChanges::Set(*this, border_, lbrt);
}

void Image::Fill(UiPainter& painter, const Rect& pixels) {
    Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
    Vector2 spriteSize{0, 0};
    if (sprite_ && sprite_->texture) {
        texture = sprite_->texture.get();
        const float tw = static_cast<float>(texture->width()),
                    th = static_cast<float>(texture->height());
        const Rect& r = sprite_->rect;
        // Sprite pixels become texture fractions: x 64 and width 32 in a texture 256 wide give u
        // 0.25 and width 0.125.
        uv = Rect{r.x / tw, r.y / th, r.width / tw, r.height / th};
        spriteSize = Vector2(r.width, r.height);
    }
    const Color c = drawColor();
    Rect px = pixels;
    // Without a texture spriteSize stays zero, so the height test also guards the division.
    if (preserveAspect_ && spriteSize.y > 0 && type_ != ImageType::Sliced)
        px = ig::FitAspect(px, spriteSize.x / spriteSize.y);

    switch (type_) {
        case ImageType::Simple:
            painter.Quad(px, uv, c, texture);
            break;
        case ImageType::Sliced: {
            if (!texture || border_ == Vector4(0, 0, 0, 0)) {
                painter.Quad(px, uv, c, texture);
                break;
            }
            Rect cells[9], cellUv[9];
            const int n = ig::Sliced(px, uv, spriteSize, border_, painter.scale(), cells, cellUv);
            for (int i = 0; i < n; ++i) painter.Quad(cells[i], cellUv[i], c, texture);
            break;
        }
        case ImageType::Filled: {
            // Recorded before the empty check, so drawnFillAmount is right even when nothing is
            // drawn.
            drawnFill_ = fillAmount_;
            if (fillAmount_ <= 0) break;
            if (fillMethod_ == FillMethod::Radial360) {
                ig::RadialMesh mesh;
                ig::RadialFill(fillOrigin_, fillClockwise_, fillAmount_, px, uv, c, mesh);
                painter.Triangles(mesh.vertices, mesh.vertexCount, mesh.indices, mesh.indexCount,
                                  texture);
            } else {
                // Shrinks px and uv together, so the picture is cut off rather than squeezed.
                ig::LinearFill(fillMethod_, fillOrigin_, fillAmount_, px, uv);
                painter.Quad(px, uv, c, texture);
            }
            break;
        }
    }
}

// The result is cast straight to the enum, so the names must keep the enum's order.
void FieldCodec<ImageType, void>::Read(const nlohmann::json& j, ImageType& out, ReadContext&) {
    static constexpr const char* kNames[] = {"Simple", "Sliced", "Filled"};
    out = static_cast<ImageType>(ui_fields::ReadEnum(j, kNames, 3));
}

void FieldCodec<FillMethod, void>::Read(const nlohmann::json& j, FillMethod& out, ReadContext&) {
    static constexpr const char* kNames[] = {"Horizontal", "Vertical", "Radial360"};
    out = static_cast<FillMethod>(ui_fields::ReadEnum(j, kNames, 3));
}

}  // namespace cs
