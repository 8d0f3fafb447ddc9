/*
 * Turns a JSON value into a sprite through the path-keyed cache behind Sprite::Load.
 */
#include "platform/render/SpriteField.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {

void FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& out, ReadContext& ctx) {
    // Cleared first, so null, a thrown FieldError or a failed load leaves no earlier sprite
    // behind.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected a sprite path");
    const std::string path = j.get<std::string>();
    out = Sprite::Load(path);
    if (!out) Log::Error("RENDER: " + ctx.fileName() + ": sprite '" + path + "' not found");
}

}  // namespace cs
