/*
 * Plays levels many times with the seeded model of a player on the arrow keys and judges each
 * level by how often its cars win. RunHumanProve makes one job per level, car and run, PlayAll
 * spreads the jobs over forked processes, and PlayHuman plays each in a LevelSession of its own.
 * The results are gathered into one Cell per level and car, which feed the table and then, level
 * by level, either a check against a floor or a suggested time limit. A run's seed comes from its
 * job alone, so a job that a worker lost can simply be played again.
 */
#include "HumanProve.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "HumanDriver.h"
#include "LevelSession.h"
#include "app/GameContent.h"
#include "data/CarsInfo.h"
#include "level/GameActivity.h"
#include "level/LevelSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/LevelsInfo.h"

namespace cs::levelcheck {
namespace {

// The driver takes the keys once the car has settled on its springs.
constexpr double kEngageAt = 0.5;
// Game seconds past the countdown before a run counts as lost anyway.
constexpr double kOverrun = 5;
// Time limits suggested from runs with a countdown this many times the level's.
constexpr int kUnlimited = 4;
// The car id whose first run on each level is written as a script, and the car the probe session
// is opened with.
constexpr int kHatchback = 0;
// The design's floors: the first ten levels are for beginners.
constexpr int kBeginnerLevels = 10;
// Percent of its runs that even the worst car must win, for levels the floors file does not name.
constexpr int kBeginnerFloor = 90;
constexpr int kFloor = 60;

// Writes the run's keys to a file such as Level07-human.txt in `dir`. The name holds only the
// level, so the caller must pick one run per level. The stream closes on return, which puts the
// text on disk before a worker leaves through _exit.
void WriteScript(const std::string& dir, const HumanRun& r, uint64_t seed,
                 const std::vector<HumanDriver::KeyEvent>& keys) {
    char name[32];
    std::snprintf(name, sizeof name, "/Level%02d-human.txt", r.level);
    std::ofstream out(dir + name);
    out << HumanScript(r, seed, keys);
    // A failed open leaves the stream in error too, so this one test covers both opening and
    // writing. It only reports: the run's result still counts.
    if (!out) std::fprintf(stderr, "prove --human: cannot write %s%s\n", dir.c_str(), name);
}

// What a worker process sends back for each job.
struct Result {
    // The job's place in the list, which lets the parent file results that arrive in any order.
    size_t index = 0;
    HumanRun run;
};
// Results cross the pipe as raw bytes, so HumanRun must hold plain values only: a string or
// pointer in it would mean nothing in the parent. The size bound is what makes each write atomic.
static_assert(sizeof(Result) < PIPE_BUF);

// One run to play; `run` counts from 0 within its level and car and goes into the seed.
struct Job {
    int level, car, run;
    int limit;  // 0: the level's own
};

// Runs the jobs in `workers` processes (the game's state is process-wide),
// results in the order of the jobs.
std::vector<HumanRun> PlayAll(const std::vector<Job>& jobs, int workers, const HumanOptions& o) {
    // Plays one job in whichever process calls it. The seed is worked out here from the job's own
    // numbers, so neither the count of workers nor the order of play changes the outcome.
    auto play = [&](const Job& j) {
        const uint64_t seed = HumanSeed(o.seed, j.level, j.car, j.run);
        std::vector<HumanDriver::KeyEvent> keys;
        const bool write = !o.scriptDir.empty() && j.car == kHatchback && j.run == 0;
        HumanRun r = PlayHuman(j.level, j.car, seed, o.assetDir, o.generatedDir, j.limit,
                               [&](const HumanDriver& d) {
                                   // The driver is gone once PlayHuman returns, so its events are
                                   // copied out after each frame; the last copy holds the whole
                                   // run.
                                   if (write) keys = d.keyEvents();
                               });
        // PlayHuman knows only the seed, so the run's number is filled in here.
        r.run = j.run;
        if (write) WriteScript(o.scriptDir, r, seed, keys);
        return r;
    };
    std::vector<HumanRun> results(jobs.size());
    // With no jobs the upper bound would be 0, below the lower bound of 1, which std::clamp does
    // not allow; hence the inner max.
    workers = std::clamp(workers, 1, static_cast<int>(std::max<size_t>(jobs.size(), 1)));
    if (workers == 1) {
        for (size_t i = 0; i < jobs.size(); ++i) results[i] = play(jobs[i]);
        return results;
    }
    // A fork copies text still waiting in the stdio buffers, and a child that flushed its copy
    // would print it a second time.
    std::fflush(stdout);
    std::fflush(stderr);
    struct Worker {
        pid_t pid;
        int fd;
    };
    std::vector<Worker> children;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        // Without a pipe no more workers are started. Those already running go on, and the shares
        // of the others are played at the end.
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // Each worker takes every `workers`-th job from its own number on: with 10 jobs and 4
            // workers, worker 1 plays jobs 1, 5 and 9. That needs no talk between processes and
            // spreads slow levels about.
            for (size_t i = w; i < jobs.size(); i += workers) {
                const Result result{i, play(jobs[i])};
                // One write of less than PIPE_BUF bytes: it arrives whole.
                if (write(fds[1], &result, sizeof result) != sizeof result) _exit(3);
            }
            // Leaves without running the exit handlers and static destructors copied from the
            // parent, which belong to the parent.
            _exit(0);
        }
        // The parent must drop its writing end, or the pipe would never report its end when the
        // child exits. Doing so before the next fork also keeps later children from inheriting it.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        children.push_back({pid, fds[0]});
    }
    if (children.empty()) {
        for (size_t i = 0; i < jobs.size(); ++i) results[i] = play(jobs[i]);
        return results;
    }
    // Marks the jobs whose result arrived; whatever is still false after the workers end is played
    // in this process.
    std::vector<bool> done(jobs.size(), false);
    std::vector<pollfd> open;
    for (const Worker& c : children) open.push_back({c.fd, POLLIN, 0});
    while (!open.empty()) {
        if (poll(open.data(), open.size(), -1) < 0) break;
        for (size_t k = 0; k < open.size();) {
            if (!(open[k].revents & (POLLIN | POLLHUP))) {
                ++k;
                continue;
            }
            Result result;
            // A whole result keeps the pipe open for the next one. Anything else, such as the 0
            // bytes read once the child has exited, closes it; erasing moves the next entry to
            // `k`, so `k` stays put then.
            if (read(open[k].fd, &result, sizeof result) == sizeof result &&
                result.index < jobs.size()) {
                results[result.index] = result.run;
                done[result.index] = true;
                ++k;
            } else {
                close(open[k].fd);
                open.erase(open.begin() + static_cast<long>(k));
            }
        }
    }
    // Collects the exit of each child so that none is left as a zombie.
    for (const Worker& c : children) waitpid(c.pid, nullptr, 0);
    // A worker that died leaves its runs undone: play them here.
    for (size_t i = 0; i < jobs.size(); ++i)
        if (!done[i]) results[i] = play(jobs[i]);
    return results;
}

