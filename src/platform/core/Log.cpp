/*
 * Hands each log line to all living sinks, then prints it to stderr unless echo is off. The sink
 * list and the echo flag are shared by the whole process.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cs {
namespace {

// Built on first use, so a sink constructed during static initialization still finds a ready list.
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

// The environment is read once, on the first call; SetEchoToStderr later overwrites the result
// through this reference.
bool& Echo() {
    static bool echo = [] {
        const char* q = std::getenv("CURBSIDE_QUIET");
        return !(q && std::strcmp(q, "1") == 0);
    }();
    return echo;
}

}  // namespace

void MissingService(std::string_view service, std::string_view how) {
    std::string line = "SERVICE: no ";
    line += service;
    line += " is installed (";
    line += how;
    line += ")";
    Log::Error(line);
    // Said on stderr even while tests keep the log quiet: this is the last line.
    if (!Echo()) std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
}

std::string Printable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Unsigned, so bytes from 0x80 up don't turn negative and count as control bytes; UTF-8 text
    // passes unchanged.
    for (unsigned char c : bytes) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            // Room for four characters and the terminator: a line feed becomes \x0a.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    for (LogSink* s : Sinks()) s->lines_.push_back({level, std::string(line)});
    if (Echo()) {
        // The length is passed explicitly because a string_view need not end in NUL.
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(line.size()), line.data());
    }
}

void Log::SetEchoToStderr(bool echo) {
    Echo() = echo;
}

LogSink::LogSink() {
    Sinks().push_back(this);
}

// Leaves the list so that Write never reaches a dead sink.
LogSink::~LogSink() {
    std::erase(Sinks(), this);
}

bool LogSink::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogSink::Count(std::string_view exactLine) const {
    int n = 0;
    for (auto& l : lines_) n += l.text == exactLine ? 1 : 0;
    return n;
}

}  // namespace cs
