/*
 * Ties text names to C++ types and members for the level scene. One function walks through the
 * component classes, pairs each field's string with a member pointer, and then pairs action names
 * with member functions. The compiler checks the pointers, so a renamed member breaks the build,
 * but nothing here checks the strings: a changed one compiles and simply registers another name.
 * Values a component works out while running, such as the rule references a parking target looks
 * up in its Start, are not registered.
 */
#include "level/LevelComponents.h"

#include "level/BayInset.h"
#include "level/CarRecovery.h"
#include "level/DrivingAidComponents.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "level/GuideWaypoint.h"
#include "level/Indicator.h"
#include "level/InsideLinesRule.h"
#include "level/LevelSettings.h"
#include "level/MultipleTrigger.h"
#include "level/NoseInRule.h"
#include "level/PlayerCarParking.h"
#include "level/Pointer.h"
#include "level/ReplayCamera.h"
#include "level/ResetPositionParking.h"
#include "level/SoundFXHelper.h"
#include "level/SoundPlayer.h"
#include "level/SteeringWheel.h"
#include "level/TriggerHelper.h"
#include "level/TriggersSystem.h"
#include "level/UprightRect.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAction.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace cs {

// A new component of the level needs an entry here or in a function called from here, and each of
// its fields that is to be known by name needs a Field line of its own.
void RegisterLevelComponents() {
    // Bound by reference so that the entries land in the shared registry; a local copy would be
    // gone when the function returns.
    auto& r = Registry();
    // Each Field call chains on the result of the one before, so a class is one statement up to
    // its semicolon. The run's state and wrongWay are left out: the parking target the car stands
    // in writes them as the run goes on.
    r.Register<GameActivity>()
        .Field("health", &GameActivity::health)
        .Field("timeText", &GameActivity::timeText)
        .Field("healthText", &GameActivity::healthText)
        .Field("pointerImg", &GameActivity::pointerImg)
        .Field("alignImg", &GameActivity::alignImg)
        .Field("wrongWayImg", &GameActivity::wrongWayImg)
        .Field("alignText", &GameActivity::alignText)
        .Field("bayInset", &GameActivity::bayInset)
        .Field("progressImg", &GameActivity::progressImg)
        .Field("levels", &GameActivity::levels)
        .Field("cars", &GameActivity::cars)
        .Field("mLabel", &GameActivity::mLabel)
        .Field("moneyLabel", &GameActivity::moneyLabel)
        .Field("addMoneyLabel", &GameActivity::addMoneyLabel)
        .Field("addMoneySound", &GameActivity::addMoneySound)
        .Field("winSound", &GameActivity::winSound)
        .Field("looseSound", &GameActivity::looseSound)
        .Field("starTimeGoal", &GameActivity::starTimeGoal)
        .Field("levelText", &GameActivity::levelText)
        .Field("hitFlash", &GameActivity::hitFlash)
        .Field("lossNotice", &GameActivity::lossNotice)
        .Field("lossNoticeText", &GameActivity::lossNoticeText);
    // Both times are ints, so fractions of a second cannot be set. starTime counts what is left,
    // not what is used: with 90 to complete and 30 for the star, the car has 60 seconds to earn
    // it.
    r.Register<LevelSettings>()
        .Field("startPoint", &LevelSettings::startPoint)
        .Field("timeToComplete", &LevelSettings::timeToComplete)
        .Field("starTime", &LevelSettings::starTime);
    // Has no fields but still needs its entry as a type. Parking targets find it with
    // FindObjectOfType in Start and call its Next once their hold time is complete.
    r.Register<TriggersSystem>();
    r.Register<GuideWaypoint>()
        .Field("forTarget", &GuideWaypoint::forTarget)
        .Field("radius", &GuideWaypoint::radius);
    // The order of triggerHelpers matters: with a lines rule, entry i shows the state of bay
    // corner i (front left, front right, rear left, rear right), and a list that does not hold
    // four leaves the markers alone. An empty reference in the list makes Check fail for good, so
    // the target can never complete. A timeToComplete of 0 completes it on the first step that
    // fits.
    r.Register<MultipleTrigger>()
        .Field("triggerHelpers", &MultipleTrigger::triggerHelpers)
        .Field("timeToComplete", &MultipleTrigger::timeToComplete);
    // Degrees to either side, not the whole opening: 45 admits a 90 degree fan. InsideLinesRule
    // has a tolerance too, 10 by default, and a target with both must pass both, so a car turned
    // by 30 degrees passes this one and still does not count as parked.
    r.Register<NoseInRule>().Field("tolerance", &NoseInRule::tolerance);
    r.Register<UprightRect>()
        .Field("anchorMin", &UprightRect::anchorMin)
        .Field("anchorMax", &UprightRect::anchorMax)
        .Field("pivot", &UprightRect::pivot)
        .Field("anchoredPosition", &UprightRect::anchoredPosition)
        .Field("sizeDelta", &UprightRect::sizeDelta);
    // size holds full extents, unlike the half extents that Judge takes for the car: 3.34 across
    // reaches 1.67 metres to each side of the target's centre.
    r.Register<InsideLinesRule>()
        .Field("size", &InsideLinesRule::size)
        .Field("tolerance", &InsideLinesRule::tolerance)
        .Field("nearDistance", &InsideLinesRule::nearDistance);
    r.Register<BayInset>()
        .Field("background", &BayInset::background)
        .Field("lineColor", &BayInset::lineColor)
        .Field("carColor", &BayInset::carColor)
        .Field("insideColor", &BayInset::insideColor)
        .Field("outsideColor", &BayInset::outsideColor);
    r.Register<CarRecovery>()
        .Field("car", &CarRecovery::car)
        .Field("areaMin", &CarRecovery::areaMin)
        .Field("areaMax", &CarRecovery::areaMax)
        .Field("tippedAngle", &CarRecovery::tippedAngle)
        .Field("tippedSeconds", &CarRecovery::tippedSeconds);
    // The trigger flag that MultipleTrigger::Check reads from each helper is not among the fields.
    r.Register<TriggerHelper>()
        .Field("marker", &TriggerHelper::marker)
        .Field("bareColor", &TriggerHelper::bareColor)
        .Field("coveredColor", &TriggerHelper::coveredColor);
    r.Register<PlayerCarParking>()
        .Field("minVelocityToBreak", &PlayerCarParking::minVelocityToBreak)
        .Field("driverPoint", &PlayerCarParking::driverPoint);
    r.Register<Pointer>().Field("tform", &Pointer::tform);
    r.Register<SoundPlayer>();
    // A target plays triggerSound when it completes, but only if both this component and a
    // SoundPlayer instance exist; without either it completes in silence.
    r.Register<SoundFXHelper>()
        .Field("alertSound", &SoundFXHelper::alertSound)
        .Field("triggerSound", &SoundFXHelper::triggerSound);
    // The menu's state is not registered, although other components depend on it: the parking
    // sensors work only while it is Normal.
    r.Register<GameMenuParking>()
        .Field("gamePanel", &GameMenuParking::gamePanel)
        .Field("pausePanel", &GameMenuParking::pausePanel)
        .Field("endPanel", &GameMenuParking::endPanel)
        .Field("userPanel", &GameMenuParking::userPanel)
        .Field("loadingPanel", &GameMenuParking::loadingPanel)
        .Field("finalLabel", &GameMenuParking::finalLabel)
        .Field("winMessage", &GameMenuParking::winMessage)
        .Field("lostMessage", &GameMenuParking::lostMessage)
        .Field("nextLevelButton", &GameMenuParking::nextLevelButton)
        .Field("replayButton", &GameMenuParking::replayButton)
        .Field("replayMessage", &GameMenuParking::replayMessage)
        .Field("endDelay", &GameMenuParking::endDelay)
        .Field("stars", &GameMenuParking::stars)
        .Field("empty", &GameMenuParking::empty)
        .Field("fill", &GameMenuParking::fill)
        .Field("starInterval", &GameMenuParking::starInterval)
        .Field("winDetails", &GameMenuParking::winDetails)
        .Field("reasonLabel", &GameMenuParking::reasonLabel)
        .Field("assistedMessage", &GameMenuParking::assistedMessage)
        .Field("pauseWindow", &GameMenuParking::pauseWindow)
        .Field("bannerMargin", &GameMenuParking::bannerMargin)
        .Field("debug", &GameMenuParking::debug);
    r.Register<SteeringWheel>()
        .Field("rightHandObj", &SteeringWheel::rightHandObj)
        .Field("leftHandObj", &SteeringWheel::leftHandObj)
        .Field("inverse", &SteeringWheel::inverse)
        .Field("axis", &SteeringWheel::axis);
    r.Register<ResetPositionParking>();
    r.Register<ReplayCamera>()
        .Field("target", &ReplayCamera::target)
        .Field("distance", &ReplayCamera::distance)
        .Field("height", &ReplayCamera::height)
        .Field("degreesPerSecond", &ReplayCamera::degreesPerSecond)
        .Field("startAngle", &ReplayCamera::startAngle);
    r.Register<Indicator>().Field("img", &Indicator::img);
    // Called from here so that one call by the program registers the driving aids along with the
    // rest.
    RegisterDrivingAidComponents();

    // These take member functions, not objects, so no menu has to exist yet. The string is the
    // action's name and is independent of the method's: renaming the method leaves it as it is.
    RegisterUiAction("OnPause", &GameMenuParking::OnPause);
    RegisterUiAction("OnBack", &GameMenuParking::OnBack);
    RegisterUiAction("OnMenu", &GameMenuParking::OnMenu);
    RegisterUiAction("OnRestart", &GameMenuParking::OnRestart);
    RegisterUiAction("OnNextLevel", &GameMenuParking::OnNextLevel);
    RegisterUiAction("OnReplay", &GameMenuParking::OnReplay);
    // The camera button of the driving screens (the vehicle module knows no UI).
    RegisterUiAction("ChangeView", &VehicleCameraController::ChangeView);
}

}  // namespace cs
