#pragma once
// Tells when the window first shows something other than black: reads the
// middle row of the frame just drawn (before it is shown) until a pixel is
// not black, then never again. For the launch timings of --stats.
#include <cstdint>
#include <vector>

namespace cs {

class FirstContentProbe {
public:
    // Call after the frame is drawn, before it is presented.
    void Check(int width, int height);
    bool found() const { return found_; }

private:
    bool found_ = false;
    std::vector<uint8_t> row_;
};

}  // namespace cs
