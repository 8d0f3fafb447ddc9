/* Times every frame a program presents, from outside it, the same way for
 * any program: preloaded (LD_PRELOAD) into the game, the peer and the bare
 * window alike, it wraps SDL_GL_SwapWindow and glXSwapBuffers, stamps each
 * presented frame and writes at exit one figure a line, "present: NAME VALUE",
 * to the file named by PRESENT_SHIM_OUT:
 *
 *   frames                 frames presented
 *   launch_first_present_s launch to the first frame presented
 *   launch_first_frame_s   launch to the first frame that is not black
 *   launch_fully_drawn_s   launch to the first frame that every frame of the
 *                          next PRESENT_SHIM_SETTLE seconds (default 1.5)
 *                          matches, downscaled (only with PRESENT_SHIM_FULLY=1)
 *   frame_median_ms, frame_p99_ms (nearest rank), frame_worst_ms
 *                          intervals between consecutive presented frames
 *   fps                    intervals per second
 *   cpu_per_frame_ms       process CPU time (user + system, every thread,
 *                          the GL driver's included) per interval
 *   measured_from_s        where those five start: the first frame presented
 *                          once the read-back has ended (below), so that they
 *                          hold none of it; a run that only needs the first
 *                          non-black frame ends it there, its first frame
 *                          or nearly
 *   peak_rss_mib           VmHWM at exit
 *   readback_cpu_ms        the CPU time the shim spent reading pictures back
 *
 * Pictures are read back (glReadPixels of the back buffer just before the
 * swap, in strips of a few rows, averaged into 32 x 18 blocks) only until the
 * figures that need them are known: the first non-black frame, and with
 * PRESENT_SHIM_FULLY=1 the fully drawn one (at most PRESENT_SHIM_CAP seconds,
 * default 40, after launch). "Black": no block has a channel above 16 of 255.
 * "Matches": at most 1 % of the blocks differ by more than 4 of 255 in a
 * channel, so a blinking caret does not keep a still screen from counting.
 *
 * Launch is the moment in PRESENT_SHIM_LAUNCH (bash's $EPOCHREALTIME taken
 * just before the program is started), else the kernel's start time of the
 * process (/proc/self/stat, to 10 ms).
 *
 * PRESENT_SHIM_TAIL=SECONDS also writes the frame figures over the last
 * SECONDS of the run only, named tail_*, for a program whose loading takes
 * most of a short run; tail_measured_from_s says where they start.
 *
 * PRESENT_SHIM_STOP=SECONDS ends the run at the first frame presented at or
 * after SECONDS from launch: the figures are written and the process leaves
 * at once (_exit), for a program that has no way to quit by itself after a
 * while (the peer's start screen).
 *
 * PRESENT_SHIM_SNAPSHOT=SECONDS:FILE.ppm also writes the first frame presented
 * at or after SECONDS as a binary PPM, for looking at what was measured (it
 * costs a full-size buffer: not for measured runs).
 *
 * Nothing of the programs is read or changed: their GL state touched by the
 * read-back (read framebuffer, read buffer, pack buffer and pack settings) is
 * put back as it was before the swap goes on.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum {
    GL_BACK = 0x0405,
    GL_READ_BUFFER = 0x0C02,
    GL_PACK_ROW_LENGTH = 0x0D02,
    GL_PACK_SKIP_ROWS = 0x0D03,
    GL_PACK_SKIP_PIXELS = 0x0D04,
    GL_PACK_ALIGNMENT = 0x0D05,
    GL_RGBA = 0x1908,
    GL_UNSIGNED_BYTE = 0x1401,
    GL_PIXEL_PACK_BUFFER = 0x88EB,
    GL_PIXEL_PACK_BUFFER_BINDING = 0x88ED,
    GL_READ_FRAMEBUFFER = 0x8CA8,
    GL_READ_FRAMEBUFFER_BINDING = 0x8CAA,
    GLX_WIDTH = 0x801D,
    GLX_HEIGHT = 0x801E,
};

enum { kBlocksX = 32, kBlocksY = 18, kBlocks = kBlocksX * kBlocksY, kStripRows = 8 };
enum { kMaxFrames = 1 << 18 };

typedef void (*GetIntegervFn)(unsigned, int*);
typedef void (*ReadPixelsFn)(int, int, int, int, unsigned, unsigned, void*);
typedef void (*BindFn)(unsigned, unsigned);
typedef void (*ReadBufferFn)(unsigned);
typedef void (*PixelStoreiFn)(unsigned, int);
typedef unsigned (*GetErrorFn)(void);
typedef void* (*GetProcFn)(const char*);

static struct {
    GetIntegervFn getIntegerv;
    ReadPixelsFn readPixels;
    BindFn bindFramebuffer, bindBuffer;
    ReadBufferFn readBuffer;
    PixelStoreiFn pixelStorei;
    GetErrorFn getError;
    int loaded; /* 1 loaded, -1 not available */
} gl;

