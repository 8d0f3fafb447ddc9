#pragma once
// A UI picture: a sprite (or plain colour when it has none) drawn into the
// element's rectangle.
//   Simple  the whole sprite, stretched (or fitted with preserveAspect);
//   Sliced  nine-slice with `border` (left, bottom, right, top in sprite
//           pixels): corners keep their size, edges and centre stretch;
//   Filled  only the part given by fillAmount (0 ... 1) and fillMethod,
//           starting at fillOrigin, radial fills turning clockwise or not.
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/UiFields.h"

namespace cs {

enum class ImageType { Simple, Sliced, Filled };

class Image final : public Graphic {
public:
    CS_COMPONENT(Image)

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef s);
    ImageType type() const { return type_; }
    void setType(ImageType t);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0 ... 1
    // A fill that creeps on every physics step marks its canvas only when it
    // crosses a whole step of 1/kFillSteps (a visible move), or reaches 0 or 1.
    static constexpr int kFillSteps = 100;
    // The fill amount the last layout drew.
    float drawnFillAmount() const { return drawnFill_; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    Vector4 border() const { return border_; }
    void setBorder(Vector4 lbrt);

    void Fill(UiPainter& painter, const Rect& pixels) override;

private:
    friend void RegisterUiComponents();
    // Empty is a step of its own, as is full.
    static int FillStep(float amount) {
        return amount <= 0 ? -1 : static_cast<int>(amount * static_cast<float>(kFillSteps));
    }
    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    Vector4 border_{0, 0, 0, 0};
    float drawnFill_ = 0;
};

CS_UI_ENUM_FIELD(ImageType)
CS_UI_ENUM_FIELD(FillMethod)

}  // namespace cs
