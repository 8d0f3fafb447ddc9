#pragma once
// Enough to declare a type's scene-file codec beside the type, without the
// JSON library or the loader:
//   template <> struct FieldCodec<TextAnchor> {
//       static void Read(const nlohmann::json& j, TextAnchor& out, ReadContext& ctx);
//   };
// Declare it in the type's own header, so that no registration can miss it
// and read the value with a generic codec instead (see FieldCodec.h).
#include <nlohmann/json_fwd.hpp>

namespace cs {

class ReadContext;

template <class V, class Enable = void>
struct FieldCodec;

}  // namespace cs
