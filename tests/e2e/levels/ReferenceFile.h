#pragma once
// Stored reference values: one line per named run, "name field=value ...",
// with '#' comment lines. Tests compare today's results against them and
// rewrite them only when asked to.
#include <map>
#include <string>
#include <vector>

namespace cs::test {

struct PinnedValues {
    std::string name;
    std::vector<std::pair<std::string, double>> fields;  // in the order they are written
};

struct ReferenceFile {
    std::map<std::string, std::map<std::string, double>> runs;
    std::string error;  // "file:line: what is wrong", empty when read
};

ReferenceFile ReadReferenceFile(const std::string& path);
// Writes `header` (each line prefixed with "# ") and the runs; false when the file cannot be
// written.
bool WriteReferenceFile(const std::string& path, const std::string& header,
                        const std::vector<PinnedValues>& runs);
// Asked to store today's values (CURBSIDE_UPDATE_REFERENCES=1), writes `now` under
// `header` and the command that asks (a file that cannot be written fails the
// test) and returns true; otherwise false, and the test compares.
bool StoreWhenAsked(const std::string& path, const std::string& header,
                    const std::string& updateCommand, const std::vector<PinnedValues>& now);

}  // namespace cs::test
