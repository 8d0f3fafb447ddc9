// Feeds any bytes to the scene and template loader: it must refuse what it
// cannot read with error lines, never crash, and build what it accepts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ResourceRoots.h"
#include "platform/core/Scene.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/serialize/SceneLoader.h"

namespace {

// One field of every kind the loader reads, under names the inputs can use.
struct FuzzLabel : cs::Component {
    CS_COMPONENT(FuzzLabel)
    std::string text;
    int size = 0;
    float alpha = 0;
    bool bold = false;
    cs::Color color;
    cs::Vector3 offset{0};
    cs::Quaternion turn{1, 0, 0, 0};
    cs::Rect area;
    std::vector<int> steps;
};

struct FuzzLinker : cs::Component {
    CS_COMPONENT(FuzzLinker)
    cs::Ref<cs::GameObject> target;
    cs::Ref<FuzzLabel> label;
    std::vector<cs::Ref<FuzzLabel>> labels;
    cs::Ref<cs::Transform> anchor;
    cs::TemplateRef car;
};

bool Register() {
    // The fuzzer's own types, in a registry of its own for the process.
    static cs::ComponentRegistry registry;
    cs::ComponentRegistry::Use(&registry);
    // Templates an input names are read below the working directory's assets.
    static cs::ResourceRoots roots{{}, "assets"};
    cs::ResourceRoots::Use(&roots);
    cs::Registry()
        .Register<FuzzLabel>()
        .Field("text", &FuzzLabel::text)
        .Field("size", &FuzzLabel::size)
        .Field("alpha", &FuzzLabel::alpha)
        .Field("bold", &FuzzLabel::bold)
        .Field("color", &FuzzLabel::color)
        .Field("offset", &FuzzLabel::offset)
        .Field("turn", &FuzzLabel::turn)
        .Field("area", &FuzzLabel::area)
        .Field("steps", &FuzzLabel::steps);
    cs::Registry()
        .Register<FuzzLinker>()
        .Field("target", &FuzzLinker::target)
        .Field("label", &FuzzLinker::label)
        .Field("labels", &FuzzLinker::labels)
        .Field("anchor", &FuzzLinker::anchor)
        .Field("car", &FuzzLinker::car);
    cs::Log::SetEchoToStderr(false);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = Register();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    cs::LogSink log;
    if (std::optional<cs::SceneBuilder> builder = cs::PrepareSceneText(text, "fuzz.json")) {
        if (!log.Lines().empty()) std::abort();  // an accepted file logs nothing
        cs::Scene scene;
        (*builder)(scene);
        scene.DestroyAll();
    } else if (log.Lines().empty()) {
        std::abort();  // a refused file says why
    }
    // The same bytes as a template file.
    cs::ParseTemplateText(text, "fuzz-template.json");
    return 0;
}
