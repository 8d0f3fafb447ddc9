#pragma once
// A flat screen: measures the screen on start, lays out every positioned
// component, lays it out again after each change of the screen size (a
// rotation), draws the banner picture over the bottom strip, turns the back
// key into a hook and finds its parts by object name.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Overlay.h"

namespace cs {

class MButton;
class MLabel;
class MSpriteParking;
class MSoundParking;
class MSlider;

class MScene : public OverlayDrawer {
public:
    CS_COMPONENT(MScene)

    MButton* getButton(const std::string& name) const;
    MLabel* getLabel(const std::string& name) const;
    MSpriteParking* getSprite(const std::string& name) const;
    MSoundParking* getSound(const std::string& name) const;
    MSlider* getSlider(const std::string& name) const;

    void Start() override;
    void Update() override;
    void OnOverlay() override;

protected:
    virtual void InitGui() {}
    virtual void OnResize() {}
    virtual void OnUpdate() {}
    virtual void OnBackClick() {}

private:
    void resizeBase();
    void resizeGUI();
    // The screen changed size since the last layout.
    bool ScreenChanged() const;

    Vector2 screenSize{0, 0};
};

}  // namespace cs
