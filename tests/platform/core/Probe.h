#pragma once
// A component that writes each lifecycle call it gets into a shared log as
// "id.Call", so a test can compare the order of calls with what it expects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace cs::test {

using CallLog = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(CallLog* log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { Put("Awake"); }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void FixedUpdate() override { Put("FixedUpdate"); }
    void Update() override {
        Put("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Put("LateUpdate"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }

    std::function<void()> onUpdate;

private:
    void Put(const char* what) { log_->push_back(id_ + "." + what); }
    CallLog* log_;
    std::string id_;
};

// Keeps only the entries of a log that end with one of the suffixes (".Update").
inline CallLog Only(const CallLog& log, std::initializer_list<std::string> suffixes) {
    CallLog out;
    for (auto& e : log)
        for (auto& s : suffixes)
            if (e.size() >= s.size() && e.compare(e.size() - s.size(), s.size(), s) == 0)
                out.push_back(e);
    return out;
}

// Collects log lines and keeps them off stderr while it lives.
struct QuietLog {
    QuietLog() { Log::SetEchoToStderr(false); }
    ~QuietLog() { Log::SetEchoToStderr(true); }
    LogSink sink;
};

// An engine with its own scene, stepped with headless 1/60 s frames.
class EngineFixture : public ::testing::Test {
protected:
    void Frame(double seconds = 1.0 / 60.0) { engine.Step(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    CallLog log;  // outlives the engine: probes write to it while the scene closes
    Engine engine;
    Scene& scene = engine.scene();
};

}  // namespace cs::test
