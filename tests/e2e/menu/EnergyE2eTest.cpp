// The real game's energy, headless and offline: the W and S test keys only
// with --debug-keys, a level tile pressed at no energy saying when the next
// unit comes, and a refill that a kill right after start-up cannot repeat.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "../E2eSupport.h"
#include "platform/io/Application.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

constexpr int64_t kMinute = 600'000'000;

// A store of an earlier launch: the count, the last start `ago` ticks back, the stock.
void StoreEnergy(const std::string& dir, int energy, int64_t ago, int64_t stock) {
    SqliteStore store(dir);
    store.SetInt("energy", energy);
    store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks() - ago));
    store.SetString("timeStock", std::to_string(stock));
    store.Save();
}

RunResult RunScript(const std::string& dir, const std::string& script,
                    std::vector<std::string> extra = {}) {
    WriteFile(dir + "/script.txt", script);
    std::vector<std::string> args = {"--headless",        "--offline",  "--input-script",
                                     dir + "/script.txt", "--data-dir", dir};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCurbside(args);
}

TEST(EnergyE2e, HoldingSInTheMenuSpendsEnergyOnlyWithTheDebugSwitch) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug-keys" : "no switch");
        const std::string dir = MakeTempDir(debug ? "keys_debug" : "keys_player");
        StoreEnergy(dir, 30, 0, 0);
        RunResult r = RunScript(
            dir, "0.5 key down S\n3.0 key up S\n3.5 quit\n",
            debug ? std::vector<std::string>{"--debug-keys"} : std::vector<std::string>{});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(SqliteStore(dir).GetInt("energy", -1), debug ? 0 : 30) << r.output;
    }
}

TEST(EnergyE2e, ATileAtNoEnergySaysWhenTheNextUnitComes) {
    const std::string dir = MakeTempDir("tile_at_zero");
    StoreEnergy(dir, 0, 0, 17 * kMinute);  // 13 minutes to the next unit
    RunResult r = RunScript(dir,
                            "0.5 key down Escape\n0.6 key up Escape\n"
                            "1.0 click LevelsButton\n"
                            "1.5 click level1\n"
                            "2.5 quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "ENERGY: No energy: next in 13:00") ||
                Has(r.output, "ENERGY: No energy: next in 12:59"))
        << r.output;
    EXPECT_TRUE(Has(r.output, "ran scene 'MainMenu'")) << "no level started\n" << r.output;
    EXPECT_EQ(SqliteStore(dir).GetInt("energy", -1), 0);
}

TEST(EnergyE2e, AKillRightAfterTheRefillGivesItOnceNotAtEveryStart) {
    const std::string dir = MakeTempDir("killed");
    StoreEnergy(dir, 8, 95 * kMinute, 0);  // three units and 5 minutes due
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        RunResult r =
            RunCurbside({"--headless", "--offline", "--frames", "100000000", "--data-dir", dir}, {},
                        120, SignalAt{SIGKILL, 0.5, "ADS: house adverts ready"});
        EXPECT_NE(r.exitCode, 0) << "killed\n" << r.output;
        SqliteStore store(dir);
        EXPECT_EQ(store.GetInt("energy", -1), 11);
        const int64_t stock = std::stoll(store.GetString("timeStock", "-1"));
        EXPECT_GE(stock, 5 * kMinute);
        EXPECT_LT(stock, 6 * kMinute) << "the used periods are gone from the stock";
    }
}

}  // namespace
}  // namespace cs::e2e
