#pragma once
// Base of everything that lives in a scene, and the live-checked handle to it.
#include <memory>
#include <string>
#include <type_traits>

namespace cs {

// Shared by an object and every handle to it; `alive` turns false when the
// object is destroyed, so a handle never dangles.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

// A handle to a scene object, component or transform. Tests false (and gives
// nullptr) once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.LifeBlock()) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    // Untyped access for the loader and for conversions between handle types.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& LifeBlock() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// Casts a handle to a derived type; empty when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace cs
