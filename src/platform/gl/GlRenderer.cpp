/*
 * Draws the running scene with OpenGL each frame and puts the result in the window. Render decides
 * whether a frame is prepared unseen, skipped as unchanged, or drawn and shown; a drawn one goes
 * through DrawFrame, which updates the merged batches and their buffers, lights the scene,
 * refreshes the shadow maps, draws the cameras in depth order into the scaled target and lays the
 * 2D layers on top at window size. The steps share their state through Impl: caches, per-frame
 * lists, stamps and GL objects that live from Init to the destructor. Init must succeed first,
 * since drawing returns at once until the ready flag is set. The shadow maps outlive a frame and
 * are redrawn only when stamps of their casters or the region change.
 */
#include "platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/gl/FirstContentProbe.h"
#include "platform/gl/GlBatchBuffers.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlQuality.h"
#include "platform/gl/GlShaders.h"
#include "platform/gl/GlShadowMap.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/ShadowCasters.h"
#include "platform/gl/ShadowRegion.h"
#include "platform/input/Input.h"
#include "platform/io/ProcessClock.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Environment.h"
#include "platform/render/InstanceCulling.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OnDemandRendering.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/window/SdlWindow.h"

namespace cs {

namespace {

constexpr float kMaxAnisotropy = 8.f;
// The frames of a new scene drawn but not shown. What a level shows appears
// over its first two frames (the car and the HUD as it starts, the
// bay and the hints next, the car's parts merged again once seen moving on
// the third), each a wait for uploads and merging; behind the loading
// picture, 50 ms of the game's time pass unseen instead.
constexpr int kPreparedFrames = 3;
// The first picture of a scene with no camera that clears to a colour.
constexpr Color kFirstPictureColour{0.66f, 0.8f, 0.93f, 1.f};

// Folds one value into a running stamp. The result depends on order, and the added constant makes
// even Mix(0, 0) non-zero, so a version of 0 still leaves its mark. Unsigned overflow simply
// wraps.
uint64_t Mix(uint64_t seed, uint64_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// Approximates the sRGB curve with a power of 2.2, so lighting sums are done on linear values: a
// channel of 0.5 becomes about 0.22, while 0 and 1 stay put. Alpha is dropped, and callers that
// need it pass it on unchanged.
Vector3 Linear(Color c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}

// Sort keys are copied in once per camera, so comparisons need no layer lookups or bounds. Squared
// distance orders the same as distance and spares the root.
struct DrawItem {
    Renderer* renderer;
    float distance;  // squared, from the camera to the bounds' centre
    int layer;       // sorting layer's position
    int order;
};

// What one renderer draws this frame.
struct DrawSource {
    // The pointers are borrowed from the renderer or from Impl's quad and serve for one draw only.
    // A null mesh means there is nothing to draw.
    const Mesh* mesh = nullptr;
    Texture* texture = nullptr;
    Matrix4 model{1.f};
    Vector4 uvTransform{1, 1, 0, 0};
    Color color;
    SamplerKind sampler = SamplerKind::Repeat;
};

}  // namespace

// GL objects in here are freed by ~GlRenderer through explicit Release calls, not by member
// destructors alone. The window is held by reference and must outlive the renderer.
struct GlRenderer::Impl {
    explicit Impl(SdlWindow& w) : window(w) {}
    SdlWindow& window;
    GlShaders shaders;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlShadowMap shadowMap;
    QualitySetting qualitySetting = QualitySetting::Auto;
    GlQuality quality;  // scale of the 3D pass and shadow map size
    FirstContentProbe firstContent;
    // Index of the frame counted by drawnFrames in which content was first found; -1 until then,
    // which no drawn frame can equal.
    long long firstContentFrame = -1;
    GlBatchBuffers batchBuffers;
    bool merging = true;
    bool ready = false;
    bool software = false;
    bool gles = false;
    bool shadowsAvailable = false;
    FrameStats stats;
    RenderWorld* world = nullptr;  // the running scene's, for this frame
    const ScreenLayers* layers = nullptr;

    // Working lists are members so that clearing and refilling them each frame reuses their
    // memory.
    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque, blended;
    std::vector<std::pair<float, uint32_t>> batchOrder;    // squared distance, batch index
    std::vector<uint32_t> fineInstances, coarseInstances;  // of the batch being drawn
    MeshRef quad;                                          // unit quad for sprites
    std::string screenshotPath;
    bool lastScreenshotFailed = false;
    std::vector<uint8_t> readback;

    GLuint screenVao = 0, screenVbo = 0, screenEbo = 0;
    // Bytes allocated for the two buffers, not bytes in use; DrawScreenLayers only ever grows
    // them.
    size_t screenVboBytes = 0, screenEboBytes = 0;

    // Per frame.
    bool shadowThisFrame = false;
    bool shadowThisCamera = false;  // shadowThisFrame, and the camera drawn takes them
    // The still map is drawn again only when the region or a still caster
    // changed; the moving part only when a moving caster moved too.
    ShadowRegion shadowRegion;
    ShadowCasters shadowCasters;
    bool stillShadowFresh = false;   // the still map holds this region's still casters
    bool movingShadowFresh = false;  // the moving map holds movingShadowStamp over it
    uint64_t movingShadowStamp = 0;
    long long shadowReuses = 0, stillShadowDraws = 0;
    bool stillShadows = true;
    std::vector<size_t> shadowStill, shadowMoving;
    std::vector<Renderer*> shadowLoose;
    Matrix4 lightViewProj{1.f};
    Vector3 toLight{0, 1, 0}, lightColor{0}, ambient{0.2f}, fogColor{0}, fog{0};

