#pragma once
// Shows the translation of `textKey` in the text label on its own object,
// once, when it starts. A label that starts before the language is chosen
// shows the key itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace cs {

class LocaLabel : public Component {
public:
    CS_COMPONENT(LocaLabel)

    void Start() override;

    std::string textKey;  // set in the scene data of each label
    Ref<Text> text;       // the label on the same object, taken on start
};

}  // namespace cs
