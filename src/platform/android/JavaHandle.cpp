/*
 * Moves a reference together with the bridge that must release it and empties the source, so one
 * id is not released twice.
 */
#include "platform/android/JavaHandle.h"

#include <utility>

#include "platform/android/JavaBridge.h"

namespace cs {

JavaHandle::JavaHandle(std::shared_ptr<JavaBridge> bridge, JavaRef ref)
    : bridge_(std::move(bridge)), ref_(ref) {}

JavaHandle::JavaHandle(JavaHandle&& other) noexcept
    : bridge_(std::move(other.bridge_)), ref_(std::exchange(other.ref_, JavaRef{})) {}

JavaHandle& JavaHandle::operator=(JavaHandle&& other) noexcept {
    if (this != &other) {
        // Releases the old reference while bridge_ still names the bridge that issued it.
        Reset();
        bridge_ = std::move(other.bridge_);
        ref_ = std::exchange(other.ref_, JavaRef{});
    }
    return *this;
}

void JavaHandle::Reset() noexcept {
    if (bridge_ && ref_) bridge_->Release(ref_);
    ref_ = {};
    bridge_.reset();
}

}  // namespace cs
