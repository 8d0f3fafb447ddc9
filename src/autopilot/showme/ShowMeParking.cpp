#include "autopilot/showme/ShowMeParking.h"

#include "autopilot/driver/Autopilot.h"
#include "autopilot/planner/Planner.h"
#include "data/Localization.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void Resume() {
    if (GameMenuParking* menu = GameMenuParking::Instance.get()) menu->OnBack();
}
}  // namespace

void ShowMeParking::Start() {
    ShowWatching(false);
}

void ShowMeParking::OnShowMe() {
    Resume();
    GameActivity* run = GameActivity::Instance.get();
    GameObject* car = run ? run->car() : nullptr;
    if (!car || run->ended() || watching_) return;
    Autopilot& pilot = Autopilot::For(*car);
    pilot.Engage();
    // Set before the check below, because HandBack reads the status and failure text through
    // pilot_.
    pilot_ = &pilot;
    if (!pilot.engaged()) {
        HandBack();
        return;
    }
    // Reached only once the pilot is engaged, so a failed start does not mark the run.
    run->MarkAssisted();
    Log::Info("SHOWME: the autopilot drives level " + std::to_string(LevelsInfo::CurrentLevel()));
    ShowWatching(true);
}

void ShowMeParking::OnTakeOver() {
    if (Autopilot* pilot = pilot_.get()) pilot->Disengage();
    Log::Info("SHOWME: the player takes over");
    // Clears watching_ so that Update does not take this deliberate disengage for the pilot
    // letting go.
    ShowWatching(false);
    Resume();
}

void ShowMeParking::Update() {
    const Autopilot* pilot = pilot_.get();
    if (watching_ && (!pilot || !pilot->engaged())) HandBack();
    // Zero means no countdown: the "autopilot_driving" line stays until ShowWatching replaces it.
    if (noticeLeft_ > 0) {
        noticeLeft_ -= Time::deltaTime();
        if (noticeLeft_ <= 0) Show(notice, false);
    }
}

// The autopilot let go by itself: parked to the end, or gave up.
void ShowMeParking::HandBack() {
    // Must come before Say and noticeLeft_ below, since it hides the notice and zeroes the
    // countdown.
    ShowWatching(false);
    const Autopilot* pilot = pilot_.get();
    if (!pilot || pilot->status() != Autopilot::Status::Failed) return;
    // A level lost while it drove ("out of time", "wrecked"): the end screen
    // says why, and there is no car left to take over.
    const GameActivity* run = GameActivity::Instance.get();
    if (run && run->ended()) return;
    Log::Info("SHOWME: the autopilot gave up (" + pilot->failure() + "); the player drives");
    Say(FailureKey(pilot->failure()));
    noticeLeft_ = noticeSeconds;
}

const char* ShowMeParking::FailureKey(const std::string& failure) {
    // Searched everywhere the car can get to: there truly is no way.
    if (failure.starts_with(autopilot::kNoWayOut)) return "autopilot_no_way_out";
    // Gave up searching first: a way may still exist.
    if (failure.starts_with(autopilot::kSearchBound)) return "autopilot_search_bound";
    if (failure.starts_with("no path")) return "autopilot_no_path";
    if (failure.starts_with("out of time")) return "autopilot_out_of_time";
    return "autopilot_gave_up";
}

void ShowMeParking::ShowWatching(bool on) {
    watching_ = on;
    Show(showMeButton, !on);
    Show(takeOverButton, on);
    noticeLeft_ = 0;
    if (on)
        Say("autopilot_driving");
    else
        Show(notice, false);
}

void ShowMeParking::Say(const char* key) {
    if (noticeText) noticeText->setText(Localization::getText(key));
    Show(notice, true);
}

}  // namespace cs
