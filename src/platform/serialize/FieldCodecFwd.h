#pragma once
// Enough to declare a type's scene-file codec beside the type, without the
// JSON library or the loader:
//   template <> struct FieldCodec<TextAnchor> {
//       static void Read(const nlohmann::json& j, TextAnchor& out, ReadContext& ctx);
//   };
// Declare it in the type's own header, so that no registration can miss it
// and read the value with a generic codec instead (see FieldCodec.h).
#include <nlohmann/json_fwd.hpp>
#include <type_traits>

namespace cs {

class ReadContext;

template <class V, class Enable = void>
struct FieldCodec;

// An enum that scene files give as its number says so beside its type:
//   template <> struct EnumReadAsNumber<SteeringWheel::Axis> : std::true_type {};
// Any other enum needs its own codec (by name), so a registration that does
// not see that codec fails to compile instead of reading numbers.
template <class E>
struct EnumReadAsNumber : std::false_type {};

}  // namespace cs
