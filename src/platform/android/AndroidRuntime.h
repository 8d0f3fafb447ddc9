#pragma once
// The Android side of the running app as the game's services see it: are we
// on Android, the Java bridge the app installed, and the engine's own player
// activity class on the Java side, whose class-wide "currentActivity" is the
// running android.app.Activity.
#include <memory>
#include <optional>
#include <string>

#include "platform/android/JavaBridge.h"
#include "platform/io/Application.h"

namespace cs {

class AndroidRuntime {
public:
    // The engine's activity class (dotted name); a setting, so a build with
    // another activity can point elsewhere.
    static inline std::string playerActivityClass = "com.velmora.curbside.CurbsideActivity";
    static constexpr const char* kCurrentActivityField = "currentActivity";
    static constexpr const char* kActivityClass = "android.app.Activity";

    // Application::platform() is Android, or a test pretends so.
    static bool IsAndroid();
    // Tests: report this platform instead of the real one; nullopt ends the pretence.
    static void PretendPlatform(std::optional<RuntimePlatform> platform);

    // The bridge the app installed at start-up on Android (none elsewhere).
    static void SetBridge(std::shared_ptr<JavaBridge> bridge);
    // Throws JavaException when no bridge is installed.
    static std::shared_ptr<JavaBridge> bridge();

    // Opens the player activity class, reads "currentActivity" and releases
    // the class again; the handle is empty when the field holds null.
    static JavaHandle CurrentActivity(JavaBridge& bridge);
};

}  // namespace cs
