/*
 * Parses timed input scripts and plays them into a running engine. The parser tests feed text or
 * files in and check either the full list of events or one exact error message. The player tests
 * hand the parsed events to a subsystem that the engine polls, step the engine at 60 frames a
 * second and read what a game would see through Input. Time is the engine's unscaled time, so the
 * results do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "../io/TempDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"

namespace cs {
namespace {

TEST(InputScriptParseTest, ReadsEveryKindOfLine) {
    // The eleven lines give nine events, because the comment and the blank line give none. The
    // text also covers Windows line ends, leading spaces, a comment after an event, two events at
    // the same time 4.1 and a last line with no newline.
    auto r = ParseInputScript(
        "# a demo run\n"
        "\n"
        "0.5 key down Escape\r\n"
        "  0.6   key up Escape   # trailing comment\n"
        "1 click PlayButton\n"
        "2.0 axis Horizontal -0.5\n"
        "3.0 touch 2 moved 400 300.5\n"
        "4.0 mouse move 10 20\n"
        "4.1 mouse down 10 20\n"
        "4.1 quit\n"
        "4.2 tilt -0.25 0.5 -0.8",
        "demo.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.events.size(), 9u);
    using K = ScriptEvent::Kind;
    const auto& e = r.events;
    EXPECT_EQ(e[0].kind, K::Key);
    EXPECT_EQ(e[0].key, KeyCode::Escape);
    EXPECT_TRUE(e[0].down);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_FALSE(e[1].down);
    EXPECT_EQ(e[1].line, 4);
    EXPECT_EQ(e[2].kind, K::Click);
    EXPECT_EQ(e[2].name, "PlayButton");
    EXPECT_EQ(e[3].kind, K::Axis);
    EXPECT_EQ(e[3].name, "Horizontal");
    EXPECT_FLOAT_EQ(e[3].value, -0.5f);
    EXPECT_EQ(e[4].kind, K::Touch);
    EXPECT_EQ(e[4].fingerId, 2);
    EXPECT_EQ(e[4].phase, TouchPhase::Moved);
    EXPECT_EQ(e[4].position, Vector2(400, 300.5f));
    // A mouse line is either a move or a button change, and the move flag tells them apart; the
    // next event has it clear.
    EXPECT_TRUE(e[5].move);
    EXPECT_EQ(e[6].kind, K::Mouse);
    EXPECT_TRUE(e[6].down);
    EXPECT_FALSE(e[6].move);
    EXPECT_EQ(e[7].kind, K::Quit);
    EXPECT_EQ(e[7].line, 10);
    EXPECT_EQ(e[8].kind, K::Tilt);
    EXPECT_EQ(e[8].acceleration, Vector3(-0.25f, 0.5f, -0.8f));
}

TEST(InputScriptParseTest, BadLinesNameFileLineAndReason) {
    // Messages are compared in full, so any change to the wording, the usage text or the line
    // count must be made here as well.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1.0 jump", "run.txt:1: unknown verb 'jump'"},
        {"1.0 tilt 0 0", "run.txt:1: missing fields, expected 'TIME tilt X Y Z'"},
        {"1.0 tilt 0 up -1", "run.txt:1: bad y 'up'"},
        {"0.5 quit\nsoon quit", "run.txt:2: bad time 'soon'"},
        {"-1 quit", "run.txt:1: time -1 is negative"},
        {"nan quit", "run.txt:1: bad time 'nan'"},
        {"1.0", "run.txt:1: missing fields, expected 'TIME VERB ...'"},
        {"1.0 key down Esc", "run.txt:1: unknown key name 'Esc'"},
        {"1.0 key press Escape", "run.txt:1: expected 'down' or 'up', got 'press'"},
        {"1.0 key down", "run.txt:1: missing fields, expected 'TIME key down|up KEY'"},
        {"1.0 key down A B", "run.txt:1: unexpected 'B' after 'TIME key down|up KEY'"},
        {"# header\n2.0 quit\n1.5 quit", "run.txt:3: time 1.5 is before the previous line's 2.0"},
        {"1.0 axis Horizontal fast", "run.txt:1: bad axis value 'fast'"},
        {"1.0 axis Steer 1", "run.txt:1: unknown axis 'Steer'"},
        {"1.0 touch x began 1 2", "run.txt:1: bad finger id 'x'"},
        {"1.0 touch 0 lifted 1 2", "run.txt:1: unknown touch phase 'lifted'"},
        {"1.0 touch 0 began 1",
         "run.txt:1: missing fields, expected 'TIME touch FINGER "
         "began|moved|stationary|ended|canceled X Y'"},
        {"1.0 mouse down 1 two", "run.txt:1: bad y 'two'"},
        {"1.0 mouse click 1 2", "run.txt:1: expected 'down' or 'up', got 'click'"},
        {"1.0 click", "run.txt:1: missing fields, expected 'TIME click OBJECT'"},
        {"1.0 quit now", "run.txt:1: unexpected 'now' after 'TIME quit'"},
        {"1.0 touch 1.5 began 1 2", "run.txt:1: bad finger id '1.5'"},
    };
    for (const Case& c : cases) {
        auto r = ParseInputScript(c.text, "run.txt");
        EXPECT_EQ(r.error, c.error) << c.text;
        // A script is taken whole or not at all: in "0.5 quit" followed by "soon quit" the first
        // line is good, yet no event is returned.
        EXPECT_TRUE(r.events.empty()) << c.text;
    }
}

TEST(InputScriptParseTest, AnUnreadableFileIsNamed) {
    auto r = LoadInputScript("/nonexistent/run.txt");
    EXPECT_EQ(r.error, "/nonexistent/run.txt: cannot read the input script");
}

// Every byte of a bad line shows in the one-line error, NUL and control bytes escaped.
TEST(InputScriptParseTest, ErrorsShowEveryByteOnOneLine) {
    struct Case {
        // The text is a std::string because one case holds a NUL byte, at which a plain C string
        // would end. That case passes its length, 9, for the same reason.
        std::string text, error;
    } cases[] = {
        {std::string("1.0 ju\0mp", 9), "run.txt:1: unknown verb 'ju\\x00mp'"},
        {"1.0 key down \x1b[2J", "run.txt:1: unknown key name '\\x1b[2J'"},
        {"1.0 mouse down 1 2\b", "run.txt:1: bad y '2\\x08'"},
        {"1.0 axis \x7f\\ 1", "run.txt:1: unknown axis '\\x7f\\\\'"},
    };
    // A backslash in the input is doubled in the message, so it cannot be mistaken for the start
    // of an escape such as \x7f.
    for (const Case& c : cases) {
        auto r = ParseInputScript(c.text, "run.txt");
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.error.find('\0'), std::string::npos);
    }
}

TEST(InputScriptParseTest, AFolderOrAnOversizedFileIsRefused) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(LoadInputScript(dir / "folder").error,
              dir / "folder" + ": not a file, cannot be an input script");

    std::string script = "0.5 quit\n";
    // Pads the script to exactly the limit with '#', which turns the filler into one long comment,
    // so the size is the only thing under test. One more '#' below makes 4194305 bytes, which is
    // refused.
    script.resize(kMaxInputScriptBytes, '#');
    dir.Write("limit.txt", script);
    EXPECT_TRUE(LoadInputScript(dir / "limit.txt").ok()) << "a script at the limit loads";
    dir.Write("big.txt", script + "#");
    EXPECT_EQ(LoadInputScript(dir / "big.txt").error,
              dir / "big.txt" + ": 4194305 bytes, more than an input script's 4194304");
}

// A played script drives Input frame by frame at 60 frames a second.
class InputScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override {
        // The engine holds a plain pointer to the player, and the player is destroyed before the
        // engine because it is declared after it. It has to be taken out of the engine first.
        engine.RemoveSubsystem(player.get());
        Log::SetEchoToStderr(true);
    }
    void Play(const std::string& text) {
        auto r = ParseInputScript(text, "play.txt");
        ASSERT_TRUE(r.ok()) << r.error;
        // The events are moved into the player, so r.events must not be read after this line.
        player = std::make_unique<InputScriptPlayer>(std::move(r.events));
        engine.AddSubsystem(player.get());
    }
    // Steps until the engine's unscaled time reaches t (in whole frames).
    void RunUntil(double t) {
        while (engine.time().unscaledTime + 1e-9 < t) engine.Step(1.0 / 60.0);
    }
    Engine engine;
    std::unique_ptr<InputScriptPlayer> player;
};

TEST_F(InputScriptPlayerTest, EventsApplyInTheFrameTheyAreDue) {
    Play(
        "0.5 key down Escape\n"
        "0.6 key up Escape\n"
        "1.0 axis Horizontal 1.0\n"
        "1.5 touch 0 began 400 300\n"
        "1.6 touch 0 ended 400 300\n"
        "1.8 tilt 0.5 0 -0.8\n"
        "2.0 quit\n");
    // Down and up should each show in a single frame, while held covers every frame between them.
    int downFrames = 0, heldFrames = 0, upFrames = 0;
    std::vector<TouchPhase> phases;
    // The 3 s limit ends the loop if the quit event never arrives, so a failure cannot hang the
    // test.
    while (!engine.quitRequested() && engine.time().unscaledTime < 3.0) {
        engine.Step(1.0 / 60.0);
        // The query's bool adds 0 or 1 to the count.
        downFrames += Input::GetKeyDown(KeyCode::Escape);
        heldFrames += Input::GetKey(KeyCode::Escape);
        upFrames += Input::GetKeyUp(KeyCode::Escape);
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        double t = engine.time().unscaledTime;
        // Summing 1/60 s steps does not land exactly on 1.0, so the axis may change one frame
        // early or late. Frames within 0.01 s of that moment are not checked.
        if (t < 0.99 || t > 1.01) {
            EXPECT_EQ(Input::GetAxis("Horizontal"), t < 1 ? 0.f : 1.f) << t;
        }
    }
    EXPECT_EQ(downFrames, 1);
    EXPECT_EQ(upFrames, 1);
    EXPECT_EQ(Input::acceleration(), Vector3(0.5f, 0, -0.8f));
    EXPECT_NEAR(heldFrames, 6, 1);  // 0.1 s at 60 frames a second
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    // No line in the script mentions the finger between 1.5 and 1.6, so it reads as resting there.
    EXPECT_EQ(phases[1], TouchPhase::Stationary);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    // 0.1 s is 6 frames, and the frame that shows the end of the touch makes 7.
    EXPECT_NEAR(static_cast<double>(phases.size()), 7, 1);
    EXPECT_TRUE(engine.quitRequested());
    // The quit event is applied in the first frame that reaches 2.0 s, so the clock may be past it
    // by up to one frame.
    EXPECT_NEAR(engine.time().unscaledTime, 2.0, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlayerTest, AClickPressesAtTheObjectAndReleasesNextFrame) {
    Play("0.1 click PlayButton\n0.2 click Missing\n");
    // The player asks this callback where a named object is on screen. Returning no position
    // stands for an object that cannot be clicked.
    player->locate = [](const std::string& name) -> std::optional<Vector2> {
        if (name == "PlayButton") return Vector2(640, 360);
        return std::nullopt;
    };
    LogSink log;
    RunUntil(0.1);
    // One click feeds both the left mouse button and a touch at the same point, so games that read
    // either one respond.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(640, 360));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 360));
    // The release waits for the next frame, so a press is visible for one whole frame before the
    // button comes up.
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunUntil(0.3);
    // By 0.3 s the second click has been due as well, and a missing object must leave no touch or
    // button behind.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(log.Contains("INPUT: line 2: click Missing: no active object of that name"));
}

TEST_F(InputScriptPlayerTest, TwoInputSourcesInOneFrameKeepEachOthersPresses) {
    // A window backend that polls before the script in the same frame.
    struct Window : EngineSubsystem {
        bool pressNow = false;
        SubsystemPhase phase() const override { return SubsystemPhase::Device; }
        void PollInput() override {
            Input::BeginFrame();
            if (pressNow) Input::PressKey(KeyCode::W);
            // Presses once only, so the second step shows W as held without a new press.
            pressNow = false;
        }
    } window;
    engine.AddSubsystem(&window);
    Play("0 key down Space\n");
    window.pressNow = true;
    engine.Step(1.0 / 60.0);
    // Both presses must survive the same step, so the script's poll may not start the frame afresh
    // and wipe the key the window has just fed.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    engine.Step(1.0 / 60.0);
    // The next frame clears the down edges but keeps both keys held, since neither source released
    // its key.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // The window is a local object that dies before the fixture's engine, so the engine must let
    // go of it here.
    engine.RemoveSubsystem(&window);
}

}  // namespace
}  // namespace cs