// The sums over all runs of one car on one level; a cell without runs has a share of 0.
struct Cell {
    int level = 0, car = 0, runs = 0, won = 0, hits = 0, plans = 0;
    std::vector<double> winTimes;
    // Indexed by the value of HumanEnd, which must stay within 0 to 3. The table's search for the
    // main loss starts at 1 and so relies on Won being 0.
    int ends[4] = {0, 0, 0, 0};
    double share() const { return runs ? static_cast<double>(won) / runs : 0; }
};

// Rounds to a whole percent for display only: 0.598 prints as 60 %, so comparisons must use the
// share itself.
std::string Percent(double share) {
    char s[16];
    std::snprintf(s, sizeof s, "%.0f %%", share * 100);
    return s;
}

}  // namespace

const char* HumanEndName(HumanEnd end) {
    switch (end) {
        case HumanEnd::Won:
            return "won";
        case HumanEnd::Time:
            return "time";
        case HumanEnd::Wrecked:
            return "wrecked";
        case HumanEnd::Stuck:
            return "stuck";
    }
    return "?";
}

// Mixes the numbers in one after the other, multiplying and shifting between them, so that their
// order counts: level 1 with car 2 and level 2 with car 1 start different runs.
uint64_t HumanSeed(uint64_t seed, int level, int car, int run) {
    uint64_t h = seed * 0x9e3779b97f4a7c15ULL;
    for (const uint64_t v :
         {static_cast<uint64_t>(level), static_cast<uint64_t>(car), static_cast<uint64_t>(run)})
        h = (h ^ v) * 0xff51afd7ed558ccdULL, h ^= h >> 33;
    return h;
}

