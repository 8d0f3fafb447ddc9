#pragma once
// The forward renderer (OpenGL 3.3 core / GLES 3.0), an engine subsystem
// drawing in the Render phase: every enabled camera in depth order with its
// viewport and clear, opaque surfaces then blended ones (world sprites and
// text in sorting layer and order), lit by one directional light with a
// shadow map and linear fog; then every ScreenLayers list on top. Presents
// the frame through the window. F12 saves a screenshot. Opaque meshes are
// drawn as the scene's merged batches (DrawBatches), so a level takes a few
// dozen draw calls in both passes.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/gl/FrameStats.h"
#include "platform/render/RenderQuality.h"

namespace cs {

class SdlWindow;

class GlRenderer final : public EngineSubsystem {
public:
    explicit GlRenderer(SdlWindow& window);
    ~GlRenderer() override;

    // Needs the window open; false after one error line when GL is unusable.
    bool Init();
    SubsystemPhase phase() const override { return SubsystemPhase::Render; }
    void Render() override;
    // A first picture at once, before the scene's first frame is drawn: the
    // window cleared to the colour the running scene's first camera clears
    // to (the start screen's sky). It counts as a drawn frame.
    void ShowFirstPicture();
    // Draws the running scene once without showing it: its pictures and
    // meshes uploaded, the merged batches in GPU buffers, the shadow map made
    // and the driver's shader variants for each of its draws compiled (a
    // software renderer compiles one on the first draw of each kind, tens of
    // milliseconds apiece). What is on the screen stays.
    void Prepare();
    // A scene just loaded: its next few frames (the first after its Starts)
    // are each drawn by Prepare() and not shown, so that its first frame on
    // the screen waits for nothing; the picture on the screen (the loading
    // screen, the first picture) stays up meanwhile.
    void PrepareNextFrames();
    // Frames are held: the engine's last frame was one of those (or the
    // scene has run none yet). The frame loop then has to run a step of the
    // game in each of its frames, or the held frames would never end.
    bool preparing() const;
    // The seconds this frame's Render spent in Prepare (0 in most frames):
    // loading, behind the picture already shown; the frame was not shown.
    double preparedSeconds() const;
    // Meshes and pictures that went to the GPU for the first time since the
    // last Prepare (-1 before one): what a shown frame had to wait for.
    long long uploadsSincePrepare() const;
    // Saves the next drawn frame as a PNG at `path`.
    void RequestScreenshot(const std::string& path);
    // The last screenshot saved (requested or F12) could not be written.
    bool lastScreenshotFailed() const;

    // On (the default), still and rigid parts are merged and repeated ones
    // instanced (DrawBatches); off, every renderer is its own draw, for
    // comparing pictures and costs.
    void setMerging(bool on);

    // Mesa's llvmpipe, softpipe or swrast: no anisotropic filtering, a lower quality.
    bool softwareRenderer() const;
    int shadowMapSize() const;
    // The shadow map's texture exists: only once a frame has cast shadows.
    bool shadowMapAllocated() const;
    // Frames whose shadow map was kept from the frame before: nothing casting
    // moved and the map's region stayed.
    long long shadowMapReuses() const;
    // Copies of the instances a camera sees of a batch sent so far (GlBatchBuffers).
    long long batchCopiesSent() const;
    // Times the map of the still casters was drawn: once for a region, and
    // again when a still caster changed or a settled one started moving.
    long long stillShadowMapDraws() const;
    // On (the default), what stands still casts into a map that is kept;
    // off, every caster counts as moving and is drawn each frame it moves
    // anything, for comparing pictures and costs.
    void setStillShadows(bool on);
    const FrameStats& stats() const;
    // Frames drawn and shown so far; a still screen skips some (OnDemandRendering).
    long long drawnFrames() const;
    // The drawn frame (counted as drawnFrames) that first showed something
    // other than black; -1 before then.
    long long firstContentFrame() const;
    // When that frame was shown, in seconds since the process started; -1 before.
    double firstContentSeconds() const;
    // The player's quality setting; read by Init, where the choice is made
    // (see RenderQuality) and logged.
    void setQualitySetting(QualitySetting q);
    const QualityChoice& quality() const;
    // The share of the window's size the last frame's 3D pass was drawn at.
    float sceneScale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cs
