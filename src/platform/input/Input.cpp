#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace cs {
namespace {

constexpr const char* kKeyNames[] = {
    "None",        "Escape",
    "Return",      "Space",
    "Backspace",   "Tab",
    "LeftArrow",   "RightArrow",
    "UpArrow",     "DownArrow",
    "A",           "B",
    "C",           "D",
    "E",           "F",
    "G",           "H",
    "I",           "J",
    "K",           "L",
    "M",           "N",
    "O",           "P",
    "Q",           "R",
    "S",           "T",
    "U",           "V",
    "W",           "X",
    "Y",           "Z",
    "Alpha0",      "Alpha1",
    "Alpha2",      "Alpha3",
    "Alpha4",      "Alpha5",
    "Alpha6",      "Alpha7",
    "Alpha8",      "Alpha9",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
};
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count));

constexpr int kMouseButtons = 3;
constexpr size_t kMaxTouches = 16;

// Down, held and up of one key or button.
struct Button {
    bool held = false, down = false, up = false;
    void Press() {
        if (!held) down = true;
        held = true;
    }
    void Release() {
        if (held) up = true;
        held = false;
    }
};

struct Axis {
    const char* name;
    KeyCode negative, positive, negativeAlt, positiveAlt;
    float value = 0;         // device or script
    float virtualValue = 0;  // on-screen controls, tilt
    bool virtualSet = false;
    AxisSource virtualSource = AxisSource::Analogue;
};

struct InputState {
    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys{};
    std::array<Button, kMouseButtons> mouse{};
    Vector2 mousePosition{0, 0};
    std::vector<Touch> touches;
    // A finger lifted in the frame it touched down: it ends next frame, so the
    // game still sees it begin.
    std::array<Touch, kMaxTouches> deferredEnds{};
    size_t deferredCount = 0;
    // Driving is on the arrow keys only: W and S are the energy counter's
    // test keys, so no letter feeds an axis.
    std::array<Axis, 2> axes{{
        {"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::None, KeyCode::None},
        {"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::None, KeyCode::None},
    }};
    Vector3 acceleration{0, 0, -1};
    bool keysConsumed = false;              // this frame's keys belong to something above the game
    int64_t lastFrame = -1;                 // the engine frame that BeginFrame last started
    std::vector<std::string> reportedAxes;  // unknown names already logged once

    InputState() { touches.reserve(kMaxTouches); }
};

// The running engine's input; nullptr without one (reads then give the
// defaults, writes go nowhere).
InputState* State() {
    Engine* e = Engine::current();
    return e ? &e->State<InputState>() : nullptr;
}

Button* KeyButton(KeyCode k) {
    InputState* s = State();
    auto i = static_cast<size_t>(k);
    return s && i < s->keys.size() ? &s->keys[i] : nullptr;
}

// A key as the game reads it: nullptr while the keys are consumed.
const Button* GameKey(KeyCode k) {
    const InputState* s = State();
    return s && !s->keysConsumed ? KeyButton(k) : nullptr;
}

Button* MouseButton(int button) {
    InputState* s = State();
    return s && button >= 0 && button < kMouseButtons ? &s->mouse[static_cast<size_t>(button)]
                                                      : nullptr;
}

Axis* FindAxis(const std::string& name) {
    InputState* s = State();
    if (!s) return nullptr;
    for (Axis& a : s->axes)
        if (name == a.name) return &a;
    auto& reported = s->reportedAxes;
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.push_back(name);
        Log::Error("INPUT: unknown axis '" + name + "' (known: Horizontal, Vertical)");
    }
    return nullptr;
}

float Clamp1(float v) {
    return std::clamp(v, -1.f, 1.f);
}

}  // namespace

KeyCode KeyFromName(const std::string& name) {
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* KeyName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : kKeyNames[0];
}

bool Input::GetKeyDown(KeyCode k) {
    const Button* b = GameKey(k);
    return b != nullptr && b->down;
}
bool Input::GetKey(KeyCode k) {
    const Button* b = GameKey(k);
    return b != nullptr && b->held;
}
bool Input::GetKeyUp(KeyCode k) {
    const Button* b = GameKey(k);
    return b != nullptr && b->up;
}
bool Input::GetMouseButtonDown(int b) {
    return MouseButton(b) != nullptr && MouseButton(b)->down;
}
bool Input::GetMouseButton(int b) {
    return MouseButton(b) != nullptr && MouseButton(b)->held;
}
bool Input::GetMouseButtonUp(int b) {
    return MouseButton(b) != nullptr && MouseButton(b)->up;
}
Vector2 Input::mousePosition() {
    const InputState* s = State();
    return s ? s->mousePosition : Vector2(0, 0);
}
int Input::touchCount() {
    return static_cast<int>(touches().size());
}

