/*
 * Declares to the component registry which UI types scene files may name and which keys set which
 * members. One function registers each type in turn; three local lambdas add the fields that
 * several types inherit from a common base. Keys are bound straight to data members, so a value
 * written through them does not pass through the class's setters.
 */
#include "platform/ui/UiComponents.h"

#include <type_traits>

#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/AxisTouchButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FitInside.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TiltSteering.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace cs {

namespace {
// Recovers the component type from its builder type. Only the specialisation below is defined, so
// passing anything but a builder fails to compile.
template <class B>
struct TypeOf;
template <class T>
struct TypeOf<ComponentTypeBuilder<T>> {
    using type = T;
};
// A field declared in a base class, as a member of the registered type.
template <class B, class V, class Base>
auto As(V Base::*member) {
    // The address of an inherited member has the base class in its type, and this cast changes it
    // to the registered class. For a ComponentTypeBuilder<Button>, &Selectable::normalColor comes
    // in as Color Selectable::* and leaves as Color Button::*.
    return static_cast<V TypeOf<B>::type::*>(member);
}
}  // namespace

void RegisterUiComponents() {
    auto& r = Registry();
    // Since b is a reference, decltype(b) must lose that reference before TypeOf can match it. The
    // member addresses are taken here and not in As, because the access that Text grants by
    // friendship belongs to RegisterUiComponents alone.
    const auto graphicFields = [](auto& b) {
        using B = std::remove_reference_t<decltype(b)>;
        b.Field("color", As<B>(&Graphic::color_))
            .Field("raycastTarget", As<B>(&Graphic::raycastTarget_));
    };
    // Button and Slider take all five fields. AxisTouchButton does not go through here: it
    // registers only normalColor and pressedColor, with the same cast written out.
    const auto selectableFields = [](auto& b) {
        using B = std::remove_reference_t<decltype(b)>;
        b.Field("interactable", As<B>(&Selectable::interactable_))
            .Field("targetGraphic", As<B>(&Selectable::target_))
            .Field("normalColor", As<B>(&Selectable::normalColor))
            .Field("pressedColor", As<B>(&Selectable::pressedColor))
            .Field("disabledColor", As<B>(&Selectable::disabledColor));
    };
    const auto layoutFields = [](auto& b) {
        using B = std::remove_reference_t<decltype(b)>;
        b.Field("padding", As<B>(&LayoutGroup::padding_))
            .Field("childAlignment", As<B>(&LayoutGroup::childAlignment_));
    };

    // The string is the name scene files use and need not match the member: "matchWidthOrHeight"
    // sets match_. A member can be renamed freely, but a changed string breaks the files that use
    // it.
    r.Register<Canvas>()
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("referenceResolution", &Canvas::referenceResolution_)
        .Field("matchWidthOrHeight", &Canvas::match_);
    r.Register<RectTransform>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);

    // The builder is kept in a variable because the shared-field lambdas take it by non-const
    // reference, which a temporary cannot bind to.
    auto text = r.Register<Text>();
    text.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("wrap", &Text::wrap_)
        .Field("bold", &Text::bold_)
        .Field("minFontSize", &Text::minFontSize_);
    graphicFields(text);

    auto image = r.Register<Image>();
    image.Field("sprite", &Image::sprite_)
        .Field("imageType", &Image::type_)  // "type" names the component itself
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("border", &Image::border_);
    graphicFields(image);

    auto button = r.Register<Button>();
    // Button and Slider both keep their scene-file actions in sceneListeners_; only the key
    // differs, "onClick" here and "onValueChanged" there.
    button.Field("onClick", &Button::sceneListeners_);
    selectableFields(button);

    auto slider = r.Register<Slider>();
    slider.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("value", &Slider::value_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Field("onValueChanged", &Slider::sceneListeners_);
    selectableFields(slider);

    auto grid = r.Register<GridLayoutGroup>();
    grid.Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_);
    layoutFields(grid);

    auto vertical = r.Register<VerticalLayoutGroup>();
    vertical.Field("spacing", &VerticalLayoutGroup::spacing_)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth_);
    layoutFields(vertical);

    r.Register<FitInside>().Field("margin", &FitInside::margin);
    r.Register<CanvasGroup>()
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);

    // The on-screen driving controls.
    r.Register<AxisTouchButton>()
        .Field("axis", &AxisTouchButton::axis)
        .Field("value", &AxisTouchButton::value)
        .Field("byPosition", &AxisTouchButton::byPosition)
        .Field("crawl", &AxisTouchButton::crawl)
        .Field("normalColor", static_cast<Color AxisTouchButton::*>(&Selectable::normalColor))
        .Field("pressedColor", static_cast<Color AxisTouchButton::*>(&Selectable::pressedColor));
    r.Register<TiltSteering>()
        .Field("axis", &TiltSteering::axis)
        .Field("deadZone", &TiltSteering::deadZone)
        .Field("fullLockAngle", &TiltSteering::fullLockAngle);
    // It has no fields to set, but is registered like the other types.
    r.Register<UiFocus>();
}

}  // namespace cs
