/*
 * Helpers for tests that run the real game binary and look at what it leaves behind. RunProgram
 * starts a child process, gathers its output, can send it a signal and enforces a time limit;
 * RunCurbside is the same with the game's binary filled in. Other helpers prepare temporary
 * directories and an asset tree with one edited menu scene. Picture and LoadPicture turn a PNG
 * into pixels that a test can sample by place and colour.
 */
#include "E2eSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace cs::e2e {
namespace fs = std::filesystem;

// Polls instead of blocking, since one loop must read output, send the signal on time and watch
// the deadline. If the pipe cannot be made, the default RunResult comes back.
RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, int timeoutSeconds,
                     SignalAt signal) {
    RunResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        // Both standard output and standard error go into the one pipe, so result.output holds
        // them together.
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // Set in the child, so the test process keeps its own environment. These values are added
        // to the inherited ones and override them.
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        std::string bin = binary;
        argv.push_back(bin.data());
        // execvp wants writable char pointers, so argv points into this copy, which must stay
        // alive until the call.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(bin.c_str(), argv.data());
        // Reached only if execvp failed. _exit skips the exit handlers and stream buffers
        // inherited from the test process; 127 is the shell's code for a command not found.
        _exit(127);
    }
    close(pipeFds[1]);
    // A blocking read would hold up the signal and the deadline while the child is quiet.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    const auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::seconds(timeoutSeconds);
    const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(signal.afterSeconds));
    auto signalAt = start + delay;
    bool waitingForOutput = !signal.afterOutput.empty();
    // Signal 0 means none is wanted, so it is treated as already sent.
    bool signalled = signal.signal == 0;
    int status = 0;
    bool done = false;
    char buf[4096];
    while (!done) {
        ssize_t n;
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) result.output.append(buf, n);
        if (waitingForOutput && result.output.find(signal.afterOutput) != std::string::npos) {
            waitingForOutput = false;
            // The delay now counts from the moment the awaited output was seen, not from the
            // start.
            signalAt = std::chrono::steady_clock::now() + delay;
        }
        pid_t w = waitpid(pid, &status, WNOHANG);
        if (w != pid && !signalled && !waitingForOutput &&
            std::chrono::steady_clock::now() >= signalAt) {
            kill(pid, signal.signal);
            signalled = true;
            continue;
        }
        if (w == pid) {
            done = true;
        } else if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.output += "\n[test: killed after timeout]\n";
            done = true;
        } else if (!signalled && !waitingForOutput) {
            // Sleeps 5 ms at most but wakes earlier for the signal: with 2 ms left it sleeps 2 ms.
            std::this_thread::sleep_until(std::min(
                signalAt, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The child may have written between the last read and its exit; that output is still in the
    // pipe.
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) result.output.append(buf, n);
    close(pipeFds[0]);
    // Follows the shell's habit for a child ended by a signal: SIGKILL, number 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

RunResult RunCurbside(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env, int timeoutSeconds,
                      SignalAt signal) {
    return RunProgram(CURBSIDE_BINARY, args, env, timeoutSeconds, signal);
}

// The process id keeps test processes running side by side apart. An existing directory of this
// name is emptied first, so a second call with the same name discards the first one's files.
std::string MakeTempDir(const std::string& name) {
    const char* base = std::getenv("TMPDIR");
    fs::path dir =
        fs::path(base ? base : "/tmp") / ("curbside-e2e-" + std::to_string(getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Builds an asset tree of links to the shipped files, with a real, edited copy of MainMenu.json.
// The first occurrence of `from` is replaced; if there is none the result is "", which the caller
// has to check.
std::string AssetsWithMenuChange(const std::string& name, const std::string& from,
                                 const std::string& to) {
    const fs::path root = MakeTempDir(name);
    const fs::path shipped = CURBSIDE_ASSET_DIR;
    for (const char* dir : {"resources", "templates"})
        fs::create_directory_symlink(shipped / dir, root / dir);
    fs::create_directory(root / "scenes");
    for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
        if (entry.path().filename() != "MainMenu.json")
            fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
    std::ifstream in(shipped / "scenes" / "MainMenu.json");
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = scene.find(from);
    if (at == std::string::npos) return "";
    scene.replace(at, from.size(), to);
    WriteFile((root / "scenes" / "MainMenu.json").string(), scene);
    return root.string();
}

void Picture::At(int x, int y, int& r, int& g, int& b) const {
    // Rows follow each other with 4 bytes a pixel: at width 100, pixel (3, 2) starts at (200 + 3)
    // * 4 = 812. The caller must keep x and y inside the picture.
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    r = p[0];
    g = p[1];
    b = p[2];
}

// The right and bottom edges are excluded, and each channel must be within the tolerance by
// itself. An empty area gives 0.
double Picture::ShareNear(int x0, int y0, int x1, int y1, int r, int g, int b,
                          int tolerance) const {
    long hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int pr, pg, pb;
            At(x, y, pr, pg, pb);
            ++total;
            if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
                std::abs(pb - b) <= tolerance)
                ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

int Picture::DistinctColours() const {
    std::set<int> seen;
    // Keeps the top 5 bits of each channel, so shades that differ slightly, such as 0 and 7, count
    // as one colour. Alpha is ignored.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        seen.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
    return static_cast<int>(seen.size());
}

Picture LoadPicture(const std::string& pngPath) {
    Picture p;
    int n = 0;
    // The 4 asks for RGBA whatever the file holds, which At relies on; n receives the file's own
    // channel count.
    unsigned char* data = stbi_load(pngPath.c_str(), &p.width, &p.height, &n, 4);
    if (!data) {
        // A file that cannot be read gives a 0x0 picture with no pixels.
        p.width = p.height = 0;
        return p;
    }
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace cs::e2e