// Plays one run from loading to its end and reports how it went. A `limit` above 0 replaces the
// level's countdown; `afterFrame` may be empty and is called after each step once the driver has
// the car.
HumanRun PlayHuman(int level, int carId, uint64_t seed, const std::string& assetDir,
                   const std::string& generatedDir, int limit,
                   const std::function<void(const HumanDriver&)>& afterFrame) {
    HumanRun r;
    r.level = level;
    r.car = carId;
    // What the early returns below report when the session does not start or no car appears.
    r.end = HumanEnd::Stuck;
    // Declared before the session, which is handed its address, so that it is destroyed after it.
    HumanDriver driver(seed);
    LevelSession session(level, carId, assetDir, generatedDir, nullptr, &driver);
    GameActivity* run = session.run();
    if (!session.started() || !run) return r;
    // The countdown starts on the first frame, from the record as it is then.
    if (limit > 0 && level >= 1 && level <= static_cast<int>(run->levels.size()) &&
        run->levels[level - 1])
        run->levels[level - 1]->timeToComplete = limit;
    // Asked for after the record may have been changed, so that a replaced countdown counts here
    // and in the frame budget below.
    r.limit = TimeLimitOf(*run, level);
    GameObject* car = session.WaitForCar();
    if (!car) return r;
    Engine& engine = session.engine();
    while (engine.time().unscaledTime < kEngageAt) session.Step();
    // Until this call the driver is Idle and its PollInput returns at once, so the car settles
    // with no key touched.
    driver.Engage(*car);
    // A bound for runs that never end by themselves: a limit of 60 allows 65 seconds' worth of
    // frames.
    const int frames = static_cast<int>((r.limit + kOverrun) / LevelSession::kFrame);
    for (int f = 0; f < frames && !run->ended(); ++f) {
        if (driver.status() == HumanDriver::Status::GaveUp) break;
        session.Step();
        if (afterFrame) afterFrame(driver);
    }
    r.seconds = engine.time().time - LevelSession::kFrame;
    r.hits = run->hits();
    r.plans = driver.plansMade();
    // A run that ended without a win is a wreck if no health is left, otherwise the time ran out.
    // One that did not end was either given up by the driver or used up its frames, which counts
    // as time.
    if (session.won())
        r.end = HumanEnd::Won;
    else if (run->ended())
        r.end = run->health <= 0 ? HumanEnd::Wrecked : HumanEnd::Time;
    else
        r.end = driver.status() == HumanDriver::Status::GaveUp ? HumanEnd::Stuck : HumanEnd::Time;
    return r;
}

