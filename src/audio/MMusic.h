#pragma once
// The music channel's class-wide volume (0 ... 1; "off" is 0).
namespace cs {

class MMusic {
public:
    static float volume() { return _volume; }
    static void setVolume(float v) { _volume = v; }

private:
    static inline float _volume = 1.f;
};

}  // namespace cs
