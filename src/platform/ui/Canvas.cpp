/*
 * Keeps a canvas listed with its scene and notes what must be laid out again. Setters and enabling
 * only leave marks through UiChanges, while CanvasBuilder later fills the lists. The scene pointer
 * taken on attachment lets the destructor withdraw what was registered.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiChanges.h"

namespace cs {

Canvas::Canvas() = default;

void Canvas::OnAttached() {
    scene_ = &gameObject().scene();
    scene_->Registry<SceneCanvases>().all.push_back(this);
}

Canvas::~Canvas() {
    // Null when the canvas was never attached, so nothing was listed.
    if (!scene_) return;
    std::erase(scene_->Registry<SceneCanvases>().all, this);
    // The address of list_ dies with this canvas, so it must not stay registered.
    scene_->Registry<ScreenLayers>().Remove(&list_);
    scene_->Registry<UiChanges>().MarkAll();
}

void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    UiChanges::MarkAll(*this);  // the canvases draw in another order
}
void Canvas::setReferenceResolution(Vector2 r) {
    UiChanges::Set(*this, referenceResolution_, r);
}
void Canvas::setMatchWidthOrHeight(float m) {
    UiChanges::Set(*this, match_, std::clamp(m, 0.f, 1.f));
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    // Blending logarithms lets doubling and halving cancel: twice the reference width and half its
    // height give 1 and -1, so match 0.5 yields 2^0 = 1.
    const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * std::clamp(match, 0.f, 1.f));
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Vector2(Screen::width(), Screen::height()), referenceResolution_, match_);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const Transform& t) {
    Canvas* root = nullptr;
    // Runs on to the top without stopping, so the outermost canvas overwrites nearer ones.
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::MarkRepaint(const Graphic& g) {
    if (changed_) return;  // laid out whole anyway
    // Listed once, however often it changes before the next refill.
    if (std::find(repaints_.begin(), repaints_.end(), &g) == repaints_.end())
        repaints_.push_back(&g);
}

void Canvas::OnEnable() {
    changed_ = true;
    UiChanges::MarkAll(*this);
}

void Canvas::OnDisable() {
    gameObject().scene().Registry<ScreenLayers>().Remove(&list_);
    UiChanges::MarkAll(*this);
}

}  // namespace cs