/* Frame stamps (CLOCK_MONOTONIC, ns); only the pages used count as resident. */
static int64_t stamps[kMaxFrames];
static double cpuAt[kMaxFrames]; /* process CPU seconds at each stamp */
static long frames;
static int64_t launchMono;     /* launch on the monotonic clock */
static long measuredFrom = -1; /* the first stamp of the frame figures */
static double readbackCpu;
static double firstPresent = -1, firstFrame = -1, fullyDrawn = -1;
static int wantFully, readingBack = 1;
static double settleSeconds = 1.5, capSeconds = 40, stopSeconds = 0, tailSeconds = 0;
static unsigned char candidate[kBlocks * 3], picture[kBlocks * 3];
static double candidateAt = -1;
static unsigned char* strip;
static double snapshotAt = -1;
static char snapshotPath[512];
static __thread int insideSwap;

static int64_t Now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static double Seconds(clockid_t clock) {
    return (double)Now(clock) / 1e9;
}

/* Launch on the monotonic clock: the moment given, else the kernel's start time. */
static int64_t LaunchOnMonotonic(void) {
    const int64_t mono = Now(CLOCK_MONOTONIC);
    const char* given = getenv("PRESENT_SHIM_LAUNCH");
    if (given && *given) {
        const double launch = strtod(given, NULL);
        const double sinceLaunch = (double)Now(CLOCK_REALTIME) / 1e9 - launch;
        if (sinceLaunch >= 0 && sinceLaunch < 60) return mono - (int64_t)(sinceLaunch * 1e9);
    }
    FILE* f = fopen("/proc/self/stat", "r");
    if (!f) return mono;
    char line[2048];
    const size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    line[n] = 0;
    /* Field 22, counted after the command's closing parenthesis (it may hold spaces). */
    const char* p = strrchr(line, ')');
    if (!p) return mono;
    unsigned long long start = 0;
    int field = 2;
    for (p++; *p && field < 22; p++)
        if (*p == ' ') field++;
    start = strtoull(p, NULL, 10);
    const double startSeconds = (double)start / (double)sysconf(_SC_CLK_TCK);
    const double sinceLaunch = Seconds(CLOCK_BOOTTIME) - startSeconds;
    return mono - (int64_t)(sinceLaunch * 1e9);
}

__attribute__((constructor)) static void Start(void) {
    launchMono = LaunchOnMonotonic();
    const char* fully = getenv("PRESENT_SHIM_FULLY");
    wantFully = fully && *fully == '1';
    const char* settle = getenv("PRESENT_SHIM_SETTLE");
    if (settle && *settle) settleSeconds = strtod(settle, NULL);
    const char* cap = getenv("PRESENT_SHIM_CAP");
    if (cap && *cap) capSeconds = strtod(cap, NULL);
    const char* tail = getenv("PRESENT_SHIM_TAIL");
    if (tail && *tail) tailSeconds = strtod(tail, NULL);
    const char* stop = getenv("PRESENT_SHIM_STOP");
    if (stop && *stop) stopSeconds = strtod(stop, NULL);
    const char* snapshot = getenv("PRESENT_SHIM_SNAPSHOT");
    if (snapshot && *snapshot) {
        char* colon = NULL;
        snapshotAt = strtod(snapshot, &colon);
        if (colon && *colon == ':')
            snprintf(snapshotPath, sizeof snapshotPath, "%s", colon + 1);
        else
            snapshotAt = -1;
    }
}

