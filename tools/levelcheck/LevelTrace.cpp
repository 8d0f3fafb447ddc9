/*
 * Plays one level from an input script or a driven route and gathers how it ended. RunLevel parses
 * its inputs before it starts a session, steps frames until time runs out, a quit is requested or
 * a driven level is over, and then reads the stored result. A small engine subsystem captures the
 * car's pose and the countdown at the moment of the end, while Report prints the running state
 * straight from the live level.
 */
#include "LevelTrace.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "LevelSession.h"
#include "RouteDriver.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "level/MultipleTrigger.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputScript.h"
#include "platform/io/Store.h"
#include "platform/physics/Rigidbody.h"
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
        // One character for each helper of the target: '#' where its trigger flag is set, '.'
        // where it is not or the helper is null.
        for (const auto& h : target.triggerHelpers) std::printf("%c", h && h->trigger ? '#' : '.');
    }
    std::printf("\n");
}

}  // namespace

// Returns with ran still false when the script or route can't be read or parsed, or the scene does
// not start; RunTrace turns that into exit code 1.
TraceResult RunLevel(const TraceOptions& o) {
    TraceResult result;
    std::unique_ptr<InputScriptPlayer> script;
    if (!o.script.empty()) {
        ScriptParseResult parsed = LoadInputScript(o.script);
        if (!parsed.ok()) {
            std::fprintf(stderr, "levelcheck: %s\n", parsed.error.c_str());
            return result;
        }
        script = std::make_unique<InputScriptPlayer>(std::move(parsed.events));
    }
    std::unique_ptr<RouteDriver> pilot;
    if (!o.route.empty()) {
        std::ifstream in(o.route);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<RouteLeg> legs;
        std::string error;
        // A file that can't be opened leaves the stream failed, so ParseRoute is skipped and its
        // error stays empty; the message below picks its text by the stream's state for that
        // reason.
        if (!in || !ParseRoute(text.str(), o.route, legs, error)) {
            std::fprintf(stderr, "levelcheck: %s\n",
                         in ? error.c_str() : ("cannot read " + o.route).c_str());
            return result;
        }
        pilot = std::make_unique<RouteDriver>(std::move(legs));
    }
    // The session gets raw pointers to the script and the pilot. Both are declared before it, so
    // they are destroyed after it; keep that order.
    LevelSession session(o.level, o.car, o.assetDir, o.generatedDir, script.get(), pilot.get());
    if (!session.started()) return result;
    Engine& engine = session.engine();
    result.ran = true;
    // The end is taken at the end of the frame it came in, whatever number of
    // frames one real frame held.
    struct EndWatch : EngineSubsystem {
        TraceResult* result;
        explicit EndWatch(TraceResult* r) : result(r) {}
        SubsystemPhase phase() const override { return SubsystemPhase::Render; }
        void EndOfFrame() override {
            GameActivity* run = GameActivity::Instance.get();
            // endFrame doubles as the latch: once it is set, later frames leave the captured
            // values alone, so they describe the first frame on which the run had ended.
            if (result->endFrame >= 0 || !run || !run->ended()) return;
            const Engine* e = Engine::current();
            result->endFrame = e->time().frameCount;
            result->timeLeft = run->timeLeft();
            result->health = run->health;
            if (GameObject* car = run->car()) {
                const Vector3 p = car->transform().position();
                result->carX = p.x, result->carY = p.y, result->carZ = p.z;
                result->carYaw = car->transform().eulerAngles().y;
            }
        }
    } watch(&result);
    engine.AddSubsystem(&watch);
    engine.time().fixedFrames = static_cast<bool>(o.frameTime);
    // Report spacing in frames of 1/60 s: 0.5 s gives 30, and 0.01 s would truncate to 0 but is
    // raised to 1.
    const int every = std::max(1, static_cast<int>(o.every * 60));
    double endedAt = -1;
    long long reported = 0;
    // The small tolerance stops rounding in the summed frame times from adding one more frame when
    // the total falls a hair short of the limit.
    for (long long f = 0; engine.time().unscaledTime < o.seconds - 1e-9 && !engine.quitRequested();
         ++f) {
        if (o.frameTime)
            engine.Step(o.frameTime(f));
        else
            session.Step();
        if (o.afterFrame) o.afterFrame(engine.time().frameCount);
        // With a spacing of 30, lines fall due at frame counts 1, 31 and 61. A threshold is used,
        // not an exact match, because one real frame may advance the count by several.
        if (!o.quiet && engine.time().frameCount - 1 >= reported) {
            Report(engine.time().unscaledTime);
            reported += every;
        }
        // Noted once, as the start of the 4 s wait below; without a pilot the loop runs on after
        // the end.
        if (result.endFrame >= 0 && endedAt < 0) endedAt = engine.time().unscaledTime;
        // A driven run ends once the end screen is up.
        if (pilot && endedAt >= 0 && engine.time().unscaledTime > endedAt + 4) break;
    }
    if (pilot && !o.output.empty()) {
        std::ofstream out(o.output);
        const std::string car = o.car == 0 ? "hatchback" : "car " + std::to_string(o.car);
        // The header names only the route's file: "routes/a.txt" gives "a.txt". Without a slash,
        // npos + 1 wraps to 0 and the whole name is kept.
        out << "# Level " << o.level << ", " << car
            << ": written by curbside_levelcheck drive from "
            << o.route.substr(o.route.find_last_of('/') + 1) << "\n"
            << pilot->Script(engine.time().unscaledTime);
    }
    // The watch lives on this function's stack and is destroyed before the session, so the engine
    // must let go of it first.
    engine.RemoveSubsystem(&watch);
    if (!o.quiet) Report(engine.time().unscaledTime);
    // Money, stars and the win come from the store after the loop, unlike the pose and countdown,
    // which the watch took at the end itself.
    result.money = Prefs::GetInt("money", 0);
    result.stars = session.stars();
    result.won = session.won();
    if (!o.quiet)
        std::printf(
            "end: money=%d levelStatus%d=%s stars=%d menu=%d\n", result.money, o.level + 1,
            Prefs::GetString("levelStatus" + std::to_string(o.level + 1), "").c_str(), result.stars,
            GameMenuParking::Instance ? static_cast<int>(GameMenuParking::Instance->state) : -1);
    return result;
}

int RunTrace(const TraceOptions& o) {
    return RunLevel(o).ran ? 0 : 1;
}

}  // namespace cs::levelcheck
