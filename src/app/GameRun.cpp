#include "app/GameRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>

#include "app/CommandLine.h"
#include "app/ContentDirs.h"
#include "app/GameContent.h"
#include "app/StopSignals.h"
#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "frontend/GarageParking.h"
#include "platform/ads/AdsPackage.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/diagnostics/FrameMeter.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/InputScript.h"
#include "platform/io/Application.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/SqliteStore.h"
#include "platform/io/Store.h"
#include "platform/io/XdgUrlOpener.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/window/SdlWindow.h"
#include "progress/Energy.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MApplication.h"
#include "services/ads/HouseAds.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebStore.h"
#endif

namespace cs {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

// The store (SQLite, its file read) and the sound device open on threads while
// the window opens; in a browser, which has none, they open in turn when asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kStartUpPolicy = std::launch::deferred;
#else
constexpr std::launch kStartUpPolicy = std::launch::async;
#endif

// The store of a run, the one copy on its data folder; in a browser one whose
// saves reach IndexedDB.
std::unique_ptr<SqliteStore> OpenRunStore(const std::string& path) {
#ifdef __EMSCRIPTEN__
    return std::make_unique<WebStore>(path);
#else
    return SqliteStore::OpenLocked(path);
#endif
}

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
// The frames --stats sums up: the last ten minutes at 60 fps.
constexpr size_t kStatsFrames = 36000;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// --quality, else the stored "quality" setting, else automatic.
QualitySetting QualityFor(const std::string& chosen) {
    const std::string stored = Prefs::GetString("quality", "auto");
    const std::string& name = chosen.empty() ? stored : chosen;
    if (auto q = QualityFromName(name)) return *q;
    Log::Error("RENDER: the stored quality '" + name +
               "' is not auto, low, medium or high; choosing automatically");
    return QualitySetting::Auto;
}

// ", level N" when the run ended in a level scene (every level may share one
// scene, so its name alone does not tell), else nothing.
std::string LevelPlayed() {
    const int level = LevelsInfo::GetCurrentLevel();
    if (SceneManager::GetActiveScene().buildIndex == 0 || level <= 0) return "";
    return ", level " + std::to_string(level);
}

}  // namespace

RunOptions RunOptionsFrom(const CommandLine& line) {
    RunOptions o;
    o.headless = line.headless;
    o.width = line.width;
    o.height = line.height;
    o.fullscreen = line.fullscreen;
    o.gles = line.gles;
    o.quality = line.quality;
    o.stats = line.stats;
    o.sqliteStore = true;
    o.dataDir = line.dataDir;
    o.silentSound = line.headless;
    o.houseAds = true;
    o.offline = line.offline;
    o.debugKeys = line.debugKeys;
    o.inputScript = line.inputScript;
    o.scene = line.scene;
    o.level = line.level;
    o.frames = line.frames;
    o.screenshot = line.screenshot;
    o.screenshotAt = line.screenshotAt;
    o.report = true;
    return o;
}

// What this run installed where the game's code reaches it, and what was
// there before, put back as the run goes (after its engine).
struct GameRun::Installed {
    Store* store = nullptr;
    AdsPackage* ads = nullptr;
    UrlOpener* opener = nullptr;
    // The run's resource roots and the game's fixed tables.
    std::optional<GameContentScope> content;
    ~Installed() {
        content.reset();
        Application::SetUrlOpener(opener);
        AdsPackage::Use(ads);
        Prefs::Use(store);
    }
};

GameRun::GameRun(RunOptions options) : options_(std::move(options)) {
    if (!Start()) {
        if (status_ == 0) status_ = 1;
        finished_ = true;
    }
}

