/*
 * Scales and centres a backdrop on the world view, then multiplies the listed objects' scales by
 * the same factor, once, at start; a later Fit leaves those objects alone.
 */
#include "screen2d/BackdropParking.h"

#include <algorithm>

#include "screen2d/MApplication.h"
#include "screen2d/MSpriteParking.h"

namespace cs {

float BackdropParking::FitScale(float W, float H, float w, float h, bool inside) {
    // Fitting inside keeps half a unit of the view free above the picture.
    return inside ? std::min(W / w, H / (h + 0.5f)) : std::max(W / w, H / h);
}

void BackdropParking::Start() {
    b = GetComponent<MSpriteParking>();
    Fit();
    const float by = b ? b->transform().localScale().x : 1.f;
    for (const Ref<GameObject>& go : scaleObjects)
        if (go) go->transform().setLocalScale(go->transform().localScale() * by);
}

void BackdropParking::Fit() {
    if (!b) return;
    // Width and height are drawn sizes, so they are measured at scale 1; otherwise a second Fit
    // would work from the already scaled picture.
    b->setScaleY(1);
    b->setScaleX(1);
    const float w = b->width(), h = b->height();
    const Rect view = MApplication::instance().worldViewArea;
    if (w <= 0 || h <= 0) return;
    const float c = FitScale(view.width, view.height, w, h, flagPodlojka);
    b->setScaleY(c);
    b->setScaleX(c);
    b->setX(view.x + 0.5f * view.width);
    b->setY(view.y + 0.5f * view.height);
    b->setAlpha(alpha);
}

}  // namespace cs
