/*
 * Keeps named sets of numbers in a text file and lets a test rewrite that file on request. Header
 * lines are written as '#' comments, which the reader skips. Reading stops at the first malformed
 * field and reports it through the result's error.
 */
#include "ReferenceFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cs::test {

ReferenceFile ReadReferenceFile(const std::string& path) {
    ReferenceFile out;
    std::ifstream in(path);
    if (!in) {
        out.error = path + ": cannot be read";
        return out;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, field;
        words >> name;
        // Creates the run even when no fields follow; a repeated name adds to the same run, later
        // values winning.
        auto& values = out.runs[name];
        while (words >> field) {
            const size_t eq = field.find('=');
            char* end = nullptr;
            const double value =
                eq == std::string::npos ? 0 : std::strtod(field.c_str() + eq + 1, &end);
            // The missing '=' is tested first, as end is still null then. For "x=12a" strtod stops
            // at the 'a', for "x=" where it began; both are rejected.
            if (eq == std::string::npos || eq == 0 || end == field.c_str() + eq + 1 ||
                *end != '\0') {
                out.error =
                    path + ":" + std::to_string(number) + ": '" + field + "' is not field=number";
                // Runs parsed so far stay in the result, so check error before using them.
                return out;
            }
            values[field.substr(0, eq)] = value;
        }
    }
    return out;
}

bool WriteReferenceFile(const std::string& path, const std::string& header,
                        const std::vector<PinnedValues>& runs) {
    std::ofstream out(path);
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
    for (const PinnedValues& run : runs) {
        out << run.name;
        char value[64];
        for (const auto& [field, v] : run.fields) {
            // 3.0 is stored as 3 and 2.5 as 2.5000; finer fractions are rounded.
            std::snprintf(value, sizeof value, v == double(long(v)) ? "%.0f" : "%.4f", v);
            out << " " << field << "=" << value;
        }
        out << "\n";
    }
    return bool(out);
}

bool StoreWhenAsked(const std::string& path, const std::string& header,
                    const std::string& updateCommand, const std::vector<PinnedValues>& now) {
    const char* update = std::getenv("CURBSIDE_UPDATE_REFERENCES");
    if (!update || std::string(update) != "1") return false;
    // A failed expectation doesn't return, so the caller still gets true.
    EXPECT_TRUE(WriteReferenceFile(path, header + "\n  " + updateCommand, now)) << path;
    std::printf("rewrote %s\n", path.c_str());
    return true;
}

}  // namespace cs::test
