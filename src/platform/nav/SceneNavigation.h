#pragma once
// A scene's navigation mesh: built from the scene's solid static colliders
// (reached through the physics world) the first time an agent asks, which is
// when one first has a target to walk to. It lives and dies with the scene.
#include "platform/nav/NavMesh.h"

namespace cs {

class Scene;

class SceneNavigation {
public:
    // The mesh of `scene`, or nullptr when the scene has no physics world or
    // nothing walkable (logged once per scene).
    static const NavMesh* For(Scene& scene, const NavMeshSettings& settings = {});
    // Builds again from the colliders as they are now (after moving a static one).
    static const NavMesh* Rebuild(Scene& scene, const NavMeshSettings& settings = {});

    NavMesh mesh;
    bool tried = false;
};

}  // namespace cs
