// The kill sweep: the real game killed (SIGKILL, by a shim loaded into it) at
// each write, sync, truncate, rename and unlink of its store around a
// purchase, a reset, an energy spend, a win and the moving aside of an
// unreadable file. After each kill the store must open, readable, and hold
// all of what the player did or none of it. Every point is tried (some 180
// runs, seconds in all); bench/store_kill_sweep.sh runs it and prints the counts.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../E2eSupport.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What the store holds after a kill: none of the player's act, all of it, or
// (a fault) something in between.
enum class Held { None, All, Torn };

struct Scenario {
    const char* name;
    std::vector<std::string> args;  // besides --headless, --offline, --data-dir
    const char* script;
    std::function<void(const std::string& dir)> setUp;
    std::function<Held(SqliteStore& store)> held;
};

const char* const kBroken = "money=5001, a text file where the store should be\n";

std::vector<Scenario> Scenarios() {
    const std::string levelOne = std::string(LEVELS_TEST_DIR) + "/Level01.txt";
    auto progress = [](const std::string& dir) {
        SqliteStore s(dir);
        s.SetInt("money", 5001);
        s.SetString("car1", "False");
        s.SetString("levelStatus2", "true");
        s.SetInt("levelProgress1", 3);
        s.Save();
    };
    return {
        {"purchase",
         {},
         "0.5 click PlayButton\n1.0 click NextCarButton\n1.5 click BuyButton\n1.7 click "
         "BuyYesButton\n2.2 quit\n",
         [](const std::string& dir) {
             SqliteStore s(dir);
             s.SetInt("money", 5001);
             s.Save();
         },
         [](SqliteStore& s) {
             const bool bought = s.GetString("car1") == "False";
             if (s.GetInt("money") == 5001 && !bought) return Held::None;
             return s.GetInt("money") == 1 && bought ? Held::All : Held::Torn;
         }},
        {"reset",
         {},
         "0.8 click SettingsButton\n1.2 click ResetButton\n1.6 click ResetYesButton\n2.4 quit\n",
         progress,
         [](SqliteStore& s) {
             int kept = (s.GetInt("money") == 5001) + (s.GetString("car1") == "False") +
                        (s.GetString("levelStatus2") == "true") + (s.GetInt("levelProgress1") == 3);
             // None of the reset is all of the progress kept.
             return kept == 4 ? Held::None : kept == 0 ? Held::All : Held::Torn;
         }},
        {"energy spend",
         {},
         "1.0 click LevelsButton\n1.5 click level1\n3.0 quit\n",
         [](const std::string& dir) {
             SqliteStore s(dir);
             s.SetInt("energy", 20);
             s.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
             s.SetString("timeStock", "0");
             s.Save();
         },
         [](SqliteStore& s) {
             const int energy = s.GetInt("energy", -1);
             return energy == 20 ? Held::None : energy == 19 ? Held::All : Held::Torn;
         }},
        {"win",
         {"--level", "1"},
         nullptr,
         [](const std::string&) {},
         [](SqliteStore& s) {
             const bool none =
                 !s.HasKey("money") && !s.HasKey("levelStatus2") && !s.HasKey("levelProgress1");
             const bool all = s.GetInt("money") == 250 && s.GetString("levelStatus2") == "true" &&
                              s.GetInt("levelProgress1") == 3;
             return none ? Held::None : all ? Held::All : Held::Torn;
         }},
        // The unreadable file goes aside and a fresh one starts: at every
        // moment the old bytes are somewhere in the folder, never lost.
        {"moved aside",
         {},
         "1.0 quit\n",
         [](const std::string& dir) {
             std::ofstream(dir + "/" + SqliteStore::kFileName, std::ios::binary) << kBroken;
         },
         nullptr},
    };
}

struct Tally {
    int killed = 0, none = 0, all = 0;
    std::map<std::string, int> at;  // kills by the call they came at
};

