/*
 * Puts a translation into the object's own text label at start; without a label it logs the key
 * and object name.
 */
#include "data/LocaLabel.h"

#include "data/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cs {

void LocaLabel::Start() {
    text = GetComponent<Text>();
    if (!text) {
        Log::Error("LOCALIZATION: LocaLabel '" + textKey + "' on '" + name() +
                   "' has no text label");
        return;
    }
    text->setText(Localization::getText(textKey));
}

}  // namespace cs
