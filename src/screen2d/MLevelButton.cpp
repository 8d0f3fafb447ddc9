#include "screen2d/MLevelButton.h"

#include "platform/render/Renderer.h"
#include "screen2d/MApplication.h"

namespace cs {
namespace {

void ShowRenderer(GameObject* go, bool on) {
    if (!go) return;
    if (Renderer* r = go->GetComponent<Renderer>()) r->setEnabled(on);
}

}  // namespace

void MStarParking::Start() {
    ShowRenderer(&gameObject(), true);
    ShowRenderer(fullstar.get(), false);
}

void MStarParking::Update() {
    if (!fullstar) return;
    Renderer* r = fullstar->GetComponent<Renderer>();
    if (r && r->enabled() != enabled) r->setEnabled(enabled);
}

void MLevelButton::Start() {
    MButton::Start();
    // A star starts before or after its button; hiding the whole star object
    // keeps the row hidden either way when the game has no stars.
    for (const Ref<MStarParking>& star : stars)
        if (star) star->gameObject().SetActive(MApplication::instance().useStars);
}

void MLevelButton::SetStars(int max) {
    for (int i = 0; i < max && i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->enabled = true;
}

}  // namespace cs
