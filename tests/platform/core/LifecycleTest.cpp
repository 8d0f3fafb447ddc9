/*
 * Pins down when components receive their lifecycle calls. Probes write each call to the shared
 * log as it arrives, and the tests change activity, add or destroy things between frames or from
 * inside an Update, then compare the log. Awake, OnEnable and OnDisable arrive at once, Start
 * waits for the next frame, and Destroy waits for the end of the frame. Tests clear the log
 * between stages so that each expectation covers one stage only.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only overrides Update: the engine must not call LateUpdate or FixedUpdate on it.
struct UpdateOnly : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public EngineFixture {};

// Awake and OnEnable come from AddComponent itself, with no frame needed. Start comes with the
// next frame, ahead of even the first FixedUpdate.
TEST_F(LifecycleTest, NewComponentAwakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* go = scene.CreateGameObject("A");
    go->AddComponent<Probe>(&log, "a");
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    log.clear();
    Frame();
    EXPECT_THAT(log, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    log.clear();
    Frame();
    EXPECT_THAT(log, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate")) << "Start runs once";
}

TEST_F(LifecycleTest, CallbacksReachOnlyWhatATypeOverrides) {
    auto* u = scene.CreateGameObject("U")->AddComponent<UpdateOnly>();
    // The mask has a bit for each callback the type overrides, and here Update's is the only one.
    EXPECT_EQ(u->callbackMask(), uint32_t(kCallsUpdate));
    Frames(3);
    EXPECT_EQ(u->updates, 3);
}

// An object is active only if its parents are too, so switching the parent reaches the child's
// components. Awake is put off until the child first becomes active.
TEST_F(LifecycleTest, ParentActivationWakesAndSilencesChildren) {
    GameObject* parent = scene.CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = scene.CreateGameObject("C", &parent->transform());
    child->AddComponent<Probe>(&log, "c");
    Frame();
    EXPECT_THAT(log, IsEmpty()) << "nothing runs under an inactive parent";

    parent->SetActive(true);
    EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable"));
    log.clear();
    Frame();
    // The filter matches the end of an entry including the dot, so \".Update\" does not let
    // c.FixedUpdate or c.LateUpdate through.
    EXPECT_THAT(Only(log, {".Start", ".Update"}), ElementsAre("c.Start", "c.Update"));
    log.clear();

    parent->SetActive(false);
    EXPECT_THAT(log, ElementsAre("c.OnDisable"));
    log.clear();
    Frame();
    EXPECT_THAT(log, IsEmpty());

    // A child switched off itself stays off when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(log, IsEmpty());
    child->SetActive(true);
    EXPECT_THAT(log, ElementsAre("c.OnEnable")) << "Awake and Start are not repeated";
    log.clear();
    Frame();
    EXPECT_THAT(Only(log, {".Start"}), IsEmpty());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* go = scene.CreateGameObject("A");
    auto* p = go->AddComponent<Probe>(&log, "a");
    p->setEnabled(false);
    // Removes the Awake, OnEnable and OnDisable entries that came before the frames under test.
    log.clear();
    Frames(2);
    EXPECT_THAT(log, IsEmpty());
    // OnEnable is delivered here, while the Start still owed waits for the frame that follows.
    p->setEnabled(true);
    Frame();
    EXPECT_THAT(log,
                ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateWaitsForNextFrame) {
    GameObject* go = scene.CreateGameObject("A");
    auto* a = go->AddComponent<Probe>(&log, "a");
    Frame();
    // Runs once: the callback clears itself so that the next frame does not create another B.
    a->onUpdate = [&] {
        scene.CreateGameObject("B")->AddComponent<Probe>(&log, "b");
        a->onUpdate = nullptr;
    };
    log.clear();
    Frame();
    // B wakes in the middle of a's Update but gets no Update or LateUpdate in this frame, because
    // it has not started yet.
    EXPECT_THAT(log,
                ElementsAre("a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
    log.clear();
    Frame();
    // The pending Start comes before any FixedUpdate. After that each phase visits all components
    // before the next phase begins.
    EXPECT_THAT(log, ElementsAre("b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                 "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// B and C come after A in update order, so both still have their Update ahead of them when A
// switches one off by its object and the other by its component.
TEST_F(LifecycleTest, ObjectSwitchedOffDuringUpdateMissesItsUpdateAtOnce) {
    auto* a = scene.CreateGameObject("A")->AddComponent<Probe>(&log, "a");
    GameObject* b = scene.CreateGameObject("B");
    b->AddComponent<Probe>(&log, "b");
    auto* c = scene.CreateGameObject("C")->AddComponent<Probe>(&log, "c");
    Frame();
    log.clear();
    a->onUpdate = [&] {
        b->SetActive(false);
        c->setEnabled(false);
        a->onUpdate = nullptr;
    };
    Frame();
    EXPECT_THAT(Only(log, {".Update", ".LateUpdate", ".OnDisable"}),
                ElementsAre("a.Update", "b.OnDisable", "c.OnDisable", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameAndTakesChildren) {
    GameObject* root = scene.CreateGameObject("Root");
    GameObject* kid = scene.CreateGameObject("Kid", &root->transform());
    auto* a = root->AddComponent<Probe>(&log, "root");
    kid->AddComponent<Probe>(&log, "kid");
    // Handles taken before the destruction, so they can show afterwards that they read as null
    // instead of dangling.
    Ref<GameObject> rootRef(root), kidRef(kid);
    Ref<Probe> probeRef(a);
    Frame();
    log.clear();

    a->onUpdate = [&] { scene.Destroy(root); };
    Frame();
    // Both objects finish the whole frame. Then OnDisable goes to the parent and the child before
    // either gets OnDestroy.
    EXPECT_THAT(log, ElementsAre("root.FixedUpdate", "kid.FixedUpdate", "root.Update", "kid.Update",
                                 "root.LateUpdate", "kid.LateUpdate", "root.OnDisable",
                                 "kid.OnDisable", "root.OnDestroy", "kid.OnDestroy"));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    // The fixture makes no objects of its own, so destroying Root with its child empties the
    // scene.
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(scene.Find("Kid"), nullptr);
    log.clear();
    Frame();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = scene.CreateGameObject("A");
    auto* a = go->AddComponent<Probe>(&log, "a");
    auto* b = go->AddComponent<Probe>(&log, "b");
    Ref<Probe> aRef(a);
    Frame();
    log.clear();
    // Given a component instead of an object, Destroy removes just that component, with the same
    // delay.
    scene.Destroy(a);
    EXPECT_TRUE(aRef) << "deferred to the end of the frame";
    Frame();
    EXPECT_FALSE(aRef);
    EXPECT_EQ(go->GetComponent<Probe>(), b);
    EXPECT_THAT(Only(log, {".OnDisable", ".OnDestroy"}), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

// Unlike Destroy, RemoveComponent does not wait: b has had its FixedUpdate but misses both Update
// and LateUpdate.
TEST_F(LifecycleTest, RemoveComponentActsAtOnceEvenDuringUpdate) {
    GameObject* go = scene.CreateGameObject("A");
    auto* a = go->AddComponent<Probe>(&log, "a");
    auto* b = go->AddComponent<Probe>(&log, "b");
    Ref<Probe> bRef(b);
    Frame();
    log.clear();
    a->onUpdate = [&] {
        go->RemoveComponent(b);
        // Checked inside the callback, because after the frame a deferred removal would look the
        // same.
        EXPECT_FALSE(bRef);
        a->onUpdate = nullptr;
    };
    Frame();
    EXPECT_THAT(log, ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable",
                                 "b.OnDestroy", "a.LateUpdate"));
    EXPECT_EQ(go->components().size(), 2u);  // the transform and a
}

// OnDisable and OnDestroy go only to components that were awakened, so this one vanishes without a
// single call.
TEST_F(LifecycleTest, InactiveObjectsComponentsNeverAwakeAndGetNoDestroyCall) {
    GameObject* go = scene.CreateGameObject("A");
    go->SetActive(false);
    go->AddComponent<Probe>(&log, "a");
    scene.Destroy(go);
    Frame();
    EXPECT_THAT(log, IsEmpty());
}

// Without the hold each AddComponent would give Awake and OnEnable in a row, a.Awake, a.OnEnable,
// b.Awake. Holding them lets every Awake find all the objects in place.
TEST_F(LifecycleTest, HeldLifecycleDeliversAllAwakesBeforeOnEnables) {
    scene.HoldLifecycle();
    GameObject* a = scene.CreateGameObject("A");
    a->AddComponent<Probe>(&log, "a");
    GameObject* b = scene.CreateGameObject("B", &a->transform());
    b->AddComponent<Probe>(&log, "b");
    GameObject* off = scene.CreateGameObject("Off");
    off->AddComponent<Probe>(&log, "off");
    // Activity counts at release time: the object was active when the probe was added but is not
    // now, so it gets neither call.
    off->SetActive(false);
    EXPECT_THAT(log, IsEmpty());
    scene.ReleaseLifecycle();
    EXPECT_THAT(log, ElementsAre("a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"));
}

TEST_F(LifecycleTest, HandlesToLiveTargetsCompareAndCast) {
    GameObject* go = scene.CreateGameObject("A");
    auto* p = go->AddComponent<Probe>(&log, "a");
    Ref<Component> base(p);
    EXPECT_EQ(RefCast<Probe>(base).get(), p);
    // A cast to a type the target does not have gives an empty handle rather than a wrong pointer.
    EXPECT_FALSE(RefCast<UpdateOnly>(base));
    EXPECT_TRUE(Ref<Probe>(p) == p);
    EXPECT_FALSE(Ref<Probe>());
}

}  // namespace
}  // namespace cs::test
