#pragma once
// The sound-effect channel's class-wide volume (0 ... 1; "off" is 0). The
// level's one-shots and the car's engine and impacts are scaled by it.
namespace cs {

class MSoundParking {
public:
    static float volume() { return _volume; }
    static void setVolume(float v);

private:
    static inline float _volume = 1.f;
};

}  // namespace cs