const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    const auto& t = touches();
    return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)]
                                                               : none;
}

const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    const InputState* s = State();
    return s ? s->touches : none;
}

namespace {
// The axis's arrow keys held now: `direction` is -1, 0 (neither or both) or 1.
// The state is looked up once: the car reads its axes every step.
struct AxisKeys {
    bool any = false;
    int direction = 0;
};
AxisKeys HeldKeys(const Axis& a) {
    const InputState* s = State();
    const auto held = [s](KeyCode k) {
        const auto i = static_cast<size_t>(k);
        return !s->keysConsumed && i < s->keys.size() && s->keys[i].held;
    };
    const bool positive = held(a.positive) || held(a.positiveAlt);
    const bool negative = held(a.negative) || held(a.negativeAlt);
    return {positive || negative, (positive ? 1 : 0) - (negative ? 1 : 0)};
}
}  // namespace

float Input::GetAxis(const std::string& name) {
    const Axis* a = FindAxis(name);
    if (a == nullptr) return 0;
    if (a->virtualSet) return a->virtualValue;
    // Held keys steer like a stick pushed to the end; otherwise the device or script value.
    const AxisKeys keys = HeldKeys(*a);
    return keys.any ? static_cast<float>(keys.direction) : a->value;
}

AxisSource Input::GetAxisSource(const std::string& name) {
    const Axis* a = FindAxis(name);
    if (a == nullptr) return AxisSource::None;
    if (a->virtualSet) return a->virtualSource;
    if (HeldKeys(*a).any) return AxisSource::Keys;
    return a->value != 0 ? AxisSource::Analogue : AxisSource::None;
}

Vector3 Input::acceleration() {
    const InputState* s = State();
    return s ? s->acceleration : Vector3(0, 0, -1);
}

// The keys' real state is kept, so a key still held when the frames stop
// being consumed reads as held again.
void Input::ConsumeKeys() {
    if (InputState* s = State()) s->keysConsumed = true;
}

void Input::BeginFrame() {
    Engine* engine = Engine::current();
    if (!engine) return;
    InputState& s = engine->State<InputState>();
    // Several backends may start the same engine frame (a window and a script); only the first
    // counts.
    const int64_t frame = engine->time().frameCount;
    if (frame == s.lastFrame) return;
    s.lastFrame = frame;
    s.keysConsumed = false;
    for (Button& b : s.keys) b.down = b.up = false;
    for (Button& b : s.mouse) b.down = b.up = false;
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0, 0);
    }
    size_t deferred = s.deferredCount;
    s.deferredCount = 0;
    for (size_t i = 0; i < deferred; ++i) {
        const Touch& t = s.deferredEnds[i];
        Input::SetTouch(t.fingerId, t.phase, t.position);
    }
}

void Input::PressKey(KeyCode k) {
    if (Button* b = KeyButton(k); b != nullptr && k != KeyCode::None) b->Press();
}

void Input::ReleaseKey(KeyCode k) {
    if (Button* b = KeyButton(k); b != nullptr && k != KeyCode::None) b->Release();
}

void Input::SetMouseButton(int button, bool down) {
    if (Button* b = MouseButton(button)) down ? b->Press() : b->Release();
}

void Input::SetMousePosition(Vector2 p) {
    if (InputState* s = State()) s->mousePosition = p;
}

void Input::SetTouch(int fingerId, TouchPhase phase, Vector2 position) {
    InputState* s = State();
    if (!s) return;
    auto& touches = s->touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches.end()) {
        if (touches.size() >= kMaxTouches) return;  // more fingers than any screen reports
        touches.push_back(Touch{fingerId, phase, position, Vector2(0, 0)});
        return;
    }
    bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (ending && it->phase == TouchPhase::Began) {
        if (s->deferredCount < s->deferredEnds.size())
            s->deferredEnds[s->deferredCount++] = Touch{fingerId, phase, position};
        return;
    }
    it->deltaPosition =
        phase == TouchPhase::Began ? Vector2(0, 0) : it->deltaPosition + (position - it->position);
    it->phase = phase;
    it->position = position;
}

void Input::SetAxis(const std::string& name, float value) {
    if (Axis* a = FindAxis(name)) a->value = Clamp1(value);
}

void Input::SetVirtualAxis(const std::string& name, float value, AxisSource source) {
    if (Axis* a = FindAxis(name)) {
        a->virtualValue = Clamp1(value);
        a->virtualSet = true;
        a->virtualSource = source;
    }
}

void Input::ClearVirtualAxis(const std::string& name) {
    if (Axis* a = FindAxis(name)) a->virtualSet = false;
}

void Input::SetAcceleration(Vector3 g) {
    if (InputState* s = State()) s->acceleration = g;
}

}  // namespace cs
