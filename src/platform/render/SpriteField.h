#pragma once
// The scene-file form of a sprite: a picture resource path ("ui/button_green")
// or null. A picture that is missing logs one error line naming the file and
// leaves the field empty, so a screen still works without its art.
#include "platform/render/Texture.h"
#include "platform/serialize/FieldCodecFwd.h"

namespace cs {

template <>
struct FieldCodec<SpriteRef> {
    static void Read(const nlohmann::json& j, SpriteRef& out, ReadContext& ctx);
};

}  // namespace cs
