/*
 * Starts an Xvfb child process and learns its display number through a pipe. The constructor
 * blocks until the number arrives or startup fails; on failure error() holds the reason and
 * running() is false. The destructor stops and reaps the child.
 */
#include "XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace cs {

bool XvfbDisplay::Installed() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
        // For "/usr/bin:/bin", start goes 0, 9, 14; 14 exceeds the length 13 and ends the loop.
        start = end + 1;
    }
    return false;
}

XvfbDisplay::XvfbDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "pipe failed";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // -noreset: a server that resets when its last client leaves refuses
        // connections meanwhile, so a test's second window could find no display.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }
    // Without this close, a dead child would never give read its end of file.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = "fork failed";
        return;
    }
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not report a display";
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        // Keeps the destructor from signalling a pid already reaped.
        pid_ = -1;
        return;
    }
    name_ = ":" + number;
}

void XvfbDisplay::Export() const {
    // Replaces any existing DISPLAY; name_ is empty after a failed start.
    setenv("DISPLAY", name_.c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace cs
