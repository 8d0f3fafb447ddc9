#pragma once
// Reads the text resource "notification" into its lines on start.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace cs {

class PushNotifications : public Component {
public:
    CS_COMPONENT(PushNotifications)

    static constexpr const char* kResource = "notification";

    // Split at every line feed: a carriage return stays at the end of its
    // line, and a final line feed leaves a last empty line.
    std::vector<std::string> list;

    void Start() override;

    static std::vector<std::string> SplitLines(const std::string& text);
};

}  // namespace cs
