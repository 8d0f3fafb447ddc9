#pragma once
// One level's record in the level scene: where the car starts, how long
// the countdown runs and how much of it the third star needs left. Its
// object holds the level's targets and obstacles and is shown when that
// level is played.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class LevelSettings : public Component {
public:
    CS_COMPONENT(LevelSettings)

    Ref<GameObject> startPoint;
    int timeToComplete = 0;  // whole seconds
    int starTime = 0;        // whole seconds still on the clock for the third star
};

}  // namespace cs
