// Part of cs_render_text: 3D text meshes read anchors from scene files too.
#include <nlohmann/json.hpp>

#include "platform/render/Font.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {

// Reads a text anchor from a scene file, either as an index or as an exact, case-sensitive name.
// Anything else falls through to the FieldError and leaves out untouched.
void FieldCodec<TextAnchor, void>::Read(const nlohmann::json& j, TextAnchor& out, ReadContext&) {
    // The position in this table is the enum value, so it must keep TextAnchor's order: 4 and
    // "MiddleCenter" give the same anchor.
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 9) {
        out = static_cast<TextAnchor>(j.get<int>());
        return;
    }
    if (j.is_string())
        for (int i = 0; i < 9; ++i)
            if (j.get<std::string>() == kNames[i]) {
                out = static_cast<TextAnchor>(i);
                return;
            }
    throw FieldError(
        "expected a text anchor such as \"UpperLeft\" or \"MiddleCenter\" (or 0 ... 8)");
}

}  // namespace cs
