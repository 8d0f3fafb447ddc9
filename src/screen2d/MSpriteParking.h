#pragma once
// The base of everything a flat screen shows: a sprite on a scene object in
// the world plane of the 2D camera, with its position, turn, scale,
// transparency, drawn size, picture and tint as plain properties.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

class SpriteRenderer;
class Renderer;

class MSpriteParking : public Component {
public:
    CS_COMPONENT(MSpriteParking)

    // World position x / y; writing one keeps the other two coordinates.
    virtual float x() const;
    virtual void setX(float v);
    virtual float y() const;
    virtual void setY(float v);
    // Degrees about z, read back in 0 ... 360.
    virtual float rotation() const;
    virtual void setRotation(float degrees);
    virtual float scaleX() const;
    virtual void setScaleX(float v);
    virtual float scaleY() const;
    virtual void setScaleY(float v);
    // Alpha of the renderer's own material colour.
    virtual float alpha() const;
    virtual void setAlpha(float a);
    // Drawn size, world units, of this sprite and its active child sprites
    // together; 0 when the object is inactive or nothing in the group draws.
    virtual float width() const;
    virtual float height() const;

    // Picture resource path; writing loads it into the sprite renderer.
    const std::string& src() const { return _src; }
    void setSrc(const std::string& path);
    // The tint last written (0, 0, 0, 0 before that), not the renderer's.
    Color color() const { return _color; }
    void setColor(Color c);

protected:
    SpriteRenderer* spriteRenderer() const;

private:
    float Extent(int axis) const;
    std::string _src;
    Color _color{0, 0, 0, 0};
};

}  // namespace cs
