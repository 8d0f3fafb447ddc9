#include "LevelTrace.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Autopilot.h"
#include "app/GameContent.h"
#include "app/GameSystems.h"
#include "frontend/GarageParking.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "level/MultipleTrigger.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Resources.h"
#include "platform/io/Store.h"
#include "platform/physics/Rigidbody.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/LevelsInfo.h"

namespace cs::levelcheck {
namespace {

const char* StateName(GameActivity::GameState s) {
    switch (s) {
        case GameActivity::GameState::FollowTrigger:
            return "follow";
        case GameActivity::GameState::AlignTrigger:
            return "align";
        case GameActivity::GameState::CompletingTrigger:
            return "hold";
    }
    return "?";
}

void Report(double t) {
    GameActivity* run = GameActivity::Instance.get();
    if (!run) return;
    std::printf("t=%6.2f", t);
    if (GameObject* car = run->car()) {
        const Transform& tr = car->transform();
        const Vector3 p = tr.position();
        const Vector3 e = tr.eulerAngles();
        float speed = 0;
        if (auto* rb = car->GetComponent<Rigidbody>()) speed = glm::length(rb->velocity());
        std::printf(" car=(%7.2f %5.2f %7.2f) yaw=%6.1f v=%5.2f", p.x, p.y, p.z, e.y, speed);
    }
    std::printf(" %s health=%d left=%.0f", StateName(run->state), run->health, run->timeLeft());
    if (auto* sys = FindObjectOfType<TriggersSystem>(); sys && sys->Target()) {
        const MultipleTrigger& target = *sys->Target();
        std::printf(" target=%s hold=%.2f", target.name().c_str(), target.holdTime());
        for (const auto& h : target.triggerHelpers) std::printf("%c", h && h->trigger ? '#' : '.');
    }
    std::printf("\n");
}

}  // namespace

TraceResult RunLevel(const TraceOptions& o) {
    TraceResult result;
    UseGameContent(o.assetDir, o.generatedDir);
    Screen::SetSize(1280, 720);
    MemoryStore store;
    Prefs::Use(&store);

    std::unique_ptr<InputScriptPlayer> script;
    if (!o.script.empty()) {
        ScriptParseResult parsed = LoadInputScript(o.script);
        if (!parsed.ok()) {
            std::fprintf(stderr, "levelcheck: %s\n", parsed.error.c_str());
            Prefs::Use(nullptr);
            return result;
        }
        script = std::make_unique<InputScriptPlayer>(std::move(parsed.events));
    }
    std::unique_ptr<Autopilot> pilot;
    if (!o.route.empty()) {
        std::ifstream in(o.route);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<RouteLeg> legs;
        std::string error;
        if (!in || !ParseRoute(text.str(), o.route, legs, error)) {
            std::fprintf(stderr, "levelcheck: %s\n",
                         in ? error.c_str() : ("cannot read " + o.route).c_str());
            Prefs::Use(nullptr);
            return result;
        }
        pilot = std::make_unique<Autopilot>(std::move(legs));
    }
    LevelsInfo::ResetStatics();

    Engine engine;
    engine.scenes().SetBuildList({"Level1"});
    engine.scenes().SetSource(JsonSceneSource());
    if (script) engine.AddSubsystem(script.get());
    if (pilot) engine.AddSubsystem(pilot.get());
    GameSystems systems(engine, /*silentSound=*/true);
    if (script) systems.AimClicks(*script);

    GarageParking::CarID = o.car;
    LevelsInfo::SetSingleSceneMode(true);
    LevelsInfo::LoadLevel(o.level);
    if (!engine.scenes().PerformPendingLoad(engine.scene())) {
        std::fprintf(stderr, "levelcheck: the level scene could not be started\n");
        Prefs::Use(nullptr);
        return result;
    }
    result.ran = true;
    const int frames = static_cast<int>(o.seconds * 60);
    const int every = std::max(1, static_cast<int>(o.every * 60));
    double endedAt = -1;
    for (int f = 0; f < frames && !engine.quitRequested(); ++f) {
        engine.Step(1.0 / 60.0);
        if (!o.quiet && f % every == 0) Report(engine.time().unscaledTime);
        GameActivity* run = GameActivity::Instance.get();
        if (run && run->ended() && endedAt < 0) {
            endedAt = engine.time().unscaledTime;
            result.timeLeft = run->timeLeft();
            result.health = run->health;
            if (GameObject* car = run->car()) {
                const Vector3 p = car->transform().position();
                result.carX = p.x, result.carY = p.y, result.carZ = p.z;
            }
        }
        // A driven run ends once the end screen is up.
        if (pilot && endedAt >= 0 && engine.time().unscaledTime > endedAt + 4) break;
    }
    if (pilot && !o.output.empty()) {
        std::ofstream out(o.output);
        const std::string car = o.car == 0 ? "hatchback" : "car " + std::to_string(o.car);
        out << "# Level " << o.level << ", " << car
            << ": written by curbside_levelcheck drive from "
            << o.route.substr(o.route.find_last_of('/') + 1) << "\n"
            << pilot->Script(engine.time().unscaledTime);
    }
    if (!o.quiet) Report(engine.time().unscaledTime);
    result.money = Prefs::GetInt("money", 0);
    result.stars = LevelsInfo::GetProgress(o.level);
    result.won = Prefs::GetString("levelStatus" + std::to_string(o.level + 1), "") == "true" ||
                 (o.level == LevelsInfo::LevelsCount && result.money > 0);
    if (!o.quiet)
        std::printf(
            "end: money=%d levelStatus%d=%s stars=%d menu=%d\n", result.money, o.level + 1,
            Prefs::GetString("levelStatus" + std::to_string(o.level + 1), "").c_str(), result.stars,
            GameMenuParking::Instance ? static_cast<int>(GameMenuParking::Instance->state) : -1);
    Prefs::Use(nullptr);
    return result;
}

int RunTrace(const TraceOptions& o) {
    return RunLevel(o).ran ? 0 : 1;
}

}  // namespace cs::levelcheck
