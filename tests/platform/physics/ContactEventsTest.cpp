/*
 * Checks which contact events the physics world sends, to whom and in which frame. Small scenes
 * are built from the fixture's helpers, ContactRecorder components log what their objects hear,
 * and the tests step the engine and then read counts, frames and collision data from the logs.
 * Recorders are attached before the first step, because an event sent earlier would be missing
 * from the log. The last, parameterised suite ends a running overlap in different ways and
 * compares the logs of both sides.
 */
#include "PhysicsFixture.h"

namespace cs::test {
namespace {

class ContactEvents : public PhysicsFixture {
protected:
    // A weightless box gliding along x at `speed` m/s from x = startX.
    Rigidbody* Glider(const std::string& name, float startX, float speed) {
        GameObject* go = Box(name, {startX, 0, 0}, {1, 1, 1});
        // Gravity is off, so the box keeps its height and its speed, and its position at a given
        // time can be worked out by hand.
        Rigidbody* rb = Body(go, 1.f, false);
        rb->setVelocity({speed, 0, 0});
        return rb;
    }
};

// The zone reaches from x = -1 to 1 and the car is 1 m long, so they overlap while the car's
// centre is between -1.5 and 1.5. At 3 m/s from x = -4 that is from about 0.83 s to 1.83 s,
// roughly 60 frames. Three seconds end at x = 5, well clear of the zone.
TEST_F(ContactEvents, TriggerGivesOneEnterOneStayPerStepAndOneExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Rigidbody* rb = Glider("Car", -4.f, 3.f);
    auto* carLog = rb->gameObject().AddComponent<ContactRecorder>();
    Seconds(3.0);  // passes right through

    for (ContactRecorder* log : {zoneLog, carLog}) {
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        // Stops here if the overlap was too short, since the frame loop below would then prove
        // little.
        ASSERT_GT(log->Count("TriggerStay"), 10);
        // One stay in every frame strictly between enter and exit, never two.
        int64_t enter = log->First("TriggerEnter")->frame, exit = log->First("TriggerExit")->frame;
        for (int64_t f = enter + 1; f < exit; ++f)
            EXPECT_EQ(log->CountInFrame("TriggerStay", f), 1) << f;
        EXPECT_EQ(log->CountInFrame("TriggerStay", enter), 0);
        // With one stay in every frame between, this total leaves none for the exit frame. Enter
        // in frame 50 and exit in frame 110 would need exactly 59 stays.
        EXPECT_EQ(log->Count("TriggerStay"), exit - enter - 1);
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    EXPECT_EQ(zoneLog->First("TriggerEnter")->other, "Car");
    EXPECT_EQ(carLog->First("TriggerEnter")->other, "Zone");
    // The pair must also be dropped from the world's own bookkeeping, not just fall silent.
    EXPECT_EQ(physics.contactPairCount(), 0);
}

// Events are counted per pair of colliders, not per body. The two child boxes span z = 0.05 to
// 0.95 and -0.95 to -0.05, both well inside the zone, so each makes its own pair with it.
TEST_F(ContactEvents, BodyWithTwoCollidersInTriggerGivesTwoStaysPerStep) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* car = scene().CreateGameObject("Car");
    Body(car, 1.f, false);
    Box("Front", {0, 0, 0.5f}, {1, 1, 0.9f}, false, &car->transform());
    Box("Back", {0, 0, -0.5f}, {1, 1, 0.9f}, false, &car->transform());
    Frames(5);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
    // Five frames were run and the first one holds the enters, which come without a stay. That
    // leaves the last four, now - 3 to now, with two stays each.
    int64_t now = Time::frameCount();
    for (int64_t f = now - 3; f <= now; ++f)
        EXPECT_EQ(zoneLog->CountInFrame("TriggerStay", f), 2) << f;
}

// None of the three boxes has a Rigidbody. A is a trigger while B and C are solid, so the overlaps
// cover trigger pairs as well as a solid pair.
TEST_F(ContactEvents, StaticWithStaticGivesNothing) {
    auto* a = Box("A", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactRecorder>();
    auto* b = Box("B", {0.5f, 0, 0}, {2, 2, 2})->AddComponent<ContactRecorder>();
    auto* c = Box("C", {0, 0.5f, 0}, {2, 2, 2})->AddComponent<ContactRecorder>();
    Frames(10);
    EXPECT_TRUE(a->log.empty());
    EXPECT_TRUE(b->log.empty());
    EXPECT_TRUE(c->log.empty());
}

TEST_F(ContactEvents, ScrapingContactIsOneEnterUntilLostAndMadeAgain) {
    auto* groundLog = Ground()->AddComponent<ContactRecorder>();
    // The crate's centre is half its height above the ground, so it starts in contact and the
    // first enter comes without a fall or a bounce.
    GameObject* box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box, 10.f);
    auto* boxLog = box->AddComponent<ContactRecorder>();
    Frames(30);
    // Drag it along the ground for two seconds.
    for (int i = 0; i < 120; ++i) {
        rb->AddForce({80, 0, 0});
        Frames(1);
    }
    // Proves that the crate really slid; a crate stuck in place would meet the counts below
    // without testing anything.
    EXPECT_GT(rb->position().x, 0.5f);
    EXPECT_EQ(boxLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 0);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
    // Lift it off and let it fall back: the contact ends and is made again.
    box->transform().setPosition(rb->position() + Vector3(0, 1.5f, 0));
    // A fall of 1.5 m takes about 0.55 s, some 33 frames, so 90 frames leave ample time to land
    // and settle.
    Frames(90);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 1);
    EXPECT_EQ(boxLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 2);
}

// The car has the body but no collider of its own; its shape is the child box. The contact must be
// heard by both objects, while the ground still hears a single enter.
TEST_F(ContactEvents, ChildColliderEventsReachTheBodysObjectToo) {
    auto* groundLog = Ground()->AddComponent<ContactRecorder>();
    GameObject* car = scene().CreateGameObject("Car");
    car->transform().setPosition({0, 1, 0});
    Rigidbody* rb = Body(car, 5.f);
    auto* rootLog = car->AddComponent<ContactRecorder>();
    GameObject* bumper = Box("Bumper", {0, 1, 0}, {1, 0.5f, 1}, false, &car->transform());
    auto* childLog = bumper->AddComponent<ContactRecorder>();
    Seconds(1.5);
    EXPECT_EQ(rootLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(childLog->Count("CollisionEnter"), 1);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);
    // Seen from the ground, the collision names the child that was touched as collider and
    // gameObject, but the body of its parent as rigidbody.
    const Collision& seen = groundLog->First("CollisionEnter")->collision;
    EXPECT_EQ(seen.collider, bumper->GetComponent<Collider>());
    EXPECT_EQ(seen.gameObject, bumper);
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_EQ(rootLog->First("CollisionEnter")->other, "Ground");
}

TEST_F(ContactEvents, CollisionCarriesImpactVelocityAndNormalTowardsReceiver) {
    Ground();
    GameObject* ball = scene().CreateGameObject("Ball");
    // With a radius of 0.5 the ball's lowest point is 5 m up. The fall takes about 1.01 s, so two
    // seconds include the impact.
    ball->transform().setPosition({0, 5.5f, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    Body(ball, 1.f);
    auto* log = ball->AddComponent<ContactRecorder>();
    Seconds(2.0);
    const auto* hit = log->First("CollisionEnter");
    ASSERT_NE(hit, nullptr);
    // About 9.9 m/s. The sign is negative because the receiver is moving down towards the ground,
    // and the size shows that the speed is taken from before the contact stops the ball.
    float expected = std::sqrt(2 * 9.81f * 5.f);  // fall of 5 m
    EXPECT_NEAR(hit->collision.relativeVelocity.y, -expected, 0.15f * expected);
    ASSERT_FALSE(hit->collision.contacts.empty());
    const ContactPoint& p = hit->collision.contacts.front();
    EXPECT_GT(p.normal.y, 0.99f);
    EXPECT_NEAR(p.point.y, 0.f, 0.1f);  // at the ground, within one step of fall
    // The ground is a collider without a body, so there is none to report.
    EXPECT_EQ(hit->collision.rigidbody, nullptr);
}

TEST_F(ContactEvents, KinematicBodyMeetsStaticTrigger) {
    auto* zoneLog = Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactRecorder>();
    GameObject* mover = Box("Mover", {-3, 0, 0}, {1, 1, 1});
    // The body is moved through its transform and not by a velocity: 60 moves of 0.1 m take it
    // from x = -3 to 3, across the overlap between -1.5 and 1.5.
    Body(mover)->isKinematic = true;
    for (int i = 0; i < 60; ++i) {
        mover->transform().Translate({0.1f, 0, 0}, Space::World);
        Frames(1);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
}

// An object leaving the world ends its pairs at once: the survivor hears the
// exit, the one that left hears nothing more.
enum class Leave { Deactivate, Destroy, DisableCollider };

// The result is also used as a test name suffix, so each name must be unique and made of
// characters that GoogleTest accepts there.
std::string LeaveName(Leave l) {
    switch (l) {
        case Leave::Deactivate:
            return "Deactivate";
        case Leave::Destroy:
            return "Destroy";
        case Leave::DisableCollider:
            return "DisableCollider";
    }
    return "";
}

// GoogleTest finds this by argument lookup and prints the name in failure messages, so it has to
// stay in the enum's namespace.
void PrintTo(Leave l, std::ostream* os) {
    *os << LeaveName(l);
}

// Takes WithParamInterface and not TestWithParam, since the fixture already derives from Test and
// a second Test base would clash.
class ContactEnding : public ContactEvents, public ::testing::WithParamInterface<Leave> {};

TEST_P(ContactEnding, SurvivorGetsExitLeaverGetsNone) {
    auto* zoneLog = Box("Zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<ContactRecorder>();
    Rigidbody* rb = Glider("Car", 0.f, 0.f);
    GameObject* car = &rb->gameObject();
    // Held through a Ref because the recorder may be destroyed along with the car; the Ref is
    // tested before its log is read again below.
    Ref<ContactRecorder> carLog(car->AddComponent<ContactRecorder>());
    Frames(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
    ASSERT_EQ(carLog->Count("TriggerEnter"), 1);
    // Taken after the overlap has begun, so anything the car hears from its removal onwards shows
    // up as growth.
    size_t carEvents = carLog->log.size();

    switch (GetParam()) {
        case Leave::Deactivate:
            car->SetActive(false);
            break;
        case Leave::Destroy:
            Destroy(car);
            break;
        case Leave::DisableCollider:
            car->GetComponent<Collider>()->setEnabled(false);
            break;
    }
    Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    // Exit minus enter is one stay more than when a body glides out, because here the exit's own
    // frame has a stay too. Enter in frame 1 and exit in frame 3 need two stays.
    int64_t exitFrame = zoneLog->First("TriggerExit")->frame;
    // Stays went on up to and including the frame in which it left.
    EXPECT_EQ(zoneLog->Count("TriggerStay"),
              int(exitFrame - zoneLog->First("TriggerEnter")->frame));
    if (carLog) {
        EXPECT_EQ(carLog->log.size(), carEvents);
    }
    EXPECT_EQ(physics.contactPairCount(), 0);

    if (GetParam() == Leave::Deactivate) {  // back again: a fresh enter
        car->SetActive(true);
        Frames(2);
        EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactEnding,
                         ::testing::Values(Leave::Deactivate, Leave::Destroy,
                                           Leave::DisableCollider),
                         [](const auto& info) { return LeaveName(info.param); });

}  // namespace
}  // namespace cs::test
