#pragma once
// How scene files give meshes, materials and camera clear modes.
//
// Mesh: a shape name with its defaults, or an object with the shape and any
// of its parameters (metres), or raw data:
//   "box"                    {"shape":"box","size":[1,1,1]}
//   {"shape":"cylinder","radius":0.5,"height":1,"segments":24,"axis":"x"}
//   {"shape":"plane","size":[10,10],"tiling":[1,1]}
//   {"shape":"wedge","size":[1,1,1]}
//   {"shape":"carBody","length":4.2,"width":1.8,"groundClearance":0.3,"bodyHeight":0.65,
//    "cornerRadius":0.25,"cabinHeight":0.55,"cabinLength":2.2,"cabinTopLength":1.3,
//    "cabinInset":0.1,"cabinOffset":-0.25}
//   {"shape":"lines","width":0.12,"lift":0.01,"segments":[[x0,z0,x1,z1],...]}
//   {"shape":"bay","size":[2.6,5.2],"lineWidth":0.12,"lift":0.01}
//   {"vertices":[[x,y,z],...],"uv":[[u,v],...],"triangles":[0,1,2,...]}
// Material: {"color":[r,g,b] or [r,g,b,a] or "#rrggbb[aa]", "texture":"textures/asphalt",
//            "tiling":[8,8], "offset":[0,0], "transparent":false, "unlit":false}
//   every key optional; alpha below 1 makes it transparent. Equal materials are shared.
// Camera clear flags: "solidColor", "depth" or "nothing".
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/serialize/FieldCodecFwd.h"

namespace cs {

template <>
struct FieldCodec<MeshRef> {
    static void Read(const nlohmann::json& j, MeshRef& out, ReadContext& ctx);
};
template <>
struct FieldCodec<MaterialRef> {
    static void Read(const nlohmann::json& j, MaterialRef& out, ReadContext& ctx);
};
template <>
struct FieldCodec<CameraClearFlags> {
    static void Read(const nlohmann::json& j, CameraClearFlags& out, ReadContext& ctx);
};

}  // namespace cs
