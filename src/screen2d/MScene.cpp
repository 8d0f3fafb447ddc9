/*
 * Runs a flat screen's cycle: start measures the screen and lays out the parts, and each overlay
 * pass checks whether the size has changed since. Both go through the same two steps, first the
 * shared screen measures in MApplication, then every positioned component, which reads those
 * measures. Derived screens plug in through the hooks.
 */
#include "screen2d/MScene.h"

#include "audio/MSoundParking.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MApplication.h"
#include "screen2d/MAssets.h"
#include "screen2d/MBanner.h"
#include "screen2d/MButton.h"
#include "screen2d/MLabel.h"
#include "screen2d/MSlider.h"

namespace cs {
namespace {

// Gives null both when no object has the name and when the object lacks a T, so callers have to
// check the result.
template <class T>
T* Named(const std::string& name) {
    GameObject* go = FindGameObject(name);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

MButton* MScene::getButton(const std::string& name) const {
    return Named<MButton>(name);
}
MLabel* MScene::getLabel(const std::string& name) const {
    return Named<MLabel>(name);
}
MSpriteParking* MScene::getSprite(const std::string& name) const {
    return Named<MSpriteParking>(name);
}
MSoundParking* MScene::getSound(const std::string& name) const {
    return Named<MSoundParking>(name);
}
MSlider* MScene::getSlider(const std::string& name) const {
    return Named<MSlider>(name);
}

void MScene::Start() {
    // Level buttons show their stars where the level catalogue says the game uses them.
    MApplication::instance().useStars = LevelsInfo::UseStars;
    // The order matters: InitGui can already use the new measures, and the layout after it also
    // places what InitGui created or changed.
    resizeBase();
    InitGui();
    resizeGUI();
}

void MScene::resizeBase() {
    // Storing the size here is what makes ScreenChanged false again until the next change.
    screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    MApplication::instance().resize();
}

void MScene::resizeGUI() {
    for (MUIComponent* c : FindObjectsOfType<MUIComponent>()) c->OnResize();
}

bool MScene::ScreenChanged() const {
    return screenSize.x != static_cast<float>(Screen::width()) ||
           screenSize.y != static_cast<float>(Screen::height());
}

void MScene::OnOverlay() {
    if (ScreenChanged()) {
        resizeBase();
        resizeGUI();
        // Runs last, so a derived screen finds its components already in their new places.
        OnResize();
    }
    if (!MApplication::instance().hasBanner) return;
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    if (TextureRef banner = MAssets::getTexture("banner/banner"))
        Overlay::DrawTexture({0, sh - MBanner::height(), sw, MBanner::height()}, banner.get());
}

void MScene::Update() {
    // On a frame with the back key pressed, the update hook runs before the back hook.
    OnUpdate();
    if (Input::GetKeyDown(KeyCode::Escape)) OnBackClick();
}

}  // namespace cs
