#include "platform/ui/CanvasBuilder.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiPainter.h"

namespace cs {

namespace {

// What the walk does with a component, found once per concrete type: a HUD
// with a moving part is laid out every frame, and dynamic_cast walks the
// class tree comparing type names each time.
enum class Role : uint8_t { Other, Rect, Group, Selectable, Layout, Graphic };

// The exact runtime type is the key, so the casts below run only the first time a type is met.
// They are tried in order and the first match decides the role.
Role RoleOf(const Component& c) {
    struct Known {
        const std::type_info* type;
        Role role;
    };
    static std::vector<Known> known;  // the UI's few component types
    const std::type_info* type = &typeid(c);
    for (const Known& k : known)
        if (k.type == type) return k.role;
    Role role = dynamic_cast<const RectTransform*>(&c) ? Role::Rect
                : dynamic_cast<const CanvasGroup*>(&c) ? Role::Group
                : dynamic_cast<const Selectable*>(&c)  ? Role::Selectable
                : dynamic_cast<const LayoutGroup*>(&c) ? Role::Layout
                : dynamic_cast<const Graphic*>(&c)     ? Role::Graphic
                                                       : Role::Other;
    known.push_back({type, role});
    return role;
}

// The element's own rotation about z and x/y scale, about its pivot; false
// for none (it then draws with its parent's map as it stands).
bool TurnOf(const Transform& t, const Rect& pixels, Vector2 pivot, Affine2D& turn) {
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    if (q == Quaternion(1, 0, 0, 0) && s.x == 1 && s.y == 1) return false;
    // For a rotation about z the turned x axis is (cos, sin) of the angle, so no angle has to be
    // extracted: a quarter turn gives (0, 1).
    const Vector3 xAxis = q * Vector3(1, 0, 0);
    const Vector2 at(pixels.x + pivot.x * pixels.width, pixels.y + pivot.y * pixels.height);
    turn = Affine2D::About(at, xAxis.x, xAxis.y, s.x, s.y);
    return true;
}

// What an object hands down to its children. Visit works on its own copy, so a group or handler on
// one object does not reach its siblings.
struct Inherited {
    Rect pixels;
    Affine2D toScreen;
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    Selectable* handler = nullptr;
    uint32_t element = UiElement::kNoParent;
};

struct Walk {
    Canvas& canvas;
    UiPainter painter;
    float scale;

    void Visit(Transform& t, const Inherited& up, bool root) {
        GameObject& go = t.gameObject();
        if (!go.activeSelf()) return;
        Inherited here = up;
        const RectTransform* rt = nullptr;
        for (auto& c : go.components())
            if (RoleOf(*c) == Role::Rect) {
                rt = static_cast<const RectTransform*>(c.get());
                break;
            }
        if (!root && rt && rt->enabled()) here.pixels = rt->RectIn(up.pixels, scale);

        const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
        Affine2D turn;
        if (!root && TurnOf(t, here.pixels, pivot, turn)) here.toScreen = up.toScreen * turn;
        const auto index = static_cast<uint32_t>(canvas.elements().size());
        here.element = index;
        canvas.elements().push_back(
            {&t, t.version(), here.pixels, here.toScreen, pivot, up.element, 0, VertexCount(), 0});

        for (auto& c : go.components()) {
            if (!c->enabled()) continue;
            const Role role = RoleOf(*c);
            if (role == Role::Group) {
                auto* group = static_cast<CanvasGroup*>(c.get());
                here.alpha *= group->alpha();
                here.interactable = here.interactable && group->interactable();
                here.blocks = here.blocks && group->blocksRaycasts();
            } else if (role == Role::Selectable) {
                auto* sel = static_cast<Selectable*>(c.get());
                if (!here.handler || here.handler == up.handler) here.handler = sel;
            }
        }
        for (auto& c : go.components()) {
            if (!c->enabled()) continue;
            const Role role = RoleOf(*c);
            if (role == Role::Layout) {
                static_cast<LayoutGroup*>(c.get())->Arrange(here.pixels, scale);
            } else if (role == Role::Graphic) {
                auto* g = static_cast<Graphic*>(c.get());
                Canvas::Painted painted{g, index, here.alpha, VertexCount(), 0, IndexCount(), 0};
                if (here.alpha > 0) {
                    painter.SetElement(here.toScreen, here.alpha, scale);
                    g->Fill(painter, here.pixels);
                }
                painted.vertexCount = VertexCount() - painted.firstVertex;
                painted.indexCount = IndexCount() - painted.firstIndex;
                canvas.painted().push_back(painted);
                if (g->raycastTarget() && here.blocks)
                    canvas.hits().push_back({g, here.handler, index, here.interactable});
            }
        }
        UiElement& e = canvas.elements()[index];
        e.vertexCount = VertexCount() - e.firstVertex;
        for (Transform* child : t.children()) Visit(*child, here, false);
        canvas.elements()[index].end = static_cast<uint32_t>(canvas.elements().size());
    }

