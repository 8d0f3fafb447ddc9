#pragma once
// Small builders for the house adverts' UI objects, all in canvas units.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace cs {

class Image;
class RectTransform;
class Text;
class Transform;

namespace ads {

struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};

// Places an element at an anchor point (min = max) with a pivot.
Place At(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
// Stretches an element over its parent, less a margin on every side.
Place Fill(float margin = 0);

RectTransform* AddRect(const std::string& name, Transform& parent, const Place& place);
void Apply(RectTransform& rect, const Place& place);

// A picture by resource path ("ui/close"), or "" for a plain rectangle;
// drawn in the `fallback` colour when there is no picture, so the advert
// still shows without its art.
Image* AddImage(const std::string& name, Transform& parent, const Place& place,
                const std::string& sprite, Color fallback = Color(1, 1, 1, 1));
// A nine-sliced button or panel picture of the UI set (56-pixel borders).
Image* AddSliced(const std::string& name, Transform& parent, const Place& place,
                 const std::string& sprite, Color fallback = Color(1, 1, 1, 1));
// A one-line label that does not catch pointers.
Text* AddText(const std::string& name, Transform& parent, const Place& place,
              const std::string& text, int size, Color color, TextAnchor alignment, bool bold);

}  // namespace ads
}  // namespace cs
