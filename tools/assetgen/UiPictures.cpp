/*
 * Paints the buttons, panels, icons and banner of the interface and writes each one as a PNG
 * through Output. Most pictures are built from distance fields, negative inside, which are
 * combined into a shape and filled several times from back to front: shadow, rim, face, highlight.
 * Plain symbols are returned as a Field instead and pass through Icon and Glyph, which give them a
 * common look. Paints work in picture pixels with y growing downwards, so moving a shape does not
 * move its gradient. Stretchable pictures keep their gradients within the nine-slice borders
 * declared with the ui constants.
 */
#include "UiPictures.h"

#include <algorithm>
#include <cmath>

#include "Image.h"
#include "Output.h"
#include "platform/paint/Sdf.h"

namespace cs {

using namespace sdf;

namespace {

const Rgba kWhite = Hex(0xffffff);
const Rgba kShadow = Hex(0x000000, 0.35f);

// Vertical gradient between two rows.
Paint Gradient(Rgba top, Rgba bottom, float y0, float y1) {
    // Rows at or above y0 take the top colour and rows at or below y1 the bottom one, so a
    // gradient that ends early leaves a flat colour beneath it.
    return [=](Vec2 p) { return Mix(top, bottom, Smoothstep(y0, y1, p.y)); };
}

// A white symbol with a soft drop shadow and a faint dark rim, so it reads on
// the coloured buttons and on the light cards alike.
void Glyph(Image& img, const Field& shape, float scale = 1.f) {
    // The scale changes only the shadow and the rim; the caller must already have drawn the shape
    // at its final size. SteerArrow passes 1.3 because its picture is larger than the 128-pixel
    // icons.
    img.Fill(Translate(shape, {0, 3 * scale}), kShadow, 7 * scale);
    img.Fill(Grow(shape, 1.5f * scale), Hex(0x000000, 0.22f));
    img.Fill(shape, kWhite);
}

// Colours as 0xRRGGBB. The first three are the stops of the face's gradient, the lip shows below
// the face and the rim surrounds it all. WriteUiPictures fills these by position, so reordering
// the members would recolour the buttons.
struct ButtonColours {
    unsigned top, face, bottom, lip, rim;
};

// A raised button: soft shadow, dark rim, a darker lip below the face and a
// glossy band on top. Every gradient stays inside the nine-slice border.
Image Button(const ButtonColours& c) {
    constexpr float S = ui::kButtonSize, B = ui::kButtonBorder;
    constexpr float side = 8, top = 6, bottom = 16, radius = 30, lip = 10;
    Image img(ui::kButtonSize, ui::kButtonSize);
    // The body stops 6 pixels from the top but 16 from the bottom, which leaves room for the
    // shadow that falls below it.
    const Vec2 centre{S / 2, (top + S - bottom) / 2};
    const Vec2 half{S / 2 - side, (S - bottom - top) / 2};
    const Field body = RoundBox(centre, half, radius);
    img.Fill(Translate(body, {0, 5}), kShadow, 12);
    img.Fill(body, Hex(c.rim));
    img.Fill(Grow(body, -2), Hex(c.lip));
    // Raising the centre by half the lip and shrinking the half height by as much keeps the face's
    // top edge on the lip's and pulls up only the bottom one. The lip shape ends at S - 18 and the
    // face at S - 28, so 10 pixels of lip show.
    const Vec2 faceCentre{centre.x, centre.y - lip / 2};
    const Vec2 faceHalf{half.x - 2, half.y - 2 - lip / 2};
    const Field face = RoundBox(faceCentre, faceHalf, radius - 2);
    // Between B and S - B the second Smoothstep is still 0, so the rows that get stretched have
    // one flat colour. The border must stay above 28, or the lower gradient, which ends at S - 28,
    // would have no rows left to run over.
    img.Fill(face, [=](Vec2 p) {
        if (p.y < B) return Mix(Hex(c.top), Hex(c.face), Smoothstep(top, B, p.y));
        return Mix(Hex(c.face), Hex(c.bottom), Smoothstep(S - B, faceCentre.y + faceHalf.y, p.y));
    });
    // The gloss runs from row 11 to 10 rows short of the border, so it sits in the top slice and
    // is not stretched with the middle.
    const float glossTop = top + 5, glossBottom = B - 10;
    const Field gloss = RoundBox({S / 2, (glossTop + glossBottom) / 2},
                                 {faceHalf.x - 8, (glossBottom - glossTop) / 2}, 12);
    img.Fill(gloss, Gradient(Hex(0xffffff, 0.38f), Hex(0xffffff, 0.06f), glossTop, glossBottom));
    return img;
}

Image PanelDark() {
    constexpr float S = ui::kPanelSize;
    constexpr float side = 10, top = 8, bottom = 14, radius = 36;
    Image img(ui::kPanelSize, ui::kPanelSize);
    const Field body =
        RoundBox({S / 2, (top + S - bottom) / 2}, {S / 2 - side, (S - bottom - top) / 2}, radius);
    img.Fill(Translate(body, {0, 5}), Hex(0x000000, 0.4f), 12);
    // The gradient ends at the panel border; from there down the colour is constant and can be
    // stretched to any height.
    img.Fill(body, Gradient(Hex(0x26304a, 0.88f), Hex(0x161c2c, 0.88f), top, ui::kPanelBorder));
    img.Fill(Outline(Grow(body, -2.5f), 1.2f), Hex(0xffffff, 0.16f));
    return img;
}

Image PanelLight() {
    constexpr float S = ui::kPanelSize, B = ui::kPanelBorder;
    constexpr float side = 10, top = 8, bottom = 14, radius = 36, lip = 6;
    Image img(ui::kPanelSize, ui::kPanelSize);
    const Vec2 centre{S / 2, (top + S - bottom) / 2};
    const Vec2 half{S / 2 - side, (S - bottom - top) / 2};
    const Field body = RoundBox(centre, half, radius);
    img.Fill(Translate(body, {0, 5}), Hex(0x000000, 0.3f), 12);
    img.Fill(body, Hex(0xaab4c3));
    img.Fill(Grow(body, -1.5f), Hex(0xc9d2de));
    // The same raised face as in Button, with a lip of 6 and a rim of 1.5: the top edges meet and
    // the grey shows only as a strip at the bottom.
    const Field face = RoundBox({centre.x, centre.y - lip / 2},
                                {half.x - 1.5f, half.y - 1.5f - lip / 2}, radius - 1.5f);
    img.Fill(face, Gradient(Hex(0xffffff), Hex(0xeef2f7), top, B));
    return img;
}

Field StarShape(float size) {
    // A star with one point up reaches farther above its centre than below, so the centre sits a
    // little under the middle. At size 160 it is at row 84.8, with radii 70.4 and 30.4 before
    // growing by 4, which also rounds the points.
    const Vec2 c{size / 2, size * 0.53f};
    return Grow(Star(c, size * 0.44f, size * 0.19f), size * 0.025f);
}

Image StarFull() {
    constexpr int S = 160;
    Image img(S, S);
    const Field star = StarShape(S);
    img.Fill(Translate(star, {0, 4}), kShadow, 8);
    img.Fill(Grow(star, 5), Hex(0xc0560c));
    img.Fill(star, Gradient(Hex(0xfff27a), Hex(0xffa419), S * 0.1f, S * 0.9f));
    // Facets: the lower half of the star a little deeper, as if lit from above.
    img.Fill(Intersect(star, [](Vec2 p) { return S * 0.62f - p.y; }), Hex(0xff8a00, 0.25f));
    const Field shine = Ellipse({S * 0.40f, S * 0.38f}, {S * 0.09f, S * 0.05f}, -35.f);
    img.Fill(shine, Hex(0xffffff, 0.55f), 4);
    return img;
}

// Uses the same StarShape, size and 5-pixel rim as StarFull, so the two outlines match when one
// replaces the other. Change the geometry in StarShape, not here.
Image StarEmpty() {
    constexpr int S = 160;
    Image img(S, S);
    const Field star = StarShape(S);
    img.Fill(Grow(star, 5), Hex(0x1c2230, 0.65f));
    img.Fill(star, Gradient(Hex(0x5a6478, 0.75f), Hex(0x3a4254, 0.75f), S * 0.1f, S * 0.9f));
    img.Fill(Translate(Outline(star, 1.f), {0, 1.5f}), Hex(0xffffff, 0.12f));
    return img;
}

// The padlock, drawn into a 128 x 128 box at `at` (its top-left corner).
void PaintLock(Image& img, Vec2 at) {
    const auto place = [at](const Field& f) { return Translate(f, at); };
    // The shackle is a ring of radius 24 cut off below row 46, with legs under its ends at columns
    // 40 and 88. The legs start at row 44, so they overlap the half ring by 2 rows, and their
    // lower ends at row 68 vanish behind the body, which starts at row 54.
    const Field legs = Union(RoundBox({40, 56}, {7, 12}, 2), RoundBox({88, 56}, {7, 12}, 2));
    const Field shackle = place(
        Union(Subtract(Outline(Circle({64, 44}, 24), 7), [](Vec2 p) { return 46 - p.y; }), legs));
    const Field body = place(RoundBox({64, 84}, {38, 30}, 10));
    // One shadow for the union; two separate ones would darken where they overlap.
    img.Fill(Translate(Union(shackle, body), {0, 4}), kShadow, 8);
    img.Fill(Grow(shackle, 2), Hex(0x3a3f48));
    // A paint is not moved by place, so the gradient's rows need at.y added by hand. With the lock
    // at row 4 this one runs from 18 to 70.
    img.Fill(shackle, Gradient(Hex(0xe8edf3), Hex(0x8d96a3), at.y + 14, at.y + 66));
    img.Fill(Grow(body, 2.5f), Hex(0x7a4a05));
    img.Fill(body, Gradient(Hex(0xffd54a), Hex(0xe69a12), at.y + 56, at.y + 112));
    img.Fill(place(RoundBox({64, 62}, {32, 4}, 4)), Hex(0xffffff, 0.35f), 3);
    const Field keyhole = Union(Circle({64, 80}, 7), RoundBox({64, 92}, {3.5f, 10}, 3));
    img.Fill(place(keyhole), Hex(0x5a3604));
}

Image Lock() {
    Image img(128, 128);
    PaintLock(img, {0, 0});
    return img;
}

// The lightning bolt beside the energy count.
Image Bolt() {
    constexpr int S = 128;
    Image img(S, S);
    const Field bolt =
        Grow(Polygon({{74, 8}, {30, 72}, {60, 72}, {50, 120}, {98, 52}, {68, 52}}), 2);
    img.Fill(Translate(bolt, {0, 4}), kShadow, 8);
    // The polygon spans rows 8 to 120; growing it by 2 for the bolt and 4 more for this rim takes
    // it to 2 and 126, just within the 128 rows. A thicker rim would be cut off.
    img.Fill(Grow(bolt, 4), Hex(0x7a4a05));
    img.Fill(bolt, Gradient(Hex(0xfff27a), Hex(0xffa419), 8, 120));
    img.Fill(Ellipse({62, 34}, {10, 5}, -55), Hex(0xffffff, 0.55f), 4);
    return img;
}

// The guidance arrow; it points up when not turned.
Image Arrow() {
    constexpr int S = 192;
    Image img(S, S);
    const Field shape = Grow(
        Polygon({{96, 18}, {168, 98}, {122, 98}, {122, 170}, {70, 170}, {70, 98}, {24, 98}}), 4);
    img.Fill(Translate(shape, {0, 5}), kShadow, 10);
    img.Fill(Grow(shape, 7), kWhite);
    img.Fill(shape, Gradient(Hex(0x8dff6a), Hex(0x1fae3c), 18, 170));
    // The field is negative left of column 96, so only the left half is darkened, like a fold down
    // the middle.
    img.Fill(Intersect(shape, [](Vec2 p) { return p.x - 96; }), Hex(0x000000, 0.12f));
    return img;
}

// A foot pedal: brushed metal frame around a ribbed rubber pad.
Image Pedal(int w, int h, unsigned accent) {
    Image img(w, h);
    // The frame is shifted up 4 pixels, leaving 10 free rows above it and 18 below for the shadow.
    const Vec2 c{w / 2.f, h / 2.f - 4};
    const Vec2 half{w / 2.f - 12, h / 2.f - 14};
    const Field frame = RoundBox(c, half, 22);
    img.Fill(Translate(frame, {0, 6}), Hex(0x000000, 0.45f), 14);
    img.Fill(Grow(frame, 2), Hex(0x23272e));
    img.Fill(frame, [=](Vec2 p) {
        // Brushed look: fine horizontal streaks over a top-lit gradient.
        const float streak = 0.03f * std::sin(p.y * 1.7f) + 0.02f * std::sin(p.y * 4.3f + 1.f);
        // The mix goes from 0 at the frame's top to 1 at its bottom; the clamp covers edge pixels
        // whose centres lie just outside the frame.
        Rgba m = Mix(Hex(0xe4e8ee), Hex(0x8e96a2), Clamp01((p.y - c.y + half.y) / (2 * half.y)));
        m.r += streak, m.g += streak, m.b += streak;
        return m;
    });
    const Vec2 padHalf{half.x - 14, half.y - 14};
    const Field pad = RoundBox(c, padHalf, 12);
    img.Fill(Grow(pad, 2), Hex(0x5c636e));
    img.Fill(pad, Hex(0x2b2f36));
    // As many ribs as fit at a pitch of 22, centred on the pad. For a height of 256 the pad is 200
    // high, which gives 9 ribs from row 36 to row 212. A pad lower than 22 gets none.
    const int ribs = static_cast<int>(padHalf.y * 2 / 22);
    const float span = (ribs - 1) * 22.f;
    for (int i = 0; i < ribs; ++i) {
        const float y = c.y - span / 2 + i * 22.f;
        const Field rib = RoundBox({c.x, y}, {padHalf.x - 10, 5}, 5);
        img.Fill(Translate(rib, {0, 2}), Hex(0x15181c));
        img.Fill(rib, Gradient(Hex(0x5d6570), Hex(0x3b4149), y - 5, y + 5));
    }
    img.Fill(Outline(Grow(frame, -3), 1.5f), Hex(accent, 0.9f));
    return img;
}

Image SteerArrow(bool left) {
    constexpr int S = 192;
    Image img(S, S);
    const Field disc = Circle({96, 96}, 84);
    img.Fill(Translate(disc, {0, 4}), Hex(0x000000, 0.3f), 10);
    img.Fill(disc, Hex(0x0e1420, 0.5f));
    img.Fill(Outline(disc, 2.5f), Hex(0xffffff, 0.75f));
    // Every horizontal offset from the centre column 96 is multiplied by dir, so the two arrows
    // are exact mirror images. The tip lands on column 148 or 44. Mirroring reverses the polygon's
    // winding, which Polygon accepts.
    const float dir = left ? -1.f : 1.f;
    const Field head =
        Grow(Polygon({{96 + dir * 52, 96}, {96 - dir * 8, 44}, {96 - dir * 8, 148}}), 6);
    const Field tail = RoundBox({96 - dir * 26, 96}, {22, 14}, 5);
    Glyph(img, Union(head, tail), 1.3f);
    return img;
}

// Like the other symbols meant for Icon, this is laid out in a 128 x 128 box with y downwards.
Field PauseShape() {
    return Union(RoundBox({46, 64}, {12, 36}, 5), RoundBox({82, 64}, {12, 36}, 5));
}

Field SpeakerShape() {
    // The speaker ends at column 67 once grown, which leaves the right of the box free for the
    // waves or the cross.
    return Grow(Polygon({{20, 50}, {40, 50}, {64, 28}, {64, 100}, {40, 78}, {20, 78}}), 3);
}

Field SoundWaves() {
    auto arc = [](float r) {
        // The second field is negative in a wedge that opens to the right from (62, 64), about 48
        // degrees up and down, so it keeps just that part of the ring. It is not a true distance,
        // but its sign is what makes the cut. The rings cover radii 17 to 27 and 35 to 45.
        return Intersect(Outline(Circle({62, 64}, r), 5),
                         [](Vec2 p) { return std::fabs(p.y - 64) - (p.x - 62) * 1.1f; });
    };
    return Union(arc(22), arc(40));
}

Field CrossShape(Vec2 c, float r, float width) {
    // The width is a capsule radius, so strokes are twice as thick, and the cross reaches r +
    // width from its centre: 41 pixels for the close icon.
    return Union(Capsule(c + Vec2{-r, -r}, c + Vec2{r, r}, width),
                 Capsule(c + Vec2{-r, r}, c + Vec2{r, -r}, width));
}

Field NoteShape() {
    const Field heads = Union(Ellipse({40, 94}, {14, 10}, -20), Ellipse({90, 84}, {14, 10}, -20));
    // The stems end inside the heads and the beam, so the union shows no gaps at the joins.
    const Field stems = Union(RoundBox({50, 62}, {4, 32}, 2), RoundBox({100, 52}, {4, 32}, 2));
    const Field beam = Polygon({{46, 24}, {104, 12}, {104, 30}, {46, 42}});
    return Union(Union(heads, stems), beam);
}

// "off": the symbol with a slash through it, a gap cut on each side of the slash.
Field Slashed(const Field& shape) {
    const Field slash = Capsule({22, 22}, {106, 106}, 6);
    // The cut has to come before the union, or it would remove the slash as well. The slash is 6
    // to each side of its axis and the cut 12, which leaves a gap of 6.
    return Union(Subtract(shape, Grow(slash, 6)), slash);
}

Image Coin() {
    constexpr int S = 128;
    Image img(S, S);
    const Vec2 c{64, 62};
    img.Fill(Translate(Circle(c, 52), {0, 4}), kShadow, 8);
    img.Fill(Circle(c, 54), Hex(0x9a5a06));
    img.Fill(Circle(c, 51), Gradient(Hex(0xffe37a), Hex(0xf0a21a), 10, 114));
    // This gradient runs the other way from the one on the rim above, dark at the top and light at
    // the bottom, so the middle of the coin looks sunken.
    img.Fill(Circle(c, 40), Gradient(Hex(0xe8961a), Hex(0xffd45a), 22, 102));
    img.Fill(Outline(Circle(c, 40), 1.5f), Hex(0xb8700a));
    const Field star = Grow(Star(c, 24, 10), 2);
    img.Fill(Translate(star, {0, 1.5f}), Hex(0xa8620a));
    img.Fill(star, Gradient(Hex(0xfff3b0), Hex(0xffc940), 38, 86));
    img.Fill(Ellipse({46, 36}, {14, 7}, -35), Hex(0xffffff, 0.6f), 5);
    return img;
}

Image Icon(const Field& shape) {
    Image img(128, 128);
    Glyph(img, shape);
    return img;
}

Image ProgressRing() {
    Image img(256, 256);
    // The ring covers radii 96 to 124, which leaves 4 pixels clear at each side of the picture.
    img.Fill(Outline(Circle({128, 128}, 110), 14), kWhite);
    return img;
}

Image White() {
    Image img(4, 4);
    img.Fill([](Vec2) { return -1e9f; }, kWhite);
    return img;
}

// A glow round the edge of the screen that the HUD tints and flashes on a
// hit: white, opaque at the border and clear from 96 px in, nine-sliced over
// the whole screen with a border of 96 so the middle stays clear.
Image HitEdge() {
    constexpr int kSize = 192;
    constexpr float kReach = kSize / 2.f;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(std::min(x, kSize - 1 - x)) + 0.5f;
            const float fy = static_cast<float>(std::min(y, kSize - 1 - y)) + 0.5f;
            // Uses the distance from the pixel's centre to the nearest edge, so the glow follows
            // the square border. Capping it at kReach keeps t from going negative under the square
            // root. The power of 1.5 makes the fade drop quickly: 48.5 pixels in, t is about 0.49
            // and the alpha 0.35.
            const float t = 1.f - std::min(std::min(fx, fy), kReach) / kReach;
            img.at(x, y) = WithAlpha(kWhite, t * std::sqrt(t));
        }
    return img;
}

// The strip at the bottom of the screen kept for a banner advert. Its
// dashed road line runs along the bottom edge, below the advert's two lines
// of text, never between them.
Image Banner() {
    constexpr int W = 640, H = 100;
    constexpr float roadY = H - 7.f;
    Image img(W, H);
    img.Fill([](Vec2) { return -1e9f; }, Gradient(Hex(0x2a3550), Hex(0x121828), 0, H));
    // Negative only above row 1.5, which gives a thin light line along the top edge.
    img.Fill([](Vec2 p) { return p.y - 1.5f; }, Hex(0xffffff, 0.25f));
    // This strip sets the height of the dashes and where the row ends. Dashes are 32 long at a
    // pitch of 52; the last would run to column 628 but is cut at 616, keeping the margin of 24 on
    // both sides.
    const Field road = RoundBox({W / 2.f, roadY}, {W / 2.f - 24, 2.5f}, 2.5f);
    for (int i = 0; i < 12; ++i) {
        img.Fill(Intersect(road, RoundBox({40.f + i * 52.f, roadY}, {16, 4}, 2)),
                 Hex(0xffffff, 0.18f));
    }
    return img;
}

}  // namespace

