/*
 * Binds scene-file field names to members of the render components, one builder per type taken
 * from the shared registry. Types that derive from Renderer also pass their builder through a
 * template for the common fields, then add the sorting layer themselves. The strings are the file
 * format, so renaming one breaks existing scenes, while renaming a member does not.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderCodecs.h"
#include "platform/render/SpriteField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {
namespace {

// The fields every renderer kind shares.
template <class T>
void RendererFields(ComponentTypeBuilder<T>& b) {
    // These members are declared in Renderer, so &T::castShadows is a bool Renderer::*, not a bool
    // T::*. Naming the field type avoids deducing it from that pointer.
    b.template Field<MaterialRef>("material", &T::sharedMaterial)
        .template Field<bool>("castShadows", &T::castShadows)
        .template Field<bool>("receiveShadows", &T::receiveShadows)
        .template Field<int>("sortingOrder", &T::sortingOrder);
}

}  // namespace

void RegisterRenderComponents() {
    ComponentRegistry& r = Registry();
    r.Register<Camera>()
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("viewport", &Camera::viewport)
        .Field("clearColor", &Camera::clearColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("shadows", &Camera::shadows)
        .Field("mirror", &Camera::mirror);

    auto mesh = r.Register<MeshRenderer>();
    mesh.Field("mesh", &MeshRenderer::mesh);
    RendererFields(mesh);
    // Private in Renderer, which befriends this function but not RendererFields, so the line is
    // repeated for each renderer kind instead of moving into the template. It holds only the name;
    // sortingLayerID_ is a separate member.
    mesh.Field<std::string>("sortingLayer", &Renderer::sortingLayerField_);

    r.Register<Light>()
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);

    r.Register<Environment>()
        .Field("ambientColor", &Environment::ambientColor)
        .Field("fog", &Environment::fog)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd);

    auto sprite = r.Register<SpriteRenderer>();
    // A missing picture leaves this null, and GetQuad then returns false.
    sprite.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    RendererFields(sprite);
    sprite.Field<std::string>("sortingLayer", &Renderer::sortingLayerField_);

    auto text = r.Register<TextMesh>();
    // The font is not a field here; while it is null, ResolveFont falls back to Font::Default().
    text.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor);
    RendererFields(text);
    text.Field<std::string>("sortingLayer", &Renderer::sortingLayerField_);
}

}  // namespace cs
