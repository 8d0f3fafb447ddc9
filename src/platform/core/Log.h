#pragma once
// Plain information and error lines. They go to stderr; tests can attach a
// sink and read every line written while it is attached.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

enum class LogLevel { Info, Error };

class Log {
public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Silences stderr while tests run with their own sink (CURBSIDE_QUIET=1 does the same).
    static void SetEchoToStderr(bool echo);
};

// A service the game's code reaches (the store, the advert package, the URL
// opener, a subsystem it cannot do without) that no run installed: a wiring
// fault, never papered over with a stand-in. Writes "SERVICE: no <service>
// is installed (<how>)" and aborts, in every build: a run wired without its
// store would otherwise lose the player's progress without a word.
[[noreturn]] void MissingService(std::string_view service, std::string_view how);

// Bytes read from a file, fit to quote in a log line: control bytes (NUL,
// line breaks, escapes) and DEL become \xNN and a backslash becomes \\, so
// the line stays one line and shows every byte.
std::string Printable(std::string_view bytes);

// Collects the lines logged while it lives. Nested sinks each see every line.
class LogSink {
public:
    LogSink();
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view exactLine) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<Line> lines_;
};

}  // namespace cs
