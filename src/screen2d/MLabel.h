#pragma once
// A positioned text label: its text lives in the 3D text mesh on the same
// object. LabelUpUi draws it in a chosen sorting order and layer.
#include <string>

#include "platform/core/Math.h"
#include "screen2d/MUIComponent.h"

namespace cs {

class TextMesh;

class MLabel : public MUIComponent {
public:
    CS_COMPONENT(MLabel)

    std::string text() const;
    void setText(const std::string& t);
    float textSize() const;
    void setTextSize(float size);
    Color textColor() const;
    void setTextColor(Color c);

private:
    TextMesh* mesh() const;
};

class LabelUpUi : public MLabel {
public:
    CS_COMPONENT(LabelUpUi)
    int order = 3;
    int layer = 3;
    std::string sortingLayerName;

    // Takes the place of the label's own start (alignment, then init).
    void Start() override;
};

// Shows the translation of textKey in the label on its own object on start.
class MLocaLabel : public Component {
public:
    CS_COMPONENT(MLocaLabel)
    std::string textKey;
    void Start() override;
};

// Shifts a label sideways as its text grows: 0.15 world units a character
// right of its parent, so a longer number does not run into the icon beside it.
class LabelResize : public Component {
public:
    CS_COMPONENT(LabelResize)
    void Start() override { Place(); }
    void Update() override { Place(); }

private:
    void Place();
    int size = 0;
};

}  // namespace cs
