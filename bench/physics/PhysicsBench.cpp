// One level-sized world (a car, 60 static obstacles, 10 parking targets with
// 4 corner sensors each, the ground) stepped through our engine, against raw
// Bullet stepping the same bodies built directly. The car drives a circle that
// crosses every target, so trigger pairs start, stay and end all the time.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// About 167 s of simulated time in one timed run, or 1000 m of driving.
constexpr int kSteps = 10000;
constexpr double kDt = 1.0 / 60.0;
constexpr float kCircle = 20.f;  // metres
constexpr float kSpeed = 6.f;    // m/s

struct Box {
    cs::Vector3 pos, size;
    bool trigger;
};

// The level, shared by both worlds.
std::vector<Box> Level() {
    std::vector<Box> boxes;
    // Its top lies at y = 0, so the boxes and the car start out resting on it.
    boxes.push_back({{0, -0.5f, 0}, {200, 1, 200}, false});  // ground
    for (int i = 0; i < 60; ++i) {
        // 60 steps of 0.1047 rad come to 6.28, one full turn. The radius cycles through 35, 39 and
        // 43 m, well outside the 20 m driving circle.
        float a = i * 0.1047f, r = 35.f + float(i % 3) * 4.f;
        boxes.push_back({{r * std::cos(a), 0.5f, r * std::sin(a)}, {1.5f, 1, 1.5f}, false});
    }
    for (int t = 0; t < 10; ++t) {
        float a = t * 0.6283f;
        cs::Vector3 c(kCircle * std::cos(a), 0.5f, kCircle * std::sin(a));
        boxes.push_back({c, {3, 1, 5}, true});
        for (int s = 0; s < 4; ++s) {
            // The two low bits of s pick the corner: 0 gives (-1.2, -2), 3 gives (1.2, 2). A
            // sensor reaches 1.4 m by 2.2 m from the centre, inside the target's 1.5 by 2.5.
            cs::Vector3 off((s & 1) ? 1.2f : -1.2f, 0, (s & 2) ? 2.f : -2.f);
            boxes.push_back({c + off, {0.4f, 1, 0.4f}, true});
        }
    }
    return boxes;
}

// The tangent is the position turned a quarter about the y axis: from (20, 0.6, 0) the car heads
// along +z at 6 m/s. Vertical speed is passed through so gravity and ground contact still act. A
// position on the y axis has no tangent to normalise.
cs::Vector3 CarVelocity(cs::Vector3 p, float vy) {
    cs::Vector3 tangent = glm::normalize(cs::Vector3(-p.z, 0, p.x));
    cs::Vector3 v = tangent * kSpeed;
    v.y = vy;
    return v;
}

const cs::Vector3 kCarStart(kCircle, 0.6f, 0);
const cs::Vector3 kCarSize(1.8f, 1.2f, 4.2f);

// Steers the car along the circle each fixed step (as a driving model would).
class CircleDriver final : public cs::Component {
public:
    // Must be set before the first fixed step, which reads it unchecked.
    cs::Rigidbody* rb = nullptr;
    void FixedUpdate() override { rb->setVelocity(CarVelocity(rb->position(), rb->velocity().y)); }
};

// Counts what a parking target or corner sensor would react to.
class TriggerCounter final : public cs::Component {
public:
    int64_t* events = nullptr;
    void OnTriggerEnter(cs::Collider&) override { ++*events; }
    void OnTriggerStay(cs::Collider&) override { ++*events; }
    void OnTriggerExit(cs::Collider&) override { ++*events; }
};

class OurLevel {
public:
    int64_t events = 0;

    // Each trigger box carries its own counter, and all of them add to the one total. The pointers
    // reach into this object, so it must stay where it is.
    OurLevel() {
        for (const Box& b : Level()) {
            cs::GameObject* go = engine_.scene().CreateGameObject("Box");
            go->transform().setPosition(b.pos);
            auto* c = go->AddComponent<cs::BoxCollider>();
            c->size = b.size;
            c->isTrigger = b.trigger;
            if (b.trigger) go->AddComponent<TriggerCounter>()->events = &events;
        }
        cs::GameObject* car = engine_.scene().CreateGameObject("Car");
        car->transform().setPosition(kCarStart);
        car->AddComponent<cs::BoxCollider>()->size = kCarSize;
        auto* rb = car->AddComponent<cs::Rigidbody>();
        rb->mass = 1200;
        rb->angularDrag = 0.05f;
        car->AddComponent<CircleDriver>()->rb = rb;
        // The first step, with its start-up work, is taken here and so stays out of the timings.
        engine_.Step(kDt);
    }
    void Step() { engine_.Step(kDt); }

private:
    // The physics world is built from the engine, so the engine is declared first and outlives it.
    cs::Engine engine_;
    cs::PhysicsWorld physics_{engine_};
};

