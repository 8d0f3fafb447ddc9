#pragma once
// Named actions that scene files bind to buttons and sliders. Game code
// exposes its methods once at start-up, under the component's own type name:
//   RegisterUiAction("OnPause", &GameMenuParking::OnPause);
// and a scene names the object, the component type and the method:
//   "onClick": [ { "target": "/Menu", "component": "GameMenuParking", "method": "OnPause" } ]
// An action that is not registered is an error of the scene file's field.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/serialize/FieldCodecFwd.h"

namespace cs {

using UiActionFn = std::function<void(Component&)>;

// The actions by type and method name. Bound buttons point into it: it is
// never copied or moved.
class UiActionTable {
public:
    UiActionTable() = default;
    UiActionTable(const UiActionTable&) = delete;
    UiActionTable& operator=(const UiActionTable&) = delete;

    void Register(const std::string& typeName, const std::string& methodName, UiActionFn fn);
    const UiActionFn* Find(const std::string& typeName, const std::string& methodName) const;
    // A sealed table is a fixed one (the game's): registering into it aborts.
    void Seal() { sealed_ = true; }

    // The table the game's code reads and registers into, installed by the
    // run (GameRun) or a test; not owned, nullptr: none.
    static void Use(UiActionTable* table);
    static UiActionTable* Installed();

private:
    std::map<std::string, UiActionFn> actions_;
    bool sealed_ = false;
};

// Into and from the installed table; none installed is a wiring fault (MissingService).
void RegisterUiAction(const std::string& typeName, const std::string& methodName, UiActionFn fn);
// nullptr when no such action is registered.
const UiActionFn* FindUiAction(const std::string& typeName, const std::string& methodName);

// A method of a registered component, under the type name its CS_COMPONENT declares.
template <class T>
void RegisterUiAction(const std::string& methodName, void (T::*method)()) {
    static_assert(std::is_same_v<typename T::RegisteredType, T>,
                  "the action's component declares CS_COMPONENT(ItsOwnName)");
    RegisterUiAction(T::kTypeName, methodName,
                     [method](Component& c) { (static_cast<T&>(c).*method)(); });
}

struct UiActionBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    const UiActionFn* action = nullptr;

    // Calls the action on the first component of that type on the target;
    // a target that is gone or lacks the component logs one error line.
    void Invoke(const Component& owner) const;
};

void InvokeAll(const std::vector<UiActionBinding>& bindings, const Component& owner);

template <>
struct FieldCodec<UiActionBinding> {
    static void Read(const nlohmann::json& j, UiActionBinding& out, ReadContext& ctx);
};

}  // namespace cs
