/*
 * Pure geometry for images: each function takes a pixel rectangle, mostly with its uv rectangle,
 * and cuts both in the same proportions so the texture stays aligned with the shape. Results go
 * into the arguments or into fixed-size storage supplied by the caller, so nothing is allocated.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace cs::image_geometry {

void LinearFill(FillMethod method, int origin, float amount, Rect& px, Rect& uv) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (method == FillMethod::Horizontal) {
        // With width 200 and amount 0.25 the cut is 150: origin 0 keeps the left 50 pixels, while
        // origin 1 first moves x by 150 and keeps the right 50.
        const float cut = px.width * (1 - amount), uvCut = uv.width * (1 - amount);
        if (origin == 1) {
            px.x += cut;
            uv.x += uvCut;
        }
        px.width -= cut;
        uv.width -= uvCut;
    } else {
        const float cut = px.height * (1 - amount), uvCut = uv.height * (1 - amount);
        if (origin == 1) {
            px.y += cut;
            uv.y += uvCut;
        }
        px.height -= cut;
        uv.height -= uvCut;
    }
}

namespace {
constexpr float kTau = 6.28318530718f;

// Point on the square [-1, 1]^2 in the direction of angle a.
Vector2 OnSquare(float a) {
    const float c = std::cos(a), s = std::sin(a);
    // Dividing by the larger component pushes the point out to the square's edge: at 45 degrees
    // both are about 0.707, giving the corner (1, 1). The divisor can't be zero, as sine and
    // cosine never vanish together.
    const float m = std::max(std::fabs(c), std::fabs(s));
    return Vector2(c / m, s / m);
}
}  // namespace

void RadialFill(int origin, bool clockwise, float amount, const Rect& px, const Rect& uv,
                Color color, RadialMesh& out) {
    out.vertexCount = out.indexCount = 0;
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return;
    static constexpr float kStart[4] = {-kTau / 4, 0, kTau / 4,
                                        kTau / 2};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = kTau * amount;
    const float dir = clockwise ? -1.f : 1.f;

    // Distances along the sweep to the start, the corners passed, and the end.
    float steps[6];
    int n = 0;
    steps[n++] = 0;
    float corners[4];
    int nc = 0;
    for (int k = 0; k < 4; ++k) {
        const float corner = kTau / 8 + k * kTau / 4;
        // Distance from the start to this corner in the turning direction. The difference can be
        // as low as -9/8 of a turn, so two turns are added to keep fmod's result from going
        // negative. Clockwise from the top, the top right corner comes out at 1/8 turn.
        float d = std::fmod(dir * (corner - start) + 2 * kTau, kTau);
        // A corner strictly inside the sweep needs its own vertex, or the outline would cut
        // straight across it.
        if (d > 0 && d < sweep) corners[nc++] = d;
    }
    // Corners were found in counterclockwise order from the top right, not from the start, and the
    // fan needs them by distance.
    for (int k = 1; k < nc; ++k)  // at most four: insertion order
        for (int m = k; m > 0 && corners[m] < corners[m - 1]; --m)
            std::swap(corners[m], corners[m - 1]);
    for (int k = 0; k < nc; ++k) steps[n++] = corners[k];
    steps[n++] = sweep;

    const auto put = [&](Vector2 sq) {
        const float fx = (sq.x + 1) * 0.5f, fy = (sq.y + 1) * 0.5f;
        out.vertices[out.vertexCount++] = {Vector2(px.x + fx * px.width, px.y + fy * px.height),
                                           Vector2(uv.x + fx * uv.width, uv.y + fy * uv.height),
                                           color};
    };
    // The centre is vertex 0. With the start, four corners and the end there are at most 7
    // vertices and 15 indices, within RadialMesh's arrays.
    put(Vector2(0, 0));
    for (int k = 0; k < n; ++k) put(OnSquare(start + dir * steps[k]));
    // Each triangle joins the centre to two neighbouring outline points. A quarter from the top
    // passes one corner, so it has 4 vertices and 2 triangles.
    for (uint32_t k = 1; k + 1 < out.vertexCount; ++k) {
        out.indices[out.indexCount++] = 0;
        out.indices[out.indexCount++] = static_cast<uint16_t>(k);
        out.indices[out.indexCount++] = static_cast<uint16_t>(k + 1);
    }
}

int Sliced(const Rect& px, const Rect& uv, Vector2 sprite, Vector4 border, float borderScale,
           Rect outPx[9], Rect outUv[9]) {
    float l = border.x * borderScale, b = border.y * borderScale;
    float r = border.z * borderScale, t = border.w * borderScale;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving the middle
    // column empty.
    if (l + r > px.width && l + r > 0) {
        const float f = px.width / (l + r);
        l *= f, r *= f;
    }
    if (b + t > px.height && b + t > 0) {
        const float f = px.height / (b + t);
        b *= f, t *= f;
    }
    const float xs[4] = {px.x, px.x + l, px.x + px.width - r, px.x + px.width};
    const float ys[4] = {px.y, px.y + b, px.y + px.height - t, px.y + px.height};
    const float sw = sprite.x > 0 ? uv.width / sprite.x : 0,
                sh = sprite.y > 0 ? uv.height / sprite.y : 0;
    // The uv cuts use the unscaled border, so a shrunken corner still shows its whole part of the
    // sprite.
    const float us[4] = {uv.x, uv.x + border.x * sw, uv.x + uv.width - border.z * sw,
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y * sh, uv.y + uv.height - border.w * sh,
                         uv.y + uv.height};
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            if (w <= 0 || h <= 0) continue;
            outPx[n] = Rect{xs[col], ys[row], w, h};
            outUv[n] = Rect{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            ++n;
        }
    }
    return n;
}

Rect FitAspect(const Rect& px, float aspect) {
    if (aspect <= 0 || px.width <= 0 || px.height <= 0) return px;
    // Tries the full width first: ratio 1 in 200 by 100 needs height 200, so height becomes the
    // limit and the result is 100 by 100, moved right by 50.
    float w = px.width, h = px.width / aspect;
    if (h > px.height) {
        h = px.height;
        w = h * aspect;
    }
    return Rect{px.x + (px.width - w) * 0.5f, px.y + (px.height - h) * 0.5f, w, h};
}

}  // namespace cs::image_geometry
