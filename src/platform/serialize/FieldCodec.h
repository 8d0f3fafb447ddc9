#pragma once
// How a field's JSON value becomes a C++ value. Built in: bool, int, float,
// double, std::string, enums that opt in to numbers (FieldCodecFwd.h),
// Vector2/3/4, Color ([r,g,b] or [r,g,b,a], 0 ... 1, or "#rrggbb[aa]"), Rect
// ([x,y,w,h]), Quaternion (Euler degrees [x,y,z]), std::vector<V>,
// TemplateRef (a template path such as "props/Cone"), and Ref<GameObject> /
// Ref<T> for components and Transform: an object path, resolved after every
// object of the file exists. A path that
// starts with "/" is from the scene's roots ("/HUD/Time"); any other path is
// from the root of the file being read ("." is that root itself); for Ref<T>
// the first T on that object is taken. null leaves a reference empty.
//
// Other modules add their own value types (sound clips, sprites, ...) by
// declaring FieldCodec<V> next to the type, with only FieldCodecFwd.h:
//   template <> struct FieldCodec<AudioClipRef> {
//       static void Read(const nlohmann::json& j, AudioClipRef& out, ReadContext& ctx);
//   };
// and defining Read in a .cpp file, which includes this header and
// <nlohmann/json.hpp>. A codec reports a bad value by throwing FieldError
// with a short reason; the loader adds the file, object path and field name.
// This header is for those .cpp files and the <Module>Components.cpp files.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/serialize/FieldCodecFwd.h"
#include "platform/serialize/TemplateRef.h"

namespace cs {

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a codec may ask of the loader while a file is read.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Resolves an object path once all objects of the file exist; `assign`
    // receives the object. An unknown path is reported as an error of the field.
    virtual void ResolveObject(const std::string& path,
                               std::function<void(GameObject&)> assign) = 0;
    // Loads (and caches) a template by path; throws FieldError when missing or broken.
    virtual TemplateRef LoadTemplate(const std::string& path) = 0;
    // The file being read, for messages.
    virtual const std::string& fileName() const = 0;
};

// The JSON operations of the templates below, defined in FieldCodec.cpp so
// that this header needs only the JSON library's declarations.
namespace detail {
void ExpectNumber(const nlohmann::json& j);
void ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max, const char* what);
// The number of elements of an array; throws FieldError for anything else.
size_t ArraySize(const nlohmann::json& j);
const nlohmann::json& Element(const nlohmann::json& j, size_t index);
// The object path a reference names: false for null; throws FieldError for
// anything but a text.
bool ReadObjectPath(const nlohmann::json& j, std::string& path);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext&);
};
template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& out, ReadContext&);
};
template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& out, ReadContext&);
};
template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& j, double& out, ReadContext&);
};
template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext&);
};
template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& out, ReadContext&);
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& out, ReadContext&);
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const nlohmann::json& j, Vector4& out, ReadContext&);
};
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, ReadContext&);
};
template <>
struct FieldCodec<Rect> {
    static void Read(const nlohmann::json& j, Rect& out, ReadContext&);
};
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& out, ReadContext&);
};
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && EnumReadAsNumber<E>::value>> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        int v = 0;
        FieldCodec<int>::Read(j, v, ctx);
        out = static_cast<E>(v);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const nlohmann::json& j, std::vector<V>& out, ReadContext& ctx) {
        const size_t size = detail::ArraySize(j);
        out.clear();
        out.resize(size);  // sized first: deferred references point into it
        for (size_t i = 0; i < size; ++i) {
            try {
                FieldCodec<V>::Read(detail::Element(j, i), out[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& j, Ref<GameObject>& out, ReadContext& ctx) {
        out = nullptr;
        std::string path;
        if (!detail::ReadObjectPath(j, path)) return;
        ctx.ResolveObject(path, [&out](GameObject& go) { out = Ref<GameObject>(&go); });
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
        out = nullptr;
        std::string path;
        if (!detail::ReadObjectPath(j, path)) return;
        ctx.ResolveObject(path, [&out, path](GameObject& go) {
            T* c = go.GetComponent<T>();
            if (!c) throw FieldError("object '" + path + "' has no component of the field's type");
            out = Ref<T>(c);
        });
    }
};

}  // namespace cs
