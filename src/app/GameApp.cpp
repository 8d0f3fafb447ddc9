#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>

#include "app/ContentDirs.h"
#include "app/GameContent.h"
#include "app/GameSystems.h"
#include "app/StopSignals.h"
#include "platform/ads/AdsPackage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/diagnostics/FrameMeter.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/io/Application.h"
#include "platform/io/SqliteStore.h"
#include "platform/io/Store.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/window/SdlWindow.h"
#include "progress/Energy.h"
#include "progress/LevelsInfo.h"
#include "services/ads/HouseAds.h"

namespace cs {
namespace {

// The frames --stats sums up: the last ten minutes at 60 fps.
constexpr size_t kStatsFrames = 36000;

// A save that found the store's file locked by another program goes in at a
// later frame, so the frame that made it never waits for the lock.
class PendingSaves : public EngineSubsystem {
public:
    explicit PendingSaves(SqliteStore& store) : store_(store) {}
    SubsystemPhase phase() const override { return SubsystemPhase::Render; }
    void EndOfFrame() override { store_.RetryPending(); }

private:
    SqliteStore& store_;
};

// An installed game reads the copy beside its binary; a development run the
// source and build folders.
ContentDirs GameContentDirs() {
    return FindContentDirs(RunningBinaryDir(), {CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR});
}

// What the platform reads for this run: data folder, reachability, screen
// size, and the game's content.
void ApplyRunSettings(const CommandLine& options, const ContentDirs& content) {
    if (!options.dataDir.empty()) Application::SetDataPath(options.dataDir);
    Application::SetOffline(options.offline);
    Energy::debugKeys = options.debugKeys;
    Screen::SetSize(options.width, options.height);
    UseGameContent(content.assets, content.generated);
}

// The player of --input-script (none without one); false, with the reason
// printed, when the script does not parse.
bool LoadScript(const CommandLine& options, std::unique_ptr<InputScriptPlayer>& script) {
    if (options.inputScript.empty()) return true;
    ScriptParseResult parsed = LoadInputScript(options.inputScript);
    if (!parsed.ok()) {
        std::fprintf(stderr, "curbside: %s\n", parsed.error.c_str());
        return false;
    }
    script = std::make_unique<InputScriptPlayer>(std::move(parsed.events));
    return true;
}

// The window of a windowed run (none headless); false when it cannot open.
bool OpenWindow(const CommandLine& options, Engine& engine, std::unique_ptr<SdlWindow>& window) {
    if (options.headless) return true;
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.gles = options.gles;
    window = std::make_unique<SdlWindow>(wo);
    if (!window->Open()) {
        std::fprintf(stderr, "curbside: no window could be opened (try --headless --frames N)\n");
        return false;
    }
    engine.AddSubsystem(window.get());
    return true;
}

// --quality, else the stored "quality" setting, else automatic.
QualitySetting QualityFor(const CommandLine& options) {
    const std::string stored = Prefs::GetString("quality", "auto");
    const std::string& name = options.quality.empty() ? stored : options.quality;
    if (auto q = QualityFromName(name)) return *q;
    Log::Error("RENDER: the stored quality '" + name +
               "' is not auto, low, medium or high; choosing automatically");
    return QualitySetting::Auto;
}

// The renderer of the window (none headless); false when it cannot start.
bool StartRenderer(const CommandLine& options, Engine& engine, SdlWindow* window,
                   std::unique_ptr<GlRenderer>& renderer) {
    if (!window) return true;
    renderer = std::make_unique<GlRenderer>(*window);
    renderer->setQualitySetting(QualityFor(options));
    if (!renderer->Init()) return false;
    engine.AddSubsystem(renderer.get());
    return true;
}

// Loads the first scene, or goes straight into the level of --level; false
// (with the reason printed) when it cannot start.
bool StartFirstScene(const CommandLine& options, Engine& engine,
                     const std::vector<std::string>& buildList) {
    bool started = false;
    std::string first = options.scene.empty() ? buildList.front() : options.scene;
    if (options.level > 0) {
        // Straight into a level: its own scene when the build has one, else
        // the shared level scene.
        const std::string own = "Level" + std::to_string(options.level);
        LevelsInfo::SetSingleSceneMode(engine.scenes().BuildIndexOf(own) < 0);
        LevelsInfo::LoadLevel(options.level);
        first = LevelsInfo::OnlyOneLvlsScene() ? "Level1" : own;
        started = engine.scenes().PerformPendingLoad(engine.scene());
    } else {
        started = engine.scenes().LoadNow(first, engine.scene());
    }
    if (!started)
        std::fprintf(stderr, "curbside: the scene '%s' could not be started\n", first.c_str());
    return started;
}

// Steps frames until the run ends: headless, at exactly 1/60 s each for
// --frames N or until the script is done; in a window, at the real frame time
// until quit or the --screenshot frame.
struct RunTally {
    long long frames = 0;
    double windowSeconds = 0;  // real time of a windowed run (frames over it: its fps)
};

RunTally RunFrames(const CommandLine& options, Engine& engine, const InputScriptPlayer* script,
                   GlRenderer* renderer) {
    RunTally tally;
    long long& frames = tally.frames;
    if (options.headless) {
        while (!engine.quitRequested() && !StopSignal()) {
            if (options.frames >= 0 && frames >= options.frames) break;
            if (options.frames < 0 && script && script->finished()) break;
            engine.Step(1.0 / 60.0);
            ++frames;
        }
        return tally;
    }
    // The renderer shows each frame and paces it (vsync or a 60 Hz timer).
    bool screenshotRequested = false;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!engine.quitRequested() && !StopSignal()) {
        auto now = std::chrono::steady_clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        const bool shotNow = !screenshotRequested && options.screenshotAt >= 0 &&
                             engine.time().unscaledTime >= options.screenshotAt;
        if (shotNow) {
            renderer->RequestScreenshot(options.screenshot);
            screenshotRequested = true;
        }
        // The screenshot's frame is one step past --at, whatever the real
        // frame: the picture of a given moment of the game.
        engine.Step(shotNow ? TimeState::kFixedStep : real);
        ++frames;
        if (shotNow) break;  // the screenshot run ends with its frame
    }
    tally.windowSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return tally;
}

// ", level N" when the run ended in a level scene (every level may share one
// scene, so its name alone does not tell), else nothing.
std::string LevelPlayed() {
    const int level = LevelsInfo::GetCurrentLevel();
    if (SceneManager::GetActiveScene().buildIndex == 0 || level <= 0) return "";
    return ", level " + std::to_string(level);
}

// The end of a run: quit listeners, a save, and the scene's objects destroyed
// while the sound, UI, physics and renderer they use still exist.
void FinishRun(const CommandLine& options, Engine& engine, const RunTally& tally,
               const FrameMeter& meter) {
    if (int signal = StopSignal())
        std::fprintf(stderr, "curbside: SIG%s: ending the run\n", sigabbrev_np(signal));
    engine.quitting().Invoke();
    Prefs::Save();
    engine.scene().DestroyAll();
    const std::string level = LevelPlayed();
    if (options.headless) {
        std::printf(
            "curbside: ran scene '%s' headless for %lld frames (%.2f s of game time)%s, %zu "
            "objects at the end\n",
            SceneManager::GetActiveScene().name.c_str(), tally.frames, engine.time().unscaledTime,
            level.c_str(), engine.scene().objectCount());
    } else {
        // Frames shown over real time, read by bench/menu_idle.sh.
        std::printf(
            "curbside: ran scene '%s' in a window for %lld frames in %.2f s (%.1f fps)%s\n",
            SceneManager::GetActiveScene().name.c_str(), tally.frames, tally.windowSeconds,
            tally.windowSeconds > 0 ? static_cast<double>(tally.frames) / tally.windowSeconds : 0.0,
            level.c_str());
    }
    if (options.stats) std::fputs(meter.Report().c_str(), stdout);
}

}  // namespace

