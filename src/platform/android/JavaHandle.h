#pragma once
// Owns one Java class or object reference of a bridge and releases it when
// it goes (or on Reset), so every path out of a call, thrown or not, lets go
// of what it opened. Keeps its bridge alive while it holds a reference.
#include <memory>

#include "platform/android/JavaTypes.h"

namespace cs {

class JavaBridge;

class JavaHandle {
public:
    JavaHandle() = default;
    JavaHandle(std::shared_ptr<JavaBridge> bridge, JavaRef ref);
    ~JavaHandle() { Reset(); }
    JavaHandle(JavaHandle&& other) noexcept;
    JavaHandle& operator=(JavaHandle&& other) noexcept;
    JavaHandle(const JavaHandle&) = delete;
    JavaHandle& operator=(const JavaHandle&) = delete;

    // Releases the reference now; the handle is empty afterwards.
    void Reset() noexcept;

    JavaRef ref() const { return ref_; }
    JavaBridge* bridge() const { return bridge_.get(); }
    // False for an empty handle and for Java's null.
    explicit operator bool() const { return static_cast<bool>(ref_); }

private:
    std::shared_ptr<JavaBridge> bridge_;
    JavaRef ref_;
};

}  // namespace cs
