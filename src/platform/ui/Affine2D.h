#pragma once
// A 2D affine map in screen pixels: x' = a x + c y + tx, y' = b x + d y + ty.
// UI elements rotated about z or scaled through their Transform draw and hit
// test through one of these; most elements keep the identity.
#include <cmath>

#include "platform/core/Math.h"

namespace cs {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    Vector2 Apply(Vector2 p) const {
        return Vector2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
    }
    // The point that Apply maps to p (a degenerate map, as at scale 0, gives far away).
    Vector2 Invert(Vector2 p) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return Vector2(-1e30f, -1e30f);
        const float x = p.x - tx, y = p.y - ty;
        return Vector2((d * x - c * y) / det, (-b * x + a * y) / det);
    }
    // this after other (other is applied first).
    Affine2D operator*(const Affine2D& o) const {
        return Affine2D{a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                        b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Rotation (cos, sin) and scale (sx, sy) about a pivot point.
    static Affine2D About(Vector2 pivot, float cosA, float sinA, float sx, float sy) {
        Affine2D m{cosA * sx, sinA * sx, -sinA * sy, cosA * sy, 0, 0};
        m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
        m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
        return m;
    }
};

}  // namespace cs
