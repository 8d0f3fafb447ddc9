#pragma once
// The animation pass of the frame: every enabled animator applies its pose.
#include "platform/core/Engine.h"

namespace cs {

class AnimationSystem : public EngineSubsystem {
public:
    SubsystemPhase phase() const override { return SubsystemPhase::Animation; }
    void AnimationPass() override;
};

}  // namespace cs
