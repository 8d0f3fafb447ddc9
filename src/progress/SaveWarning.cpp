#include "progress/SaveWarning.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Store.h"

namespace cs {

void SaveWarning::Start() {
    failing_ = !Prefs::Get().canSave();
    Show(failing_);
}

// One call through the store a frame: a save can start failing at any moment
// (a full disk), and the plate only changes when the answer does.
void SaveWarning::Update() {
    const bool failing = !Prefs::Get().canSave();
    if (failing != failing_) {
        failing_ = failing;
        Show(failing);
    } else if (failing && showSeconds > 0 && plate && plate->activeSelf() &&
               Time::unscaledTime() - shownAt_ >= showSeconds) {
        Show(false);
    }
}

void SaveWarning::Show(bool on) {
    shownAt_ = Time::unscaledTime();
    if (plate) plate->SetActive(on);
}

}  // namespace cs
