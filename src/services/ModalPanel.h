#pragma once
// A panel that waits for the player's answer (a question, a confirmation):
// while one is open no full-screen advert may cover it; the advert control
// holds its card back until the screen is free. Put the component on the
// panel's object; the exit prompt counts as one by itself.
#include <vector>

#include "platform/core/Component.h"

namespace cs {

class ModalPanel : public Component {
public:
    CS_COMPONENT(ModalPanel)

    void OnEnable() override { Opened(this); }
    void OnDisable() override { Closed(this); }

    // For components that are such a panel themselves; each call pairs with
    // the owner's enable and disable.
    static void Opened(const Component* owner);
    static void Closed(const Component* owner);
    static bool AnyOpen() { return !open_.empty(); }

private:
    static inline std::vector<const Component*> open_;
};

}  // namespace cs
