#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace cs {
namespace {
// Waits that add up to their length within rounding are over.
constexpr double kWaitEpsilon = 1e-7;
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, uint64_t frame) {
    if (routine.Done()) return 0;
    RoutineHandle id = ++lastId_;
    entries_.push_back(Entry{id, &owner, owner.Life(), std::move(routine), frame});
    Resume(entries_.size() - 1);
    CompactIfIdle();
    return id;
}

void RoutineScheduler::Resume(size_t index) {
    // The step may start routines (the vector grows): keep the handle, not a reference.
    Routine::Handle h = entries_[index].routine.handle();
    ++busy_;
    h.resume();
    --busy_;
    if (h.done()) EndAt(index);
}

void RoutineScheduler::EndAt(size_t index) {
    entries_[index].ended = true;
    hasEnded_ = true;
}

void RoutineScheduler::Run(double scaledDelta, double unscaledDelta, uint64_t frame) {
    ++busy_;
    // Routines started during this pass already ran their first step.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.ended || e.frame == frame) continue;
        if (!e.life->alive) {
            EndAt(i);
            continue;
        }
        if (!e.owner->enabled()) continue;  // paused while its component is off
        auto& p = e.routine.handle().promise();
        if (p.waitKind == WaitKind::Scaled || p.waitKind == WaitKind::Unscaled) {
            p.waitLeft -= p.waitKind == WaitKind::Scaled ? scaledDelta : unscaledDelta;
            if (p.waitLeft > kWaitEpsilon) continue;
        }
        p.waitKind = WaitKind::None;
        Resume(i);
    }
    --busy_;
    CompactIfIdle();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle == 0) return;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == handle && !entries_[i].ended) EndAt(i);
    CompactIfIdle();
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == &owner && !entries_[i].ended) EndAt(i);
    CompactIfIdle();
}

void RoutineScheduler::StopOfDeadOwners() {
    StopOfDeadOwnersAnd([](const Component&) { return false; });
}

void RoutineScheduler::StopOfDeadOwnersAnd(const std::function<bool(const Component&)>& endIt) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.ended && (!e.life->alive || endIt(*e.owner))) EndAt(i);
    }
    CompactIfIdle();
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].ended) EndAt(i);
    CompactIfIdle();
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.ended; }));
}

void RoutineScheduler::CompactIfIdle() {
    if (busy_ > 0 || !hasEnded_) return;
    hasEnded_ = false;
    // Destroying a frame runs its locals' destructors, which may stop other
    // routines: count as busy so nothing is erased under us.
    ++busy_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].ended) entries_[i].routine.Reset();
    --busy_;
    std::erase_if(entries_, [](const Entry& e) { return e.ended && !e.routine.handle(); });
    if (hasEnded_) CompactIfIdle();
}

}  // namespace cs