Field CarShape() {
    const Field lower = RoundBox({64, 76}, {56, 14}, 10);
    const Field cabin = Grow(Polygon({{30, 64}, {44, 38}, {86, 38}, {104, 64}}), 4);
    const Field windows = Union(Polygon({{40, 62}, {50, 44}, {62, 44}, {62, 62}}),
                                Polygon({{68, 62}, {68, 44}, {84, 44}, {96, 62}}));
    // The arches have radius 17 and the wheels 13, so a ring of 4 pixels separates wheel and body.
    // The wheels are joined on after the arches are cut, or the cut would take them away too. The
    // windows and hubs are real holes, not painted areas.
    const Field wheelArches = Union(Circle({36, 92}, 17), Circle({92, 92}, 17));
    const Field body = Subtract(Subtract(Union(lower, cabin), windows), wheelArches);
    const Field wheels = Union(Subtract(Circle({36, 92}, 13), Circle({36, 92}, 4)),
                               Subtract(Circle({92, 92}, 13), Circle({92, 92}, 4)));
    return Union(body, wheels);
}

// A picture that cannot be written does not stop the rest; Output keeps the first error for the
// caller to check.
void WriteUiPictures(Output& out) {
    out.Png("ui/button_green", Button({0x8ceb6a, 0x3fbf3a, 0x34a832, 0x237a22, 0x14501a}));
    out.Png("ui/button_blue", Button({0x7ccfff, 0x2b8de8, 0x2479cc, 0x1a5aa0, 0x0e3866}));
    out.Png("ui/button_orange", Button({0xffcc66, 0xff9a1f, 0xeb8612, 0xb8620a, 0x723a04}));
    out.Png("ui/button_red", Button({0xff8a7c, 0xe8402f, 0xcc3426, 0x9c241b, 0x5e140e}));
    out.Png("ui/button_grey", Button({0xd3d7de, 0xa0a6b0, 0x929aa4, 0x6c727b, 0x464b53}));
    out.Png("ui/panel_dark", PanelDark());
    out.Png("ui/panel_light", PanelLight());
    out.Png("ui/star_full", StarFull());
    out.Png("ui/star_empty", StarEmpty());
    out.Png("ui/lock", Lock());
    out.Png("ui/bolt", Bolt());
    // Level grid tiles: a blue one for an open level, a grey one with the padlock.
    out.Png("ui/level_open", Button({0x7ccfff, 0x2b8de8, 0x2479cc, 0x1a5aa0, 0x0e3866}));
    Image lockedTile = Button({0xd3d7de, 0xa0a6b0, 0x929aa4, 0x6c727b, 0x464b53});
    // Paints over the finished tile in place, so it must come after Button and before the tile is
    // written.
    PaintLock(lockedTile, {16, 4});
    out.Png("ui/level_locked", lockedTile);
    out.Png("ui/arrow", Arrow());
    // Both pedals have the same height and so the same 9 ribs at the same rows; only the width and
    // the accent line differ.
    out.Png("ui/pedal_gas", Pedal(144, 256, 0x4cd964));
    out.Png("ui/pedal_brake", Pedal(208, 256, 0xff4b3a));
    out.Png("ui/steer_left", SteerArrow(true));
    out.Png("ui/steer_right", SteerArrow(false));
    out.Png("ui/pause", Icon(PauseShape()));
    out.Png("ui/replay", Icon(Grow(Polygon({{50, 36}, {50, 92}, {96, 64}}), 4)));
    out.Png("ui/sound_on", Icon(Union(SpeakerShape(), SoundWaves())));
    out.Png("ui/sound_off", Icon(Union(SpeakerShape(), CrossShape({94, 64}, 14, 5.5f))));
    out.Png("ui/music_on", Icon(NoteShape()));
    out.Png("ui/music_off", Icon(Slashed(NoteShape())));
    out.Png("ui/coin", Coin());
    out.Png("ui/close", Icon(CrossShape({64, 64}, 30, 11)));
    out.Png("ui/car_icon", Icon(CarShape()));
    out.Png("ui/progress_ring", ProgressRing());
    out.Png("ui/white", White());
    out.Png("ui/hit_edge", HitEdge());
    out.Png("banner/banner", Banner());
}

}  // namespace cs