bool GameRun::Start() {
    RunOptions& o = options_;
    if (o.assetDir.empty()) {
        // An installed game reads the copy beside its binary; a development
        // run the source and build folders.
        const ContentDirs dirs =
            FindContentDirs(RunningBinaryDir(), {CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR});
        o.assetDir = dirs.assets;
        o.generatedDir = dirs.generated;
    }
    if (!o.dataDir.empty()) Application::SetDataPath(o.dataDir);
    Application::SetOffline(o.offline);
    Application::SetFixedTicks(o.fixedTicks);
    Screen::SetSize(o.width, o.height);

    // Nothing reads the settings or plays a sound before the store and the
    // sound device are in use.
    std::future<std::unique_ptr<SqliteStore>> opening;
    if (!o.store && o.sqliteStore)
        opening = std::async(kStartUpPolicy,
                             [path = Application::dataPath()] { return OpenRunStore(path); });
    std::future<std::unique_ptr<AudioDevice>> openingSound;
    if (!o.audio)
        openingSound = std::async(kStartUpPolicy, [silent = o.silentSound] {
            return OpenAudioDevice(SoundOptions{.silent = silent});
        });

    installed_ = std::make_unique<Installed>();
    installed_->store = Prefs::Installed();
    installed_->ads = AdsPackage::Installed();
    installed_->opener = Application::urlOpener();
    installed_->content.emplace(o.assetDir, o.generatedDir);

    if (!o.inputScript.empty()) {
        ScriptParseResult parsed = LoadInputScript(o.inputScript);
        if (!parsed.ok()) {
            std::fprintf(stderr, "curbside: %s\n", parsed.error.c_str());
            status_ = 2;
            return false;
        }
        ownScript_ = std::make_unique<InputScriptPlayer>(std::move(parsed.events));
        script_ = ownScript_.get();
    } else {
        script_ = o.script;
    }

    if (o.buildList.empty()) {
        auto list = ReadBuildList(o.assetDir);
        if (!list) return false;
        o.buildList = std::move(*list);
    }
    if (o.report) {
        // The game's own run: the command line's choice of scene and level, checked against the
        // content.
        CommandLine choice;
        choice.scene = o.scene;
        choice.level = o.level;
        const int levels = ReadLevelCount(o.assetDir, o.buildList.front());
        if (std::string bad = CheckStartChoice(choice, o.buildList, levels); !bad.empty()) {
            std::fprintf(stderr, "curbside: %s\n%s", bad.c_str(), Usage());
            status_ = 2;
            return false;
        }
    }

    engine_ = std::make_unique<Engine>();
    // The game plays in whole fixed-step frames: a drive, played or replayed,
    // scripted or not, in a window on any load (or a browser's), ends on the
    // same frame as headless.
    if (o.report) engine_->time().fixedFrames = true;
    engine_->scenes().SetBuildList(o.buildList);
    engine_->scenes().SetSource(o.sceneSource ? o.sceneSource : JsonSceneSource());
    for (EngineSubsystem* s : o.subsystems) engine_->AddSubsystem(s);
    if (!o.headless) {
        WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        wo.fullscreen = o.fullscreen;
        wo.gles = o.gles;
        window_ = std::make_unique<SdlWindow>(wo);
        if (!window_->Open()) {
            std::fprintf(stderr,
                         "curbside: no window could be opened (try --headless --frames N)\n");
            return false;
        }
        engine_->AddSubsystem(window_.get());
    }

    Store* store = o.store;
    if (!store) {
        if (o.sqliteStore) {
            std::unique_ptr<SqliteStore> sqlite = opening.get();
            pendingSaves_ = std::make_unique<PendingSaves>(*sqlite);
            engine_->AddSubsystem(pendingSaves_.get());
            ownStore_ = std::move(sqlite);
        } else
            ownStore_ = std::make_unique<MemoryStore>();
        store = ownStore_.get();
    }
    Prefs::Use(store);
    UrlOpener* opener = o.urlOpener;
    if (!opener) {
        ownOpener_ = std::make_unique<XdgUrlOpener>();
        opener = ownOpener_.get();
    }
    Application::SetUrlOpener(opener);
    AdsPackage* ads = o.ads;
    if (!ads) {
        if (o.houseAds) {
            // The game's own adverts, shown on top of everything.
            auto house = std::make_unique<HouseAds>();
            engine_->AddSubsystem(house.get());
            ownAds_ = std::move(house);
        } else {
            ownAds_ = std::make_unique<NoAdsPackage>();
        }
        ads = ownAds_.get();
    }
    AdsPackage::Use(ads);

    // The game's class-wide state as a fresh launch has it, read from this
    // run's store and content.
    LevelsInfo::ResetStatics();
    GarageParking::CarID = o.car;
    CarSelector::carID = 0;
    GlobalData::useAcceleration = false;
    Energy::debugKeys = o.debugKeys;
    MSoundParking::setVolume(1);
    MMusic::setVolume(1);
    MApplication::ResetForTests();

    if (script_) engine_->AddSubsystem(script_);
    systems_ =
        std::make_unique<GameSystems>(*engine_, o.audio ? std::move(o.audio) : openingSound.get());
    if (script_) systems_->AimClicks(*script_);
    if (window_) {
        renderer_ = std::make_unique<GlRenderer>(*window_);
        renderer_->setQualitySetting(QualityFor(o.quality));
        if (!renderer_->Init()) return false;
        engine_->AddSubsystem(renderer_.get());
        // Last in the frame, after the renderer has shown it.
        meter_ = std::make_unique<FrameMeter>(renderer_.get(), o.stats ? kStatsFrames : 0);
        engine_->AddSubsystem(meter_.get());
    } else if (o.report) {
        meter_ = std::make_unique<FrameMeter>(nullptr, kStatsFrames);
        engine_->AddSubsystem(meter_.get());
    }
    if (o.openScene && !StartFirstScene()) return false;
    if (renderer_) ShowFirstPictureAndPrepare();
    if (window_) window_->OpenDevices();
    return true;
}

// The start screen's sky goes up at once. The scene's first frame, drawn
// next, is prepared behind it: on a software renderer the driver compiles a
// shader variant on the first draw of each kind, which takes a quarter of a
// second in all. Every later scene is prepared the same way, behind its
// loading screen.
void GameRun::ShowFirstPictureAndPrepare() {
    renderer_->ShowFirstPicture();
    renderer_->PrepareNextFrames();
    engine_->scenes().loadedEvent().Subscribe(
        [this](const SceneInfo&) { renderer_->PrepareNextFrames(); });
}

