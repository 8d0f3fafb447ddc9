#pragma once
// A link button's address, opened in the system browser when clicked.
#include <string>

#include "platform/core/Component.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

class OpenURL : public Component {
public:
    CS_COMPONENT(OpenURL)

    std::string URL = "https://curbside-game.org/community";

    // Bound to the link button.
    void OnClick() { Open(URL); }

    // Opens `url` with the platform's opener, without the spaces and line
    // ends a text resource carries around it.
    static void Open(const std::string& url);
};

}  // namespace cs
