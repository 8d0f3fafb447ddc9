/*
 * Starts the process: the heap is tuned before the arguments are copied and parsed, a bad command
 * line exits with 2, and otherwise help or the game supplies the exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeapSettings.h"

int main(int argc, char** argv) {
    cs::TuneTheHeap();
    std::vector<std::string> args(argv + 1, argv + argc);
    cs::CommandLineResult parsed = cs::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "curbside: %s\n%s", parsed.error.c_str(), cs::Usage());
        return 2;
    }
    if (parsed.options.help) return cs::PrintHelp();
    return cs::RunGame(parsed.options);
}
