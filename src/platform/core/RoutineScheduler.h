#pragma once
// Runs the timed routines of one scene. Each routine belongs to a component;
// it is stepped only while that component is enabled and alive, and is ended
// by the scene when its object is deactivated or destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace cs {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. `frame` is the scene's frame number: a
    // routine is not stepped again in the frame it was started in.
    RoutineHandle Start(Component& owner, Routine routine, uint64_t frame);
    // Steps every routine whose wait is over (seconds of this frame).
    void Run(double scaledDelta, double unscaledDelta, uint64_t frame);

    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component& owner);
    // Ends every routine whose owner has died (its object was just destroyed).
    void StopOfDeadOwners();
    // The same, and also every routine whose living owner passes `endIt`.
    void StopOfDeadOwnersAnd(const std::function<bool(const Component&)>& endIt);
    void StopAll();
    size_t count() const;

private:
    struct Entry {
        RoutineHandle id;
        Component* owner;
        std::shared_ptr<LifeToken> life;
        Routine routine;
        uint64_t frame;
        bool ended = false;
    };
    void Resume(size_t index);
    void EndAt(size_t index);
    void CompactIfIdle();

    std::vector<Entry> entries_;
    RoutineHandle lastId_ = 0;
    // While > 0 a routine step or the Run loop is on the stack: entries are only
    // marked ended, never erased or destroyed, so no running frame goes away.
    int busy_ = 0;
    bool hasEnded_ = false;
};

}  // namespace cs
