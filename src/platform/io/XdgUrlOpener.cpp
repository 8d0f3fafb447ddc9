#include "platform/io/XdgUrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

extern char** environ;

namespace cs {
namespace {

std::string FindOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry would mean the working folder; an opener is never taken from there.
        if (end > start) {
            std::string candidate = dirs.substr(start, end - start) + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

void XdgUrlOpener::Open(const std::string& url) {
    std::string exe = FindOnPath(program_);
    if (exe.empty()) {
        Log::Error("APP: cannot open " + url + ": " + program_ + " not found");
        return;
    }
    // Everything the child needs is made before fork: a game with running
    // threads may only call exec and _exit in the child.
    char* argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::Error("APP: cannot open " + url + ": fork failed");
        return;
    }
    if (child == 0) {
        // The middle process exits at once, so the opener is adopted by init and never left a
        // zombie.
        if (fork() == 0) {
            execve(exe.c_str(), argv, environ);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace cs
