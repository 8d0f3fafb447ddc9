/*
 * Makes six vehicle component types known to the component registry and, for five of them, the
 * fields that go with each. Every chain names its type once and then pairs strings with pointers
 * to members, so no instance of a component is needed. The function keeps no state of its own.
 */
#include "platform/vehicle/VehicleComponents.h"

#include "platform/serialize/ComponentRegistry.h"
#include "platform/vehicle/VehicleAudio.h"
#include "platform/vehicle/VehicleBodyMotion.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleContactAudio.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"

namespace cs {

// Nothing here finds members by itself, so a new tunable needs a Field line as well as its
// declaration. The compiler checks the member pointer but not the string: renaming a member leaves
// its registered name as it was.
void RegisterVehicleComponents() {
    using V = VehicleController;
    // No ranges go with the fields; the controller guards some values where it uses them, so a
    // wheelRadius of 0 divides as 0.01 and empty gearRatios act as one gear of ratio 1. The shift
    // speeds must suit the ratios or the gearbox hunts: by default, shifting up at 5600 rpm from
    // 3.3 to 2.1 drops the engine to about 3564, still above the 2600 that shifts down.
    Registry()
        .Register<V>()
        .Field("wheelbase", &V::wheelbase)
        .Field("track", &V::track)
        .Field("wheelRadius", &V::wheelRadius)
        .Field("axleHeight", &V::axleHeight)
        .Field("axleOffset", &V::axleOffset)
        .Field("suspensionRestLength", &V::suspensionRestLength)
        .Field("suspensionStiffness", &V::suspensionStiffness)
        .Field("suspensionDamping", &V::suspensionDamping)
        .Field("engineTorque", &V::engineTorque)
        .Field("gearRatios", &V::gearRatios)
        .Field("reverseRatio", &V::reverseRatio)
        .Field("finalDrive", &V::finalDrive)
        .Field("idleRpm", &V::idleRpm)
        .Field("maxRpm", &V::maxRpm)
        .Field("shiftUpRpm", &V::shiftUpRpm)
        .Field("shiftDownRpm", &V::shiftDownRpm)
        .Field("frontWheelDrive", &V::frontWheelDrive)
        .Field("engineBrakeTorque", &V::engineBrakeTorque)
        .Field("topSpeed", &V::topSpeed)
        .Field("reverseTopSpeed", &V::reverseTopSpeed)
        .Field("pedalRise", &V::pedalRise)
        .Field("keyCrawl", &V::keyCrawl)
        .Field("keyRampTime", &V::keyRampTime)
        .Field("creepSpeed", &V::creepSpeed)
        .Field("creepAccel", &V::creepAccel)
        .Field("brakeForce", &V::brakeForce)
        .Field("handbrakeForce", &V::handbrakeForce)
        .Field("tyreGrip", &V::tyreGrip)
        .Field("rollingResistance", &V::rollingResistance)
        .Field("slideGrip", &V::slideGrip)
        .Field("airDrag", &V::airDrag)
        .Field("maxSteerAngle", &V::maxSteerAngle)
        .Field("steerSpeed", &V::steerSpeed)
        .Field("steerLimitSpeed", &V::steerLimitSpeed)
        .Field("highSpeedSteerLock", &V::highSpeedSteerLock)
        .Field("useInput", &V::useInput);
    using C = VehicleCameraController;
    Registry()
        .Register<C>()
        .Field("followTarget", &C::followTarget)
        .Field("fixedTarget", &C::fixedTarget)
        .Field("distance", &C::distance)
        .Field("height", &C::height)
        .Field("damping", &C::damping)
        .Field("lookHeight", &C::lookHeight)
        .Field("climbBelow", &C::climbBelow)
        .Field("overheadHeight", &C::overheadHeight)
        .Field("overheadDistance", &C::overheadDistance)
        .Field("narrowAspect", &C::narrowAspect)
        .Field("maxFieldOfView", &C::maxFieldOfView)
        .Field("topDownHeight", &C::topDownHeight)
        .Field("viewKey", &C::viewKey);
    // volumeScale is not among these fields: it is a static, shared with VehicleContactAudio, and
    // belongs to no single component.
    Registry()
        .Register<VehicleAudio>()
        .Field("engineClip", &VehicleAudio::engineClip)
        .Field("impactClip", &VehicleAudio::impactClip)
        .Field("idlePitch", &VehicleAudio::idlePitch)
        .Field("maxPitch", &VehicleAudio::maxPitch)
        .Field("pitchResponse", &VehicleAudio::pitchResponse)
        .Field("idleVolume", &VehicleAudio::idleVolume)
        .Field("maxVolume", &VehicleAudio::maxVolume)
        .Field("fullVolumeSpeed", &VehicleAudio::fullVolumeSpeed)
        .Field("minImpactSpeed", &VehicleAudio::minImpactSpeed)
        .Field("fullImpactSpeed", &VehicleAudio::fullImpactSpeed);
    // Registered by type alone, with no fields.
    Registry().Register<VehicleLights>();
    using B = VehicleBodyMotion;
    Registry()
        .Register<B>()
        .Field("pitchPerAccel", &B::pitchPerAccel)
        .Field("rollPerAccel", &B::rollPerAccel)
        .Field("maxAngle", &B::maxAngle)
        .Field("frequency", &B::frequency)
        .Field("dampingRatio", &B::dampingRatio)
        .Field("pivotHeight", &B::pivotHeight);
    using A = VehicleContactAudio;
    // The speeds and decelerations work in pairs, a start and a full level; a full value at or
    // below its start makes the ramp almost a step. The looping clips are assigned to their
    // sources only in Start, while bumpClip is read at each collision.
    Registry()
        .Register<A>()
        .Field("squealClip", &A::squealClip)
        .Field("scrapeClip", &A::scrapeClip)
        .Field("bumpClip", &A::bumpClip)
        .Field("squealSlip", &A::squealSlip)
        .Field("fullSquealSlip", &A::fullSquealSlip)
        .Field("squealDecel", &A::squealDecel)
        .Field("fullSquealDecel", &A::fullSquealDecel)
        .Field("scrapeSpeed", &A::scrapeSpeed)
        .Field("fullScrapeSpeed", &A::fullScrapeSpeed)
        .Field("bumpSpeed", &A::bumpSpeed)
        .Field("fullBumpSpeed", &A::fullBumpSpeed);
}

}  // namespace cs