int PrintHelp() {
    const std::string assets = GameContentDirs().assets;
    const auto buildList = ReadBuildList(assets);
    const std::vector<std::string> scenes = buildList.value_or(std::vector<std::string>{});
    const int levels = scenes.empty() ? 0 : ReadLevelCount(assets, scenes.front());
    std::fputs(Help(scenes, levels).c_str(), stdout);
    return 0;
}

int RunGame(const CommandLine& options) {
    const ContentDirs content = GameContentDirs();
    const std::string& assets = content.assets;
    ApplyRunSettings(options, content);

    // From here on a stop signal ends the run through the frame loop's end,
    // with the store saved.
    CatchStopSignals();
    // The store (SQLite, its file read) and the sound device open on threads
    // while the window opens; nothing reads the settings or plays a sound
    // before they are in use.
    auto opening = std::async(std::launch::async, [path = Application::dataPath()] {
        return SqliteStore::OpenLocked(path);
    });
    auto openingSound = std::async(std::launch::async, [silent = options.headless] {
        return OpenAudioDevice(SoundOptions{.silent = silent});
    });
    std::unique_ptr<SqliteStore> store;
    // Whatever way the run ends, nothing is left pointing at this run's store
    // or adverts.
    struct Uninstall {
        ~Uninstall() {
            AdsPackage::Use(nullptr);
            Prefs::Use(nullptr);
        }
    } uninstall;

    std::unique_ptr<InputScriptPlayer> script;
    if (!LoadScript(options, script)) return 2;
    auto buildList = ReadBuildList(assets);
    if (!buildList) return 1;
    const int levels = ReadLevelCount(assets, buildList->front());
    if (std::string bad = CheckStartChoice(options, *buildList, levels); !bad.empty()) {
        std::fprintf(stderr, "curbside: %s\n%s", bad.c_str(), Usage());
        return 2;
    }

    // Declared in the order they are built; they go in reverse, the engine last.
    Engine engine;
    engine.scenes().SetBuildList(*buildList);
    engine.scenes().SetSource(JsonSceneSource());
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    if (!OpenWindow(options, engine, window)) return 1;
    store = opening.get();
    Prefs::Use(store.get());
    PendingSaves pendingSaves(*store);
    engine.AddSubsystem(&pendingSaves);
    if (script) engine.AddSubsystem(script.get());
    // The game plays in whole fixed-step frames: a drive, played or replayed,
    // scripted or not, in a window on any load, ends on the same frame as
    // headless.
    engine.time().fixedFrames = true;
    // The game's own adverts, shown on top of everything.
    HouseAds houseAds;
    engine.AddSubsystem(&houseAds);
    AdsPackage::Use(&houseAds);
    GameSystems systems(engine, openingSound.get());
    if (script) systems.AimClicks(*script);
    if (!StartRenderer(options, engine, window.get(), renderer)) return 1;
    // Last in the frame, after the renderer has shown it.
    FrameMeter meter(renderer.get(), options.stats ? kStatsFrames : 0);
    engine.AddSubsystem(&meter);

    if (!StartFirstScene(options, engine, *buildList)) return 1;
    const RunTally tally = RunFrames(options, engine, script.get(), renderer.get());
    FinishRun(options, engine, tally, meter);
    // The picture asked for is the run's result: without it the run failed.
    if (!options.screenshot.empty() && renderer && renderer->lastScreenshotFailed()) return 1;
    return 0;
}

}  // namespace cs
