#include "progress/SaveWarning.h"

#include "data/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/io/Store.h"

namespace cs {
namespace {

// The game's table has every text; a scene shown before it is read (or a
// test without one) keeps the English.
std::string Translated(const std::string& key, const char* english) {
    std::string text = Localization::getText(key);
    return text.empty() || text == key ? english : text;
}

}  // namespace

void SaveWarning::Start() {
    failing_ = !Prefs::Get().canSave();
    Show(failing_);
    Transform* notice = transform().Find("Notice");
    notice_ = notice != nullptr ? &notice->gameObject() : nullptr;
    if (notice_ == nullptr) return;
    const std::string movedTo = Prefs::Get().TakeMovedAside();
    notice_->SetActive(!movedTo.empty());
    if (movedTo.empty()) return;
    if (Text* label = notice_->GetComponentInChildren<Text>(true))
        label->setText(Translated("store_moved_aside",
                                  "Saved progress could not be read and starts afresh. The old "
                                  "file is kept as:") +
                       "\n" + movedTo);
    noticeUntil_ = Time::unscaledTime() + noticeSeconds;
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
    if (notice_ != nullptr && notice_->activeSelf() && Time::unscaledTime() >= noticeUntil_)
        notice_->SetActive(false);
}

void SaveWarning::Show(bool on) {
    shownAt_ = Time::unscaledTime();
    if (!plate) return;
    if (on) {
        // Set as it shows: the reason is known only then.
        if (Text* label = plate->GetComponentInChildren<Text>(true))
            label->setText(Prefs::Get().otherCopyRunning()
                               ? Translated("other_copy",
                                            "Another copy of the game is open: progress cannot "
                                            "be saved")
                               : Translated("cannot_save", "Progress cannot be saved"));
    }
    plate->SetActive(on);
}

}  // namespace cs