    // What a drawn frame depended on, to tell whether it would look the same.
    struct FrameInputs {
        // Compared field by field. The two stamps stand for changes to 2D lists and transforms;
        // the counts catch a camera or renderer that comes or goes without touching either.
        uint64_t lists2d = 0, transforms = 0;
        int width = 0, height = 0;
        size_t cameras = 0, renderers = 0;
        bool operator==(const FrameInputs&) const = default;
    };
    FrameInputs lastDrawn;
    bool haveDrawn = false;
    long long drawnFrames = 0;
    // True when the frame can be skipped (see OnDemandRendering).
    bool ShowsNothingNew(const RenderWorld& scene);

    void SetFrameLighting();
    void ShadowPass();
    void DrawShadowBatch(size_t index);
    void DrawCamera(Camera& cam);
    bool Source(Renderer& r, DrawSource& out) const;
    void Draw(Renderer& r);
    void DrawMergedBatches(const Camera& cam, float viewportHeight);
    void DrawScreenLayers();
    void SaveScreenshot();
    // The frame's pictures, meshes, batches, shadow map and 3D and 2D passes,
    // into the back buffer; Show() then puts it on the screen.
    void DrawFrame(Engine& engine, RenderWorld& scene);
    void Show();
    void Prepare(Engine& engine);
    double firstContentSeconds = -1;
    int64_t holdUntilFrame = -1;  // frames up to this one are prepared, not shown
    double prepareSeconds = 0;    // this frame's
    // Upload count at the end of the latest preparation; -1 while there has been none.
    long long firstUploadsAtPrepare = -1;
};

GlRenderer::GlRenderer(SdlWindow& window) : impl_(std::make_unique<Impl>(window)) {}

// The GL deletes need the context still current, so the renderer has to go before the window does.
// Without a completed Init there is nothing of this to release.
GlRenderer::~GlRenderer() {
    Impl& m = *impl_;
    if (!m.ready) return;
    m.batchBuffers.Release();
    m.meshes.Release();
    m.textures.Release();
    m.shadowMap.Release();
    m.quality.target().Release();
    m.shaders.Release();
    glDeleteVertexArrays(1, &m.screenVao);
    glDeleteBuffers(1, &m.screenVbo);
    glDeleteBuffers(1, &m.screenEbo);
}

// The order matters: the renderer's name decides whether it is software, and that feeds the
// shaders, the filtering and the quality choice. Returning false leaves ready unset, so Render and
// the preparing calls do nothing afterwards.
bool GlRenderer::Init() {
    Impl& m = *impl_;
    if (!m.window.isOpen()) {
        Log::Error("GL: no window to draw into");
        return false;
    }
    // glGetString may return null, for instance without a current context, and building a
    // std::string from null is undefined; hence the fallbacks here and for the version.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    m.software = IsSoftwareRenderer(name);
    m.gles = !epoxy_is_desktop_gl();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info("GL: " + std::string(version ? version : "?") + " on " + name +
              (m.software ? " (software: no anisotropic filtering)" : ""));
    if (!m.shaders.Compile(m.gles, m.software)) return false;

    // 1 means no anisotropic filtering and stays when the extension is absent. A driver maximum of
    // 16 is cut to 8, one of 4 is kept.
    float anisotropy = 1.f;
    // Anisotropic filtering stalls Mesa's software rasteriser for seconds.
    if (!m.software && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        anisotropy = std::min(anisotropy, kMaxAnisotropy);
    }
    m.textures.Init(anisotropy);
    m.quality.Choose(m.qualitySetting, name, Screen::width(), Screen::height());
    m.shadowsAvailable = m.quality.ApplyShadows(m.shadowMap);
    // Corners run from 0 to 1 so that Source can stretch the quad to a sprite's rectangle with a
    // plain scale and translation. The indices wind clockwise, like the other meshes.
    m.quad = MeshFactory::FromData({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                   {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 3, 2, 0, 2, 1});

    glGenVertexArrays(1, &m.screenVao);
    glGenBuffers(1, &m.screenVbo);
    glGenBuffers(1, &m.screenEbo);
    // The vertex array records the attribute pointers and the element buffer bound while it is
    // current, so both must be set after this bind. The GL_ARRAY_BUFFER binding itself is not
    // recorded, which is why DrawScreenLayers binds it again before uploading.
    glBindVertexArray(m.screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.screenVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.screenEbo);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    // Unbound so that a later element buffer binding made elsewhere does not replace the one
    // recorded in screenVao.
    glBindVertexArray(0);

    glFrontFace(GL_CW);  // meshes wind clockwise seen from the front
    glCullFace(GL_BACK);
    // Set once for straight, not premultiplied, alpha; the passes below only switch blending on
    // and off.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Last on purpose: the destructor and the drawing calls take this flag to mean that all of the
    // above exists.
    m.ready = true;
    return true;
}

bool GlRenderer::softwareRenderer() const {
    return impl_->software;
}
int GlRenderer::shadowMapSize() const {
    return impl_->shadowsAvailable ? impl_->shadowMap.size() : 0;
}
bool GlRenderer::shadowMapAllocated() const {
    return impl_->shadowMap.allocated();
}
// The reference stays valid as long as the renderer, but its numbers restart with each DrawFrame.
// A skipped frame leaves those of the last one drawn.
const FrameStats& GlRenderer::stats() const {
    return impl_->stats;
}
// Takes effect at the next DrawFrame, which hands the flag to the batches before updating them.
void GlRenderer::setMerging(bool on) {
    impl_->merging = on;
}
// Only one request is kept: a second one before the next shown frame replaces the first path. A
// pending path also makes Render draw and show a frame it would otherwise skip or hold back.
void GlRenderer::RequestScreenshot(const std::string& path) {
    impl_->screenshotPath = path;
}
bool GlRenderer::lastScreenshotFailed() const {
    return impl_->lastScreenshotFailed;
}

// Fills the lighting values that DrawCamera sends to the shader, all colours in linear space. The
// third part of fog is 1 with fog and 0 without: a start of 20 and an end of 100 give (20, 100,
// 1).
void GlRenderer::Impl::SetFrameLighting() {
    Light* light = world->light();
    if (light) {
        toLight = -light->direction();
        lightColor = Linear(light->color) * light->intensity;
    } else {
        // The light colour is black here, so this direction adds no light; it only keeps toLight a
        // unit vector.
        toLight = glm::normalize(Vector3(0.3f, 1.f, -0.4f));
        lightColor = Vector3(0);
    }
    Environment* env = world->environment();
    ambient = env ? Linear(env->ambientColor) : Linear(Color(0.42f, 0.45f, 0.5f));
    if (!light && !env) ambient = Vector3(1);  // nothing set up: show surfaces as they are
    fog = env && env->fog ? Vector3(env->fogStart, env->fogEnd, 1.f) : Vector3(0);
    fogColor = env ? Linear(env->fogColor) : Vector3(0);
}

// Ends in one of three ways: no shadows this frame, the maps of an earlier frame used again, or
// one or both maps redrawn. It needs the batches updated and synced and the cameras sorted, as
// DrawFrame does before calling it.
void GlRenderer::Impl::ShadowPass() {
    // Cleared first so that each early return below leaves surfaces unshadowed; it is set once the
    // region and casters are known, also when nothing has to be redrawn.
    shadowThisFrame = false;
    Light* light = world->light();
    if (!light || !light->shadows || !shadowsAvailable) return;
    // Shadows follow the view the player sees: the main camera, else the first perspective one.
    Camera* view = Camera::main();
    // The cameras are sorted by depth by now, so the fallback is the perspective camera with the
    // lowest depth. With only orthographic cameras there is no view to follow and no shadow pass.
    if (!view || view->orthographic) {
        view = nullptr;
        for (Camera* c : cameras)
            if (!c->orthographic) {
                view = c;
                break;
            }
    }
    if (!view) return;
    // A failed allocation turns shadows off for later frames too, instead of trying again each
    // time. Only a step down in quality, through ApplyShadows in Render, sets the flag anew.
    if (!shadowMap.Allocate()) {
        shadowsAvailable = false;
        return;
    }
    // A moved region changes the light's projection, so what the still map holds no longer lines
    // up with lightViewProj and has to be drawn again.
    if (shadowRegion.Follow(view->transform().position(), light->direction(), light->shadowDistance,
                            shadowMap.size()))
        stillShadowFresh = false;
    lightViewProj = shadowRegion.viewProj();
    const Frustum lightFrustum = Frustum::FromMatrix(lightViewProj);

    // The casters inside the region, still or moving, and a stamp of where
    // the moving ones stand: the same stamp over the same still map would
    // come out the same.
    shadowCasters.Begin();
    shadowStill.clear();
    shadowMoving.clear();
    shadowLoose.clear();
    uint64_t everyMoving = 0;
    const auto& batches = world->batches().batches();
    for (size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        if (!b.look.castShadows || !lightFrustum.Intersects(b.bounds)) continue;
        // The stamp takes in every carrier's version, so one carrier that moves changes it. A
        // batch counts as fixed only if all its carriers are null; a single non-null one is enough
        // to make it not fixed.
        uint64_t stamp = 0;
        bool fixed = true;
        for (size_t k = 0; k < b.carriers.size(); ++k) {
            stamp = Mix(stamp, b.carrierVersions[k]);
            fixed = fixed && b.carriers[k] == nullptr;
        }
        bool still = false;
        // shadowCasters judges from the batch's id and stamp whether it belongs in the still map.
        // With still shadows off it is not asked, each batch counts as moving, and the stamps are
        // gathered in everyMoving instead.
        if (stillShadows)
            still = shadowCasters.Add(i, b.id, stamp, fixed);
        else
            everyMoving = Mix(Mix(everyMoving, b.id), stamp);
        (still ? shadowStill : shadowMoving).push_back(i);
    }
    uint64_t moving = Mix(shadowCasters.movingStamp(), everyMoving);
    // Loose renderers always go with the moving casters. Sprites, text and transparent meshes cast
    // nothing.
    for (Renderer* r : world->batches().loose()) {
        if (!r->castShadows || r->kind() != RendererKind::Mesh || r->drawMaterial().transparent)
            continue;
        const Mesh* mesh = static_cast<MeshRenderer*>(r)->mesh.get();
        if (!mesh || !lightFrustum.Intersects(r->bounds())) continue;
        shadowLoose.push_back(r);
        // Addresses tell which renderer and mesh it is, versions tell whether they changed.
        // Swapping a mesh, editing it or moving the object therefore each alters the stamp and
        // forces a redraw.
        moving = Mix(moving, reinterpret_cast<uintptr_t>(r));
        moving = Mix(moving, reinterpret_cast<uintptr_t>(mesh));
        moving = Mix(moving, mesh->version());
        moving = Mix(moving, r->transform().version());
    }
    shadowThisFrame = true;
    // The freshness flag is tested first: after a new region the still map is redrawn even if no
    // still caster changed.
    const bool drawStill = !stillShadowFresh || shadowCasters.StillChanged();
    const bool anyMoving = !shadowMoving.empty() || !shadowLoose.empty();
    // Nothing is drawn when the still map holds and there are either no movers or the same ones
    // standing where they were last drawn. One mover that shifts alters the stamp and gets past
    // this test, yet leaves drawStill false, so only the moving part is redrawn.
    if (!drawStill && (!anyMoving || (movingShadowFresh && moving == movingShadowStamp))) {
        if (!anyMoving) shadowMap.UseStill();
        ++shadowReuses;
        return;
    }

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // open shapes (ground, lines) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by 1.5 times the slope plus 3 depth units, so
    // that a lit surface does not shadow itself through rounding.
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(shaders.depth.id);
    glUniformMatrix4fv(shaders.depth.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // Batches are drawn as instances from their buffers; the loose meshes further down switch this
    // off and send a model matrix each.
    glUniform1i(shaders.depth.instanced, 1);
    if (drawStill) {
        shadowMap.BeginStill();
        for (size_t i : shadowStill) DrawShadowBatch(i);
        shadowCasters.StillDrawn();
        // Has to be set before the movers are drawn, because the BeginMoving branch may take it
        // back.
        stillShadowFresh = true;
        ++stillShadowDraws;
    }
    if (anyMoving) {
        // Without a moving map of its own the still one takes the movers
        // and must be drawn afresh next frame.
        if (!shadowMap.BeginMoving()) stillShadowFresh = false;
        for (size_t i : shadowMoving) DrawShadowBatch(i);
        glUniform1i(shaders.depth.instanced, 0);
        for (Renderer* r : shadowLoose) {
            const GpuMesh& g = meshes.Get(*static_cast<MeshRenderer*>(r)->mesh);
            glUniformMatrix4fv(shaders.depth.model, 1, GL_FALSE,
                               glm::value_ptr(r->transform().localToWorldMatrix()));
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            ++stats.shadowDrawCalls;
            stats.shadowTriangles += g.indexCount / 3;
        }
    } else {
        shadowMap.UseStill();
    }
    // Without movers there is no moving picture worth reusing, so the flag drops and the next
    // mover to appear is drawn whatever its stamp.
    movingShadowFresh = anyMoving;
    movingShadowStamp = moving;
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The depth passes leave their own framebuffer bound; the window's is put back before the 3D
    // pass chooses its target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The index is that of the batch in this frame's list, which batchBuffers.Sync has already seen.
// Shadow draws count in the total of draw calls as well as their own, but their triangles are kept
// apart from stats.triangles.
void GlRenderer::Impl::DrawShadowBatch(size_t i) {
    const int n = batchBuffers.Draw(i);
    stats.drawCalls += n;
    stats.shadowDrawCalls += n;
    if (n) stats.shadowTriangles += static_cast<int>(batchBuffers.Triangles(i));
}

// Turns each kind of renderer into the same mesh, texture, matrix and colour, so that Draw need
// not tell them apart. On false the output may be half filled and must not be used.
bool GlRenderer::Impl::Source(Renderer& r, DrawSource& out) const {
    const Material& mat = r.drawMaterial();
    out.model = r.transform().localToWorldMatrix();
    out.color = mat.color;
    switch (r.kind()) {
        case RendererKind::Mesh:
            out.mesh = static_cast<MeshRenderer&>(r).mesh.get();
            out.texture = mat.texture.get();
            out.uvTransform = {mat.tiling, mat.offset};
            out.sampler = SamplerKind::Repeat;
            break;
        case RendererKind::Sprite: {
            auto& s = static_cast<SpriteRenderer&>(r);
            Rect q, uv;
            if (!s.GetQuad(q, uv)) return false;
            // The scale acts on the quad first, then the shift. For a rectangle at (-0.5, -0.5) of
            // size 1 by 1, corner (0, 0) lands on (-0.5, -0.5) and corner (1, 1) on (0.5, 0.5).
            out.model =
                glm::scale(glm::translate(out.model, {q.x, q.y, 0.f}), {q.width, q.height, 1.f});
            out.mesh = quad.get();
            out.texture = s.sprite->texture.get();
            // Scale first, offset second, the same order as a mesh's tiling and offset.
            out.uvTransform = {uv.width, uv.height, uv.x, uv.y};
            // The tint is multiplied before Draw makes it linear; with a pure power curve the
            // result is the same as multiplying afterwards.
            out.color = {mat.color.r * s.color.r, mat.color.g * s.color.g, mat.color.b * s.color.b,
                         mat.color.a * s.color.a};
            out.sampler = SamplerKind::Clamp;
            break;
        }
        // uvTransform keeps its default of scale 1 and offset 0, so the coordinates stored in the
        // text's mesh are used as they are.
        case RendererKind::Text: {
            auto& t = static_cast<TextMesh&>(r);
            out.mesh = t.mesh();
            out.texture = t.texture();
            out.color = {mat.color.r * t.color.r, mat.color.g * t.color.g, mat.color.b * t.color.b,
                         mat.color.a * t.color.a};
            out.sampler = SamplerKind::Clamp;
            break;
        }
    }
    return out.mesh != nullptr;
}

// Draws one loose renderer. It relies on DrawCamera having the lit program in use and on
// DrawMergedBatches having left instancing off. Uniforms keep their values between draws, so each
// one that can differ by renderer is set every time.
void GlRenderer::Impl::Draw(Renderer& r) {
    DrawSource s;
    if (!Source(r, s)) return;
    const GpuMesh& g = meshes.Get(*s.mesh);
    if (g.indexCount == 0) return;
    const Material& mat = r.drawMaterial();
    const LitProgram& p = shaders.lit;
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(s.model));
    // A sprite's quad scale changes the normal's length only, which the shader drops.
    glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(r.normalMatrix()));
    glUniform4fv(p.uvTransform, 1, glm::value_ptr(s.uvTransform));
    const Vector3 lin = Linear(s.color);
    // Only the colour is made linear; alpha is a blend weight and goes through as it is.
    glUniform4f(p.color, lin.x, lin.y, lin.z, s.color.a);
    glUniform1i(p.unlit, mat.unlit ? 1 : 0);
    glUniform1i(p.shadows, shadowThisCamera && r.receiveShadows && !mat.unlit ? 1 : 0);
    textures.Bind(s.texture, 0, s.sampler);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += g.indexCount / 3;
}

// Culls in two steps, whole batches by their bounds and then single instances within the batches
// that remain. The lit program must already be in use.
void GlRenderer::Impl::DrawMergedBatches(const Camera& cam, float viewportHeight) {
    const auto& batches = world->batches().batches();
    const InstanceView view = InstanceView::Of(cam, viewportHeight);
    const Frustum& frustum = view.frustum;
    const Vector3 eye = view.eye;
    // Taken once per camera and passed with each DrawSome call, so the instances picked for this
    // view go under its own index.
    const size_t viewIndex = batchBuffers.BeginView();
    batchOrder.clear();
    for (size_t i = 0; i < batches.size(); ++i) {
        const Bounds& b = batches[i].bounds;
        if (!frustum.Intersects(b)) {
            // Counted in instances and per camera, so an object outside two cameras' views is
            // counted twice.
            stats.culled += static_cast<int>(batches[i].instances.size());
            continue;
        }
        const Vector3 d = b.center - eye;
        batchOrder.emplace_back(glm::dot(d, d), static_cast<uint32_t>(i));
    }
    // Near to far: less overdraw.
    std::sort(batchOrder.begin(), batchOrder.end());
    const LitProgram& p = shaders.lit;
    glUniform1i(p.instanced, 1);
    // Colours and tiling are baked into the merged vertices.
    glUniform4f(p.uvTransform, 1, 1, 0, 0);
    glUniform4f(p.color, 1, 1, 1, 1);
    for (const auto& [distance, i] : batchOrder) {
        const BatchLook& look = batches[i].look;
        glUniform1i(p.unlit, look.unlit ? 1 : 0);
        glUniform1i(p.shadows, shadowThisCamera && look.receiveShadows && !look.unlit ? 1 : 0);
        textures.Bind(batches[i].texture.get(), 0, SamplerKind::Repeat);
        const DrawBatch& b = batches[i];
        if (b.instances.size() > 1) {
            // Only the instances in view, the far ones coarse.
            CullInstances(b, view, fineInstances, coarseInstances);
            const size_t seen = fineInstances.size() + coarseInstances.size();
            stats.culled += static_cast<int>(b.instances.size() - seen);
            // Of 10 instances with 4 fine and 3 coarse, 3 are culled and two partial draws follow,
            // one per detail. Only when all 10 are in view and fine does the batch fall through to
            // the plain full draw below, which needs no picked list.
            if (fineInstances.size() < b.instances.size()) {
                for (const bool coarse : {false, true}) {
                    const auto& which = coarse ? coarseInstances : fineInstances;
                    const int n = batchBuffers.DrawSome(i, viewIndex, coarse, which);
                    stats.drawCalls += n;
                    if (n)
                        stats.triangles += static_cast<int>(batchBuffers.TrianglesEach(i, coarse) *
                                                            static_cast<long long>(which.size()));
                }
                continue;
            }
        }
        const int n = batchBuffers.Draw(i);
        stats.drawCalls += n;
        if (n) stats.triangles += static_cast<int>(batchBuffers.Triangles(i));
    }
    // Put back for Draw, whose renderers are placed by the model uniform.
    glUniform1i(p.instanced, 0);
}

// Clears the camera's part of the target, then draws merged batches, loose opaque meshes and
// blended renderers in that order. Opaque surfaces come first so that the blended ones are tested
// against finished depth and mix with what lies behind them.
void GlRenderer::Impl::DrawCamera(Camera& cam) {
    const Rect px = quality.target().ToTarget(cam.pixelRect());
    const GLint x = static_cast<GLint>(std::lround(px.x)),
                y = static_cast<GLint>(std::lround(px.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(px.width)),
                  h = static_cast<GLsizei>(std::lround(px.height));
    // Rounding can leave nothing of a tiny rectangle: a width of 0.4 becomes 0 and the camera is
    // left out.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor; without it one camera would wipe the
    // pictures of the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // A depth clear does nothing while depth writes are off, so they are switched on before it.
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    shadowThisCamera = shadowThisFrame && cam.shadows;
    const Frustum frustum = cam.frustum();
    const Vector3 eye = cam.transform().position();
    opaque.clear();
    blended.clear();
    for (Renderer* r : world->batches().loose()) {
        const Bounds b = r->bounds();
        if (!frustum.Intersects(b)) {
            ++stats.culled;
            continue;
        }
        const Vector3 d = b.center - eye;
        DrawItem item{r, glm::dot(d, d), SortingLayers::OrderOf(r->sortingLayerID()),
                      r->sortingOrder};
        // Sprites and text always blend, whatever their material says; a mesh does only if its
        // material is transparent.
        const bool blend = r->kind() != RendererKind::Mesh || r->drawMaterial().transparent;
        (blend ? blended : opaque).push_back(item);
    }
    // Opaque near to far (less overdraw); blended by layer, order, then far to near.
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Layer and order outrank distance: an item in layer 0 with order 5 is drawn before one in
    // layer 1 with order 0, even if it is nearer. Items equal in all three keys have no fixed
    // order.
    std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });

    const LitProgram& p = shaders.lit;
    glUseProgram(p.id);
    const Matrix4 viewProj = cam.viewProjectionMatrix();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // When ShadowPass returned early this is still an older matrix, but then shadowThisCamera is
    // false and every draw sets p.shadows to 0.
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform3fv(p.lightDir, 1, glm::value_ptr(toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(p.fog, 1, glm::value_ptr(fog));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(fogColor));
    glUniform3fv(p.camPos, 1, glm::value_ptr(eye));
    Light* light = world->light();
    glUniform1f(p.shadowStrength, light ? light->shadowStrength : 0.f);
    // One texel of the map in texture coordinates, about 0.00049 for a size of 2048. The size is
    // asked for only while shadows are available.
    glUniform1f(p.shadowTexel, shadowsAvailable ? 1.f / static_cast<float>(shadowMap.size()) : 0.f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.sampledTexture());
    // A sampler object overrides the texture's own settings, so unit 1 is freed of one to let the
    // shadow map's apply. Unit 0 belongs to textures.Bind.
    glBindSampler(1, 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // A mirrored picture turns every triangle's winding round.
    glFrontFace(cam.mirror ? GL_CCW : GL_CW);
    // This is the height in pixels of the target drawn into, not of the window, so the view used
    // for picking coarse instances matches what is really rendered.
    DrawMergedBatches(cam, static_cast<float>(h));
    for (const DrawItem& item : opaque) Draw(*item.renderer);
    // Sprites and text are seen from both sides and do not hide what is behind them.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const DrawItem& item : blended) Draw(*item.renderer);
    glDepthMask(GL_TRUE);
    // The mirrored winding must not leak into later drawing, which expects the clockwise front set
    // in Init.
    glFrontFace(GL_CW);
}

// Draws the layers in list order without a depth test, so later ones cover earlier ones. All share
// one pair of buffers: each layer is uploaded and drawn before the next overwrites them, and GL
// keeps that order.
void GlRenderer::Impl::DrawScreenLayers() {
    const auto& layers = this->layers->All();
    if (layers.empty()) return;
    const int sw = Screen::width(), sh = Screen::height();
    glViewport(0, 0, sw, sh);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glUseProgram(shaders.screen.id);
    glUniform2f(shaders.screen.screen, static_cast<float>(sw), static_cast<float>(sh));
    // Must be bound before the uploads below, since GL_ELEMENT_ARRAY_BUFFER refers to the bound
    // vertex array's buffer.
    glBindVertexArray(screenVao);
    for (const ScreenLayers::Layer& layer : layers) {
        const DrawList2D& list = *layer.list;
        if (list.indices().empty()) continue;
        const size_t vb = list.vertices().size() * sizeof(Vertex2D),
                     ib = list.indices().size() * sizeof(uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
        if (vb > screenVboBytes) {
            // At least doubling keeps reallocations rare: with 1000 bytes allocated, a need of
            // 1200 gives 2000 and a need of 5000 gives 5000. The null data only reserves storage;
            // the contents follow in glBufferSubData.
            screenVboBytes = std::max(vb, screenVboBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenVboBytes), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), list.vertices().data());
        if (ib > screenEboBytes) {
            screenEboBytes = std::max(ib, screenEboBytes * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenEboBytes), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib),
                        list.indices().data());
        for (const DrawBatch2D& b : list.batches()) {
            if (b.indexCount == 0) continue;
            // A clip of zero width stands for no clipping. The scissor is then switched off
            // explicitly, as the batch before may have left its own on.
            if (b.clip.width > 0) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(b.clip.x)),
                          static_cast<GLint>(std::floor(b.clip.y)),
                          static_cast<GLsizei>(std::ceil(b.clip.width)),
                          static_cast<GLsizei>(std::ceil(b.clip.height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            textures.Bind(b.texture, 0, SamplerKind::Clamp);
            // With an element buffer bound the last argument is an offset in bytes, not in
            // indices: a first index of 6 becomes 24.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
            ++stats.screenDrawCalls;
            stats.triangles += static_cast<int>(b.indexCount / 3);
        }
    }
    // Left on, the last clip would also cut the clears of whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Reads the back buffer, so it has to run after DrawFrame and before Show: once presented, its
// contents are undefined.
void GlRenderer::Impl::SaveScreenshot() {
    const int w = window.drawableWidth(), h = window.drawableHeight();
    // Four bytes a pixel, so 1280 by 720 takes 3,686,400. The cast comes first to keep the product
    // out of int.
    readback.resize(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, readback.data());
    lastScreenshotFailed = !SavePng(screenshotPath, w, h, readback);
    // Cleared on failure too, so a request is tried once and does not keep forcing frames;
    // lastScreenshotFailed tells how it went.
    screenshotPath.clear();
}

// Not a plain query: a false answer also records the present inputs as drawn, so the caller must
// go on to draw the frame.
bool GlRenderer::Impl::ShowsNothingNew(const RenderWorld& scene) {
    if (!OnDemandRendering::redrawOnlyOnChange() || !screenshotPath.empty()) {
        // Forgets the recorded inputs, so the first frame after redraw-on-change is switched on,
        // or after a screenshot, is drawn even if nothing changed.
        haveDrawn = false;
        return false;
    }
    const FrameInputs now{DrawList2D::changeStamp(), Transform::changeStamp(),
                          Screen::width(),           Screen::height(),
                          scene.cameras().size(),    scene.renderers().size()};
    if (haveDrawn && now == lastDrawn) return true;
    lastDrawn = now;
    haveDrawn = true;
    return false;
}

// Takes one of three paths: prepare behind the old picture, skip, or draw and show. Only the last
// presents a new picture and advances drawnFrames.
void GlRenderer::Render() {
    Impl& m = *impl_;
    m.prepareSeconds = 0;
    if (!m.ready) return;
    if (Input::GetKeyDown(KeyCode::F12) && m.screenshotPath.empty())
        m.screenshotPath = DefaultScreenshotPath();
    Engine* engine = Engine::current();
    if (!engine) return;
    // A scene's first frames are drawn behind the picture already shown
    // (a screenshot asked for is shown, whatever the frame).
    if (engine->time().frameCount <= m.holdUntilFrame && m.screenshotPath.empty()) {
        m.Prepare(*engine);
        m.window.SkipFrame();
        return;
    }
    RenderWorld& world = engine->scene().Registry<RenderWorld>();
    if (m.ShowsNothingNew(world)) {
        m.quality.FrameSkipped();
        m.window.SkipFrame();
        return;
    }
    const int width = Screen::width(), height = Screen::height();
    // Asked before drawing so that a step down already applies to this frame. The shadow map may
    // have a new size, and the region is fitted to that size, so the region and both maps start
    // over.
    if (m.quality.FrameDrawn(width, height)) {
        m.shadowsAvailable = m.quality.ApplyShadows(m.shadowMap);
        m.shadowRegion.Reset();
        m.stillShadowFresh = m.movingShadowFresh = false;
    }
    m.DrawFrame(*engine, world);
    if (!m.screenshotPath.empty()) m.SaveScreenshot();
    m.Show();
}

// Builds the whole picture but shows nothing, which lets Prepare use it as well. Batches are
// updated before their buffers are synced, and both before the shadow and camera passes that draw
// from them by index.
void GlRenderer::Impl::DrawFrame(Engine& engine, RenderWorld& scene) {
    const int width = Screen::width(), height = Screen::height();
    stats.Reset();
    meshes.Collect();
    scene.batches().setMerging(merging);
    scene.batches().Update(scene.renderers());
    batchBuffers.Sync(scene.batches().batches(), meshes);

    world = &scene;
    layers = &engine.scene().Registry<ScreenLayers>();
    // A copy, so that sorting does not disturb the order held by the scene.
    cameras.assign(world->cameras().begin(), world->cameras().end());
    // Insertion sort: stable (equal depths keep the order they were enabled
    // in) and, unlike std::stable_sort, never takes a buffer.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    SetFrameLighting();
    // Comes before BeginScene because it binds framebuffers of its own.
    ShadowPass();

    quality.target().BeginScene(quality.sceneScale(width, height), width, height);
    // Normally the cameras do the clearing; without one the buffer would show leftovers under the
    // 2D layers.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : cameras) {
        // Flat screens (orthographic cameras) keep every pixel, as the UI does.
        if (cam->orthographic) quality.target().EndScene(true);
        DrawCamera(*cam);
    }
    // An orthographic camera may have ended the scene already, so this can be a repeated call
    // within the frame.
    quality.target().EndScene(false);
    DrawScreenLayers();
}

// The probe looks at the back buffer before it is presented, while the time is taken after. If
// frame 0 is a plain colour and frame 1 has content, firstContentFrame becomes 1 and the time is
// that of frame 1's return from Present. Once found, the probe is not run again.
void GlRenderer::Impl::Show() {
    if (!firstContent.found()) {
        firstContent.Check(window.drawableWidth(), window.drawableHeight());
        if (firstContent.found()) firstContentFrame = drawnFrames;
    }
    window.Present();
    if (firstContentFrame == drawnFrames) firstContentSeconds = ProcessClock::SecondsSinceStart();
    ++drawnFrames;
}

// Shows a plain colour without drawing the scene, so it waits for no meshes or textures. It goes
// through Show and therefore counts as a drawn frame.
void GlRenderer::ShowFirstPicture() {
    Impl& m = *impl_;
    Engine* engine = Engine::current();
    if (!m.ready || !engine) return;
    // The colour the scene's first camera clears to: the sky behind the start screen.
    Color colour = kFirstPictureColour;
    int depth = 0;
    bool found = false;
    // Picks the solid-colour camera with the lowest depth; among equals the first one met stays,
    // as the comparison is strict.
    for (Camera* cam : engine->scene().Registry<RenderWorld>().cameras())
        if (cam->clearFlags == CameraClearFlags::SolidColor && (!found || cam->depth < depth)) {
            colour = cam->clearColor;
            depth = cam->depth;
            found = true;
        }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m.window.drawableWidth(), m.window.drawableHeight());
    // Scissor and depth mask both limit glClear, so neither may be left over from earlier drawing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(colour.r, colour.g, colour.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.Show();
}

// Called at frame count 100, it holds back frames up to and including 103, and 104 is the first
// shown. Frame 100 is held too if its Render is still to come. Without a running engine nothing
// changes.
void GlRenderer::PrepareNextFrames() {
    if (Engine* engine = Engine::current())
        impl_->holdUntilFrame = engine->time().frameCount + kPreparedFrames;
}

// Compares frame counts only; Render still shows such a frame when a screenshot is pending.
bool GlRenderer::preparing() const {
    const Engine* engine = Engine::current();
    return engine && engine->time().frameCount <= impl_->holdUntilFrame;
}

// Draws one frame unseen on request, outside Render. Its time is added to prepareSeconds, which
// the next Render resets to 0, so it has to be read before then.
void GlRenderer::Prepare() {
    Impl& m = *impl_;
    Engine* engine = Engine::current();
    if (!m.ready || !engine) return;
    m.Prepare(*engine);
}

void GlRenderer::Impl::Prepare(Engine& engine) {
    const double start = ProcessClock::SecondsSinceStart();
    DrawFrame(engine, engine.scene().Registry<RenderWorld>());
    // The driver compiles its shader variants as draws first need them: done
    // here, behind the picture on the screen, not in the frame shown next.
    glFinish();
    // Breaks the run of drawn frames, so the time spent here is not taken for a slow frame.
    quality.FrameSkipped();
    haveDrawn = false;  // the next frame is drawn and shown whatever it holds
    // Read after drawing, so what this frame uploaded is included and uploadsSincePrepare counts
    // only what comes later.
    firstUploadsAtPrepare = meshes.firstUploads() + textures.firstUploads();
    prepareSeconds += ProcessClock::SecondsSinceStart() - start;
}

long long GlRenderer::shadowMapReuses() const {
    return impl_->shadowReuses;
}
long long GlRenderer::batchCopiesSent() const {
    return impl_->batchBuffers.copiesSent();
}
long long GlRenderer::stillShadowMapDraws() const {
    return impl_->stillShadowDraws;
}
// Switching changes which map each batch belongs to, so neither map can be reused and both are
// drawn afresh.
void GlRenderer::setStillShadows(bool on) {
    impl_->stillShadows = on;
    impl_->stillShadowFresh = impl_->movingShadowFresh = false;
}
long long GlRenderer::drawnFrames() const {
    return impl_->drawnFrames;
}
long long GlRenderer::firstContentFrame() const {
    return impl_->firstContentFrame;
}
double GlRenderer::firstContentSeconds() const {
    return impl_->firstContentSeconds;
}
double GlRenderer::preparedSeconds() const {
    return impl_->prepareSeconds;
}
// First uploads since the latest preparation ended: 120 then and 123 now give 3. Returns -1 if
// nothing has been prepared yet, which keeps that apart from a true 0.
long long GlRenderer::uploadsSincePrepare() const {
    const Impl& m = *impl_;
    if (m.firstUploadsAtPrepare < 0) return -1;
    return m.meshes.firstUploads() + m.textures.firstUploads() - m.firstUploadsAtPrepare;
}
// Only stored here; Init reads it when choosing the quality, so it has to be set before Init to
// count.
void GlRenderer::setQualitySetting(QualitySetting q) {
    impl_->qualitySetting = q;
}
const QualityChoice& GlRenderer::quality() const {
    return impl_->quality.choice();
}
float GlRenderer::sceneScale() const {
    return impl_->quality.target().scale();
}

}  // namespace cs
