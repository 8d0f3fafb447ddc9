#pragma once
// The desktop's URL opener: runs `xdg-open URL` as a detached process, with
// the address as one argument (never through a shell).
#include <string>

#include "platform/io/Application.h"

namespace cs {

class XdgUrlOpener : public UrlOpener {
public:
    // program: the opener to run, found on PATH when it has no '/'.
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    void Open(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace cs
