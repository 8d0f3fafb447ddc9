#pragma once
// Scene-file forms of the UI's value types: sprites as render/SpriteField.h
// reads them; enums by the value's name ("MiddleCenter", "Radial360") or number.
#include <memory>
#include <string>

#include "platform/render/SpriteField.h"
#include "platform/render/Texture.h"
#include "platform/serialize/FieldCodecFwd.h"

namespace cs {

namespace ui_fields {
// Reads a name out of `names` (or an index below `count`); throws FieldError listing the names.
int ReadEnum(const nlohmann::json& j, const char* const* names, int count);
}  // namespace ui_fields

// Declares the scene-file codec of an enum read by name.
#define CS_UI_ENUM_FIELD(Enum)                                                  \
    template <>                                                                 \
    struct FieldCodec<Enum, void> {                                             \
        static void Read(const nlohmann::json& j, Enum& out, ReadContext& ctx); \
    };

}  // namespace cs
