// Feeds any bytes to the input-script parser: a script parses into events in
// time order, or fails with one printable line naming the file and line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    cs::ScriptParseResult r = cs::ParseInputScript(text, "fuzz.txt");
    if (!r.ok()) {
        if (!r.events.empty() || r.error.rfind("fuzz.txt:", 0) != 0) std::abort();
        for (unsigned char c : r.error)
            if (c < 0x20 || c == 0x7f) std::abort();  // control bytes are escaped
        return 0;
    }
    double last = 0;
    for (const cs::ScriptEvent& e : r.events) {
        if (!std::isfinite(e.time) || e.time < last || e.line < 1) std::abort();
        last = e.time;
    }
    return 0;
}
