/*
 * Passes a label's text, size and colour through to the TextMesh on its object, looked up afresh
 * on each call. Without a mesh the getters give an empty string, 0 or a default colour, and the
 * setters do nothing.
 */
#include "screen2d/MLabel.h"

#include "data/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace cs {

TextMesh* MLabel::mesh() const {
    return GetComponent<TextMesh>();
}

std::string MLabel::text() const {
    const TextMesh* m = mesh();
    return m ? m->text : std::string();
}
void MLabel::setText(const std::string& t) {
    if (TextMesh* m = mesh()) m->text = t;
}
float MLabel::textSize() const {
    const TextMesh* m = mesh();
    return m ? m->characterSize : 0.f;
}
void MLabel::setTextSize(float size) {
    if (TextMesh* m = mesh()) m->characterSize = size;
}
Color MLabel::textColor() const {
    const TextMesh* m = mesh();
    return m ? m->color : Color();
}
void MLabel::setTextColor(Color c) {
    if (TextMesh* m = mesh()) m->color = c;
}

void LabelUpUi::Start() {
    if (Renderer* r = GetComponent<Renderer>()) {
        r->sortingOrder = order;
        r->setSortingLayerID(layer);
        r->setSortingLayerName(sortingLayerName);
    }
}

void MLocaLabel::Start() {
    if (auto* label = GetComponent<MLabel>()) label->setText(Localization::getText(textKey));
}

namespace {

// Characters, not bytes: every UTF-8 byte but a continuation byte starts one.
int CodePoints(const std::string& utf8) {
    int n = 0;
    // The two bytes of "é", C3 A9, add 1 and 0, so it counts as one character.
    for (unsigned char b : utf8) n += (b & 0xC0) != 0x80;
    return n;
}

}  // namespace

void LabelResize::Place() {
    const MLabel* label = GetComponent<MLabel>();
    const Transform* parent = transform().parent();
    if (!label || !parent) return;
    const TextMesh* m = label->GetComponent<TextMesh>();
    const int n = m ? CodePoints(m->text) : 0;
    // size starts at 0, so a label that starts empty is not moved, nor is one whose new text has
    // the same length.
    if (n == size) return;
    size = n;
    const Vector3 p = transform().position();
    // Four characters put the label 0.15 x 4 + 0.6 = 1.2 units right of its parent.
    transform().setPosition({0.15f * n + parent->position().x + 0.6f, p.y, p.z});
}

}  // namespace cs
