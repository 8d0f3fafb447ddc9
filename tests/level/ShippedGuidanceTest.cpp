// The guidance arrow over the shipped levels: where a level asks for a way
// round, the arrow shows that way first instead of the straight line to a
// bay that cannot be parked in from where the car starts.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameRun.h"
#include "level/GameActivity.h"
#include "level/MultipleTrigger.h"
#include "level/Pointer.h"
#include "level/TriggersSystem.h"
#include "platform/core/GameObject.h"

namespace cs {
namespace {

float ArrowAngle(const Pointer& arrow) {
    return std::fmod(arrow.transform().localEulerAngles().z + 180.f, 360.f) - 180.f;
}

// Level 20's bay counts nose in only and lies behind the car at the start:
// the arrow must lead into the yard ahead, where the car can turn round.
TEST(ShippedGuidance, LevelTwentysArrowLeadsIntoTheYardThenToTheBay) {
    GameRun rig({.level = 20});
    ASSERT_TRUE(rig.started());
    for (int i = 0; i < 90; ++i) rig.engine().Step(1.0 / 60);
    auto* chain = rig.engine().scene().FindObjectOfType<TriggersSystem>();
    auto* arrow = rig.engine().scene().FindObjectOfType<Pointer>();
    ASSERT_TRUE(chain && arrow && chain->Target() && GameActivity::Instance->car());
    EXPECT_NEAR(ArrowAngle(*arrow), 0.f, 15.f) << "at the start the arrow points ahead, not back";

    const Vector3 start = GameActivity::Instance->car()->transform().position();
    Transform* first = chain->GuideTarget(start);
    ASSERT_NE(first, &chain->Target()->transform());
    EXPECT_GT(first->position().z, start.z + 8) << "the way leads on into the yard";
    EXPECT_EQ(chain->GuideTarget(first->position()), &chain->Target()->transform());
    EXPECT_EQ(chain->GuideTarget(start), &chain->Target()->transform())
        << "once the yard is reached, the arrow stays on the bay";
}

// Every other level's arrow shows its bay from the start.
TEST(ShippedGuidance, OtherLevelsPointStraightAtTheBay) {
    for (int level = 1; level <= 30; ++level) {
        if (level == 20) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        GameRun rig({.level = level});
        ASSERT_TRUE(rig.started());
        for (int i = 0; i < 3; ++i) rig.engine().Step(1.0 / 60);
        auto* chain = rig.engine().scene().FindObjectOfType<TriggersSystem>();
        ASSERT_TRUE(chain && chain->Target() && GameActivity::Instance->car());
        EXPECT_EQ(chain->GuideTarget(GameActivity::Instance->car()->transform().position()),
                  &chain->Target()->transform());
    }
}

}  // namespace
}  // namespace cs
