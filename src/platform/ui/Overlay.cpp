#include "platform/ui/Overlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cs {

namespace {
DrawList2D* gList = nullptr;
float gScreenHeight = 0;
}  // namespace

// Registered when put on its object, so subclasses' own OnEnable/OnDisable need not call up.
void OverlayDrawer::OnAttached() {
    scene_ = &gameObject().scene();
    scene_->Registry<SceneOverlayDrawers>().all.push_back(this);
}
OverlayDrawer::~OverlayDrawer() {
    if (scene_) std::erase(scene_->Registry<SceneOverlayDrawers>().all, this);
}

void Overlay::DrawTexture(Rect r, Texture* texture, Color tint) {
    if (!gList) return;
    gList->AddQuad(Rect{r.x, gScreenHeight - r.y - r.height, r.width, r.height}, Rect{0, 0, 1, 1},
                   tint, texture);
}

void Overlay::Begin(DrawList2D* list, float screenHeight) {
    gList = list;
    gScreenHeight = screenHeight;
}

void Overlay::End() {
    gList = nullptr;
}

}  // namespace cs
