/*
 * Reads the process's costs from kernel clocks and /proc text, and passes failures on as -1.
 */
#include "platform/io/ProcessClock.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace cs::ProcessClock {
namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return -1;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat: the start in clock ticks after boot. The name
// in field 2 may hold spaces and parentheses, so count from the last ')'.
double StartAfterBoot() {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    const char* p = read ? std::strrchr(line, ')') : nullptr;
    if (!p) return -1;
    // Starting at the ')' that ends field 2, each step moves to the next space. After 20 steps p
    // is on the space before field 22.
    for (int field = 2; field < 22 && p; ++field) p = std::strchr(p + 1, ' ');
    if (!p) return -1;
    const long ticks = sysconf(_SC_CLK_TCK);
    return ticks > 0 ? std::strtod(p + 1, nullptr) / static_cast<double>(ticks) : -1;
}

}  // namespace

double CpuSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

double SecondsSinceStart() {
    // Read once, and a failure is kept as well.
    static const double start = StartAfterBoot();
    // This clock also counts from boot and includes time asleep, so it can be compared with the
    // start.
    const double now = Seconds(CLOCK_BOOTTIME);
    return start < 0 || now < 0 ? -1 : now - start;
}

double PeakRssMiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            // The kernel gives this figure in kB: 204800 becomes 200 MiB.
            kib = std::strtod(line + 6, nullptr);
            break;
        }
    std::fclose(f);
    return kib < 0 ? -1 : kib / 1024.0;
}

}  // namespace cs::ProcessClock
