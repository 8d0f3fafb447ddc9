#pragma once
// One level's record in the level scene: where the car starts and how long
// the countdown runs. Its object holds the level's targets and obstacles and
// is shown when that level is played.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class LevelSettings : public Component {
public:
    CS_COMPONENT(LevelSettings)

    Ref<GameObject> startPoint;
    int timeToComplete = 0;  // whole seconds
};

}  // namespace cs
