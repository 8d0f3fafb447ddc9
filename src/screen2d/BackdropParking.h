#pragma once
// Fits a backdrop picture to the world view on start: the whole picture
// inside the view (flagPodlojka) or the view filled by it, centred, and
// scales a list of objects along with it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace cs {

class MSpriteParking;

class BackdropParking : public Component {
public:
    CS_COMPONENT(BackdropParking)

    float alpha = 1;
    std::vector<Ref<GameObject>> scaleObjects;
    bool flagPodlojka = false;  // true: fit inside the view; false: fill it

    void Start() override;
    // Fits the backdrop to the world view as it is now; a screen calls it
    // again after the screen turned.
    void Fit();

    // The scale that fits a w x h picture (world units) to a W x H view.
    static float FitScale(float W, float H, float w, float h, bool inside);

private:
    Ref<MSpriteParking> b;
};

}  // namespace cs