static void* Resolve(const char* name) {
    static GetProcFn sdlProc, glxProc;
    static int looked;
    if (!looked) {
        looked = 1;
        sdlProc = (GetProcFn)dlsym(RTLD_DEFAULT, "SDL_GL_GetProcAddress");
        glxProc = (GetProcFn)dlsym(RTLD_DEFAULT, "glXGetProcAddressARB");
        if (!glxProc) {
            /* SDL opens libGL privately: find the copy already loaded, load none. */
            void* lib = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
            if (lib) glxProc = (GetProcFn)dlsym(lib, "glXGetProcAddressARB");
        }
    }
    void* f = sdlProc ? sdlProc(name) : NULL;
    if (!f && glxProc) f = glxProc(name);
    return f;
}

static int LoadGl(void) {
    if (gl.loaded) return gl.loaded > 0;
    gl.getIntegerv = (GetIntegervFn)Resolve("glGetIntegerv");
    gl.readPixels = (ReadPixelsFn)Resolve("glReadPixels");
    gl.bindFramebuffer = (BindFn)Resolve("glBindFramebuffer");
    gl.bindBuffer = (BindFn)Resolve("glBindBuffer");
    gl.readBuffer = (ReadBufferFn)Resolve("glReadBuffer");
    gl.pixelStorei = (PixelStoreiFn)Resolve("glPixelStorei");
    gl.getError = (GetErrorFn)Resolve("glGetError");
    gl.loaded = (gl.getIntegerv && gl.readPixels && gl.readBuffer && gl.pixelStorei && gl.getError)
                    ? 1
                    : -1;
    if (gl.loaded < 0)
        fprintf(stderr, "present_shim: no GL entry points; pictures are not read back\n");
    return gl.loaded > 0;
}

/* Reads the back buffer into picture[] (block averages); optionally keeps every pixel. */
static int ReadPicture(int width, int height, unsigned char* full) {
    if (width <= 0 || height <= 0 || !LoadGl()) return 0;
    if (!strip) strip = malloc((size_t)width * kStripRows * 4);
    if (!strip) return 0;
    int readFb = 0, readBuf = 0, packBuf = 0, rowLength = 0, skipRows = 0, skipPixels = 0,
        align = 4;
    if (gl.bindFramebuffer) gl.getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFb);
    gl.getIntegerv(GL_READ_BUFFER, &readBuf);
    if (gl.bindBuffer) gl.getIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuf);
    gl.getIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    gl.getIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    gl.getIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
    gl.getIntegerv(GL_PACK_ALIGNMENT, &align);
    if (gl.bindFramebuffer) gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.readBuffer(GL_BACK);
    if (gl.bindBuffer) gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    gl.pixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.pixelStorei(GL_PACK_SKIP_ROWS, 0);
    gl.pixelStorei(GL_PACK_SKIP_PIXELS, 0);
    gl.pixelStorei(GL_PACK_ALIGNMENT, 4);

    static uint64_t sums[kBlocks * 3], counts[kBlocks];
    memset(sums, 0, sizeof sums);
    memset(counts, 0, sizeof counts);
    for (int y0 = 0; y0 < height; y0 += kStripRows) {
        const int rows = height - y0 < kStripRows ? height - y0 : kStripRows;
        gl.readPixels(0, y0, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip);
        for (int r = 0; r < rows; r++) {
            const int y = y0 + r;
            /* GL counts rows from the bottom; blocks from the top. */
            const int by = (height - 1 - y) * kBlocksY / height;
            const unsigned char* px = strip + (size_t)r * width * 4;
            for (int x = 0; x < width; x++) {
                const int b = by * kBlocksX + x * kBlocksX / width;
                sums[b * 3] += px[x * 4];
                sums[b * 3 + 1] += px[x * 4 + 1];
                sums[b * 3 + 2] += px[x * 4 + 2];
                counts[b]++;
                if (full) {
                    unsigned char* out = full + ((size_t)(height - 1 - y) * width + x) * 3;
                    out[0] = px[x * 4];
                    out[1] = px[x * 4 + 1];
                    out[2] = px[x * 4 + 2];
                }
            }
        }
    }
    for (int b = 0; b < kBlocks; b++)
        for (int c = 0; c < 3; c++)
            picture[b * 3 + c] = counts[b] ? (unsigned char)(sums[b * 3 + c] / counts[b]) : 0;

    if (gl.bindFramebuffer) gl.bindFramebuffer(GL_READ_FRAMEBUFFER, (unsigned)readFb);
    gl.readBuffer((unsigned)readBuf);
    if (gl.bindBuffer) gl.bindBuffer(GL_PIXEL_PACK_BUFFER, (unsigned)packBuf);
    gl.pixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    gl.pixelStorei(GL_PACK_SKIP_ROWS, skipRows);
    gl.pixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
    gl.pixelStorei(GL_PACK_ALIGNMENT, align);
    while (gl.getError() != 0) {
    }
    return 1;
}

