/*
 * Links method names in scene files to callable functions. Start-up code registers functions in
 * the installed table, reading a scene file looks up each binding's function there, and invoking
 * the binding finds the component on its target at that moment. A table must be installed first,
 * and an action registered before a scene that names it is read. Bindings point into the table, so
 * it must outlive them.
 */
#include "platform/ui/UiAction.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {

namespace {
UiActionTable*& Current() {
    static UiActionTable* current = nullptr;
    return current;
}
UiActionTable& Table() {
    if (!Current()) MissingService("UI action table", "a GameRun, or UiActionTable::Use()");
    return *Current();
}
std::string Key(const std::string& type, const std::string& method) {
    return type + "." + method;
}
}  // namespace

void UiActionTable::Register(const std::string& typeName, const std::string& methodName,
                             UiActionFn fn) {
    if (sealed_) {
        Log::Error("UI: the action " + typeName + "." + methodName +
                   " was registered into a fixed table; a test registers its own actions in a "
                   "table of its own");
        std::abort();
    }
    // Registering a name again replaces the function in place. std::map never moves its nodes, so
    // pointers that bindings already hold stay valid and then call the new function.
    actions_[Key(typeName, methodName)] = std::move(fn);
}

const UiActionFn* UiActionTable::Find(const std::string& typeName,
                                      const std::string& methodName) const {
    auto it = actions_.find(Key(typeName, methodName));
    return it == actions_.end() ? nullptr : &it->second;
}

void UiActionTable::Use(UiActionTable* table) {
    Current() = table;
}

UiActionTable* UiActionTable::Installed() {
    return Current();
}

void RegisterUiAction(const std::string& typeName, const std::string& methodName, UiActionFn fn) {
    Table().Register(typeName, methodName, std::move(fn));
}

const UiActionFn* FindUiAction(const std::string& typeName, const std::string& methodName) {
    return Table().Find(typeName, methodName);
}

void UiActionBinding::Invoke(const Component& owner) const {
    // A binding without an action, such as a default-made one, does nothing and logs nothing.
    if (!action || !*action) return;
    GameObject* go = target.get();
    if (!go) {
        Log::Error("UI: " + owner.name() + ": the object of " + component + "." + method +
                   " is gone");
        return;
    }
    for (auto& c : go->components()) {
        // Disabled components are passed over, so with two of the same type the first enabled one
        // gets the call.
        if (c->enabled() && std::strcmp(c->TypeName(), component.c_str()) == 0) {
            (*action)(*c);
            return;
        }
    }
    Log::Error("UI: " + owner.name() + ": no enabled " + component + " on '" + go->name() +
               "' for " + method);
}

void InvokeAll(const std::vector<UiActionBinding>& bindings, const Component& owner) {
    // The size is read again at each step, so a binding that an action appends still runs in this
    // call.
    for (size_t i = 0; i < bindings.size(); ++i) bindings[i].Invoke(owner);
}

void FieldCodec<UiActionBinding>::Read(const nlohmann::json& j, UiActionBinding& out,
                                       ReadContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected {\"target\": PATH, \"component\": TYPE, \"method\": NAME}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method")
            throw FieldError("unknown key '" + it.key() + "' (expected target, component, method)");
    for (const char* k : {"target", "component", "method"})
        if (!j.contains(k) || !j[k].is_string())
            throw FieldError(std::string("'") + k + "' must be a text");
    out.component = j["component"].get<std::string>();
    out.method = j["method"].get<std::string>();
    out.action = FindUiAction(out.component, out.method);
    if (!out.action)
        throw FieldError("no UI action " + out.component + "." + out.method + " is registered");
    const std::string path = j["target"].get<std::string>();
    // The callback writes through a reference to out, so out must stay at its address until the
    // path has been resolved.
    ctx.ResolveObject(path, [&out](GameObject& go) { out.target = Ref<GameObject>(&go); });
}

}  // namespace cs
