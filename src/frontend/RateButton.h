#pragma once
// The rating prompt: five star buttons. The stars chosen are stored as the
// profile's rating and shown filled; five stars also open the game's store
// page, whose address is the text resource "AppURL".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace cs {

class RateButton : public Component {
public:
    CS_COMPONENT(RateButton)

    // One star ... five stars; each carries a Button and an Image.
    std::vector<Ref<GameObject>> stars;
    Ref<Text> rateLabel;
    SpriteRef fill;   // a chosen star
    SpriteRef empty;  // a star not chosen

    static constexpr int kStars = 5;

    void Start() override;

private:
    void Refresh();
    void Rate(int starCount);
};

}  // namespace cs
