#include "services/ads/CarPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/paint/Canvas.h"

namespace cs {
namespace {

using P = Vec2;
using sdf::Circle;
using sdf::Grow;
using sdf::Polygon;
using sdf::RoundBox;
using sdf::Subtract;
using sdf::Union;

// An axis-aligned ellipse as a scaled circle: close enough to a distance for
// the soft edges it is painted with.
Field Ellipse(P c, float rx, float ry) {
    const float k = std::min(rx, ry);
    return {[=](P p) {
                return (P{(p.x - c.x) / rx, (p.y - c.y) / ry}.Length() - 1) * k;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Color Mix(Color a, Color b, float t) {
    // Pixels on a soft edge lie a little outside their shape, so a gradient's ratio can fall
    // slightly below 0 or above 1.
    t = std::clamp(t, 0.f, 1.f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t);
}

Color Shade(Color c, float k) {  // k > 0 towards white, < 0 towards black
    return k >= 0 ? Mix(c, Color(1, 1, 1, c.a), k) : Mix(c, Color(0, 0, 0, c.a), -k);
}

// The signed-distance canvas with the adverts' colours; edges fall off
// linearly over their softness.
class Painter {
public:
    Painter(int w, int h) : canvas_(w, h) {}

    // Blends a colour over the shape; `soft` widens the edge (pixels).
    void Fill(const Field& shape, const std::function<Color(P)>& paint, float soft = 1.f) {
        canvas_.Fill(
            shape,
            [&paint](P p) {
                const Color c = paint(p);
                return Rgba{c.r, c.g, c.b, c.a};
            },
            soft, Edge::Linear);
    }
    void Fill(const Field& shape, Color c, float soft = 1.f) {
        canvas_.Fill(shape, Rgba{c.r, c.g, c.b, c.a}, soft, Edge::Linear);
    }

    TextureRef ToTexture() const {
        const int w = canvas_.width(), h = canvas_.height();
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba& c = canvas_.at(x, h - 1 - y);  // bottom row first
                uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                o[0] = Byte(c.r), o[1] = Byte(c.g), o[2] = Byte(c.b), o[3] = Byte(c.a);
            }
        return std::make_shared<Texture>(w, h, std::move(rgba));
    }

private:
    static uint8_t Byte(float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    }
    SdfCanvas canvas_;
};

void PaintShowroom(Painter& img, float W, float H) {
    const float horizon = H * 0.62f;
    const Field frame = RoundBox({W / 2, H / 2}, {W / 2, H / 2}, 22);
    img.Fill(frame, [=](P p) {
        if (p.y < horizon)
            return Mix(Color(0.24f, 0.36f, 0.62f), Color(0.55f, 0.68f, 0.88f), p.y / horizon);
        return Mix(Color(0.36f, 0.38f, 0.45f), Color(0.17f, 0.18f, 0.23f),
                   (p.y - horizon) / (H - horizon));
    });
    // The spotlight on the car, and its pool of light on the floor.
    img.Fill(Ellipse({W / 2, H * 0.42f}, W * 0.42f, H * 0.55f), Color(1, 1, 1, 0.16f), 60);
    img.Fill(Ellipse({W / 2, H * 0.86f}, W * 0.40f, H * 0.10f), Color(1, 1, 1, 0.10f), 30);
    // The bay the car stands in: two side lines running towards the viewer.
    for (float side : {-1.f, 1.f}) {
        // Each line moves out from 0.40 to 0.47 of the width and widens from 8 to 16 pixels on its
        // way down, which gives the floor its depth.
        const float x0 = W / 2 + side * W * 0.40f, x1 = W / 2 + side * W * 0.47f;
        img.Fill(Polygon({{x0 - 4, horizon + 4}, {x0 + 4, horizon + 4}, {x1 + 8, H}, {x1 - 8, H}}),
                 Color(1, 1, 1, 0.75f));
    }
    // A faint strip 3 pixels high along the back of the bay, reaching between the points where the
    // side lines begin.
    img.Fill(Polygon({{W * 0.10f, horizon + 2},
                      {W * 0.90f, horizon + 2},
                      {W * 0.90f, horizon + 5},
                      {W * 0.10f, horizon + 5}}),
             Color(1, 1, 1, 0.18f));
}

// A car's side view, in fractions of its length L measured from its middle
// (x, front to the right) and up from the ground (heights).
struct Window {
    // No heights are kept here: PaintCar gives all windows of a car the same top and bottom.
    float rearBottom, rearTop, frontTop, frontBottom;  // x of its corners
};

struct Profile {
    float length;  // of the picture's width
    float wheelRadius, wheelX;
    float roof, shoulder, sill;  // heights of the roof, the body's top and bottom
    float cabinRearBottom, cabinRearTop, cabinFrontTop, cabinFrontBottom;  // x
    std::vector<Window> windows;
    std::vector<float> doorLines;
    float handleX;
    bool rugged;  // roof rails, dark wheel-arch flares and sill cladding
};

// A saloon: long bonnet and boot, a sloping roof over two side windows.
const Profile kSaloon{0.70f,
                      0.085f,
                      0.31f,
                      0.41f,
                      0.235f,
                      0.05f,
                      -0.31f,
                      -0.18f,
                      0.11f,
                      0.30f,
                      {{-0.265f, -0.165f, -0.025f, -0.025f}, {0.005f, 0.005f, 0.10f, 0.255f}},
                      {-0.01f, 0.20f},
                      0.05f,
                      false};
// An SUV: tall and boxy on big wheels, a near-upright tailgate, three side
// windows under a long flat roof.
const Profile kSuv{0.66f,
                   0.105f,
                   0.315f,
                   0.50f,
                   0.29f,
                   0.10f,
                   -0.47f,
                   -0.445f,
                   0.17f,
                   0.34f,
                   {{-0.425f, -0.41f, -0.245f, -0.245f},
                    {-0.215f, -0.215f, -0.025f, -0.025f},
                    {0.005f, 0.005f, 0.15f, 0.285f}},
                   {-0.235f, 0.0f, 0.24f},
                   0.07f,
                   true};

const Profile& ProfileOf(CarBody body) {
    return body == CarBody::Suv ? kSuv : kSaloon;
}

void PaintCar(Painter& img, float W, float H, Color paint, const Profile& f) {
    const float L = W * f.length, x0 = W / 2, ground = H * 0.88f;
    const float r = f.wheelRadius * L;
    const P rear{x0 - f.wheelX * L, ground - r}, front{x0 + f.wheelX * L, ground - r};
    const float top = ground - f.roof * L, bodyTop = ground - f.shoulder * L,
                bodyBottom = ground - f.sill * L;

    img.Fill(Ellipse({x0, ground + 1}, 0.54f * L, 14), Color(0, 0, 0, 0.5f), 8);

    const Field lower = RoundBox({x0, (bodyTop + bodyBottom) / 2},
                                 {0.5f * L, (bodyBottom - bodyTop) / 2}, 0.07f * L);
    const Field cabin = Grow(Polygon({{x0 + f.cabinRearBottom * L, bodyTop + 6},
                                      {x0 + f.cabinRearTop * L, top},
                                      {x0 + f.cabinFrontTop * L, top},
                                      {x0 + f.cabinFrontBottom * L, bodyTop + 6}}),
                             9);
    const Field arches = Union(Circle(rear, r + 7), Circle(front, r + 7));
    const Field body = Subtract(Union(lower, cabin), arches);

    const Color dark = Shade(paint, -0.55f);
    img.Fill(Grow(body, 2), dark);
    img.Fill(body, [=](P p) {
        // Lit from above: a bright shoulder line, a darker sill.
        if (p.y < bodyTop + 14)
            return Shade(paint, 0.28f * (1 - (p.y - top) / (bodyTop + 14 - top)));
        return Shade(paint, -0.38f * std::clamp((p.y - bodyTop - 14) / (bodyBottom - bodyTop - 14),
                                                0.f, 1.f));
    });
    img.Fill(RoundBox({x0 + 0.02f * L, bodyTop + 16}, {0.46f * L, 2.5f}, 2.5f),
             Color(1, 1, 1, 0.45f));

    const float glassTop = top + 0.03f * L, glassBottom = bodyTop + 2;
    const auto glass = [=](P p) {
        return Mix(Color(0.70f, 0.84f, 0.95f), Color(0.16f, 0.24f, 0.36f),
                   (p.y - glassTop) / (glassBottom - glassTop));
    };
    for (const Window& w : f.windows)
        img.Fill(Polygon({{x0 + w.rearBottom * L, glassBottom},
                          {x0 + w.rearTop * L, glassTop},
                          {x0 + w.frontTop * L, glassTop},
                          {x0 + w.frontBottom * L, glassBottom}}),
                 glass);
    // A glint across the rear side window.
    const Window& g = f.windows.front();
    const float gx = x0 + (g.rearTop + g.frontTop) / 2 * L;
    img.Fill(Polygon({{gx - 0.02f * L, glassBottom},
                      {gx + 0.02f * L, glassTop},
                      {gx + 0.05f * L, glassTop},
                      {gx + 0.01f * L, glassBottom}}),
             Color(1, 1, 1, 0.22f));

    for (float dx : f.doorLines)
        img.Fill(RoundBox({x0 + dx * L, (bodyTop + bodyBottom) / 2 - 4},
                          {1.2f, (bodyBottom - bodyTop) / 2 - 8}, 1),
                 Color(0, 0, 0, 0.28f));
    img.Fill(RoundBox({x0 + f.handleX * L, bodyTop + 30}, {9, 3}, 3),
             Color(0, 0, 0, 0.35f));  // door handle
    img.Fill(RoundBox({x0 + 0.472f * L, bodyTop + 24}, {11, 7}, 5), Color(1.0f, 0.97f, 0.82f));
    img.Fill(RoundBox({x0 - 0.478f * L, bodyTop + 22}, {7, 8}, 4), Color(0.92f, 0.12f, 0.10f));
    img.Fill(RoundBox({x0, bodyBottom - 6}, {0.49f * L, 5}, 5), Color(0.08f, 0.08f, 0.10f, 0.65f));

    if (f.rugged) {
        const Color trim(0.13f, 0.14f, 0.16f);
        // Roof rails on two posts, a cladding strip along the sill, flared arches.
        img.Fill(
            RoundBox({x0 + (f.cabinRearTop + 0.02f + f.cabinFrontTop - 0.04f) / 2 * L, top - 12},
                     {(f.cabinFrontTop - 0.04f - f.cabinRearTop - 0.02f) / 2 * L, 3.5f}, 3),
            trim);
        for (float px : {f.cabinRearTop + 0.05f, f.cabinFrontTop - 0.07f})
            img.Fill(RoundBox({x0 + px * L, top - 7}, {5, 6}, 2), trim);
        img.Fill(RoundBox({x0, bodyBottom - 9}, {0.47f * L, 9}, 6), trim);
        for (P w : {rear, front})
            img.Fill(
                Subtract(Circle(w, r + 17),
                         Union(Circle(w, r + 7), RoundBox({w.x, w.y + r + 20}, {r + 24, r}, 0))),
                trim);
    }

    for (P w : {rear, front}) {
        img.Fill(Circle(w, r + 6), Color(0.05f, 0.05f, 0.06f));  // arch shade
        img.Fill(Circle(w, r), Color(0.12f, 0.12f, 0.13f));
        img.Fill(Circle(w, r * 0.64f), [=](P p) {
            return Mix(Color(0.92f, 0.93f, 0.95f), Color(0.55f, 0.58f, 0.62f),
                       (p.y - w.y + r) / (2 * r));
        });
        for (int i = 0; i < 5; ++i) {
            const float a = i * 6.2831853f / 5 - 1.5708f;
            img.Fill(
                Circle({w.x + std::cos(a) * r * 0.38f, w.y + std::sin(a) * r * 0.38f}, r * 0.13f),
                Color(0.25f, 0.26f, 0.29f));
        }
        img.Fill(Circle(w, r * 0.14f), Color(0.20f, 0.21f, 0.24f));
    }
}

}  // namespace

// The match is exact, case included; any other path, even an empty one, gives the saloon.
CarBody CarBodyOf(std::string_view templatePath) {
    return templatePath == "cars/Suv" ? CarBody::Suv : CarBody::Saloon;
}

// Each call paints and allocates a new texture and nothing is cached here, so a caller that shows
// the picture repeatedly should keep the result.
TextureRef CarPicture::Paint(Color paint, CarBody body) {
    Painter img(kWidth, kHeight);
    PaintShowroom(img, kWidth, kHeight);
    PaintCar(img, kWidth, kHeight, paint, ProfileOf(body));
    TextureRef t = img.ToTexture();
    t->mipmaps = false;
    t->setName("ads/car_picture");
    return t;
}

}  // namespace cs
