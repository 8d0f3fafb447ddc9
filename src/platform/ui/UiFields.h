#pragma once
// Scene-file forms of the UI's value types:
//   sprites    a resource path ("ui/button_green") or null; a picture that is
//              missing logs one error line naming the file and leaves the
//              image plain, so a screen still works without its art;
//   enums      the value's name ("MiddleCenter", "Radial360") or its number.
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {

template <>
struct FieldCodec<SpriteRef> {
    static void Read(const nlohmann::json& j, SpriteRef& out, ReadContext& ctx);
};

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
