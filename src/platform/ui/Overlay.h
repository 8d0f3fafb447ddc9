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

class OverlayDrawer;
class Scene;

// The drawers of one scene, in creation order (the UI system calls the active
// and enabled ones); kept in the scene (scene.Registry<SceneOverlayDrawers>()).
struct SceneOverlayDrawers {
    std::vector<OverlayDrawer*> all;
};

class OverlayDrawer : public Component {
public:
    ~OverlayDrawer() override;
    virtual void OnOverlay() {}

protected:
    void OnAttached() override;

private:
    Scene* scene_ = nullptr;  // whose drawer list holds this one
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
