#pragma once
// Second-order filter sections after the well-known audio EQ cookbook.
namespace cs {

class Biquad {
public:
    static Biquad LowPass(int rate, float hz, float q = 0.7071f);
    static Biquad HighPass(int rate, float hz, float q = 0.7071f);
    static Biquad BandPass(int rate, float hz, float q);

    float Process(float x);

private:
    Biquad(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace cs
