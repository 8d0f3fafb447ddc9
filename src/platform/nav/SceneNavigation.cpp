/*
 * Builds a scene's navigation mesh on demand and keeps it in the scene's registry. A request
 * returns the stored mesh once a build has been attempted; before that it feeds the physics
 * world's static solid colliders into a geometry and builds from it. The attempt flag, not the
 * mesh's validity, decides this, so a failed build is not retried until a rebuild is asked for.
 */
#include "platform/nav/SceneNavigation.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/PhysicsWorld.h"

namespace cs {

// Once a build was attempted, `settings` is ignored; different ones take effect through Rebuild.
const NavMesh* SceneNavigation::For(Scene& scene, const NavMeshSettings& settings) {
    auto& nav = scene.Registry<SceneNavigation>();
    if (!nav.tried) return Rebuild(scene, settings);
    return nav.mesh.valid() ? &nav.mesh : nullptr;
}

const NavMesh* SceneNavigation::Rebuild(Scene& scene, const NavMeshSettings& settings) {
    auto& nav = scene.Registry<SceneNavigation>();
    // Set before the first early return, so a scene without physics logs its error once.
    nav.tried = true;
    PhysicsWorld* physics = FindSubsystem<PhysicsWorld>();
    if (!physics) {
        Log::Error("NAV: no physics world, so no navigation mesh; agents stay where they are");
        return nullptr;
    }
    const auto start = std::chrono::steady_clock::now();
    NavGeometry geometry;
    const auto colliders = physics->StaticSolidColliders();
    for (const Collider* c : colliders) geometry.AddCollider(*c);
    if (!nav.mesh.Build(geometry, settings)) return nullptr;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[160];
    std::snprintf(line, sizeof line,
                  "NAV: navigation mesh of %d polygons from %zu colliders in %.1f ms",
                  nav.mesh.polygonCount(), colliders.size(), ms);
    Log::Info(line);
    return &nav.mesh;
}

}  // namespace cs
