/*
 * Turns JSON values from scene files into meshes, materials, clear flags and text anchors. A mesh
 * object goes to ReadShape or ReadData depending on whether it has a "shape" key. KeyReader fills
 * variables that already hold their defaults and remembers the keys it was told of, so that Finish
 * can refuse the rest. Input that does not fit ends in a FieldError, and the factories are called
 * only after the keys have passed.
 */
#include "platform/render/RenderCodecs.h"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/render/Font.h"
#include "platform/render/MeshFactory.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {
namespace {

using json = nlohmann::json;

// Reads the keys of a mesh or material object, refusing any it does not know.
class KeyReader {
public:
    // Keeps references to `j` and `ctx`, so both must outlive the reader.
    KeyReader(const json& j, ReadContext& ctx, std::string what)
        : j_(j), ctx_(ctx), what_(std::move(what)) {}
    template <class V>
    KeyReader& Opt(const char* key, V& value) {
        // The key is noted even when the object lacks it. In that case `value` stays as it was,
        // which is how defaults survive.
        known_.push_back(key);
        if (auto it = j_.find(key); it != j_.end()) {
            try {
                FieldCodec<V>::Read(*it, value, ctx_);
            } catch (const FieldError& e) {
                // Puts the object and key in front of the inner message, as in "box mesh 'size':
                // ...".
                throw FieldError(what_ + " '" + key + "': " + e.what());
            }
        }
        return *this;
    }
    // For keys the caller reads itself, such as "shape" and "axis"; without this Finish would
    // refuse them.
    KeyReader& Known(const char* key) {
        known_.push_back(key);
        return *this;
    }
    // Must come last in the chain: a key not yet passed to Opt or Known counts as unknown.
    void Finish() const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (std::find(known_.begin(), known_.end(), it.key()) == known_.end())
                throw FieldError("unknown " + what_ + " key '" + it.key() + "'");
    }

private:
    const json& j_;
    ReadContext& ctx_;
    std::string what_;
    std::vector<std::string> known_;
};

Axis ReadAxis(const json& j) {
    // A JSON value that is not a string compares unequal to all three names, so it ends at the
    // throw as well.
    if (j == "x") return Axis::X;
    if (j == "y") return Axis::Y;
    if (j == "z") return Axis::Z;
    throw FieldError("mesh 'axis': expected \"x\", \"y\" or \"z\"");
}

MeshRef ReadShape(const std::string& shape, const json& j, ReadContext& ctx) {
    const std::string what = shape + " mesh";
    KeyReader r(j, ctx, what);
    r.Known("shape");
    MeshRef mesh;
    if (shape == "box") {
        // Scene files get the defaults written in these branches, not those in MeshFactory's
        // declarations, so the two sets have to be changed together.
        Vector3 size{1, 1, 1};
        r.Opt("size", size).Finish();
        mesh = MeshFactory::Box(size);
    } else if (shape == "cylinder") {
        float radius = 0.5f, height = 1.f;
        int segments = 24;
        Axis axis = Axis::Y;
        r.Opt("radius", radius)
            .Opt("height", height)
            .Opt("segments", segments)
            .Known("axis")
            .Finish();
        if (auto it = j.find("axis"); it != j.end()) axis = ReadAxis(*it);
        // Checked here because Cylinder raises small counts to 3 without a word and sets no upper
        // limit.
        if (segments < 3 || segments > 256)
            throw FieldError("cylinder mesh 'segments': expected 3 ... 256");
        mesh = MeshFactory::Cylinder(radius, height, segments, axis);
    } else if (shape == "plane") {
        Vector2 size{10, 10}, tiling{1, 1};
        r.Opt("size", size).Opt("tiling", tiling).Finish();
        mesh = MeshFactory::Plane(size, tiling);
    } else if (shape == "wedge") {
        Vector3 size{1, 1, 1};
        r.Opt("size", size).Finish();
        mesh = MeshFactory::Wedge(size);
    } else if (shape == "carBody") {
        CarBodyShape s;
        r.Opt("length", s.length)
            .Opt("width", s.width)
            .Opt("groundClearance", s.groundClearance)
            .Opt("bodyHeight", s.bodyHeight)
            .Opt("cornerRadius", s.cornerRadius)
            .Opt("cabinHeight", s.cabinHeight)
            .Opt("cabinLength", s.cabinLength)
            .Opt("cabinTopLength", s.cabinTopLength)
            .Opt("cabinInset", s.cabinInset)
            .Opt("cabinOffset", s.cabinOffset)
            .Finish();
        mesh = MeshFactory::CarBody(s);
    } else if (shape == "lines") {
        float width = 0.12f, lift = 0.01f;
        std::vector<Vector4> raw;
        r.Opt("width", width).Opt("lift", lift).Opt("segments", raw).Finish();
        std::vector<LineSegment> segments;
        // A segment [x0, z0, x1, z1] lands in x, y, z, w, so v.y is the first z and v.z the second
        // x.
        for (const Vector4& v : raw) segments.push_back({{v.x, v.y}, {v.z, v.w}});
        mesh = MeshFactory::Lines(segments, width, lift);
    } else if (shape == "bay") {
        Vector2 size{2.6f, 5.2f};
        float lineWidth = 0.12f, lift = 0.01f;
        r.Opt("size", size).Opt("lineWidth", lineWidth).Opt("lift", lift).Finish();
        mesh = MeshFactory::ParkingBay(size, lineWidth, lift);
    } else {
        throw FieldError(
            "unknown mesh shape '" + shape +
            "' (box, cylinder, plane, wedge, carBody, lines, bay, or vertices/uv/triangles)");
    }
    return mesh;
}

