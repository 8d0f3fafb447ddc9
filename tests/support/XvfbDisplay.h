#pragma once
// A private X server for tests and benchmarks that open a real window: Xvfb
// picks a free display number itself (-displayfd) and is stopped when this
// goes away.
#include <string>

namespace cs {

class XvfbDisplay {
public:
    explicit XvfbDisplay(int width = 1280, int height = 720);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    static bool Installed();
    bool running() const { return pid_ > 0; }
    const std::string& name() const { return name_; }  // ":N"
    const std::string& error() const { return error_; }
    // Points this process's DISPLAY at the server (for windows opened here).
    void Export() const;

private:
    int pid_ = -1;
    std::string name_;
    std::string error_;
};

}  // namespace cs
