#pragma once
// The enabled renderers, cameras, lights and environments of the running
// game, kept as they enable and disable so drawing never searches the scene.
#include <vector>

namespace cs {

class Renderer;
class Camera;
class Light;
class Environment;

class RenderWorld {
public:
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(Light* l);
    static void Remove(Light* l);
    static void Add(Environment* e);
    static void Remove(Environment* e);

    // In the order they were enabled.
    static const std::vector<Renderer*>& renderers();
    static const std::vector<Camera*>& cameras();
    // The light and environment in use: the first enabled; nullptr when none.
    static Light* light();
    static Environment* environment();
};

}  // namespace cs