// `lean`: static objects marked asleep and their bounds not refreshed each
// step, as our world sets Bullet up; otherwise Bullet's defaults.
class RawLevel {
public:
    explicit RawLevel(bool lean = false)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(!lean);
        for (const Box& b : Level()) {
            auto shape =
                std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape.get());
            obj->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(b.pos.x, b.pos.y, b.pos.z)));
            obj->setFriction(0.6f);
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            // Bullet refreshes the bounds of active objects even with the forced update off, so
            // lean mode needs both settings.
            if (lean) obj->setActivationState(ISLAND_SLEEPING);
            // Statics are masked against each other, so the broadphase makes no pairs among the
            // 111 boxes, only between them and the car.
            world_.addCollisionObject(
                obj.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes_.push_back(std::move(shape));
            objects_.push_back(std::move(obj));
        }
        carShape_ =
            std::make_unique<btBoxShape>(btVector3(kCarSize.x, kCarSize.y, kCarSize.z) * 0.5f);
        compound_.addChildShape(btTransform::getIdentity(), carShape_.get());
        btVector3 inertia;
        compound_.calculateLocalInertia(1200, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1200, nullptr, &compound_, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(),
                                                 btVector3(kCarStart.x, kCarStart.y, kCarStart.z));
        info.m_friction = 0.6f;
        // Bullet multiplies spin by (1 - damping)^dt each step, so this value gives exponential
        // decay at 0.05 per second: about 95% is left after one second.
        info.m_angularDamping = 1.f - std::exp(-0.05f);
        car_ = std::make_unique<btRigidBody>(info);
        world_.addRigidBody(car_.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
        Step();
    }
    ~RawLevel() {
        // The car and objects are declared after the world and so destroyed before it; removing
        // them first keeps the world's destructor from reaching freed memory.
        world_.removeRigidBody(car_.get());
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }
    void Step() {
        const btVector3& p = car_->getWorldTransform().getOrigin();
        cs::Vector3 v = CarVelocity({p.x(), p.y(), p.z()}, car_->getLinearVelocity().y());
        car_->setLinearVelocity(btVector3(v.x, v.y, v.z));
        // Setting a velocity does not wake a sleeping body, so it is woken by force.
        car_->activate(true);
        // Zero substeps makes Bullet take exactly one step of the given length, with no time
        // carried over or interpolated.
        world_.stepSimulation(btScalar(kDt), 0, btScalar(kDt));
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::unique_ptr<btBoxShape> carShape_;
    btCompoundShape compound_;
    std::unique_ptr<btRigidBody> car_;
};

// The template parameter hides the Level() function above, so in here the name means the world's
// type.
template <class Level>
double SecondsFor(Level& level) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) level.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Raw(benchmark::State& state) {
    RawLevel level(state.range(0) != 0);
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) level.Step();
}

void BM_Ours(benchmark::State& state) {
    OurLevel level;
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) level.Step();
    // Counts the events since construction, over all iterations and the untimed first step.
    state.counters["trigger_events"] = double(level.events);
}

// Both worlds, alternating, so the ratio is measured on the same machine state.
void BM_OursOverRaw(benchmark::State& state) {
    OurLevel ours;
    RawLevel raw(state.range(0) != 0);
    double oursTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        rawTotal += SecondsFor(raw);
        oursTotal += SecondsFor(ours);
    }
    // One iteration is 10000 steps, so 0.05 s for it would come out as 5 us.
    state.counters["ours_us_per_step"] = oursTotal / double(state.iterations()) / kSteps * 1e6;
    state.counters["raw_us_per_step"] = rawTotal / double(state.iterations()) / kSteps * 1e6;
    // Dividing the totals lets slow iterations weigh more than a mean of separate ratios would.
    state.counters["ratio"] = oursTotal / rawTotal;
}

// Argument 0: raw Bullet with its defaults; 1: raw Bullet set up as lean as ours.
BENCHMARK(BM_Raw)
    ->Name("RawBullet_10000steps")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Ours)->Name("OurEngine_10000steps")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OursOverRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
