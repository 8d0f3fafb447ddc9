/*
 * Builds UI objects in layers: AddRect creates and places the object, AddImage and AddText put a
 * graphic on it, and AddSliced adjusts an image that AddImage made. Placement travels as a Place,
 * which At or Fill makes and Apply copies onto the RectTransform. The returned component is there
 * for the caller to set up further.
 */
#include "services/ads/AdWidgets.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cs::ads {

namespace {
constexpr float kSliceBorder = 56;  // the UI set's button and panel pictures
}

Place At(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    return {anchor, anchor, pivot, position, size};
}

Place Fill(float margin) {
    // With the anchors in the parent's opposite corners, size is a difference from the parent's
    // size: a margin of 10 gives -20, which the centred pivot shares as 10 per side.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
}

void Apply(RectTransform& rect, const Place& place) {
    rect.setAnchorMin(place.anchorMin);
    rect.setAnchorMax(place.anchorMax);
    rect.setPivot(place.pivot);
    rect.setAnchoredPosition(place.position);
    rect.setSizeDelta(place.size);
}

RectTransform* AddRect(const std::string& name, Transform& parent, const Place& place) {
    GameObject* go = CreateGameObject(name, &parent);
    auto* rect = go->AddComponent<RectTransform>();
    Apply(*rect, place);
    return rect;
}

Image* AddImage(const std::string& name, Transform& parent, const Place& place,
                const std::string& sprite, Color fallback) {
    RectTransform* rect = AddRect(name, parent, place);
    auto* image = rect->gameObject().AddComponent<Image>();
    SpriteRef picture = sprite.empty() ? nullptr : Sprite::Load(sprite);
    // The colour has to be chosen before the next statement moves picture away. White leaves the
    // art's own colours unchanged.
    image->setColor(picture ? Color(1, 1, 1, 1) : fallback);
    image->setSprite(std::move(picture));
    return image;
}

Image* AddSliced(const std::string& name, Transform& parent, const Place& place,
                 const std::string& sprite, Color fallback) {
    Image* image = AddImage(name, parent, place, sprite, fallback);
    image->setType(ImageType::Sliced);
    image->setBorder(Vector4(kSliceBorder, kSliceBorder, kSliceBorder, kSliceBorder));
    return image;
}

Text* AddText(const std::string& name, Transform& parent, const Place& place,
              const std::string& text, int size, Color color, TextAnchor alignment, bool bold) {
    RectTransform* rect = AddRect(name, parent, place);
    auto* label = rect->gameObject().AddComponent<Text>();
    label->setText(text);
    label->setFontSize(size);
    label->setColor(color);
    label->setAlignment(alignment);
    label->setBold(bold);
    label->setWrap(false);
    // Otherwise a label lying on a button could take the pointer meant for the button.
    label->setRaycastTarget(false);
    return label;
}

}  // namespace cs::ads