MeshRef ReadData(const json& j, ReadContext& ctx) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    // Read as signed so that a negative index can be reported; cast straight to unsigned, -1 would
    // become 4294967295.
    std::vector<int> triangles;
    KeyReader(j, ctx, "mesh")
        .Opt("vertices", vertices)
        .Opt("uv", uv)
        .Opt("triangles", triangles)
        .Finish();
    std::vector<uint32_t> tri;
    for (int i : triangles) {
        if (i < 0) throw FieldError("mesh 'triangles': negative index");
        tri.push_back(static_cast<uint32_t>(i));
    }
    std::string why;
    // FromData would log the reason and return nullptr. Testing a throwaway mesh first lets the
    // reason reach the caller as a FieldError. The vectors are not moved into it because FromData
    // still needs them.
    Mesh probe;
    probe.SetVertices(vertices);
    probe.SetUV(uv);
    probe.SetTriangles(tri);
    if (!probe.IsValid(&why)) throw FieldError("mesh: " + why);
    return MeshFactory::FromData(std::move(vertices), std::move(uv), std::move(tri));
}

}  // namespace

void FieldCodec<MeshRef>::Read(const json& j, MeshRef& out, ReadContext& ctx) {
    // Cleared first, so null in the file means no mesh, and a throw leaves no earlier mesh behind.
    out = nullptr;
    if (j.is_null()) return;
    if (j.is_string()) {
        // With an empty object for its parameters, a bare name takes the same path as an object
        // holding only "shape" and gets the defaults.
        out = ReadShape(j.get<std::string>(), json::object(), ctx);
    } else if (j.is_object()) {
        auto shape = j.find("shape");
        // The presence of the key alone decides. An object with both "shape" and "vertices" is
        // read as a shape, and Finish then refuses "vertices".
        if (shape == j.end()) {
            out = ReadData(j, ctx);
        } else {
            if (!shape->is_string()) throw FieldError("mesh 'shape': expected a name");
            out = ReadShape(shape->get<std::string>(), j, ctx);
        }
    } else {
        throw FieldError("expected a mesh shape name or object");
    }
}

void FieldCodec<MaterialRef>::Read(const json& j, MaterialRef& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_object()) throw FieldError("expected a material object");
    // Keys left out of the file keep the values MaterialDesc starts with. `out` stays null until
    // all keys have been accepted.
    MaterialDesc d;
    KeyReader(j, ctx, "material")
        .Opt("color", d.color)
        .Opt("texture", d.texture)
        .Opt("tiling", d.tiling)
        .Opt("offset", d.offset)
        .Opt("transparent", d.transparent)
        .Opt("unlit", d.unlit)
        .Finish();
    out = Material::Shared(d);
}

void FieldCodec<CameraClearFlags>::Read(const json& j, CameraClearFlags& out, ReadContext&) {
    static const std::map<std::string, CameraClearFlags> names = {
        {"solidColor", CameraClearFlags::SolidColor},
        {"depth", CameraClearFlags::Depth},
        {"nothing", CameraClearFlags::Nothing}};
    // `out` is written only on a match, so after an error the caller still has its earlier value,
    // unlike with meshes and materials.
    if (j.is_string()) {
        auto it = names.find(j.get<std::string>());
        if (it != names.end()) {
            out = it->second;
            return;
        }
    }
    throw FieldError("expected \"solidColor\", \"depth\" or \"nothing\"");
}

// Declared with TextAnchor in Font.h.
void FieldCodec<TextAnchor>::Read(const json& j, TextAnchor& out, ReadContext&) {
    // The position in this list is cast to the enum, so the order must match TextAnchor.
    // "MiddleCenter" is entry 4, the same anchor as the number 4.
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    // A number written as 4.0 is a float to the JSON library and is refused here.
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
