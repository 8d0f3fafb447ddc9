/*
 * Keeps the platform override and the installed bridge in one function-local static, built on
 * first use, so callers do not depend on static initialisation order. CurrentActivity works on the
 * bridge it is given, not on the stored one.
 */
#include "platform/android/AndroidRuntime.h"

namespace cs {

namespace {

struct RuntimeState {
    std::optional<RuntimePlatform> pretended;
    std::shared_ptr<JavaBridge> bridge;
};

RuntimeState& State() {
    static RuntimeState s;
    return s;
}

}  // namespace

bool AndroidRuntime::IsAndroid() {
    RuntimePlatform p = State().pretended.value_or(Application::platform());
    return p == RuntimePlatform::Android;
}

void AndroidRuntime::PretendPlatform(std::optional<RuntimePlatform> platform) {
    State().pretended = platform;
}

void AndroidRuntime::SetBridge(std::shared_ptr<JavaBridge> bridge) {
    State().bridge = std::move(bridge);
}

std::shared_ptr<JavaBridge> AndroidRuntime::bridge() {
    if (!State().bridge) throw JavaException("JavaBridge", "no Java VM is connected to this app");
    // The returned shared pointer keeps this bridge alive for the caller even if SetBridge
    // replaces it meanwhile.
    return State().bridge;
}

JavaHandle AndroidRuntime::CurrentActivity(JavaBridge& bridge) {
    JavaHandle cls = bridge.OpenClass(playerActivityClass);
    return bridge.GetStaticObjectField(cls, kCurrentActivityField, kActivityClass);
}

}  // namespace cs
