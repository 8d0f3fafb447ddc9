#pragma once
// Hands the scene's notification texts and interval to the Android plug-in,
// once per run of the app: the first Notifications that starts on Android
// makes the bridge; later ones, in this scene or the next, do nothing. When
// the plug-in call fails, the error is logged and the next one that starts
// tries again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "services/PushNotification.h"

namespace cs {

class Notifications : public Component {
public:
    CS_COMPONENT(Notifications)

    int32_t delay = 0;                 // seconds between notifications, as the plug-in takes it
    std::vector<std::string> strings;  // the texts, in order

    // The bridge of this run; set at most once (tests reset it).
    static inline std::unique_ptr<PushNotification> nots;

    void Start() override;
};

}  // namespace cs
