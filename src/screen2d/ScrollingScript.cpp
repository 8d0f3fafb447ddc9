/*
 * Scrolls a background at the player's horizontal speed and, when looping, keeps a row of strips
 * going round without end. Start finds the player's body and the back camera, then scales the
 * strips to cover the view and sets them side by side. Each update moves the strips and, if
 * linked, the camera, then may send the leftmost strip to the right end. All of this relies on
 * backgroundPart staying ordered from left to right.
 */
#include "screen2d/ScrollingScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "screen2d/MApplication.h"
#include "screen2d/MSpriteParking.h"
#include "screen2d/RendererExtensions.h"

namespace cs {
namespace {

float WidthOf(const Transform& t) {
    const Renderer* r = t.gameObject().GetComponent<Renderer>();
    return r ? r->bounds().size().x : 0.f;
}

}  // namespace

void ScrollingScript::Start() {
    // Partners are found once; the strips and the camera stay for the screen's life.
    if (GameObject* go = FindWithTag("Player")) player = go->GetComponent<Rigidbody2D>();
    backCamera = Camera::FindByName("BackCamera");
    // Comes after the camera lookup, because the layout measures the view through backCamera.
    if (isLooping) LayOutStrips();
}

void ScrollingScript::LayOutStrips() {
    backgroundPart.clear();
    for (Transform* child : transform().children())
        if (child->gameObject().GetComponent<Renderer>()) backgroundPart.push_back(child);
    std::stable_sort(
        backgroundPart.begin(), backgroundPart.end(),
        [](const Transform* a, const Transform* b) { return a->position().x < b->position().x; });
    if (backgroundPart.empty()) return;
    MSpriteParking* first = backgroundPart.front()->gameObject().GetComponent<MSpriteParking>();
    // Without MSpriteParking on the leftmost strip, the strips stay as the scene placed them,
    // already sorted for recycling.
    if (!first) return;
    const Rect view = StripView();
    // Back to scale 1 first, so that the sizes measured below are unscaled.
    first->setScaleX(1);
    first->setScaleY(1);
    if (first->width() > 0 && first->height() > 0) {
        // The larger ratio covers the view in both directions. For a 20 x 10 view and an 8 x 5
        // strip, the ratios are 2.5 and 2, so the strip becomes 20 x 12.5.
        const float s = std::max(view.width / first->width(), view.height / first->height());
        first->setScaleX(s);
        first->setScaleY(s);
    }
    first->setX(view.x + 0.5f * view.width);
    first->setY(view.y + 0.5f * view.height);
    first->setAlpha(1);
    const float s = first->scaleX();
    // Every strip is scaled before any is positioned, as WidthOf measures the scaled box.
    for (Transform* t : backgroundPart) {
        Vector3 ls = t->localScale();
        t->setLocalScale({s, s, ls.z});
    }
    const float z0 = backgroundPart.front()->position().z;
    for (size_t i = 1; i < backgroundPart.size(); ++i) {
        const Transform& prev = *backgroundPart[i - 1];
        // Strips of equal width meet edge to edge: 20 wide and starting at 0, they stand at 0, 20
        // and 40.
        backgroundPart[i]->setPosition({prev.position().x + WidthOf(prev), prev.position().y, z0});
    }
}

Rect ScrollingScript::StripView() const {
    // The strips are seen through "BackCamera": they fill its view. Without
    // it they fill the world view of the 2D screens.
    if (!backCamera) return MApplication::instance().worldViewArea;
    // The distance from the camera to the strips; a perspective camera sees a larger area the
    // farther away they are.
    const float d = transform().position().z - backCamera->transform().position().z;
    const Vector3 lo = backCamera->ViewportToWorldPoint({0, 0, d});
    const Vector3 hi = backCamera->ViewportToWorldPoint({1, 1, d});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollingScript::Update() {
    const Vector2 v = player ? player->velocity : Vector2(0, 0);
    // Worked out afresh each frame, so a speed set by the scene lasts until the first update. The
    // sign is dropped, leaving the way to scroll to direction: a velocity of -5 with direction.x =
    // -1 over 0.02 s moves by -0.1.
    speed = {std::fabs(v.x), 0};
    const Vector3 m = Vector3(direction.x * speed.x, direction.y * speed.y, 0) * Time::deltaTime();
    transform().Translate(m, Space::World);
    if (isLinkedToCamera && backCamera) backCamera->transform().Translate(m, Space::Self);
    // Recycle reads the second strip, so it needs at least two.
    if (isLooping && backgroundPart.size() >= 2 && backCamera) Recycle(*backCamera);
}

void ScrollingScript::Recycle(const Camera& camera) {
    Transform* first = backgroundPart.front();
    const Renderer* r = first->gameObject().GetComponent<Renderer>();
    if (!r || RendererExtensions::IsVisibleFrom(*r, camera)) return;
    // Only a strip that has gone out on the left goes round: one still to
    // come in on the right stays where it is.
    if (r->bounds().max().x > camera.transform().position().x) return;
    const Transform& last = *backgroundPart.back();
    first->setPosition(
        {last.position().x + WidthOf(last), first->position().y, backgroundPart[1]->position().z});
    // Restores the left-to-right order after the move: A, B, C becomes B, C, A. At most one strip
    // goes round per frame.
    std::rotate(backgroundPart.begin(), backgroundPart.begin() + 1, backgroundPart.end());
}

}  // namespace cs
