/*
 * Runs the hints as a small state machine: Start picks the first step or Done, Update checks the
 * open step, and Begin changes step_ and clears armed_. The next Update that finds a car then
 * takes a fresh starting pose, and later ones measure against it. A missing run or car only delays
 * this, while a completed menu state ends it.
 */
#include "level/FirstLevelIntro.h"

#include <cmath>

#include "data/Localization.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "level/MultipleTrigger.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/DrivingAidPrefs.h"
#include "progress/LevelsInfo.h"

namespace cs {

namespace {
// Indexed by the number of the Step, so the order must match the enum; Done has no entry, and
// Begin reads none for it.
const char* const kHintKeys[] = {"intro_drive", "intro_steer", "intro_park"};

// The ground-plane heading of a direction, degrees.
float Heading(Vector3 d) {
    // x comes before z, so +z is 0 degrees and +x is 90.
    return std::atan2(d.x, d.z) * math::kRad2Deg;
}
}  // namespace

void FirstLevelIntro::Start() {
    if (LevelsInfo::CurrentLevel() != level || DrivingAidPrefs::introSeen()) {
        Begin(Step::Done);
        return;
    }
    // Stored at once: a player who leaves in the middle has seen it.
    DrivingAidPrefs::setIntroSeen(true);
    Begin(Step::Drive);
}

void FirstLevelIntro::Begin(Step s) {
    step_ = s;
    armed_ = false;
    const bool open = s != Step::Done;
    if (hint) hint->SetActive(open);
    if (open && hintText) hintText->setText(Localization::getText(kHintKeys[static_cast<int>(s)]));
}

void FirstLevelIntro::Update() {
    if (step_ == Step::Done) return;
    const GameMenuParking* menu = GameMenuParking::Instance.get();
    if (menu && menu->state == GameMenuParking::State::Complete) {
        Begin(Step::Done);
        return;
    }
    const GameActivity* run = GameActivity::Instance.get();
    const GameObject* car = run ? run->car() : nullptr;
    if (!car) return;
    if (!armed_) {
        from_ = car->transform().position();
        facing_ = car->transform().forward();
        armed_ = true;
        if (!chain_) chain_ = FindObjectOfType<TriggersSystem>();
        return;
    }
    if (StepDone(*car)) Begin(static_cast<Step>(static_cast<int>(step_) + 1));
}

bool FirstLevelIntro::StepDone(const GameObject& car) const {
    const Transform& t = car.transform();
    switch (step_) {
        case Step::Drive: {
            const Vector3 moved = t.position() - from_;
            // Distance along the starting direction: reversing counts as negative and sliding
            // sideways adds nothing.
            return moved.x * facing_.x + moved.z * facing_.z >= driveDistance;
        }
        case Step::Steer: {
            float turn = std::fabs(Heading(t.forward()) - Heading(facing_));
            // Takes the short way round: headings of 170 and -170 differ by 340, which becomes 20.
            if (turn > 180.f) turn = 360.f - turn;
            return turn >= steerAngle;
        }
        case Step::Park: {
            const TriggersSystem* chain = chain_.get();
            if (!chain) return false;
            const MultipleTrigger* target = chain->Target();
            return chain->TargetID() > 0 || (target && target->completed);
        }
        case Step::Done:
            break;
    }
    return false;
}

}  // namespace cs
