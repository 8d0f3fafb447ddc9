/*
 * Builds one triangle in code and hands it to the object's renderer, or logs an error if there is
 * none.
 */
#include "helpers/MyTestMesh.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace cs {

void MyTestMesh::Start() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "MyTestMesh";
    // Positions and UVs share an index: vertex 2 at (-2, -1, 0) takes UV (0, 0).
    mesh->SetVertices({{-1, 1, 0}, {1, 1, 0}, {-2, -1, 0}});
    mesh->SetUV({{0, 1}, {1, 1}, {0, 0}});
    mesh->SetTriangles({0, 1, 2});
    // Normals are derived from the positions and triangles, so both must be set first.
    mesh->RecalculateNormals();
    transform().setPosition(Vector3(0));
    if (auto* holder = GetComponent<MeshRenderer>())
        holder->mesh = std::move(mesh);
    else
        Log::Error("HELPERS: " + gameObject().name() + ": MyTestMesh has no MeshRenderer to fill");
}

}  // namespace cs
