#pragma once
// The field registry: each component type the scene files may name registers
// once, with its fields. Defaults come from the class (its member
// initialisers); the file only overrides what it names.
//
//   // in GameActivity.h, inside the class (see Component.h):   CS_COMPONENT(GameActivity)
//   // in the folder's registration function (LevelComponents.cpp):
//   Registry().Register<GameActivity>()
//       .Field("health", &GameActivity::health)
//       .Field("timeText", &GameActivity::timeText)   // Ref<Text>: a path
//       .Field("cars", &GameActivity::cars);          // std::vector<TemplateRef>
//
// Registration is explicit (one Register<Module>Components() per folder, in
// its <Module>Components.cpp, called by the app and by tests), so nothing
// depends on static initialisers surviving the linker. Only those files
// include this header; a component's own header needs just Component.h.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {

struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field of `component`; throws FieldError.
    std::function<void(Component& component, const nlohmann::json& value, ReadContext& ctx)> read;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    uint32_t callbackMask = 0;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& t) : type_(t) {}
    // "type" cannot be a field: in a scene file it names the component.
    template <class V>
    ComponentTypeBuilder& Field(const char* name, V T::*member) {
        if (std::string_view(name) == "type") {
            Log::Error("SCENE: " + type_.name +
                       ": a field cannot be called 'type'; it is not registered");
            return *this;
        }
        type_.fields.push_back(
            {name, [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
                 FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }

private:
    ComponentType& type_;
};

class ComponentRegistry {
public:
    ComponentRegistry();
    // Parsed scenes and templates point into it: it is never copied or moved.
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers T under the name its CS_COMPONENT declares.
    template <class T>
    ComponentTypeBuilder<T> Register() {
        static_assert(std::is_same_v<typename T::RegisteredType, T>,
                      "a registered component declares CS_COMPONENT(ItsOwnName) in its class");
        const std::string name = T::kTypeName;
        ComponentType& t = Prepare(name);
        t.make = [] { return std::make_unique<T>(); };
        t.callbackMask = GameObject::CallbacksOf<T>();
        return ComponentTypeBuilder<T>(t);
    }
    const ComponentType* Find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    bool Has(const std::string& name) const { return types_.count(name) != 0; }

    // A sealed registry is a fixed table (the game's): registering into it
    // aborts, so every run that installs it reads the same types.
    void Seal() { sealed_ = true; }
    bool sealed() const { return sealed_; }
    // Unique to this registry and its contents: it changes with every
    // registration, so what was parsed against other contents is told apart.
    uint64_t stamp() const { return stamp_; }

    // The registry the game's code reads and registers into, installed by the
    // run (GameRun) or a test; not owned, nullptr: none.
    static void Use(ComponentRegistry* registry);
    static ComponentRegistry* Installed();

private:
    ComponentType& Prepare(const std::string& name);

    std::map<std::string, ComponentType> types_;
    bool sealed_ = false;
    uint64_t stamp_;
};

// The installed registry; none installed is a wiring fault (MissingService).
ComponentRegistry& Registry();

}  // namespace cs
