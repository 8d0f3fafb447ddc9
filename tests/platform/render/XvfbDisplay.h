#pragma once
// A private X server for tests that open a real window: Xvfb picks a free
// display number itself (-displayfd) and is stopped when this goes.
#include <string>

namespace cs {

class XvfbDisplay {
public:
    XvfbDisplay();  // starts Xvfb and points DISPLAY at it
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    static bool Installed();
    bool running() const { return pid_ > 0; }
    const std::string& error() const { return error_; }

private:
    int pid_ = -1;
    std::string error_;
};

}  // namespace cs
