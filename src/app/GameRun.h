#pragma once
// One run of the game: everything a run holds besides its scenes. It owns
// the engine and the game's subsystems, the store, the advert package, the
// URL opener, the resource roots, the input script, the window, renderer and
// frame meter of a windowed run; it installs the store, the adverts, the
// opener, its roots and the game's fixed component and action tables where
// the game's code reaches them (and puts back what was there as it goes),
// sets the screen size and the clock, and starts the game's class-wide state
// afresh (the level catalogue,
// the chosen car and control style, the application singleton, the volumes,
// the translation table). The game, the level checker, the benchmarks and the
// tests each make one; nothing else wires an engine for the game.
//
// Step() runs one frame, so a platform that owns the loop (a browser) can
// drive it as well as the desktop loop:  while (!run.Finished()) run.Step();
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSystems.h"
#include "platform/core/Engine.h"

namespace cs {

class AdsPackage;
class AudioDevice;
class FrameMeter;
class GlRenderer;
class HouseAds;
class InputScriptPlayer;
class SdlWindow;
class Store;
class UrlOpener;
struct CommandLine;

struct RunOptions {
    // Headless: frames of exactly 1/60 s; else a window at the real frame time.
    bool headless = true;
    int width = 1280;  // the screen (the window's size, or the headless screen)
    int height = 720;
    bool fullscreen = false;
    bool gles = false;
    std::string quality{};  // empty: the stored setting
    bool stats = false;     // the frame meter keeps the frames for a report

    // Stored settings: the SQLite file in dataDir (the user's data folder
    // when empty), else a memory store of the run's own. `store` (not owned)
    // is used instead of either.
    bool sqliteStore = false;
    std::string dataDir{};
    Store* store = nullptr;

    // Sound: silent (no device opened) or the system's device; `audio` is used
    // instead of either.
    bool silentSound = true;
    std::unique_ptr<AudioDevice> audio{};

    // Adverts: the game's own house adverts, else none; `ads` (not owned)
    // instead of either. URLs go to the system's opener, or to `urlOpener`.
    bool houseAds = false;
    AdsPackage* ads = nullptr;
    UrlOpener* urlOpener = nullptr;

    bool offline = false;
    bool debugKeys = false;
    // Input: the script file to play, or a player (not owned) to add.
    std::string inputScript{};
    InputScriptPlayer* script = nullptr;
    // The local clock fixed at these ticks (0: the real clock).
    int64_t fixedTicks = 0;

    // Content: the game's own folders when empty.
    std::string assetDir{};
    std::string generatedDir{};
    // The scenes: the content's build list when empty. `scene` starts first
    // (empty: the build list's first); `level` > 0 goes straight into that
    // level instead; with openScene false no scene is opened.
    std::vector<std::string> buildList{};
    // Where scenes come from: the content's scene files when empty, else a
    // test's scenes built in code.
    SceneSource sceneSource{};
    std::string scene{};
    int level = 0;
    int car = 0;  // the chosen car
    bool openScene = true;

    // When the run ends by itself: after `frames` frames (headless; -1: when
    // the inputScript file is done, or never without one), or with the frame of the
    // screenshot at `screenshotAt` seconds (windowed).
    long long frames = -1;
    std::string screenshot{};
    double screenshotAt = -1;
    // The game's own run: the choice of scene and level is checked against the
    // content, a frame meter runs (--stats), and Finish() prints what ran.
    bool report = false;

    // Subsystems (not owned) added before the game's own: a test's window or
    // input feed, the level checker's driver.
    std::vector<EngineSubsystem*> subsystems{};
};

// The options of the game's command line.
RunOptions RunOptionsFrom(const CommandLine& line);

class GameRun {
public:
    explicit GameRun(RunOptions options);
    ~GameRun();  // the scene goes while its subsystems still exist
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One frame: 1/60 s headless, the real frame time in a window (or
    // `fixedSeconds` of game time when given: a browser replaying a script).
    // Nothing once Finished().
    void Step(double fixedSeconds = 0);
    // Whether the run's own input script has played all its events.
    bool ScriptFinished() const;
    // The run is over: it could not start, quit was asked, a stop signal
    // came, or its frames, script or screenshot are done.
    bool Finished() const;
    // The end of the game's loop: quit listeners, a save, the scene's objects
    // destroyed, and the report when asked for; returns exitStatus(). Once.
    int Finish();
    // 0 for a run that started; 1 when the content, window, renderer or first
    // scene could not start; 2 for a bad script or start choice.
    int exitStatus() const { return status_; }
    bool started() const { return status_ == 0; }

    Engine& engine() { return *engine_; }
    GameSystems& systems() { return *systems_; }
    long long frames() const { return frames_; }
    // The window's renderer; absent headless.
    GlRenderer* renderer() { return renderer_.get(); }

private:
    bool Start();
    bool OpenWindowAndRenderer(std::unique_ptr<AudioDevice>& audio);
    bool StartFirstScene();
    void ShowFirstPictureAndPrepare();

    RunOptions options_;
    int status_ = 0;
    long long frames_ = 0;
    double windowSeconds_ = 0;
    bool screenshotRequested_ = false;
    bool screenshotTaken_ = false;
    bool finished_ = false;
    double startSeconds_ = 0;  // steady clock at the first windowed frame
    double lastSeconds_ = 0;

    // Declared in the order they are made; they go in reverse, the engine
    // after its subsystems and the store after the engine.
    std::unique_ptr<Store> ownStore_;
    std::unique_ptr<UrlOpener> ownOpener_;
    std::unique_ptr<AdsPackage> ownAds_;
    std::unique_ptr<InputScriptPlayer> ownScript_;
    struct Installed;  // puts back what was installed before this run
    std::unique_ptr<Installed> installed_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EngineSubsystem> pendingSaves_;  // saves a locked file held back
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GameSystems> systems_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<FrameMeter> meter_;
    InputScriptPlayer* script_ = nullptr;
};

}  // namespace cs
