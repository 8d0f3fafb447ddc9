#pragma once
// A strip of background pictures (the children of this object) that scrolls
// along x with the horizontal speed of the object tagged "Player" and, when
// looping, moves the strip that has left the "BackCamera" view to the far
// end, so the strip never runs out.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class Camera;
class Rigidbody2D;

class ScrollingScript : public Component {
public:
    CS_COMPONENT(ScrollingScript)

    Vector2 speed{10, 10};  // replaced every frame by the player's speed
    Vector2 direction{0, 1};
    bool isLinkedToCamera = false;
    bool isLooping = false;

    void Start() override;
    void Update() override;

    // The strips from left to right (tests).
    const std::vector<Transform*>& strips() const { return backgroundPart; }

private:
    void LayOutStrips();
    Rect StripView() const;
    void Recycle(const Camera& camera);

    std::vector<Transform*> backgroundPart;
    Ref<Rigidbody2D> player;
    Ref<Camera> backCamera;
};

}  // namespace cs
