/*
 * Plays one clip for clicks on the buttons below its object, through the AudioSource of the
 * MSoundParking channel beside it. Listen subscribes, Click plays, OnDestroy unsubscribes.
 */
#include "audio/UiClickSound.h"

#include <algorithm>

#include "audio/MSoundParking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"

namespace cs {

void UiClickSound::Listen() {
    if (!GetComponent<MSoundParking>())
        Log::Error("AUDIO: " + gameObject().name() +
                   ": UiClickSound needs an MSoundParking channel");
    for (Button* b : GetComponentsInChildren<Button>(true)) {
        // Calling Listen again adds only new buttons, so one click does not sound twice.
        bool known = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                 [b](const Subscription& s) { return s.button == b; });
        if (!known) subscriptions_.push_back({b, b->onClick().Subscribe([this] { Click(); })});
    }
}

void UiClickSound::Click() {
    MSoundParking* channel = GetComponent<MSoundParking>();
    if (AudioSource* s = channel ? channel->source() : nullptr; s && clip) s->PlayOneShot(clip);
}

void UiClickSound::OnDestroy() {
    // The handlers capture this, so they must not outlast the component; buttons already gone are
    // skipped.
    for (Subscription& s : subscriptions_)
        if (Button* b = s.button.get()) b->onClick().Unsubscribe(s.id);
    subscriptions_.clear();
}

}  // namespace cs
