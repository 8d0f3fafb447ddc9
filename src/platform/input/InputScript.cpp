/*
 * Turns the text of an input script into a list of timed events and plays that list into Input as
 * engine frames pass. LoadInputScript reads the file and hands its text to ParseInputScript, which
 * cuts each line into fields and has a LineParser fill one event from them. The first bad line
 * ends parsing with an error and an empty list, while a good parse gives events in time order.
 * InputScriptPlayer depends on that order, since it walks the list with one index that only moves
 * forward. A click spans two polls: pressed in one, released in the next.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/core/Log.h"

namespace cs {
namespace {

// Splits at runs of spaces and tabs, so blanks at either end give no empty field. The views point
// into the caller's text, which must outlive them.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Succeeds only when the whole field is a number: "1.5x" fails, and so does "1.0" for an integer,
// where parsing stops at the dot.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    // from_chars takes a leading minus but not a plus, so "+0.5" needs its sign removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which would get past the time order comparison and
    // into positions.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(out)) return false;
    }
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Fills one event from one line's fields. Every failing path goes through Fail, so an empty error
// means success. The verb methods index the fields unchecked and therefore call Expect first.
struct LineParser {
    const std::vector<std::string_view>& f;
    ScriptEvent& e;
    std::string error;

    bool Fail(std::string reason) {
        error = std::move(reason);
        return false;
    }
    // Exactly `count` fields, with `form` naming them when some are missing or extra.
    bool Expect(size_t count, const char* form) {
        // For "9.0 quit now" the count is 2, so f[2], the first extra field, is reported:
        // unexpected 'now' after 'TIME quit'.
        if (f.size() < count) return Fail(std::string("missing fields, expected '") + form + "'");
        if (f.size() > count)
            return Fail("unexpected '" + std::string(f[count]) + "' after '" + form + "'");
        return true;
    }
    template <class T>
    bool Number(size_t i, T& out, const char* what) {
        return ParseNumber(f[i], out) ||
               Fail("bad " + std::string(what) + " '" + std::string(f[i]) + "'");
    }
    bool UpDown(size_t i) {
        if (f[i] == "down" || f[i] == "up") {
            e.down = f[i] == "down";
            return true;
        }
        return Fail("expected 'down' or 'up', got '" + std::string(f[i]) + "'");
    }
    bool Position(size_t i) {
        return Number(i, e.position.x, "x") && Number(i + 1, e.position.y, "y");
    }

    bool Key() {
        if (!Expect(4, "TIME key down|up KEY") || !UpDown(2)) return false;
        // KeyFromName skips the entry for None, so the word "None" in a script is rejected like an
        // unknown key.
        e.key = KeyFromName(std::string(f[3]));
        return e.key != KeyCode::None || Fail("unknown key name '" + std::string(f[3]) + "'");
    }
    bool Click() {
        if (!Expect(3, "TIME click OBJECT")) return false;
        e.name = f[2];
        return true;
    }
    bool AxisLine() {
        if (!Expect(4, "TIME axis Horizontal|Vertical VALUE")) return false;
        // Checked here so that a misspelt axis fails with its line number before play starts. The
        // value's range is not checked: SetAxis clamps it, so 2.5 plays as 1.
        if (f[2] != "Horizontal" && f[2] != "Vertical")
            return Fail("unknown axis '" + std::string(f[2]) + "'");
        e.name = f[2];
        return Number(3, e.value, "axis value");
    }
    bool TouchLine() {
        if (!Expect(6, "TIME touch FINGER began|moved|stationary|ended|canceled X Y")) return false;
        if (!Number(2, e.fingerId, "finger id")) return false;
        static constexpr std::pair<std::string_view, TouchPhase> kPhases[] = {
            {"began", TouchPhase::Began},
            {"moved", TouchPhase::Moved},
            {"stationary", TouchPhase::Stationary},
            {"ended", TouchPhase::Ended},
            {"canceled", TouchPhase::Canceled}};
        bool known = false;
        for (auto& [word, phase] : kPhases)
            if (f[3] == word) {
                e.phase = phase;
                known = true;
            }
        return (known || Fail("unknown touch phase '" + std::string(f[3]) + "'")) && Position(4);
    }
    bool Mouse() {
        if (!Expect(5, "TIME mouse down|up|move X Y")) return false;
        // A move has no button state, so UpDown is skipped and down stays false; Apply tests move
        // before it looks at down.
        e.move = f[2] == "move";
        return (e.move || UpDown(2)) && Position(3);
    }
    bool TiltLine() {
        return Expect(5, "TIME tilt X Y Z") && Number(2, e.acceleration.x, "x") &&
               Number(3, e.acceleration.y, "y") && Number(4, e.acceleration.z, "z");
    }
    bool Parse() {
        if (f.size() < 2) return Fail("missing fields, expected 'TIME VERB ...'");
        // Time is read before the verb, so a line with both wrong reports the time.
        if (!Number(0, e.time, "time")) return false;
        if (e.time < 0) return Fail("time " + std::string(f[0]) + " is negative");
        const std::string_view verb = f[1];
        if (verb == "key") {
            e.kind = ScriptEvent::Kind::Key;
            return Key();
        }
        if (verb == "click") {
            e.kind = ScriptEvent::Kind::Click;
            return Click();
        }
        if (verb == "axis") {
            e.kind = ScriptEvent::Kind::Axis;
            return AxisLine();
        }
        if (verb == "touch") {
            e.kind = ScriptEvent::Kind::Touch;
            return TouchLine();
        }
        if (verb == "mouse") {
            e.kind = ScriptEvent::Kind::Mouse;
            return Mouse();
        }
        if (verb == "tilt") {
            e.kind = ScriptEvent::Kind::Tilt;
            return TiltLine();
        }
        if (verb == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
            return Expect(2, "TIME quit");
        }
        return Fail("unknown verb '" + std::string(verb) + "'");
    }
};

}  // namespace

ScriptParseResult ParseInputScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult result;
    std::string_view rest = text;
    double lastTime = 0;
    std::string lastTimeText;
    // An empty text makes one pass, finds no fields and ends as a valid script without events.
    for (int lineNo = 1; !rest.empty() || lineNo == 1; ++lineNo) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        // Without a '#', find gives npos and substr keeps the whole line. The carriage return of a
        // Windows line ending is removed next, or it would stick to the last field.
        line = line.substr(0, line.find('#'));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fields = Fields(line);
        if (fields.empty()) continue;
        ScriptEvent e;
        // Blank and comment lines count too, so the number matches what an editor shows.
        e.line = lineNo;
        LineParser p{fields, e, {}};
        // Equal times are allowed and keep their file order; 0.5 after 1.0 is an error.
        if (p.Parse() && e.time < lastTime)
            p.Fail("time " + std::string(fields[0]) + " is before the previous line's " +
                   lastTimeText);
        if (!p.error.empty()) {
            result.error =
                Printable(fileName) + ":" + std::to_string(lineNo) + ": " + Printable(p.error);
            result.events.clear();
            return result;
        }
        lastTime = e.time;
        lastTimeText = fields[0];
        result.events.push_back(std::move(e));
    }
    return result;
}

ScriptParseResult LoadInputScript(const std::string& path) {
    const std::string shown = Printable(path);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing path passes this test and is reported below, when opening fails.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {{}, shown + ": not a file, cannot be an input script"};
    const auto size = std::filesystem::file_size(path, ec);
    // The size counts only if it could be read; on failure file_size returns the largest value,
    // which would look like a huge file.
    if (!ec && size > kMaxInputScriptBytes)
        return {{},
                shown + ": " + std::to_string(size) + " bytes, more than an input script's " +
                    std::to_string(kMaxInputScriptBytes)};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, shown + ": cannot read the input script"};
    // Read at most one byte past the limit, in case the file grew since.
    std::string text(kMaxInputScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, and gcount tells how many bytes really
    // arrived.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxInputScriptBytes)
        return {{},
                shown + ": more than an input script's " + std::to_string(kMaxInputScriptBytes) +
                    " bytes"};
    return ParseInputScript(text, path);
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptEvent> events)
    : events_(std::move(events)) {}

// Applies every event that has come due, in file order, so a long frame may play several at once.
void InputScriptPlayer::PollInput() {
    Engine* engine = Engine::current();
    if (!engine) return;
    Input::BeginFrame();
    // Runs after BeginFrame has moved the click's touch from Began to Stationary, so Ended takes
    // effect now instead of being deferred. It comes before new events, so a click due in this
    // frame finds the button up and registers as a fresh press.
    if (releaseAt_) {
        Input::SetMousePosition(*releaseAt_);
        Input::SetMouseButton(0, false);
        Input::SetTouch(0, TouchPhase::Ended, *releaseAt_);
        releaseAt_.reset();
    }
    // Frame times are sums of 1/60 s; a little slack keeps "1.0" from slipping a frame.
    const double now = engine->time().unscaledTime + 1e-9;
    while (next_ < events_.size() && events_[next_].time <= now) Apply(events_[next_++]);
}

void InputScriptPlayer::Apply(const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Key:
            e.down ? Input::PressKey(e.key) : Input::ReleaseKey(e.key);
            break;
        case ScriptEvent::Kind::Click: {
            // With no locate installed, the click is logged and skipped like one whose object was
            // not found.
            std::optional<Vector2> at = locate ? locate(e.name) : std::nullopt;
            if (!at) {
                Log::Error("INPUT: line " + std::to_string(e.line) + ": click " + e.name +
                           ": no active object of that name");
                break;
            }
            Input::SetMousePosition(*at);
            Input::SetMouseButton(0, true);
            Input::SetTouch(0, TouchPhase::Began, *at);
            // Keeps the point for the next poll's release; finished() stays false until then, even
            // after the last event.
            releaseAt_ = at;
            break;
        }
        case ScriptEvent::Kind::Axis:
            // Sets the device value, which GetAxis returns only while no virtual value is set and
            // no arrow key of that axis is held.
            Input::SetAxis(e.name, e.value);
            break;
        case ScriptEvent::Kind::Touch:
            Input::SetTouch(e.fingerId, e.phase, e.position);
            break;
        case ScriptEvent::Kind::Mouse:
            Input::SetMousePosition(e.position);
            if (!e.move) Input::SetMouseButton(0, e.down);
            break;
        case ScriptEvent::Kind::Tilt:
            Input::SetAcceleration(e.acceleration);
            break;
        case ScriptEvent::Kind::Quit:
            if (Engine* engine = Engine::current()) engine->RequestQuit();
            break;
    }
}

}  // namespace cs