    uint32_t VertexCount() const {
        return static_cast<uint32_t>(canvas.drawList().vertices().size());
    }
    uint32_t IndexCount() const {
        return static_cast<uint32_t>(canvas.drawList().indices().size());
    }
};

// The texture drawing index `at` of `list` (its batches cover every index in order).
const Texture* TextureAt(const DrawList2D& list, uint32_t at, size_t& batch) {
    const auto& batches = list.batches();
    while (batch < batches.size() && at >= batches[batch].firstIndex + batches[batch].indexCount)
        ++batch;
    return batch < batches.size() ? batches[batch].texture : nullptr;
}

// Fills `p` again into the canvas's scratch list and copies the result over
// its old vertices, when it has the same shape: as many vertices, the same
// triangles, the same textures in the same order and no clip of its own.
// Then the batches and indices stand as a whole layout would leave them.
bool Refill(Canvas& canvas, Graphic& g, const Canvas::Painted& p, float scale) {
    if (p.alpha <= 0) return true;  // not drawn, whatever it shows
    DrawList2D& scratch = canvas.scratchList();
    std::vector<Vector2>& unturned = canvas.scratchUnturned();
    scratch.Clear();
    unturned.clear();
    const UiElement& e = canvas.elements()[p.element];
    UiPainter painter(scratch, &unturned);
    painter.SetElement(e.toScreen, p.alpha, scale);
    g.Fill(painter, e.pixels);

    DrawList2D& list = canvas.drawList();
    if (scratch.vertices().size() != p.vertexCount || scratch.indices().size() != p.indexCount ||
        unturned.size() != p.vertexCount)
        return false;
    for (uint32_t i = 0; i < p.indexCount; ++i)
        if (scratch.indices()[i] + p.firstVertex != list.indices()[p.firstIndex + i]) return false;
    size_t batch = 0;
    for (const DrawBatch2D& b : scratch.batches()) {
        if (b.clip.width != 0) return false;
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i)
            if (TextureAt(list, p.firstIndex + i, batch) != b.texture) return false;
    }
    Vertex2D* vertices = list.mutableVertices();
    std::copy(scratch.vertices().begin(), scratch.vertices().end(), vertices + p.firstVertex);
    std::copy(unturned.begin(), unturned.end(), canvas.unturnedPositions().begin() + p.firstVertex);
    return true;
}

}  // namespace

bool CanvasBuilder::Repaint(Canvas& canvas) {
    std::vector<const Graphic*>& asked = canvas.repaints();
    bool done = true;
    for (const Graphic* g : asked) {
        auto& painted = canvas.painted();
        auto p = std::find_if(painted.begin(), painted.end(),
                              [g](const Canvas::Painted& x) { return x.graphic == g; });
        // Not in the last layout (it came since): only a whole layout places it.
        if (p == painted.end() ||
            !Refill(canvas, *const_cast<Graphic*>(g), *p, canvas.scaleFactor())) {
            done = false;
            break;
        }
    }
    asked.clear();
    return done;
}

