/*
 * Sets up an engine and world for each test, fills the scene with boxes and bodies, and logs
 * contact events for later checks. Tests build objects with Box, Ground and Body, advance time
 * with Frames or Seconds, and then read a ContactRecorder's log. Stepping is what makes the
 * contact events arrive, so counts are read afterwards.
 */
#pragma once
// A headless engine with a physics world, and helpers to build small scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cs::test {

// Writes down every contact event its object hears.
class ContactRecorder : public Component {
public:
    struct Entry {
        std::string kind;   // "TriggerEnter", "TriggerStay", ... "CollisionExit"
        // Kept as a string of its own, so it can still be read after the other object is
        // destroyed.
        std::string other;  // name of the other collider's object
        int64_t frame;
        // Left default-constructed for trigger events, which carry no collision data.
        Collision collision;
    };
    std::vector<Entry> log;

    // Kinds are matched as exact text, so a misspelt kind gives 0 and not an error.
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : log) n += e.kind == kind ? 1 : 0;
        return n;
    }
    int CountInFrame(const std::string& kind, int64_t frame) const {
        int n = 0;
        for (auto& e : log) n += (e.kind == kind && e.frame == frame) ? 1 : 0;
        return n;
    }
    // Returns the earliest entry, or null if there is none. The pointer leads into the log, and a
    // later event may move the entries, so fetch it after the last step.
    const Entry* First(const std::string& kind) const {
        for (auto& e : log)
            if (e.kind == kind) return &e;
        return nullptr;
    }

    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o, nullptr); }
    void OnTriggerStay(Collider& o) override { Add("TriggerStay", o, nullptr); }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o, nullptr); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", *c.collider, &c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider, &c); }

private:
    void Add(const char* kind, Collider& other, const Collision* c) {
        log.push_back({kind, other.gameObject().name(), Time::frameCount(), c ? *c : Collision{}});
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    // One frame is as long as one fixed physics step, which lets tests expect one stay per frame.
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    PhysicsWorld physics{engine};

    Scene& scene() { return engine.scene(); }
    void Frames(int n, double frame = kFrame) {
        for (int i = 0; i < n; ++i) engine.Step(frame);
    }
    // Rounds to the nearest whole frame. Without the 0.5, a quotient just under 90 for 1.5 s would
    // be cut to 89.
    void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }

    // The position is in world space even with a parent, and the size is the full edge length.
    // Without a Rigidbody on it or above it, the box is static.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false,
                    Transform* parent = nullptr) {
        GameObject* go = scene().CreateGameObject(name, parent);
        go->transform().setPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // A static slab whose top face is at y = 0.
    GameObject* Ground(float size = 200.f) { return Box("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    // Works before or after the colliders are added, on the same object or on its children.
    Rigidbody* Body(GameObject* go, float mass = 1.f, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        return rb;
    }
};

}  // namespace cs::test