// Loads the first scene, or goes straight into the chosen level.
bool GameRun::StartFirstScene() {
    Engine& engine = *engine_;
    bool started = false;
    std::string first = options_.scene.empty() ? options_.buildList.front() : options_.scene;
    if (options_.level > 0) {
        // Straight into a level: its own scene when the build has one, else
        // the shared level scene.
        const std::string own = "Level" + std::to_string(options_.level);
        LevelsInfo::SetSingleSceneMode(engine.scenes().BuildIndexOf(own) < 0);
        LevelsInfo::LoadLevel(options_.level);
        first = LevelsInfo::OnlyOneLvlsScene() ? "Level1" : own;
        started = engine.scenes().PerformPendingLoad(engine.scene());
    } else {
        started = engine.scenes().LoadNow(first, engine.scene());
    }
    if (!started)
        std::fprintf(stderr, "curbside: the scene '%s' could not be started\n", first.c_str());
    return started;
}

GameRun::~GameRun() {
    if (engine_) {
        // The scene goes while the sound, UI, physics and renderer it uses exist.
        engine_->scene().DestroyAll();
    }
}

bool GameRun::ScriptFinished() const {
    return ownScript_ && ownScript_->finished();
}

bool GameRun::Finished() const {
    if (finished_ || screenshotTaken_) return true;
    if (engine_->quitRequested() || StopSignal()) return true;
    if (options_.headless) {
        if (options_.frames >= 0) return frames_ >= options_.frames;
        // A script file played to its end ends the game's run; a player a
        // tool adds plays on while the tool steps.
        return ownScript_ && ownScript_->finished();
    }
    return false;
}

void GameRun::Step(double fixedSeconds) {
    if (Finished()) return;
    if (options_.headless) {
        engine_->Step(kHeadlessFrame);
        ++frames_;
        return;
    }
    // The renderer shows each frame and paces it (vsync or a 60 Hz timer).
    const double now = SteadySeconds();
    if (frames_ == 0) startSeconds_ = lastSeconds_ = now;
    double real = fixedSeconds > 0 ? fixedSeconds : now - lastSeconds_;
    // A frame drawn behind the loading picture runs one step of the game,
    // however long preparing it takes: the level starts as it would have, not
    // a quarter of a second on, and the frames held come to an end on any load.
    if (renderer_->preparing()) real = TimeState::kFixedStep;
    lastSeconds_ = now;
    const bool shotNow = !screenshotRequested_ && options_.screenshotAt >= 0 &&
                         engine_->time().unscaledTime >= options_.screenshotAt;
    // A long frame (a loaded machine) stops within a step of the moment the
    // screenshot asks for instead of running past it: the picture then shows
    // that moment.
    if (!screenshotRequested_ && !shotNow && options_.screenshotAt >= 0)
        real = std::min(real, std::max(options_.screenshotAt - engine_->time().unscaledTime,
                                       TimeState::kFixedStep));
    if (shotNow) {
        renderer_->RequestScreenshot(options_.screenshot);
        screenshotRequested_ = true;
    }
    // The screenshot's frame is one step past --at, whatever the real frame:
    // the picture of a given moment of the game.
    engine_->Step(shotNow ? TimeState::kFixedStep : real);
    // The time the frame spent loading is not the game's.
    if (renderer_->preparedSeconds() > 0) lastSeconds_ = SteadySeconds();
    ++frames_;
    windowSeconds_ = SteadySeconds() - startSeconds_;
    if (shotNow) screenshotTaken_ = true;  // the screenshot run ends with its frame
}

int GameRun::Finish() {
    if (finished_) return status_;
    finished_ = true;
#ifndef __EMSCRIPTEN__  // a page gets no signals
    if (int signal = StopSignal())
        std::fprintf(stderr, "curbside: SIG%s: ending the run\n", sigabbrev_np(signal));
#endif
    Engine& engine = *engine_;
    engine.quitting().Invoke();
    Prefs::Save();
    engine.scene().DestroyAll();
    // The picture asked for is the run's result: without it the run failed.
    if (!options_.screenshot.empty() && renderer_ && renderer_->lastScreenshotFailed()) status_ = 1;
    if (!options_.report) return status_;
    const std::string level = LevelPlayed();
    if (options_.headless) {
        std::printf(
            "curbside: ran scene '%s' headless for %lld frames (%.2f s of game time)%s, %zu "
            "objects at the end\n",
            SceneManager::GetActiveScene().name.c_str(), frames_, engine.time().unscaledTime,
            level.c_str(), engine.scene().objectCount());
    } else {
        // Frames shown over real time, read by bench/menu_idle.sh.
        std::printf("curbside: ran scene '%s' in a window for %lld frames in %.2f s (%.1f fps)%s\n",
                    SceneManager::GetActiveScene().name.c_str(), frames_, windowSeconds_,
                    windowSeconds_ > 0 ? static_cast<double>(frames_) / windowSeconds_ : 0.0,
                    level.c_str());
    }
    if (options_.stats && meter_) std::fputs(meter_->Report().c_str(), stdout);
    return status_;
}

}  // namespace cs
