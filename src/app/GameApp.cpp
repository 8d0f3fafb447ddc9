#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameContent.h"
#include "app/GameSystems.h"
#include "platform/ads/AdsPackage.h"
#include "services/ads/HouseAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/io/Application.h"
#include "platform/io/SqliteStore.h"
#include "platform/io/Store.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {

// Assets sit beside the build (a development run); CURBSIDE_ASSETS and
// CURBSIDE_GENERATED point elsewhere for an installed game.
std::string AssetDir() {
    if (const char* dir = std::getenv("CURBSIDE_ASSETS")) return dir;
    return CURBSIDE_ASSET_DIR;
}

std::string GeneratedDir() {
    if (const char* dir = std::getenv("CURBSIDE_GENERATED")) return dir;
    return CURBSIDE_GENERATED_DIR;
}

}  // namespace

int RunGame(const CommandLine& options) {
    if (!options.dataDir.empty()) Application::SetDataPath(options.dataDir);
    Application::SetOffline(options.offline);
    Screen::SetSize(options.width, options.height);

    const std::string assets = AssetDir();
    UseGameContent(assets, GeneratedDir());

    SqliteStore store(Application::dataPath());
    Prefs::Use(&store);
    // Whatever way the run ends, nothing is left pointing at this run's store
    // or adverts.
    struct Uninstall {
        ~Uninstall() {
            AdsPackage::Use(nullptr);
            Prefs::Use(nullptr);
        }
    } uninstall;

    std::unique_ptr<InputScriptPlayer> script;
    if (!options.inputScript.empty()) {
        ScriptParseResult parsed = LoadInputScript(options.inputScript);
        if (!parsed.ok()) {
            std::fprintf(stderr, "curbside: %s\n", parsed.error.c_str());
            return 2;
        }
        script = std::make_unique<InputScriptPlayer>(std::move(parsed.events));
    }

    auto buildList = ReadBuildList(assets);
    if (!buildList) {
        return 1;
    }

    Engine engine;
    engine.scenes().SetBuildList(*buildList);
    engine.scenes().SetSource(JsonSceneSource());

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    if (!options.headless) {
        WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.fullscreen = options.fullscreen;
        window = std::make_unique<SdlWindow>(wo);
        if (!window->Open()) {
            std::fprintf(stderr, "curbside: no window could be opened (try --headless --frames N)\n");
            return 1;
        }
        engine.AddSubsystem(window.get());
    }
    if (script) engine.AddSubsystem(script.get());
    // The game's own adverts: shown on top of everything, they take the input
    // while a full-screen card is up, so they poll right after the devices.
    HouseAds houseAds;
    engine.AddSubsystem(&houseAds);
    AdsPackage::Use(&houseAds);
    GameSystems systems(engine, /*silentSound=*/options.headless);
    if (script) systems.AimClicks(*script);
    if (window) {
        renderer = std::make_unique<GlRenderer>(*window);
        if (!renderer->Init()) {
            return 1;
        }
        engine.AddSubsystem(renderer.get());
    }

    bool started = false;
    std::string first = options.scene.empty() ? buildList->front() : options.scene;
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
    if (!started) {
        std::fprintf(stderr, "curbside: the scene '%s' could not be started\n", first.c_str());
        return 1;
    }

    long long frames = 0;
    bool screenshotRequested = false;
    std::chrono::steady_clock::time_point windowStart;
    if (options.headless) {
        while (!engine.quitRequested()) {
            if (options.frames >= 0 && frames >= options.frames) break;
            if (options.frames < 0 && script && script->finished()) break;
            engine.Step(1.0 / 60.0);
            ++frames;
        }
    } else {
        // The renderer shows each frame and paces it (vsync or a 60 Hz timer).
        windowStart = std::chrono::steady_clock::now();
        auto last = windowStart;
        while (!engine.quitRequested()) {
            auto now = std::chrono::steady_clock::now();
            double real = std::chrono::duration<double>(now - last).count();
            last = now;
            const bool shotNow = !screenshotRequested && options.screenshotAt >= 0 &&
                                 engine.time().unscaledTime >= options.screenshotAt;
            if (shotNow) {
                renderer->RequestScreenshot(options.screenshot);
                screenshotRequested = true;
            }
            engine.Step(real);
            ++frames;
            if (shotNow) break;  // the screenshot run ends with its frame
        }
    }

    // Frames shown over real time, for bench/menu_idle.sh.
    const double windowSeconds =
        options.headless ? 0 : std::chrono::duration<double>(std::chrono::steady_clock::now() - windowStart).count();
    engine.quitting().Invoke();
    Prefs::Save();
    // The scene's objects go while the sound, UI, physics and renderer they
    // use still exist.
    engine.scene().DestroyAll();
    if (options.headless) {
        std::printf("curbside: ran scene '%s' headless for %lld frames (%.2f s of game time), %zu objects at the end\n",
                    SceneManager::GetActiveScene().name.c_str(), frames, engine.time().unscaledTime,
                    engine.scene().objectCount());
    } else {
        std::printf("curbside: ran scene '%s' in a window for %lld frames in %.2f s (%.1f fps)\n",
                    SceneManager::GetActiveScene().name.c_str(), frames, windowSeconds,
                    windowSeconds > 0 ? static_cast<double>(frames) / windowSeconds : 0.0);
    }
    return 0;
}

}  // namespace cs
