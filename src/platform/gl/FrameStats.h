#pragma once
// What the last frame cost the GPU side, for benchmarks and the debug overlay.
namespace cs {

struct FrameStats {
    int drawCalls = 0;  // every glDraw* of the frame, shadows and 2D included
    int shadowDrawCalls = 0;
    int shadowTriangles = 0;
    int screenDrawCalls = 0;  // 2D layers
    int triangles = 0;
    int culled = 0;  // renderers outside a camera's view
    void Reset() { *this = FrameStats{}; }
};

}  // namespace cs