TEST(KillSweep, EveryKillAtAStoreWriteLeavesAReadableStoreWithAllOrNothing) {
    int totalKills = 0;
    for (const Scenario& sc : Scenarios()) {
        SCOPED_TRACE(sc.name);
        const std::string work = MakeTempDir(std::string("sweep-") + sc.name);
        const std::string scriptFile = work + "/script.txt";
        if (sc.script != nullptr) WriteFile(scriptFile, sc.script);
        const std::string script =
            sc.script != nullptr ? scriptFile : std::string(LEVELS_TEST_DIR) + "/Level01.txt";
        auto run = [&](const std::string& dir, std::map<std::string, std::string> env) {
            sc.setUp(dir);
            std::vector<std::string> args = {"--headless", "--offline",  "--input-script",
                                             script,       "--data-dir", dir};
            args.insert(args.end(), sc.args.begin(), sc.args.end());
            env["LD_PRELOAD"] = CURBSIDE_KILL_SHIM;
            env["CURBSIDE_KILL_PREFIX"] = dir + "/" + SqliteStore::kFileName;
            return RunCurbside(args, env, 60);
        };
        // A whole run counts the points; its store holds all of the act.
        const std::string whole = fs::canonical(MakeTempDir(std::string("sweep-whole-") + sc.name));
        RunResult r = run(whole, {{"CURBSIDE_KILL_COUNT_FILE", work + "/count"}});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_FALSE(r.output.find("no active object") != std::string::npos) << r.output;
        const int points = std::atoi(ReadAll(work + "/count").c_str());
        ASSERT_GT(points, 0) << "the shim saw no store writes";
        if (sc.held) {
            SqliteStore s(whole);
            ASSERT_EQ(sc.held(s), Held::All) << "a whole run does all of it";
        }

        Tally t;
        for (int n = 1; n <= points; ++n) {
            SCOPED_TRACE("killed at store call " + std::to_string(n) + " of " +
                         std::to_string(points));
            const std::string dir = fs::canonical(MakeTempDir("sweep-kill"));
            r = run(dir, {{"CURBSIDE_KILL_AT", std::to_string(n)}});
            const size_t at = r.output.find("kill-shim: SIGKILL at ");
            if (r.exitCode == 128 + SIGKILL && at != std::string::npos) {
                ++t.killed;
                std::istringstream word(r.output.substr(at + 22));
                std::string call;
                word >> call;
                ++t.at[call];
            } else {
                EXPECT_EQ(r.exitCode, 0) << r.output;  // this run made fewer calls
            }
            if (!sc.held) {
                bool kept = false;
                for (const auto& e : fs::directory_iterator(dir))
                    kept = kept || (e.is_regular_file() && ReadAll(e.path()) == kBroken);
                EXPECT_TRUE(kept) << "the unreadable file's bytes were lost";
            }
            Log::SetEchoToStderr(false);  // a kill before the move leaves the file to move
            SqliteStore s(dir);
            Log::SetEchoToStderr(true);
            EXPECT_TRUE(s.isOpen() && s.canSave()) << "the store opens for writing";
            if (sc.held) {
                EXPECT_EQ(s.TakeMovedAside(), "") << "the store was readable after the kill";
                const Held h = sc.held(s);
                EXPECT_NE(h, Held::Torn)
                    << "money " << s.GetInt("money", -1) << ", car1 '" << s.GetString("car1")
                    << "', levelStatus2 '" << s.GetString("levelStatus2") << "', energy "
                    << s.GetInt("energy", -1) << "\n"
                    << r.output;
                t.none += h == Held::None;
                t.all += h == Held::All;
            }
        }
        std::string calls;
        for (const auto& [call, count] : t.at)
            calls += (calls.empty() ? "" : ", ") + call + " " + std::to_string(count);
        std::printf("kill sweep: %s: %d store calls, %d killed (%s): %d kept none, %d all\n",
                    sc.name, points, t.killed, calls.c_str(), t.none, t.all);
        EXPECT_GT(t.killed, 0);
        totalKills += t.killed;
    }
    std::printf("kill sweep: %d kills in all\n", totalKills);
}

}  // namespace
}  // namespace cs::e2e
