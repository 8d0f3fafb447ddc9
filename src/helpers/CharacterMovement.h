#pragma once
// The garage's walking character: while the main menu shows the garage, it
// sends the AI character controller on its object to the walk target of the
// car shown; in any other menu state the walk goes on to the last target.
// The garage may sit in a panel hidden when the character is made; then it
// is looked for again each time the menu enters the garage state.
// Cases left open, decided here (each logged once, and the character stays):
// no main menu or no garage in the scene, no controller on the object, a
// shown car with no walk target.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace cs {

class GarageParking;
class AICharacterControl;

class CharacterMovement : public Component {
public:
    CS_COMPONENT(CharacterMovement)

    std::vector<Ref<Transform>> targets;  // one per garage car, by the garage's carID

    void Awake() override;
    void Update() override;

private:
    Ref<GarageParking> garage;
    Ref<AICharacterControl> chara;
    int warnedCar_ = -1;  // the car index last logged as without a target
    bool warnedScene_ = false;
    bool wasInGarage_ = false;
};

}  // namespace cs