static int IsBlack(const unsigned char* p) {
    for (int i = 0; i < kBlocks * 3; i++)
        if (p[i] > 16) return 0;
    return 1;
}

static int Matches(const unsigned char* a, const unsigned char* b) {
    int differing = 0;
    for (int i = 0; i < kBlocks; i++)
        for (int c = 0; c < 3; c++)
            if (abs((int)a[i * 3 + c] - (int)b[i * 3 + c]) > 4) {
                differing++;
                break;
            }
    return differing * 100 <= kBlocks;
}

static void WriteSnapshot(int width, int height) {
    unsigned char* full = malloc((size_t)width * height * 3);
    if (!full) return;
    if (ReadPicture(width, height, full)) {
        FILE* f = fopen(snapshotPath, "wb");
        if (f) {
            fprintf(f, "P6\n%d %d\n255\n", width, height);
            fwrite(full, 1, (size_t)width * height * 3, f);
            fclose(f);
        }
    }
    free(full);
}

static void Finish(void);

/* Called just before each swap with the drawable's size. */
static void BeforePresent(int width, int height) {
    const int64_t mono = Now(CLOCK_MONOTONIC);
    const double sinceLaunch = (double)(mono - launchMono) / 1e9;
    if (stopSeconds > 0 && sinceLaunch >= stopSeconds && frames > 0) {
        Finish();
        _exit(0);
    }
    const double threadCpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
    if (snapshotAt >= 0 && sinceLaunch >= snapshotAt) {
        WriteSnapshot(width, height);
        snapshotAt = -1;
    }
    if (readingBack && ReadPicture(width, height, NULL)) {
        if (firstFrame < 0 && !IsBlack(picture)) firstFrame = sinceLaunch;
        if (wantFully && firstFrame >= 0) {
            if (candidateAt >= 0 && Matches(candidate, picture)) {
                if (sinceLaunch - candidateAt >= settleSeconds) fullyDrawn = candidateAt;
            } else {
                memcpy(candidate, picture, sizeof picture);
                candidateAt = sinceLaunch;
            }
        }
        const int done = firstFrame >= 0 && (!wantFully || fullyDrawn >= 0);
        if (done || sinceLaunch > capSeconds) {
            readingBack = 0;
            free(strip);
            strip = NULL;
        }
    } else if (readingBack && gl.loaded < 0) {
        readingBack = 0;
    }
    readbackCpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - threadCpu0;

    if (firstPresent < 0) firstPresent = sinceLaunch;
    if (frames >= kMaxFrames) return;
    /* Stamped after the read-back, so the intervals from here on hold none of it. */
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    if (!readingBack && measuredFrom < 0) measuredFrom = frames;
    cpuAt[frames] = cpu;
    stamps[frames++] = Now(CLOCK_MONOTONIC);
}

typedef void (*SdlSwapFn)(void*);
typedef void (*SdlDrawableSizeFn)(void*, int*, int*);
typedef void (*GlxSwapFn)(void*, unsigned long);
typedef void (*GlxQueryFn)(void*, unsigned long, int, unsigned*);

