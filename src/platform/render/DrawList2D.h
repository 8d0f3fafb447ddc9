#pragma once
// Flat drawing in screen pixels for the UI canvases and the overlay pass:
// textured, tinted triangles in submission order (painter's order), batched
// by texture and clip. Filled by the UI each frame (capacity kept, so steady
// frames allocate nothing) and drawn by the GL backend after the 3D scene.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace cs {

struct Vertex2D {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 uv;        // 0 ... 1, origin bottom-left of the texture
    Color color;       // multiplies the texture
};

struct DrawBatch2D {
    Texture* texture = nullptr;  // nullptr: plain colour
    Rect clip{0, 0, 0, 0};       // screen pixels; width 0 means no clip
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList2D {
public:
    void Clear();
    // A rectangle of screen pixels with a texture rectangle (uv 0 ... 1).
    void AddQuad(const Rect& screen, const Rect& uv, Color color, Texture* texture);
    // Arbitrary triangles (radial fills, rounded shapes).
    void AddTriangles(const Vertex2D* vertices, uint32_t vertexCount, const uint16_t* indices,
                      uint32_t indexCount, Texture* texture);
    // Room for this much without growing (a scratch list filled now and then).
    void Reserve(uint32_t vertices, uint32_t indices, uint32_t batches);
    void PushClip(const Rect& screen);
    void PopClip();

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    // For moving already listed vertices in place (a turned UI element);
    // batches and indices stay as they are.
    Vertex2D* mutableVertices();
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch2D>& batches() const { return batches_; }

    // Moves on with every change of any list (a still frame test).
    static uint64_t changeStamp();

private:
    DrawBatch2D& BatchFor(Texture* texture);
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch2D> batches_;
    std::vector<Rect> clips_;
};

// The 2D lists the GL backend draws after the 3D scene each frame, lowest
// order first (UI canvases by their sort order, the overlay pass last). The
// UI fills its lists in its own Render hook, which runs before the GL one.
// Each scene has its own (scene.Registry<ScreenLayers>()).
class ScreenLayers {
public:
    void Add(const DrawList2D* list, int order);
    void Remove(const DrawList2D* list);
    struct Layer {
        int order;
        const DrawList2D* list;
    };
    const std::vector<Layer>& All() const { return layers_; }  // sorted by order

private:
    std::vector<Layer> layers_;
};

}  // namespace cs
