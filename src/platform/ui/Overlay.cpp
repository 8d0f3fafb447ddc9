#include "platform/ui/Overlay.h"

#include <algorithm>

namespace cs {

namespace {
std::vector<OverlayDrawer*>& Drawers() {
    static std::vector<OverlayDrawer*> all;
    return all;
}
DrawList2D* gList = nullptr;
float gScreenHeight = 0;
}  // namespace

// Registered on construction, so subclasses' own OnEnable/OnDisable need not call up.
OverlayDrawer::OverlayDrawer() {
    Drawers().push_back(this);
}
OverlayDrawer::~OverlayDrawer() {
    std::erase(Drawers(), this);
}
const std::vector<OverlayDrawer*>& OverlayDrawer::All() {
    return Drawers();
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