void SDL_GL_SwapWindow(void* window) {
    static SdlSwapFn real;
    static SdlDrawableSizeFn drawableSize;
    if (!real) {
        real = (SdlSwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        drawableSize = (SdlDrawableSizeFn)dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize");
    }
    if (!insideSwap) {
        int w = 0, h = 0;
        if (drawableSize) drawableSize(window, &w, &h);
        BeforePresent(w, h);
    }
    insideSwap++;
    if (real) real(window);
    insideSwap--;
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    static GlxSwapFn real;
    static GlxQueryFn query;
    if (!real) {
        real = (GlxSwapFn)dlsym(RTLD_NEXT, "glXSwapBuffers");
        query = (GlxQueryFn)dlsym(RTLD_NEXT, "glXQueryDrawable");
    }
    if (!insideSwap) {
        unsigned w = 0, h = 0;
        if (query) {
            query(display, drawable, GLX_WIDTH, &w);
            query(display, drawable, GLX_HEIGHT, &h);
        }
        BeforePresent((int)w, (int)h);
    }
    insideSwap++;
    if (real) real(display, drawable);
    insideSwap--;
}

static int CompareDouble(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double PeakRssMiB(void) {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double kib = -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kib = strtod(line + 6, NULL);
    fclose(f);
    return kib < 0 ? -1 : kib / 1024.0;
}

/* The frame figures over the intervals from stamp `from` to the last, names prefixed. */
static void FrameFigures(FILE* out, const char* prefix, long from) {
    const long intervals = frames - 1 - from;
    fprintf(out, "present: %smeasured_from_s %.3f\n", prefix,
            (double)(stamps[from] - launchMono) / 1e9);
    if (intervals <= 0) return;
    double* ms = malloc(sizeof(double) * (size_t)intervals);
    if (ms) {
        for (long i = 0; i < intervals; i++)
            ms[i] = (double)(stamps[from + i + 1] - stamps[from + i]) / 1e6;
        qsort(ms, (size_t)intervals, sizeof(double), CompareDouble);
        const double median =
            intervals % 2 ? ms[intervals / 2] : (ms[intervals / 2 - 1] + ms[intervals / 2]) / 2;
        long rank = (long)ceil(0.99 * (double)intervals) - 1;
        if (rank < 0) rank = 0;
        fprintf(out, "present: %sframe_median_ms %.2f\n", prefix, median);
        fprintf(out, "present: %sframe_p99_ms %.2f\n", prefix, ms[rank]);
        fprintf(out, "present: %sframe_worst_ms %.2f\n", prefix, ms[intervals - 1]);
        free(ms);
    }
    const double span = (double)(stamps[frames - 1] - stamps[from]) / 1e9;
    fprintf(out, "present: %sfps %.1f\n", prefix, span > 0 ? (double)intervals / span : 0.0);
    fprintf(out, "present: %scpu_per_frame_ms %.2f\n", prefix,
            1000.0 * (cpuAt[frames - 1] - cpuAt[from]) / (double)intervals);
}

__attribute__((destructor)) static void Finish(void) {
    const char* path = getenv("PRESENT_SHIM_OUT");
    if (!path || !*path || frames == 0) return;
    FILE* out = fopen(path, "w");
    if (!out) return;
    fprintf(out, "present: frames %ld\n", frames);
    fprintf(out, "present: launch_first_present_s %.3f\n", firstPresent);
    if (firstFrame >= 0)
        fprintf(out, "present: launch_first_frame_s %.3f\n", firstFrame);
    else
        fprintf(out, "present: launch_first_frame_s none\n");
    /* A still picture held to the exit counts too, when it held long enough. */
    const double lastSince = (double)(stamps[frames - 1] - launchMono) / 1e9;
    const double exitSince = (double)(Now(CLOCK_MONOTONIC) - launchMono) / 1e9;
    if (wantFully && fullyDrawn < 0 && readingBack && candidateAt >= 0 &&
        exitSince - candidateAt >= settleSeconds)
        fullyDrawn = candidateAt;
    if (wantFully) {
        if (fullyDrawn >= 0)
            fprintf(out, "present: launch_fully_drawn_s %.3f\n", fullyDrawn);
        else
            fprintf(out, "present: launch_fully_drawn_s none\n");
    }
    const long from = measuredFrom < 0 ? frames - 1 : measuredFrom;
    FrameFigures(out, "", from);
    if (tailSeconds > 0) {
        long tailFrom = from;
        while (tailFrom < frames - 1 &&
               stamps[tailFrom] < stamps[frames - 1] - (int64_t)(tailSeconds * 1e9))
            tailFrom++;
        FrameFigures(out, "tail_", tailFrom);
    }
    fprintf(out, "present: peak_rss_mib %.1f\n", PeakRssMiB());
    fprintf(out, "present: readback_cpu_ms %.1f\n", 1000.0 * readbackCpu);
    fprintf(out, "present: last_present_s %.3f\n", lastSince);
    fclose(out);
}
