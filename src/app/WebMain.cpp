// The browser build's entry: the page passes the command line (web/pre.js
// builds it from the address), the browser runs one frame per animation frame.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Store.h"
#include "platform/web/WebPlatform.h"

namespace {

std::unique_ptr<cs::GameRun> run;
long long frames = 0;
double fixedStep = 0;
bool manual = false;

// Tells the page that the run is over (a quit, or the end of a script run).
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, curbside_run_ended, (int status), {
    if (Module.onRunEnded) Module.onRunEnded(status);
});

// ?script=URL replays at the script's own 1/60 s steps, whatever the page's
// frame rate, so a recorded drive wins here as it does headless; ?manual
// (tests) has no loop at all: the page steps the frames itself.
EM_JS(int, curbside_fixed_steps, (), { return Module.curbsideFixedSteps ? 1 : 0; });
EM_JS(int, curbside_manual, (), { return Module.curbsideManual ? 1 : 0; });
// clang-format on

void Frame() {
    if (!run) return;
    ++frames;
    run->Step(fixedStep);
    if (!run->Finished()) return;
    if (!manual) emscripten_cancel_main_loop();
    const int status = run->Finish();
    run.reset();
    curbside_run_ended(status);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    cs::CommandLineResult parsed = cs::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "curbside: %s\n", parsed.error.c_str());
        curbside_run_ended(2);
        return 2;
    }
    cs::UseWebPlatform();
    run = std::make_unique<cs::GameRun>(cs::RunOptionsFrom(parsed.options));
    if (run->Finished()) {
        const int status = run->Finish();
        run.reset();
        curbside_run_ended(status);
        return status;
    }
    if (curbside_fixed_steps()) fixedStep = 1.0 / 60.0;
    manual = curbside_manual() != 0;
    // 0: at the browser's own pace (requestAnimationFrame); main returns and
    // the runtime stays alive for the frames.
    if (!manual) emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

// What the page (and its tests in a browser) can ask of the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE int curbside_frames() {
    return static_cast<int>(frames);
}

// ?manual: runs n frames now; the number run (fewer once the run is over).
EMSCRIPTEN_KEEPALIVE int curbside_step(int n) {
    int ran = 0;
    for (; ran < n && run; ++ran) Frame();
    return ran;
}

EMSCRIPTEN_KEEPALIVE int curbside_script_finished() {
    return run && run->ScriptFinished() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* curbside_scene() {
    static std::string name;
    name = cs::SceneManager::GetActiveScene().name;
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* curbside_stored(const char* key) {
    static std::string value;
    value = cs::Prefs::HasKey(key) ? cs::Prefs::GetString(key, "") : std::string();
    if (value.empty() && cs::Prefs::HasKey(key)) value = std::to_string(cs::Prefs::GetInt(key, 0));
    return value.c_str();
}

EMSCRIPTEN_KEEPALIVE int curbside_can_save() {
    return cs::Prefs::Get().canSave() ? 1 : 0;
}
}