// Turns the key events into a replay script: a header line, one line per press or release, and a
// quit.
std::string HumanScript(const HumanRun& r, uint64_t seed,
                        const std::vector<HumanDriver::KeyEvent>& keys) {
    // Must have room for the header with its line break: snprintf cuts a longer text short, and
    // the first key would then run on from it.
    char line[200];
    std::snprintf(line, sizeof line,
                  "# Level %d, car %d: a run of the human model (seed %llu), %s after %.1f s of "
                  "%d, %d hits; written by curbside_levelcheck prove --human\n",
                  r.level, r.car, static_cast<unsigned long long>(seed), HumanEndName(r.end),
                  r.seconds, r.limit, r.hits);
    std::string out = line;
    double last = 0;
    for (const HumanDriver::KeyEvent& k : keys) {
        // Just before the frame's time, so the replay presses in the same frame.
        std::snprintf(line, sizeof line, "%.4f key %s %s\n", std::max(0.0, k.time - 0.0005),
                      k.down ? "down" : "up", KeyName(k.key));
        out += line;
        last = k.time;
    }
    // Quits three seconds after the later of the last key and the run's end: a last key at 40.2
    // and an end at 41 give 44.00.
    std::snprintf(line, sizeof line, "%.2f quit\n", std::max(last, r.seconds) + 3);
    return out + line;
}

// A floor from the file wins over the built-in ones; without it level 10 gets 90 and level 11 gets
// 60.
int HumanFloors::For(int level) const {
    const auto it = percent.find(level);
    if (it != percent.end()) return it->second;
    return level <= kBeginnerLevels ? kBeginnerFloor : kFloor;
}

// Reads lines of 'LEVEL PERCENT', with # starting a comment. The first bad line ends the reading
// with `error` set and no floors kept, so a caller cannot go on with half a file.
HumanFloors ParseHumanFloors(const std::string& text, const std::string& fileName) {
    HumanFloors floors;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted as well, so the number in a message matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first)) continue;
        int level = 0, percent = 0;
        std::string extra;
        std::istringstream(first) >> level;
        const auto fail = [&](const std::string& why) {
            floors.error = fileName + ":" + std::to_string(number) + ": " + why;
            floors.percent.clear();
            return floors;
        };
        // Text such as 12x would read as 12, so the characters are checked too; a word without
        // digits leaves the level at 0.
        if (level < 1 || first.find_first_not_of("0123456789") != std::string::npos)
            return fail("bad level '" + first + "', expected 'LEVEL PERCENT'");
        if (!(fields >> percent) || percent < 0 || percent > 100)
            return fail("expected a percent 0 to 100 after level " + first);
        // Also catches fractions: 90.5 reads as 90 and leaves .5 behind.
        if (fields >> extra) return fail("unexpected '" + extra + "' after 'LEVEL PERCENT'");
        if (!floors.percent.emplace(level, percent).second)
            return fail("level " + first + " has a floor already");
    }
    return floors;
}

// A file that cannot be opened is an error, not an empty list, so a mistyped path does not quietly
// bring in the built-in floors.
HumanFloors ReadHumanFloors(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        HumanFloors floors;
        floors.error = path + ": cannot be read";
        return floors;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseHumanFloors(text.str(), path);
}

// The nearest-rank quantile, so the result is a time that was really measured: of 4 values a share
// of 0.5 gives the second smallest, of 5 the third. Share 0 gives the smallest and 1 the largest.
// No values give 0, which callers take as no win. Takes a copy because it sorts.
double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * values.size());
    return values[static_cast<size_t>(std::clamp(rank, 1.0, double(values.size()))) - 1];
}

// Adds the margin and rounds up to a multiple of 5: 52 s with a margin of 0.2 is 62.4, which
// becomes 65.
int SuggestedLimit(double seconds, double margin) {
    // A hair of slack keeps 20.0000001 from becoming 25.
    return 5 * static_cast<int>(std::ceil(seconds * (1 + margin) / 5 - 1e-9));
}

