#pragma once
// Input scripts: one event a line, '#' comments, times in seconds of unscaled
// time since start, in increasing order:
//   0.5 key down Escape
//   0.6 key up Escape
//   1.0 click PlayButton        (UI click at the centre of the active object of that name)
//   2.0 axis Horizontal 1.0     (holds until the next axis line for that axis)
//   3.0 touch 0 began 400 300   (finger id, phase, screen pixels)
//   4.0 mouse down 400 300  /  4.1 mouse up 400 300  /  mouse move X Y
//   5.0 tilt -0.3 0 -0.95       (the accelerometer's pull in g, held until the next tilt line)
//   9.0 quit
// A line that does not parse is an error naming the file, line and reason.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace cs {

struct ScriptEvent {
    enum class Kind { Key, Click, Axis, Touch, Mouse, Tilt, Quit } kind = Kind::Quit;
    double time = 0;
    int line = 0;
    KeyCode key = KeyCode::None;
    bool down = false;  // key/mouse: down or up
    bool move = false;  // mouse move
    std::string name;   // click target, axis name
    float value = 0;    // axis value
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    Vector3 acceleration{0, 0, -1};  // tilt, in g
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;
    std::string error;  // "FILE:LINE: reason" when parsing failed
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseInputScript(const std::string& text, const std::string& fileName);
// Reads and parses a script file; an unreadable file, a folder or another
// thing that is not a plain file, and a file above kMaxInputScriptBytes are
// errors naming it.
ScriptParseResult LoadInputScript(const std::string& path);
// An hour of scripted play takes some tens of kilobytes; 4 MiB is far above any
// real script and keeps a wrong file from filling memory.
constexpr size_t kMaxInputScriptBytes = 4u << 20;

// Plays a script into Input as frames pass (a subsystem of the Script phase:
// it polls after the devices, before the adverts and the UI).
// A click presses the primary mouse button (and finger 0) at the screen point
// that `locate` gives for the object name, and releases it the next frame.
// The UI installs `locate` (centre of the active object's rectangle).
class InputScriptPlayer : public EngineSubsystem {
public:
    explicit InputScriptPlayer(std::vector<ScriptEvent> events);
    SubsystemPhase phase() const override { return SubsystemPhase::Script; }
    void PollInput() override;
    bool finished() const { return next_ >= events_.size() && !releaseAt_; }
    // Screen point of "click NAME"; nullopt (the click is logged and skipped)
    // when no active object has that name.
    std::function<std::optional<Vector2>(const std::string& objectName)> locate;

private:
    void Apply(const ScriptEvent& e);

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    std::optional<Vector2> releaseAt_;  // a click's release, due next frame
};

}  // namespace cs
