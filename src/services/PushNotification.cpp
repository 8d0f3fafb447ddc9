/*
 * Every operation goes through Connect, which refreshes the two stored handles and returns the
 * plug-in class. The caller then makes its own call on notificationObject. No exception is caught
 * here, and the constructor is the one place that tests the platform.
 */
#include "services/PushNotification.h"

#include "platform/android/AndroidRuntime.h"

namespace cs {

PushNotification::PushNotification(const std::vector<std::string>& notstrings,
                                   int32_t timeIntervalSeconds) {
    if (!AndroidRuntime::IsAndroid()) return;
    auto bridge = AndroidRuntime::bridge();
    // This local is not read again; it holds the class handle until the call below has returned or
    // thrown.
    JavaHandle plugin = Connect(*bridge);
    bridge->CallVoid(notificationObject, "SendNotification",
                     {JavaArg::Texts(notstrings), JavaArg::Int(timeIntervalSeconds)});
}

bool PushNotification::getSend() {
    auto bridge = AndroidRuntime::bridge();
    JavaHandle plugin = Connect(*bridge);
    return bridge->CallBool(notificationObject, "getSend");
}

std::string PushNotification::currentMessage() {
    auto bridge = AndroidRuntime::bridge();
    JavaHandle plugin = Connect(*bridge);
    return bridge->CallText(notificationObject, "currentMessage");
}

JavaHandle PushNotification::Connect(JavaBridge& bridge) {
    playerActivityContext = AndroidRuntime::CurrentActivity(bridge);
    JavaHandle plugin = bridge.OpenClass(kPluginClass);
    notificationObject = bridge.CallStaticObject(plugin, "instance", kPluginClass);
    bridge.CallVoid(notificationObject, "setContext",
                    {JavaArg::Object(playerActivityContext.ref(), kContextClass)});
    return plugin;
}

}  // namespace cs