// Returns 2 when the floors or the cars cannot be read, 1 when a level falls below its floor and 0
// otherwise. Suggesting limits skips the floor check, so it does not return 1.
int RunHumanProve(const HumanOptions& o) {
    const auto began = std::chrono::steady_clock::now();
    // Thousands of runs: their "level won" lines would bury the table.
    Log::SetEchoToStderr(false);
    const GameContentScope content(o.assetDir, o.generatedDir);
    HumanFloors floors;
    if (!o.floorsPath.empty()) {
        floors = ReadHumanFloors(o.floorsPath);
        if (!floors.error.empty()) {
            std::fprintf(stderr, "prove --human: %s\n", floors.error.c_str());
            return 2;
        }
    }
    const CarsInfo garage;
    if (!garage.error().empty()) {
        std::fprintf(stderr, "prove --human: %s\n", garage.error().c_str());
        return 2;
    }
    std::vector<int> cars = o.cars;
    if (cars.empty())
        for (const CarInfo& c : garage.cars()) cars.push_back(c.id);
    auto carName = [&](int id) {
        for (const CarInfo& c : garage.cars())
            if (c.id == id) return c.name;
        return "car " + std::to_string(id);
    };
    std::vector<int> levels = o.levels;
    std::map<int, int> limits;  // the level's own countdown
    {
        // The probe ends with this block: the game's state is process-wide, and no session should
        // be alive when PlayAll forks or plays.
        LevelSession probe(1, kHatchback, o.assetDir, o.generatedDir);
        probe.Step();  // the catalogue publishes its count on start
        if (levels.empty())
            for (int l = 1; l <= LevelsInfo::LevelsCount; ++l) levels.push_back(l);
        if (const GameActivity* run = probe.run())
            for (const int l : levels) limits[l] = TimeLimitOf(*run, l);
    }
    // A negative margin means no suggestions are wanted.
    const bool suggest = o.suggestMargin >= 0;
    // For suggestions each job gets a long countdown: a level of 45 s is played with 180, one of
    // 20 s with 120 rather than 80. Otherwise 0 leaves the level's own.
    std::vector<Job> jobs;
    for (const int level : levels)
        for (const int car : cars)
            for (int r = 0; r < o.runs; ++r)
                jobs.push_back(
                    {level, car, r, suggest ? std::max(kUnlimited * limits[level], 120) : 0});
    // hardware_concurrency may return 0 when it does not know, so the default is held to at least
    // 1.
    const int workers =
        o.jobs > 0 ? o.jobs
                   : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    const std::vector<HumanRun> results = PlayAll(jobs, workers, o);

    std::map<std::pair<int, int>, Cell> cells;
    for (const HumanRun& r : results) {
        Cell& c = cells[{r.level, r.car}];
        c.level = r.level, c.car = r.car;
        ++c.runs;
        c.hits += r.hits;
        c.plans += r.plans;
        ++c.ends[static_cast<int>(r.end)];
        if (r.end == HumanEnd::Won) ++c.won, c.winTimes.push_back(r.seconds);
    }
    // Times are of the winning runs, in seconds and as a share of the limit.
    std::printf("%-6s %-11s %-6s %-15s %-15s %-5s %-5s %s\n", "level", "car", "won", "median win",
                "slowest win", "hits", "plans", "lost to");
    for (const int level : levels)
        for (const int car : cars) {
            const Cell& c = cells[{level, car}];
            char median[32] = "-", worst[32] = "-", lost[64] = "-";
            if (!c.winTimes.empty()) {
                const double m = Quantile(c.winTimes, 0.5), w = Quantile(c.winTimes, 1);
                // When limits are being suggested the runs had a longer countdown, so these shares
                // can pass 100: a win at 90 s on a level of 60 s shows 150 %.
                const double limit = std::max(limits[level], 1);  // the level's own
                std::snprintf(median, sizeof median, "%5.1f s %3.0f %%", m, 100 * m / limit);
                std::snprintf(worst, sizeof worst, "%5.1f s %3.0f %%", w, 100 * w / limit);
            }
            if (c.won < c.runs) {
                // On a tie the end with the lower value is named.
                int main = 1;
                for (int e = 2; e < 4; ++e)
                    if (c.ends[e] > c.ends[main]) main = e;
                std::snprintf(lost, sizeof lost, "%s (%d of %d lost)",
                              HumanEndName(static_cast<HumanEnd>(main)), c.ends[main],
                              c.runs - c.won);
            }
            const double runs = std::max(c.runs, 1);
            std::printf("%-6d %-11s %-6s %-15s %-15s %-5.2f %-5.1f %s\n", level,
                        carName(car).c_str(), Percent(c.share()).c_str(), median, worst,
                        c.hits / runs, c.plans / runs, lost);
        }
    int below = 0;
    for (const int level : levels) {
        // Points into the map, which is fine while cells[] adds entries, since std::map does not
        // move the ones it has.
        const Cell* worstCar = nullptr;
        for (const int car : cars)
            if (const Cell& c = cells[{level, car}]; !worstCar || c.share() < worstCar->share())
                worstCar = &c;
        if (!worstCar) continue;
        if (suggest) {
            // The slowest car's winning runs, with time not stopping them.
            const Cell* slowest = nullptr;
            // A car without wins has a quantile of 0 and cannot displace one that won, so a time
            // of 0 after the loop means that no car won.
            double time = 0;
            for (const int car : cars) {
                const Cell& c = cells[{level, car}];
                if (const double t = Quantile(c.winTimes, o.share); !slowest || t > time)
                    slowest = &c, time = t;
            }
            if (time <= 0) {
                std::printf(
                    "suggest: level %d: none (now %d): no car won it, even with no time limit\n",
                    level, limits[level]);
                continue;
            }
            const int limit = SuggestedLimit(time, o.suggestMargin);
            // The lowest share over the cars of all runs, not just of wins, that finish inside the
            // suggested limit: 10 runs with 8 wins, 7 of them in time, count as 0.7.
            double within = 1;
            for (const int car : cars) {
                const Cell& c = cells[{level, car}];
                const auto in = std::count_if(c.winTimes.begin(), c.winTimes.end(),
                                              [&](double t) { return t <= limit; });
                within = std::min(within, c.runs ? static_cast<double>(in) / c.runs : 0);
            }
            std::printf(
                "suggest: level %d: %d s (now %d): %s of the %s's wins took %.1f s at most, and it "
                "won %s of its runs with no time limit; with %d s the worst car wins %s\n",
                level, limit, limits[level], Percent(o.share).c_str(),
                carName(slowest->car).c_str(), time, Percent(slowest->share()).c_str(), limit,
                Percent(within).c_str());
            continue;
        }
        // The slowest car by its median win, which the time limit is for.
        const Cell* slowest = nullptr;
        for (const int car : cars)
            if (const Cell& c = cells[{level, car}];
                !c.winTimes.empty() &&
                (!slowest || Quantile(c.winTimes, 0.5) > Quantile(slowest->winTimes, 0.5)))
                slowest = &c;
        const int floor = floors.For(level);
        // Compares the unrounded share. The slack is for floating point: 29 wins of 100 come out
        // as 28.999999999999996 and must still meet a floor of 29.
        const bool under = worstCar->share() * 100 < floor - 1e-9;
        below += under;
        std::string slow = "no car won";
        if (slowest)
            slow =
                "the slowest, the " + carName(slowest->car) + ", won " + Percent(slowest->share());
        const std::string worst = worstCar->share() >= 1
                                      ? "every car won 100 %"
                                      : Percent(worstCar->share()) + " won by the worst car, the " +
                                            carName(worstCar->car);
        std::printf("level %d: %s; %s (floor %d %%)%s\n", level, worst.c_str(), slow.c_str(), floor,
                    under ? ": BELOW THE FLOOR" : "");
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("prove --human: %zu levels x %zu cars x %d runs in %.0f s (%d workers)",
                levels.size(), cars.size(), o.runs, seconds, workers);
    if (suggest)
        std::printf(", limits suggested at %s of the slowest car's wins + %.0f %%\n",
                    Percent(o.share).c_str(), o.suggestMargin * 100);
    else
        std::printf(", %d level%s below the floor\n", below, below == 1 ? "" : "s");
    return below ? 1 : 0;
}

}  // namespace cs::levelcheck