void CanvasBuilder::Build(Canvas& canvas, Vector2 screen) {
    canvas.drawList().Clear();
    canvas.elements().clear();
    canvas.hits().clear();
    canvas.unturnedPositions().clear();
    canvas.painted().clear();
    canvas.repaints().clear();
    ++canvas.builds_;
    const float scale = canvas.scaleFactor();
    // The root covers the screen; its size in canvas units is kept on its
    // RectTransform for code that measures the canvas.
    if (auto* rt = canvas.GetComponent<RectTransform>()) {
        rt->setAnchorMin(Vector2(0, 0));
        rt->setAnchorMax(Vector2(0, 0));
        rt->setPivot(Vector2(0.5f, 0.5f));
        rt->setSizeDelta(screen / scale);
        rt->setAnchoredPosition(screen / scale * 0.5f);
    }
    Walk walk{canvas, UiPainter(canvas.drawList(), &canvas.unturnedPositions()), scale};
    Inherited top;
    top.pixels = Rect{0, 0, screen.x, screen.y};
    walk.Visit(canvas.transform(), top, true);
    // Refilling a graphic in place then allocates nothing, also when one
    // grows some way before it changes shape.
    uint32_t most = 0, mostIndices = 0;
    for (const Canvas::Painted& p : canvas.painted()) {
        most = std::max(most, p.vertexCount);
        mostIndices = std::max(mostIndices, p.indexCount);
    }
    canvas.scratchList().Reserve(most * 2 + 64, mostIndices * 2 + 96, 8);
    canvas.scratchUnturned().reserve(most * 2 + 64);
    canvas.repaints().reserve(canvas.painted().size());
}

// Reuses the rectangles and pivots stored by Build, so only rotation and scale are picked up here.
// On NeedsBuild some elements may already have been updated; a Build replaces them all.
CanvasBuilder::Turn CanvasBuilder::Retransform(Canvas& canvas) {
    std::vector<UiElement>& elements = canvas.elements();
    const std::vector<Vector2>& unturned = canvas.unturnedPositions();
    const std::vector<Vertex2D>& listed = canvas.drawList().vertices();
    // Each listed vertex needs its unturned position at the same index.
    if (elements.empty() || unturned.size() != listed.size()) return Turn::NeedsBuild;
    Turn result = Turn::Unchanged;
    // Only the positions change, so the batches and indices stay as they are.
    Vertex2D* vertices = canvas.drawList().mutableVertices();
    const auto count = static_cast<uint32_t>(elements.size());
    for (uint32_t i = 0; i < count;) {
        const UiElement& changed = elements[i];
        if (changed.transform->version() == changed.version) {
            ++i;
            continue;
        }
        // The root has no parent map to start from, and under a new parent the stored order and
        // subtree ranges no longer hold.
        if (changed.parent == UiElement::kNoParent ||
            changed.transform->parent() != elements[changed.parent].transform)
            return Turn::NeedsBuild;
        result = Turn::Turned;
        // The element and everything under it, parents before children.
        for (uint32_t k = i; k < changed.end; ++k) {
            UiElement& e = elements[k];
            Affine2D turn;
            // The parent has a lower index, so its map is either unchanged or already refreshed by
            // this loop.
            e.toScreen = elements[e.parent].toScreen;
            if (TurnOf(*e.transform, e.pixels, e.pivot, turn)) e.toScreen = e.toScreen * turn;
            e.version = e.transform->version();
            const bool identity = e.toScreen.IsIdentity();
            // Starting from the unturned positions keeps rounding errors from piling up over many
            // frames.
            for (uint32_t v = e.firstVertex; v < e.firstVertex + e.vertexCount; ++v)
                vertices[v].position = identity ? unturned[v] : e.toScreen.Apply(unturned[v]);
        }
        // The whole subtree is up to date now, so the scan resumes after it.
        i = changed.end;
    }
    return result;
}

}  // namespace cs
