// Writes level 2 with a field of cones (ConeField.h) for bench/cones_figures.sh:
//   bench_cone_level LEVEL_IN LEVEL_OUT [COUNT]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ConeField.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: bench_cone_level LEVEL_IN LEVEL_OUT [COUNT]\n");
        return 2;
    }
    // atoi gives 0 for text that is no number, which adds an empty cone list; a negative count
    // keeps every spot of the grid.
    const int count = argc == 4 ? std::atoi(argv[3]) : cs::kConeFieldCount;
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "bench_cone_level: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::string out = cs::WithConeField(text.str(), count, error);
    // A successful result ends in a newline, so empty can only mean failure.
    if (out.empty()) {
        std::fprintf(stderr, "bench_cone_level: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Opened only once the new level is built, so a failed parse leaves an existing LEVEL_OUT
    // untouched.
    std::ofstream file(argv[2]);
    if (!(file << out)) {
        std::fprintf(stderr, "bench_cone_level: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
