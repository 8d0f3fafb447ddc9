/*
 * Lists, for the scene loader, the component types of the flat screens and the members a scene can
 * fill, each under a field name. Two helper templates add the fields shared by aligned components
 * and by buttons, and return the builder so that a type can chain its own. Callbacks are not
 * listed; code assigns them at run time.
 */
#include "screen2d/Screen2DComponents.h"

#include "platform/render/SpriteField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "screen2d/BackdropParking.h"
#include "screen2d/LoadingScreenParking.h"
#include "screen2d/MAnimatedSprite.h"
#include "screen2d/MButton.h"
#include "screen2d/MExit.h"
#include "screen2d/MLabel.h"
#include "screen2d/MLevelButton.h"
#include "screen2d/MScene.h"
#include "screen2d/MSlider.h"
#include "screen2d/ScrollingScript.h"
#include "screen2d/TimerParking.h"
#include "screen2d/UIManagerParking.h"

namespace cs {
namespace {

// Registers T with the two alignment fields. The field names are what scene data is matched
// against, so the spelling "aligment" has to stay as it is in both.
template <class T>
ComponentTypeBuilder<T> Aligned() {
    // For a derived T, &T::aligment is a pointer to a member of MUIComponent, not of T, which is
    // why the field types are written out instead of left to deduction. The template keyword is
    // needed because the builder's type depends on T.
    return Registry()
        .Register<T>()
        .template Field<MUIComponent::AligmentType>("aligment", &T::aligment)
        .template Field<Vector2>("aligmentPadding", &T::aligmentPadding);
}

// Adds the collider flag on top of the alignment fields, so a new kind of button needs just its
// own extras.
template <class T>
ComponentTypeBuilder<T> Button() {
    return Aligned<T>().template Field<bool>("flagNoResizeCollider", &T::flagNoResizeCollider);
}

}  // namespace

void RegisterScreen2DComponents() {
    // No fields: a picture path or tint is set by code through setSrc and setColor.
    Registry().Register<MSpriteParking>();
    Registry()
        .Register<MAnimatedSprite>()
        .Field("frames", &MAnimatedSprite::frames)
        .Field("fps", &MAnimatedSprite::fps)
        .Field("once", &MAnimatedSprite::once);
    Registry()
        .Register<BackdropParking>()
        .Field("alpha", &BackdropParking::alpha)
        .Field("scaleObjects", &BackdropParking::scaleObjects)
        .Field("flagPodlojka", &BackdropParking::flagPodlojka);
    Registry()
        .Register<ScrollingScript>()
        .Field("speed", &ScrollingScript::speed)
        .Field("direction", &ScrollingScript::direction)
        .Field("isLinkedToCamera", &ScrollingScript::isLinkedToCamera)
        .Field("isLooping", &ScrollingScript::isLooping);
    Registry().Register<TimerParking>();
    Aligned<MUIComponent>();
    // The text is not a field here, because it lives in the text mesh on the same object.
    Aligned<MLabel>();
    Aligned<LabelUpUi>()
        .Field("order", &LabelUpUi::order)
        .Field("layer", &LabelUpUi::layer)
        .Field("sortingLayerName", &LabelUpUi::sortingLayerName);
    // Nothing to set: the step per character and the offset are constants in Place.
    Registry().Register<LabelResize>();
    Registry().Register<MLocaLabel>().Field("textKey", &MLocaLabel::textKey);
    Button<MButton>();
    // Takes the row of star references; whether a star is earned is a field of the star itself,
    // registered next.
    Button<MLevelButton>().Field("stars", &MLevelButton::stars);
    Registry()
        .Register<MStarParking>()
        .Field("enabled", &MStarParking::enabled)
        .Field("fullstar", &MStarParking::fullstar);
    Aligned<MSlider>().Field("DefaultValue", &MSlider::DefaultValue).Field("fill", &MSlider::fill);
    // Only the references are filled from the scene; MExit::Start then hangs the click actions on
    // the buttons.
    Registry()
        .Register<MExit>()
        .Field("accessBtn", &MExit::accessBtn)
        .Field("cancelBtn", &MExit::cancelBtn)
        .Field("text", &MExit::text)
        .Field("back", &MExit::back);
    Registry()
        .Register<UIManagerParking>()
        .Field("bannerPanel", &UIManagerParking::bannerPanel)
        .Field("mainPanel", &UIManagerParking::mainPanel);
    // A screen holds no references to its parts, since it looks them up by object name.
    Registry().Register<MScene>();
    Registry()
        .Register<LoadingScreenParking>()
        .Field("backdrop", &LoadingScreenParking::backdrop)
        .Field("spinner", &LoadingScreenParking::spinner)
        .Field("tipLabel", &LoadingScreenParking::tipLabel)
        .Field("timer", &LoadingScreenParking::timer)
        .Field("tips", &LoadingScreenParking::tips)
        .Field("tipMilliseconds", &LoadingScreenParking::tipMilliseconds);
}

}  // namespace cs
