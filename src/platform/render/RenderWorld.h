#pragma once
// The enabled renderers, cameras, lights and environments of one scene, kept
// as they enable and disable so drawing never searches the scene. Each scene
// has its own (scene.Registry<RenderWorld>()), so no other scene draws them.
#include <vector>

#include "platform/render/DrawBatches.h"

namespace cs {

class Component;
class Renderer;
class Camera;
class Light;
class Environment;

class RenderWorld {
public:
    // The registry of the scene the component lives in; nullptr before it is
    // on an object and once it is dead.
    static RenderWorld* Of(const Component& c);

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(Environment* e);
    void Remove(Environment* e);

    // In the order they were enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The light and environment in use: the first enabled; nullptr when none.
    Light* light() const { return lights_.empty() ? nullptr : lights_.front(); }
    Environment* environment() const {
        return environments_.empty() ? nullptr : environments_.front();
    }
    // The renderers gathered into few draws; told of every enable and disable.
    DrawBatches& batches() { return batches_; }

private:
    DrawBatches batches_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
};

}  // namespace cs
