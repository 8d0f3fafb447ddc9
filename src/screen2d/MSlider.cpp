/*
 * Shows a value by swapping the fill's sprite for a narrower cut of the same texture, with a pivot
 * that keeps the left edge still. The full size is measured once on init, and both setValue and
 * Drag work from it. A drag belongs to one finger or to the mouse, remembered in dragFinger until
 * it is let go.
 */
#include "screen2d/MSlider.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "screen2d/MApplication.h"
#include "screen2d/MButton.h"

namespace cs {

void MSlider::OnInit() {
    if (!fill) return;
    if (const Renderer* own = GetComponent<Renderer>()) {
        fill->setSortingLayerID(own->sortingLayerID());
        // One step above the bar in the same layer, so the fill is drawn over it.
        fill->sortingOrder = own->sortingOrder + 1;
    }
    if (fill->sprite) {
        fillWidth = fill->sprite->rect.width;
        fillHeight = fill->sprite->rect.height;
    }
    // Has to follow the measuring above, since setValue multiplies by fillWidth.
    if (DefaultValue > 0) setValue(DefaultValue);
}

void MSlider::Cut(float shownWidth, Vector2 pivot) {
    if (!fill || !fill->sprite) return;
    const Sprite& full = *fill->sprite;
    fill->sprite =
        Sprite::Create(full.texture, {0, 0, shownWidth, fillHeight}, pivot, full.pixelsPerUnit);
}

void MSlider::setValue(float v) {
    _value = v;
    const float shown = std::max(1.f, fillWidth * v);
    // The pivot is a fraction of the cut width. With a fill 200 wide and v = 0.25, the cut is 50
    // wide and the pivot is 2, which is 100 pixels from the left edge, just where the full
    // sprite's centre was.
    Cut(shown, v > 0 ? Vector2(0.5f / v, 0.5f) : Vector2(0, 0.5f));
}

void MSlider::Drag(float pointerX) {
    if (!fill) return;
    const float half = fillWidth * 0.5f;
    const Camera* cam = MApplication::camera();
    const float centre = cam ? cam->WorldToScreenPoint(transform().position()).x : 0.f;
    const float scale = scaleX() != 0 ? scaleX() : 1.f;
    // Undoes the object's scale and the screen scale, turning screen pixels into texture pixels.
    const float d = (pointerX - centre) / scale / MApplication::instance().scaleFactor;
    // At least one pixel stays, which also keeps the pivot's division below away from zero. With a
    // fill 200 wide, a pointer 50 right of centre gives 150 and a value of 0.75; far left gives 1
    // and 0.005.
    const float shown = std::max(1.f, half + std::min(half, std::max(-half, d)));
    _value = std::clamp(shown / fillWidth, 0.f, 1.f);
    Cut(shown, {half / shown, 0.5f});
    if (onUpdate) onUpdate(*this);
}

void MSlider::Update() {
    // A drag runs while a press that began on the slider is held.
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches()) {
            if (t.phase == TouchPhase::Began && !dragging &&
                MButton::HitAt(t.position) == &gameObject()) {
                dragging = true;
                dragFinger = t.fingerId;
            }
            // The touch that began the drag passes this test too, so the value jumps to the finger
            // in the same frame.
            if (!dragging || t.fingerId != dragFinger) continue;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
                dragging = false;
            else
                Drag(t.position.x);
        }
        return;
    }
    if (Input::GetMouseButtonDown(0) && MButton::HitAt(Input::mousePosition()) == &gameObject()) {
        dragging = true;
        dragFinger = -1;
    }
    if (dragging && dragFinger == -1) {
        if (Input::GetMouseButton(0))
            Drag(Input::mousePosition().x);
        else
            dragging = false;
    }
}

}  // namespace cs
