#pragma once
// The test's input device in a headless engine: at each frame it starts the
// input frame and applies the input the test set for that frame (so a key
// goes down once), where the game's window would deliver its events.
#include <functional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace cs::test {

class FrameInput : public EngineSubsystem {
public:
    std::function<void()> next;
    SubsystemPhase phase() const override { return SubsystemPhase::Device; }
    void PollInput() override {
        Input::BeginFrame();
        if (next) next();
        next = nullptr;
    }
};

// One frame of the engine's own length (its fixed step, as headless runs of
// the game take) with this input.
inline void FrameWithInput(Engine& engine, FrameInput& device, std::function<void()> input = {}) {
    device.next = std::move(input);
    engine.Step(TimeState::kFixedStep);
}

}  // namespace cs::test
