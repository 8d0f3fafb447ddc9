/*
 * Reads an enum from a scene file by name or index. The result is a position in names, so the
 * table must list the values in enum order from 0. With four names, 3 is accepted and 4 throws.
 */
#include "platform/ui/UiFields.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {

int ui_fields::ReadEnum(const nlohmann::json& j, const char* const* names, int count) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v >= 0 && v < count) return v;
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (int i = 0; i < count; ++i)
            if (s == names[i]) return i;
    }
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
    throw FieldError("expected one of " + list + " (or 0 ... " + std::to_string(count - 1) + ")");
}

}  // namespace cs
