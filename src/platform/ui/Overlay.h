#pragma once
// The immediate-mode overlay: components derived from OverlayDrawer get
// OnOverlay() once a frame, after the canvases are drawn, and may call
// Overlay::DrawTexture there. Overlay rectangles have their origin at the top
// left of the screen, y down. The overlay is drawn last, on top of all else.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Texture.h"

namespace cs {

class OverlayDrawer : public Component {
public:
    OverlayDrawer();
    ~OverlayDrawer() override;
    virtual void OnOverlay() {}

    // Every drawer that exists, in creation order (the UI system calls the
    // active and enabled ones).
    static const std::vector<OverlayDrawer*>& All();
};

class Overlay {
public:
    // Only inside OnOverlay; elsewhere it does nothing.
    static void DrawTexture(Rect rectTopLeftOriginYDown, Texture* texture,
                            Color tint = Color(1, 1, 1, 1));

    // The UI system's side: the list the pass draws into, and the screen height.
    static void Begin(DrawList2D* list, float screenHeight);
    static void End();
};

}  // namespace cs
