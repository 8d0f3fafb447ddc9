/*
 * Keeps the current scene's canvases laid out, routes mouse and touch input to their controls, and
 * answers where things are on screen. Input, drawing and lookups by name first call EnsureLayout,
 * which compares counters with those of its last run and redoes only what changed. It leaves
 * ordered_, the active root canvases with the top-most first, and hit testing and element searches
 * walk that list. Each pointer slot remembers the control it pressed, so drags and the release
 * reach that control wherever the pointer has gone.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasBuilder.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiChanges.h"

namespace cs {

namespace {
// The centre is taken in the unturned rectangle and then moved by toScreen: a rectangle at (10,
// 20) sized 100 by 40 gives (60, 40) before the transform.
Vector2 CentreOf(const UiElement& e) {
    const Rect& r = e.pixels;
    return e.toScreen.Apply(Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
}
}  // namespace

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() {
    // watched_ is a plain pointer, so only its address is compared until it proves to be the
    // engine's current scene; a scene that has been replaced is not touched.
    if (Engine* e = Engine::current(); watched_ && e && &e->scene() == watched_) {
        watched_->objectDestroyed().Unsubscribe(watchId_);
        watched_->Registry<ScreenLayers>().Remove(&overlay_);
    }
}

// Gives the answer stored by the last PollInput, without a new hit test; false when there is no UI
// system.
bool UiSystem::PointerOverUi() {
    const UiSystem* ui = FindSubsystem<UiSystem>();
    return ui && ui->overUi_;
}

void UiSystem::WatchScene() {
    Engine* engine = Engine::current();
    if (!engine) return;
    Scene& scene = engine->scene();
    if (&scene == watched_) return;
    // Any object under a canvas may go, also one without UI components; the
    // handler holds only the scene it belongs to.
    watched_ = &scene;
    watchId_ = scene.objectDestroyed().Subscribe(
        [&scene](GameObject&) { scene.Registry<UiChanges>().MarkAll(); });
    scene.Registry<ScreenLayers>().Add(&overlay_, kOverlayOrder);
    // UiChanges starts counting at 1, so 0 cannot match. Keeping the old scene's value could match
    // the new counter by chance and skip the first layout.
    seenChanges_ = 0;  // a new scene is laid out whole
}

bool UiSystem::AnyCanvasMarked() const {
    for (const Canvas* c : ordered_)
        if (c->changed_ || c->repaintPending()) return true;
    return false;
}

void UiSystem::EnsureLayout() {
    WatchScene();
    if (!watched_) return;
    Scene& scene = *watched_;
    ScreenLayers& layers = scene.Registry<ScreenLayers>();
    const uint64_t changes = scene.Registry<UiChanges>().count();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    bool all = changes != seenChanges_ || screen != seenScreen_ ||
               Text::UsedFontGenerations() != seenFontGenerations_;
    // Called twice a frame (input, then drawing): the second time round,
    // mostly nothing moved since the first.
    if (!all && Transform::changeStamp() == seenTransforms_ && !AnyCanvasMarked()) return;
    // The list is rebuilt only on a full pass. A canvas that is inactive or no longer a root also
    // has its draw list taken off the screen layers here.
    if (all) {
        ordered_.clear();
        for (Canvas* c : scene.Registry<SceneCanvases>().all) {
            if (c->isActiveAndEnabled() && c->isRootCanvas())
                ordered_.push_back(c);
            else
                layers.Remove(&c->drawList());
        }
        // Top-most first: higher sorting order, then the later canvas. An
        // insertion sort: stable, and unlike std::stable_sort it allocates nothing.
        std::reverse(ordered_.begin(), ordered_.end());
        // Canvases listed as A (order 0), B (5), C (0) are reversed to C, B, A and sorted to B, C,
        // A: B has the highest order, and C comes before A because it is the later of two equals.
        for (size_t i = 1; i < ordered_.size(); ++i)
            for (size_t k = i;
                 k > 0 && ordered_[k]->sortingOrder() > ordered_[k - 1]->sortingOrder(); --k)
                std::swap(ordered_[k], ordered_[k - 1]);
    }
    // A label that adds glyphs may grow its font's atlas, which makes the uv
    // of labels laid out before it stale: then the pass runs again.
    for (int pass = 0; pass < 3; ++pass) {
        const uint64_t generations = Text::UsedFontGenerations();
        // The cheapest update is tried first: turning in place, then repainting single graphics,
        // and a full build when either cannot do the job. A full pass or a marked canvas goes
        // straight to the build.
        for (Canvas* c : ordered_) {
            // A Transform that only turned or scaled redraws just what is under it.
            auto turn = all || c->changed_ ? CanvasBuilder::Turn::NeedsBuild
                                           : CanvasBuilder::Retransform(*c);
            // Then graphics that only show something else are filled again in place.
            if (turn != CanvasBuilder::Turn::NeedsBuild && c->repaintPending())
                turn = CanvasBuilder::Repaint(*c) ? CanvasBuilder::Turn::Turned
                                                  : CanvasBuilder::Turn::NeedsBuild;
            if (turn == CanvasBuilder::Turn::Unchanged) continue;
            if (turn == CanvasBuilder::Turn::NeedsBuild) {
                CanvasBuilder::Build(*c, screen);
                ++rebuilds_;
            }
            // What the build itself set (the root's size, layout groups' children) is laid out.
            c->changed_ = false;
            layers.Add(&c->drawList(), c->sortingOrder());
            // These counters include turns and repaints; rebuilds_ counts full builds only.
            ++c->layouts_;
            ++layouts_;
        }
        if (Text::UsedFontGenerations() == generations) break;
        // A moved generation can affect canvases already handled in this pass, so the next one
        // builds them all. The loop stops at three passes.
        all = true;
    }
    // Read again, not taken from changes above: marks made while building would otherwise cause
    // another full layout on the next call.
    seenChanges_ = scene.Registry<UiChanges>().count();
    seenScreen_ = screen;
    seenFontGenerations_ = Text::UsedFontGenerations();
    seenTransforms_ = Transform::changeStamp();
}

// Hits are in draw order, so walking them backwards meets the top one first. The point is taken
// back into the element's unturned space before the rectangle test. The first match wins even
// without a handler, so a plain raycast target blocks a button beneath it. The result points into
// the canvas's hit list and must not be kept across a layout.
const UiHit* UiSystem::HitTest(Vector2 p) {
    for (const Canvas* c : ordered_) {
        const auto& hits = c->hits();
        for (size_t i = hits.size(); i-- > 0;) {
            const UiElement& e = c->elements()[hits[i].element];
            const Vector2 local = e.toScreen.IsIdentity() ? p : e.toScreen.Invert(p);
            if (e.pixels.Contains(local)) return &hits[i];
        }
    }
    return nullptr;
}

bool UiSystem::IsOverUi(Vector2 p) {
    EnsureLayout();
    return HitTest(p) != nullptr;
}

// Finger slots start at 1, and a negative id marks a free one. With create false, or with every
// slot taken, an unknown finger gets nullptr and PollInput skips it.
UiSystem::Pointer* UiSystem::SlotFor(int fingerId, bool create) {
    for (int i = 1; i < kSlots; ++i)
        if (pointers_[i].id == fingerId) return &pointers_[i];
    if (!create) return nullptr;
    for (int i = 1; i < kSlots; ++i)
        if (pointers_[i].id < 0) {
            pointers_[i].id = fingerId;
            return &pointers_[i];
        }
    return nullptr;
}

void UiSystem::Press(Pointer& ptr, Vector2 p) {
    if (ptr.held) Release(ptr, p, true);
    EnsureLayout();
    const UiHit* hit = HitTest(p);
    // overUi records where the press began and stays set until release, so a drag that slides off
    // the UI still counts as over it.
    ptr.held = true;
    ptr.overUi = hit != nullptr;
    ptr.pressed = nullptr;
    // Both checks are needed: the hit carries the state of the canvas groups, the handler its own.
    if (!hit || !hit->handler || !hit->interactable || !hit->handler->interactable()) return;
    Selectable* target = hit->handler;
    ptr.pressed = Ref<Selectable>(target);
    target->OnPointerDown(p);
}

void UiSystem::Drag(Pointer& ptr, Vector2 p) {
    Selectable* s = ptr.pressed.get();
    if (!s) return;
    EnsureLayout();
    const UiHit* hit = HitTest(p);
    // The pressed control gets the drag even when the pointer is elsewhere; the second argument
    // tells it whether the pointer is still on it.
    s->OnDrag(p, hit && hit->handler == s);
}

void UiSystem::Release(Pointer& ptr, Vector2 p, bool cancelled) {
    Selectable* s = ptr.pressed.get();
    bool over = false;
    if (s && !cancelled) {
        EnsureLayout();
        const UiHit* hit = HitTest(p);
        over = hit && hit->handler == s;
    }
    // The slot is cleared before OnPointerUp runs, so code called from there already sees the
    // pointer as free. A cancelled release always reports over as false.
    ptr.held = false;
    ptr.overUi = false;
    ptr.pressed = nullptr;
    if (s) s->OnPointerUp(p, over);
}

void UiSystem::PollInput() {
    EnsureLayout();
    bool over = false;
    const std::vector<Touch>& touches = Input::touches();
    if (!touches.empty()) {
        // Fingers win over the mouse: phones (and scripted clicks) report both for one touch.
        for (int i = 1; i < kSlots; ++i) pointers_[i].seen = false;
        for (const Touch& t : touches) {
            // Only a touch that has just begun may claim a slot; one first seen halfway through is
            // ignored.
            Pointer* ptr = SlotFor(t.fingerId, t.phase == TouchPhase::Began);
            if (!ptr) continue;
            ptr->seen = true;
            switch (t.phase) {
                case TouchPhase::Began:
                    Press(*ptr, t.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    if (ptr->held) Drag(*ptr, t.position);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    Release(*ptr, t.position, t.phase == TouchPhase::Canceled);
                    ptr->id = -1;
                    break;
            }
            // Tested after the switch, so a finger lifted over the UI still counts in this poll
            // although Release has cleared overUi.
            over = over || ptr->overUi || HitTest(t.position) != nullptr;
        }
    } else {
        Pointer& m = pointers_[kMouse];
        const Vector2 pos = Input::mousePosition();
        if (Input::GetMouseButtonDown(0))
            Press(m, pos);
        else if (m.held && Input::GetMouseButton(0))
            Drag(m, pos);
        // Not an else of the chain above: a button pressed and let go within one frame is pressed
        // and released in the same poll. A button that is up without a release event cancels the
        // press.
        if (m.held && Input::GetMouseButtonUp(0))
            Release(m, pos, false);
        else if (m.held && !Input::GetMouseButton(0))
            Release(m, pos, true);
        over = m.overUi || HitTest(pos) != nullptr;
    }
    // A finger that vanished without an end is cancelled.
    for (int i = 1; i < kSlots; ++i) {
        Pointer& ptr = pointers_[i];
        if (ptr.id >= 0 && !ptr.seen) {
            Release(ptr, Vector2(0, 0), true);
            ptr.id = -1;
        }
    }
    overUi_ = over;
}

void UiSystem::Render() {
    EnsureLayout();
    overlay_.Clear();
    if (!watched_) return;
    Overlay::Begin(&overlay_, static_cast<float>(Screen::height()));
    const auto& drawers = watched_->Registry<SceneOverlayDrawers>().all;
    // The list is walked by index with its size read each time, so a drawer added during OnOverlay
    // is still reached.
    for (size_t i = 0; i < drawers.size(); ++i)
        if (drawers[i]->isActiveAndEnabled()) drawers[i]->OnOverlay();
    Overlay::End();
}

const UiElement* UiSystem::FindElement(const Transform& t) const {
    for (const Canvas* c : ordered_)
        for (const UiElement& e : c->elements())
            if (e.transform == &t) return &e;
    return nullptr;
}

std::optional<Vector2> UiSystem::WorldCentreOf(const GameObject& go) {
    const Renderer* r = go.GetComponent<Renderer>();
    if (!r || !r->isActiveAndEnabled()) return std::nullopt;
    // Seen through the top-most camera that shows it (the last one drawn).
    const Bounds b = r->bounds();
    const Camera* seen = nullptr;
    // With equal depth the later camera wins: for depths 0, 1, 1 that all show the object, the
    // third is used.
    for (const Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && c->frustum().Intersects(b) &&
            (!seen || c->depth >= seen->depth))
            seen = c;
    if (!seen) return std::nullopt;
    const Vector3 p = seen->WorldToScreenPoint(b.center);
    return Vector2(p.x, p.y);
}

// Tries the object's visible renderer, then its laid-out element, then its RectTransform's
// rectangle, which is used as it is, without toScreen. If none gives a point, laid-out elements
// are searched by name, which can find another object of the same name.
std::optional<Vector2> UiSystem::ScreenCenterOf(const std::string& name) {
    EnsureLayout();
    if (Engine* engine = Engine::current()) {
        if (GameObject* go = engine->scene().Find(name)) {
            if (auto at = WorldCentreOf(*go)) return at;
            if (const UiElement* e = FindElement(go->transform())) return CentreOf(*e);
            if (auto* rt = go->GetComponent<RectTransform>()) {
                const Rect r = rt->screenRect();
                return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
            }
        }
    }
    for (const Canvas* c : ordered_)
        for (const UiElement& e : c->elements())
            if (e.transform->gameObject().name() == name) return CentreOf(e);
    return std::nullopt;
}

}  // namespace cs
