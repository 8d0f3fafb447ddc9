/*
 * Gives the loader tests two component types, their registration and a fixture with a running
 * engine. Label covers plain values and Linker covers references and templates;
 * RegisterTestComponents ties their members to the field names used in the JSON. LoaderFixture
 * registers them, points the engine at the test data and resets the Awake counter before each
 * test.
 */
#pragma once
// Small component types the loader tests register for themselves.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/serialize/SceneLoader.h"

namespace cs::test {

// Inline, so the test files that include this header share one counter when linked into one
// program.
inline int g_awakes = 0;

struct Label : Component {
    CS_COMPONENT(Label)
    std::string text = "default";
    int size = 12;
    float alpha = 1;
    bool bold = false;
    Color color;
    Vector3 offset{0};
    Quaternion turn{1, 0, 0, 0};
    Rect area;
    std::vector<int> steps;
    void Awake() override { ++g_awakes; }
};

struct Linker : Component {
    CS_COMPONENT(Linker)
    Ref<GameObject> target;
    Ref<Label> label;
    std::vector<Ref<Label>> labels;
    Ref<Transform> anchor;
    TemplateRef car;
    std::vector<TemplateRef> cars;
    // Left out of the registration on purpose of the check: only Awake sets it, and scene files
    // cannot.
    bool awakeSawLabel = false;
    void Awake() override {
        ++g_awakes;
        awakeSawLabel = static_cast<bool>(label);
    }
};

// Runs in SetUp, so possibly many times in one process; registering the same type again has to be
// harmless.
inline void RegisterTestComponents() {
    Registry()
        .Register<Label>()
        .Field("text", &Label::text)
        .Field("size", &Label::size)
        .Field("alpha", &Label::alpha)
        .Field("bold", &Label::bold)
        .Field("color", &Label::color)
        .Field("offset", &Label::offset)
        .Field("turn", &Label::turn)
        .Field("area", &Label::area)
        .Field("steps", &Label::steps);
    Registry()
        .Register<Linker>()
        .Field("target", &Linker::target)
        .Field("label", &Linker::label)
        .Field("labels", &Linker::labels)
        .Field("anchor", &Linker::anchor)
        .Field("car", &Linker::car)
        .Field("cars", &Linker::cars);
}

// Collects log lines and keeps them off stderr while it lives.
struct QuietLog {
    // The sink member already exists when this body runs, so no line falls between echoing and
    // collecting. The destructor turns echo on whatever it was before, so an inner QuietLog would
    // end the silence of an outer one.
    QuietLog() { Log::SetEchoToStderr(false); }
    ~QuietLog() { Log::SetEchoToStderr(true); }
    LogSink sink;
};

// An engine reading the fixture files under tests/data/scenes.
class LoaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        SetAssetRoot(std::string(CURBSIDE_TEST_DATA_DIR) + "/scenes");
        engine.scenes().SetSource(JsonSceneSource());
        g_awakes = 0;
    }
    // Must stay above scene, whose initializer calls into it.
    Engine engine;
    Scene& scene = engine.scene();
};

}  // namespace cs::test
