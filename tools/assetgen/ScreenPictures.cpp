/*
 * Paints the start-up, loading and prompt pictures from distance fields and hands each one to
 * Output as a PNG. A painter function makes an Image, lays fills on it from back to front and
 * returns it, so the order of the Fill calls decides what covers what. Coordinates are pixels with
 * y growing downwards. The painters share no state, so they can run in any order.
 */
#include "ScreenPictures.h"

#include <string>

#include "Image.h"
#include "Output.h"
#include "platform/paint/Sdf.h"

namespace cs {

using namespace sdf;

namespace {

Field Everywhere() {
    // A distance far below zero puts every pixel deep inside the shape, so the paint covers the
    // whole picture with no soft edge.
    return [](Vec2) { return -1e9f; };
}

Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    // Captured by value, because the paint is called after this function has returned.
    return [=](Vec2 p) { return Mix(top, bottom, Smoothstep(y0, y1, p.y)); };
}

// Evening sky over a row of houses: the picture behind the start-up and
// loading screens, wider than any screen so it fills by its height.
Image Backdrop() {
    constexpr int W = 1280, H = 720;
    Image img(W, H);
    img.Fill(Everywhere(), Vertical(Hex(0x2b4a7a), Hex(0xf2a65a), 0, H * 0.75f));
    img.Fill(Circle({W * 0.16f, H * 0.3f}, 46), Hex(0xffe3a0, 0.9f), 3);
    for (int i = 0; i < 16; ++i) {
        // Multiplying by 53 and wrapping at 120 scatters the heights without a random source: the
        // first four houses are 90, 143, 196 and 129 high. Houses are 68 wide at a pitch of 82,
        // which leaves gaps of 14.
        const float x = 40.f + i * 82.f, h = 90.f + static_cast<float>((i * 53) % 120);
        img.Fill(RoundBox({x, H - h / 2}, {34, h / 2}, 4), Hex(0x1e2a44, 0.92f));
        for (int w = 0; w < 3; ++w)
            img.Fill(RoundBox({x - 14 + w * 14.f, H - h + 24}, {4, 6}, 1), Hex(0xffd27a, 0.8f));
    }
    return img;
}

// One length of road seen from the side, a verge above the kerb; lengths
// join edge to edge.
Image Road() {
    constexpr int W = 512, H = 160;
    Image img(W, H);
    img.Fill(Everywhere(), Vertical(Hex(0x5d8a3a), Hex(0x476e2c), 0, 40));
    // The box is 2 pixels wider than the picture on each side, so its side edges fall outside and
    // no seam shows where two lengths meet. The dashes keep the rhythm too: gaps are 56 pixels,
    // split 28 and 28 across a join.
    img.Fill(RoundBox({W / 2.f, 107}, {W / 2.f + 2, 55}, 0),
             Vertical(Hex(0x3c4048), Hex(0x2a2d33), 52, H));
    img.Fill(RoundBox({W / 2.f, 46}, {W / 2.f + 2, 7}, 0), Hex(0xa6acb4));  // kerb
    for (int i = 0; i < 4; ++i)
        img.Fill(RoundBox({64.f + i * 128.f, 112}, {36, 4}, 2), Hex(0xf2f2f2, 0.9f));
    return img;
}

// A small hatchback, side on, facing right.
Image Car() {
    constexpr int W = 200, H = 90;
    Image img(W, H);
    const Field body = Union(RoundBox({100, 52}, {92, 18}, 12),
                             Polygon({{40, 40}, {66, 12}, {130, 12}, {162, 40}}));
    // The shadow is the body's own outline moved down 4, so it must be filled before the body
    // covers it.
    img.Fill(Translate(body, {0, 4}), Hex(0x000000, 0.3f), 6);
    img.Fill(body, Vertical(Hex(0xff6a50), Hex(0xc2321f), 10, 70));
    img.Fill(Polygon({{56, 38}, {72, 18}, {98, 18}, {98, 38}}), Hex(0xbfe3ff, 0.9f));
    img.Fill(Polygon({{106, 38}, {106, 18}, {126, 18}, {148, 38}}), Hex(0xbfe3ff, 0.9f));
    for (float x : {50.f, 150.f}) {
        img.Fill(Circle({x, 70}, 17), Hex(0x15171b));
        img.Fill(Circle({x, 70}, 8), Hex(0xb8bec8));
    }
    img.Fill(RoundBox({188, 50}, {5, 4}, 2), Hex(0xfff1b0));
    return img;
}

// Frame `step` of the loading wheel: eight dots, the bright one moving on.
Image Spinner(int step) {
    constexpr float S = 96, R = 34;
    Image img(96, 96);
    for (int i = 0; i < kSpinnerFrames; ++i) {
        // Counts how many steps ago dot i was the bright one; adding kSpinnerFrames keeps the
        // remainder from going negative. At step 2, dot 2 has age 0 (radius 9, opaque) and dot 3
        // has age 7 (radius 4.8, alpha 0.23).
        const int age = (step - i + kSpinnerFrames) % kSpinnerFrames;
        const Vec2 at = Vec2{0, -R}.Rotated(i * 360.f / kSpinnerFrames) + Vec2{S / 2, S / 2};
        img.Fill(Circle(at, 9.f - age * 0.6f), Hex(0xffffff, 1.f - age * 0.11f));
    }
    return img;
}

Image Window() {
    constexpr int W = 600, H = 320;
    Image img(W, H);
    const Field body = RoundBox({W / 2.f, H / 2.f - 3}, {W / 2.f - 10, H / 2.f - 12}, 30);
    img.Fill(Translate(body, {0, 5}), Hex(0x000000, 0.4f), 10);
    img.Fill(body, Vertical(Hex(0x2c3856), Hex(0x171d2e), 10, H));
    img.Fill(Outline(Grow(body, -3), 1.2f), Hex(0xffffff, 0.18f));
    return img;
}

Image PromptButton(unsigned top, unsigned bottom, unsigned rim) {
    constexpr int W = 230, H = 84;
    Image img(W, H);
    const Field body = RoundBox({W / 2.f, H / 2.f - 2}, {W / 2.f - 6, H / 2.f - 8}, 24);
    img.Fill(Translate(body, {0, 4}), Hex(0x000000, 0.35f), 8);
    img.Fill(body, Hex(rim));
    // Shrinking the face by 3 leaves a band of the rim colour showing all round.
    img.Fill(Grow(body, -3), Vertical(Hex(top), Hex(bottom), 8, H - 8));
    return img;
}

Image Plain() {
    Image img(8, 8);
    img.Fill(Everywhere(), Hex(0xffffff));
    return img;
}

}  // namespace

void WriteScreenPictures(Output& out) {
    out.Png("screen2d/backdrop", Backdrop());
    out.Png("screen2d/road", Road());
    out.Png("screen2d/car", Car());
    // Frames count from 0 but file names from 1: spinner_1 to spinner_8.
    for (int i = 0; i < kSpinnerFrames; ++i)
        out.Png("screen2d/spinner_" + std::to_string(i + 1), Spinner(i));
    out.Png("screen2d/window", Window());
    out.Png("screen2d/button_yes", PromptButton(0xff7a6a, 0xd23a2a, 0x6e1a12));
    out.Png("screen2d/button_no", PromptButton(0x7fe05e, 0x34a832, 0x14501a));
    out.Png("screen2d/dim", Plain());
}

}  // namespace cs
