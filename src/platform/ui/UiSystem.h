#pragma once
// The UI's part of the frame. Its phase (SubsystemPhase::Ui) puts it after
// the device input backends (its PollInput reads what they wrote) and before
// the GL renderer (its Render fills the 2D lists the renderer draws).
//   PollInput  routes the mouse and every finger: a press goes to the
//              top-most raycast target under it (canvas sortingOrder, then
//              later in hierarchy order on top) and from there to the nearest
//              button or slider at or above it; moves of a held pointer drag;
//              the release ends it (a button clicks when released over
//              itself). A press that hits no UI element is left to the game.
//   Render     lays out again only the active canvases something under
//              changed (a marked canvas is built again, one whose elements
//              only turned is redrawn in place; all of them when the screen,
//              a font atlas or the set of canvases changed), registers their
//              lists with ScreenLayers, then runs the overlay pass, drawn last.
// Headless runs do both, so scripted clicks work without a window.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/DrawList2D.h"

namespace cs {

class Canvas;
class Font;
class Selectable;
struct UiHit;
struct UiElement;

class UiSystem final : public EngineSubsystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    SubsystemPhase phase() const override { return SubsystemPhase::Ui; }
    void PollInput() override;
    void Render() override;

    // True while the mouse or any finger is over a raycast target, or holds a
    // press that began on the UI: game code ignores such pointers. Asks the
    // running engine's UI; false without one.
    static bool PointerOverUi();
    bool IsOverUi(Vector2 screenPoint);

    // Screen centre of the active object of that name (a drawn world object
    // through the top-most camera that shows it, else its canvas rectangle;
    // else of any active object of that name laid out on a canvas); for
    // "click NAME" script lines.
    std::optional<Vector2> ScreenCenterOf(const std::string& objectName);
    static std::optional<Vector2> WorldCentreOf(const GameObject& go);

    // Lays out what changed since the last time (also called by PollInput and Render).
    void EnsureLayout();
    // Number of canvas layouts done so far, over every canvas (each canvas
    // counts its own too: Canvas::layoutCount).
    uint64_t layoutCount() const { return layouts_; }
    // Of those, the ones that laid a whole canvas out (the rest only turned elements).
    uint64_t rebuildCount() const { return rebuilds_; }

    static constexpr int kOverlayOrder = 1 << 30;

private:
    struct Pointer {
        int id = -1;        // finger id; -1 for a free slot
        bool seen = false;  // reported this frame
        bool held = false;
        bool overUi = false;
        Ref<Selectable> pressed;
    };
    static constexpr int kMouse = 0;
    static constexpr int kSlots = 12;

    bool AnyCanvasMarked() const;
    const UiHit* HitTest(Vector2 p);
    const UiElement* FindElement(const Transform& t) const;
    Pointer* SlotFor(int fingerId, bool create);
    void Press(Pointer& ptr, Vector2 p);
    void Drag(Pointer& ptr, Vector2 p);
    void Release(Pointer& ptr, Vector2 p, bool cancelled);
    void WatchScene();

    std::vector<Canvas*> ordered_;  // active root canvases, top-most first
    uint64_t seenChanges_ = 0;
    Vector2 seenScreen_{-1, -1};
    uint64_t seenFontGenerations_ = 0;
    uint64_t seenTransforms_ = 0;  // Transform::changeStamp() at the last layout
    uint64_t layouts_ = 0;
    uint64_t rebuilds_ = 0;
    std::array<Pointer, kSlots> pointers_;
    bool overUi_ = false;
    DrawList2D overlay_;
    Scene* watched_ = nullptr;
    uint64_t watchId_ = 0;
};

}  // namespace cs
