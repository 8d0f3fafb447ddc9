// bench_bare_window [--size WxH] [--seconds S] [--stats]: the yardstick of
// bench/menu_idle.sh and bench/window_figures.sh. A bare SDL2 window with an
// OpenGL 3.3 context that clears and swaps, paced to 60 Hz the way the game
// paces its frames (vsync, or a timer where the swap does not wait, as under
// Xvfb). Prints one line:
//   bare window: N frames in S s (F fps)
// and with --stats the game's own "stats: NAME VALUE" lines (see --help of
// curbside), measured the same way: its first frame is both the first
// non-black one and the fully drawn one.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/FrameTimes.h"
#include "platform/io/ProcessClock.h"

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    double seconds = 10;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stats") == 0) {
            stats = true;
            continue;
        }
        if (i + 1 >= argc) break;
        ++i;
        if (std::strcmp(argv[i - 1], "--size") == 0 &&
            std::sscanf(argv[i], "%dx%d", &width, &height) == 2)
            continue;
        if (std::strcmp(argv[i - 1], "--seconds") == 0) {
            seconds = std::atof(argv[i]);
            continue;
        }
        argc = 0;  // not understood
    }
    if (argc == 0) {
        std::fprintf(stderr, "usage: bench_bare_window [--size WxH] [--seconds S] [--stats]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = Clock::now();
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = start;
    long long frames = 0;
    cs::FrameTimes times(static_cast<size_t>(seconds * 60) + 60);
    double firstFrame = -1;
    auto lastFrame = start;
    double lastCpu = cs::ProcessClock::CpuSeconds();
    bool quit = false;
    while (!quit && Clock::now() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        glClearColor(0.2f, 0.3f, 0.4f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (firstFrame < 0) firstFrame = cs::ProcessClock::SecondsSinceStart();
        ++frames;
        next += frame;
        const auto now = Clock::now();
        if (next < now - frame) next = now;  // fell behind: do not rush to catch up
        if (next > now) std::this_thread::sleep_until(next);
        // As the game does: from the end of one frame (after the wait) to the next.
        const auto shown = Clock::now();
        const double cpu = cs::ProcessClock::CpuSeconds();
        if (frames > 1)
            times.Add(std::chrono::duration<double>(shown - lastFrame).count(), cpu - lastCpu);
        lastFrame = shown;
        lastCpu = cpu;
    }
    const double ran = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("bare window: %lld frames in %.2f s (%.1f fps)\n", frames, ran,
                ran > 0 ? frames / ran : 0.0);
    if (stats) {
        const cs::FrameSummary f = times.Summary();
        std::printf(
            "stats: frames %lld\nstats: frame_median_ms %.2f\nstats: frame_p99_ms %.2f\n"
            "stats: frame_worst_ms %.2f\nstats: cpu_per_frame_ms %.2f\nstats: peak_rss_mib %.1f\n"
            "stats: launch_first_frame_s %.3f\nstats: launch_fully_drawn_s %.3f\n",
            f.frames, f.medianMs, f.p99Ms, f.worstMs, f.cpuPerFrameMs,
            cs::ProcessClock::PeakRssMiB(), firstFrame, firstFrame);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
