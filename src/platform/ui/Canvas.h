#pragma once
// A screen-space canvas: the root of a tree of UI elements, drawn over the 3D
// scene in its own 2D list. Canvases draw and catch pointers in sortingOrder
// (higher on top); within a canvas later siblings are on top.
//
// Scaling: with a referenceResolution (canvas units the layout was made for)
// the scale factor is 2^lerp(log2(W/refW), log2(H/refH), matchWidthOrHeight),
// so 0 keeps the width, 1 the height; without one (0, 0) it is 1 (pixels).
// A canvas inside another canvas is laid out as a plain element of the outer one.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/UiElement.h"

namespace cs {

class Canvas;
class Graphic;
class Scene;

// The canvases of one scene, in creation order (the UI system's view); kept
// in the scene (scene.Registry<SceneCanvases>()).
struct SceneCanvases {
    std::vector<Canvas*> all;
};

class Canvas final : public Component {
public:
    CS_COMPONENT(Canvas)
    Canvas();
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    // Not under another canvas.
    bool isRootCanvas() const;
    // The top-most canvas at or above `t` (nullptr when none is).
    static Canvas* RootOf(const Transform& t);

    // Something under this root canvas changed since it was last laid out.
    bool changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }
    // `g`, under this root canvas, draws something else in the same
    // rectangle (a colour, a fill, the inset's picture): the UI system fills
    // just it again when its geometry keeps its shape, else lays out the lot.
    void MarkRepaint(const Graphic& g);
    bool repaintPending() const { return !repaints_.empty(); }
    // Times the UI system laid it out (whole or by turning elements).
    uint64_t layoutCount() const { return layouts_; }
    // Times it was laid out whole (not by turning or refilling elements).
    uint64_t buildCount() const { return builds_; }

    void OnEnable() override;
    void OnDisable() override;

    // Filled by the UI system when it lays this canvas out.
    DrawList2D& drawList() { return list_; }
    const DrawList2D& drawList() const { return list_; }
    std::vector<UiElement>& elements() { return elements_; }
    const std::vector<UiElement>& elements() const { return elements_; }
    std::vector<UiHit>& hits() { return hits_; }
    const std::vector<UiHit>& hits() const { return hits_; }
    // Each draw list vertex's position before its element's rotation/scale.
    std::vector<Vector2>& unturnedPositions() { return unturned_; }
    // Where each graphic's geometry went in the last whole layout.
    struct Painted {
        const Graphic* graphic = nullptr;
        uint32_t element = 0;  // index into elements()
        float alpha = 1;       // its canvas groups' alpha
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;
    };
    std::vector<Painted>& painted() { return painted_; }
    std::vector<const Graphic*>& repaints() { return repaints_; }
    // Scratch for refilling one graphic; capacity kept.
    DrawList2D& scratchList() { return scratch_; }
    std::vector<Vector2>& scratchUnturned() { return scratchUnturned_; }

protected:
    void OnAttached() override;

private:
    friend void RegisterUiComponents();
    friend class UiSystem;
    friend class CanvasBuilder;
    Scene* scene_ = nullptr;  // whose canvas list holds this one
    int sortingOrder_ = 0;
    Vector2 referenceResolution_{0, 0};
    float match_ = 0;
    bool changed_ = true;
    uint64_t layouts_ = 0;
    uint64_t builds_ = 0;
    DrawList2D list_;
    std::vector<UiElement> elements_;
    std::vector<UiHit> hits_;
    std::vector<Vector2> unturned_;
    std::vector<Painted> painted_;
    std::vector<const Graphic*> repaints_;
    DrawList2D scratch_;
    std::vector<Vector2> scratchUnturned_;
};

}  // namespace cs
