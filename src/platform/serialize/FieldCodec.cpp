/*
 * Turns JSON values into field values, checking their type and shape and throwing FieldError with
 * a reason when they do not fit. The helpers in detail do the JSON work for these codecs and for
 * the templates in the header. The codecs here work from the value alone, except the template one,
 * which calls back into the loader through ReadContext and may cause another file to be read.
 */
#include "platform/serialize/FieldCodec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/serialize/SceneLoader.h"

namespace cs {
namespace detail {

void ExpectNumber(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError(std::string("expected a number, found ") + j.type_name());
}

// Accepts min to max elements and writes only as many as the array has, so with 3 to 4 allowed the
// caller must preset out[3]. Elements are stored one by one: a text in third place throws after
// the first two are written.
void ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max, const char* what) {
    if (!j.is_array() || j.size() < min || j.size() > max)
        throw FieldError(std::string("expected ") + what);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError(std::string("expected ") + what);
        out[i] = j[i].get<float>();
    }
}

size_t ArraySize(const nlohmann::json& j) {
    if (!j.is_array()) throw FieldError("expected an array");
    return j.size();
}

// Adds no bounds check: index must be below what ArraySize returned for the same value.
const nlohmann::json& Element(const nlohmann::json& j, size_t index) {
    return j[index];
}

bool ReadObjectPath(const nlohmann::json& j, std::string& path) {
    if (j.is_null()) return false;
    if (!j.is_string()) throw FieldError("expected an object path");
    path = j.get<std::string>();
    return true;
}

}  // namespace detail

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ParseHexColor(const std::string& s) {
    const char* bad = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw FieldError(bad);
    float v[4] = {1, 1, 1, 1};
    // "#ff8000" takes three rounds: ff is 255 and becomes 1, 80 is 128 and becomes about 0.502, 00
    // becomes 0. Only the nine-character form reaches a fourth round; otherwise alpha stays 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) throw FieldError(bad);
        v[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color(v[0], v[1], v[2], v[3]);
}

}  // namespace

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, ReadContext&) {
    if (!j.is_boolean())
        throw FieldError(std::string("expected true or false, found ") + j.type_name());
    out = j.get<bool>();
}

void FieldCodec<int>::Read(const nlohmann::json& j, int& out, ReadContext&) {
    detail::ExpectNumber(j);
    double d = j.get<double>();
    // 3.0 passes and becomes 3; 2.5 is refused rather than rounded.
    if (std::floor(d) != d) throw FieldError("expected a whole number");
    // Checked while still a double, since converting a value outside int's range is undefined.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw FieldError("number out of range");
    out = static_cast<int>(d);
}

void FieldCodec<float>::Read(const nlohmann::json& j, float& out, ReadContext&) {
    detail::ExpectNumber(j);
    out = j.get<float>();
}

void FieldCodec<double>::Read(const nlohmann::json& j, double& out, ReadContext&) {
    detail::ExpectNumber(j);
    out = j.get<double>();
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, ReadContext&) {
    if (!j.is_string()) throw FieldError(std::string("expected a text, found ") + j.type_name());
    out = j.get<std::string>();
}

void FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& out, ReadContext&) {
    // The members are filled as a float array starting at x, so Vector2 must keep x and y adjacent
    // and in this order.
    detail::ReadFloats(j, &out.x, 2, 2, "an array of 2 numbers");
}

void FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& out, ReadContext&) {
    detail::ReadFloats(j, &out.x, 3, 3, "an array of 3 numbers");
}

void FieldCodec<Vector4>::Read(const nlohmann::json& j, Vector4& out, ReadContext&) {
    detail::ReadFloats(j, &out.x, 4, 4, "an array of 4 numbers");
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, ReadContext&) {
    if (j.is_string()) {
        out = ParseHexColor(j.get<std::string>());
        return;
    }
    // Alpha starts at 1, so [r, g, b] is opaque and still passes the range check over all four
    // parts.
    float v[4] = {1, 1, 1, 1};
    detail::ReadFloats(j, v, 3, 4, "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    for (float c : v)
        if (c < 0.f || c > 1.f) throw FieldError("colour parts go from 0 to 1");
    out = Color(v[0], v[1], v[2], v[3]);
}

void FieldCodec<Rect>::Read(const nlohmann::json& j, Rect& out, ReadContext&) {
    float v[4];
    detail::ReadFloats(j, v, 4, 4, "a rectangle [x, y, width, height]");
    out = Rect{v[0], v[1], v[2], v[3]};
}

void FieldCodec<Quaternion>::Read(const nlohmann::json& j, Quaternion& out, ReadContext&) {
    Vector3 e;
    detail::ReadFloats(j, &e.x, 3, 3, "Euler angles [x, y, z] in degrees");
    out = math::Euler(e);
}

void FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx) {
    // Emptied first, so null, a wrong type or a failed load leaves no earlier template behind.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string())
        throw FieldError(std::string("expected a template path, found ") + j.type_name());
    out = ctx.LoadTemplate(j.get<std::string>());
}

}  // namespace cs
