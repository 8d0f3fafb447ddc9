// Two real copies of the game on one data folder: the first owns it, the
// second shows the saved progress, says plainly (in the log and on screen)
// that it cannot save, and never writes; a copy killed outright leaves the
// folder free. A save file moved aside as unreadable is told on screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

extern char** environ;

namespace cs::e2e {
namespace {

bool Has(const std::string& output, const std::string& text) {
    return output.find(text) != std::string::npos;
}

const char* const kOtherCopy = "STORE: another copy of the game is running on ";

// True once process `pid` holds an flock (the game's folder lock).
bool HoldsAFlock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream in(line);
        std::string n, type, mode, access, owner;
        in >> n >> type >> mode >> access >> owner;
        if (type == "FLOCK" && owner == std::to_string(pid)) return true;
    }
    return false;
}

// The game running on its own until stopped, its output in `dir`/game.log;
// by default the first copy, left open in the garage.
class RunningGame {
public:
    explicit RunningGame(const std::string& dir,
                         const std::string& script = "0.5 click PlayButton\n")
        : log_(dir + "/game.log") {
        WriteFile(dir + "/running.txt", script);
        std::vector<std::string> args = {
            CURBSIDE_BINARY, "--headless", "--offline",      "--frames",          "1000000000",
            "--data-dir",    dir,          "--input-script", dir + "/running.txt"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&io, 1, 2);
        if (posix_spawn(&pid_, CURBSIDE_BINARY, &io, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&io);
        for (int i = 0; i < 600 && pid_ > 0 && !HoldsAFlock(pid_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~RunningGame() { Stop(SIGKILL); }
    bool holdsTheFolder() const { return pid_ > 0 && HoldsAFlock(pid_); }
    // Waits up to 30 s for the game's output to hold `text`.
    bool Says(const std::string& text) const {
        for (int i = 0; i < 600; ++i) {
            std::ifstream in(log_);
            std::ostringstream all;
            all << in.rdbuf();
            if (Has(all.str(), text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The exit status (128 + signal when killed by it).
    int Stop(int signal) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    std::string log_;
    pid_t pid_ = -1;
};

std::string StoreWithMoney(const std::string& name, int money) {
    const std::string dir = MakeTempDir(name);
    SqliteStore store(dir);
    store.SetInt("money", money);
    store.Save();
    return dir;
}

RunResult WinLevelOne(const std::string& dir) {
    return RunCurbside({"--headless", "--level", "1", "--input-script",
                        std::string(LEVELS_TEST_DIR) + "/Level01.txt", "--data-dir", dir});
}

TEST(TwoCopies, TheSecondCopyCannotUndoTheFirstsProgressAndAKilledCopyLeavesTheFolderFree) {
    const std::string dir = StoreWithMoney("two-copies", 5001);
    {
        RunningGame first(dir);
        ASSERT_TRUE(first.holdsTheFolder());
        const RunResult second = WinLevelOne(dir);
        EXPECT_EQ(second.exitCode, 0) << second.output;
        EXPECT_TRUE(Has(second.output, kOtherCopy + dir)) << second.output;
        EXPECT_TRUE(Has(second.output, "LEVEL: level 1 won")) << "it still plays";
        EXPECT_EQ(first.Stop(SIGTERM), 0);
        SqliteStore store(dir);
        EXPECT_EQ(store.GetInt("money", -1), 5001) << "the second copy wrote nothing";
        EXPECT_FALSE(store.HasKey("levelStatus2"));
        EXPECT_TRUE(store.HasKey("energy")) << "the first copy saved as it quit";
    }
    {
        RunningGame killed(dir);
        ASSERT_TRUE(killed.holdsTheFolder());
        EXPECT_EQ(killed.Stop(SIGKILL), 128 + SIGKILL);
    }
    const RunResult alone = WinLevelOne(dir);
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_FALSE(Has(alone.output, kOtherCopy)) << "no lock outlived the killed copy";
    EXPECT_EQ(SqliteStore(dir).GetInt("money", -1), 5251);
}

// The line along the bottom of the menu and the notice above it, in a real
// window: amber text on a dark plate where each belongs, and nothing there
// when all is well.
TEST(StoreOnScreen, TheMenuSaysSoWhenAnotherCopyOwnsTheFolderOrTheFileWasMovedAside) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    // 1280x720 at the canvas' reference size: the line's plate and the notice's.
    struct Box {
        int x0, y0, x1, y1;
    };
    // The notice is wider than the line and covers it: its left end is its own.
    const Box line{340, 658, 940, 706}, notice{40, 652, 330, 714};
    auto amber = [](const Picture& p, Box b) {
        return p.ShareNear(b.x0, b.y0, b.x1, b.y1, 255, 199, 77, 40);
    };
    auto shot = [&](const std::string& dir, const std::string& name) {
        const std::string png = dir + "/" + name + ".png";
        RunResult r = RunCurbside({"--windowed", "--size", "1280x720", "--offline", "--data-dir",
                                   dir, "--screenshot", png, "--at", "3"},
                                  {{"DISPLAY", display.name()}}, 90);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return LoadPicture(png);
    };

    const std::string shared = StoreWithMoney("on-screen-shared", 100);
    {
        RunningGame first(shared);
        ASSERT_TRUE(first.holdsTheFolder());
        Picture p = shot(shared, "other-copy");
        ASSERT_TRUE(p.ok());
        EXPECT_GT(amber(p, line), 0.02) << "the line says another copy is open";
    }
    Picture alone = shot(shared, "alone");
    ASSERT_TRUE(alone.ok());
    EXPECT_LT(amber(alone, line), 0.002) << "no line once the folder is free";
    EXPECT_LT(amber(alone, notice), 0.002) << "no notice";

    const std::string broken = MakeTempDir("on-screen-broken");
    WriteFile(broken + "/" + SqliteStore::kFileName, "money=250, not a database\n");
    Picture moved = shot(broken, "moved-aside");
    ASSERT_TRUE(moved.ok());
    EXPECT_GT(amber(moved, notice), 0.02) << "the notice says where the old file is";
}

// Another program holds the store's write lock as the game buys a car: the
// game plays on, and its per-frame retry saves the purchase, whole, once the
// lock is let go (the game is then killed, so no save at quit helps).
TEST(LockedStore, APurchaseMadeWhileAnotherProgramHoldsTheFileLandsOnceItIsFree) {
    const std::string dir = StoreWithMoney("locked", 5001);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/" + SqliteStore::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    RunningGame game(dir,
                     "0.5 click PlayButton\n1.0 click NextCarButton\n1.5 click BuyButton\n"
                     "1.7 click BuyYesButton\n"
                     "2.0 click SelectCarButton\n2.5 click PedalsButton\n3.0 click level1\n");
    ASSERT_TRUE(game.holdsTheFolder());
    EXPECT_TRUE(game.Says("is locked by another program"));
    // Bought, then played on into level 1 with it: the game did not stop.
    EXPECT_TRUE(game.Says("LEVEL: level 1 with car 1 'Saloon'"));
    {
        SqliteStore before(dir, SqliteStore::Access::ReadOnly);
        EXPECT_EQ(before.GetInt("money", -1), 5001) << "nothing went in while locked";
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(game.Says("is free again; the waiting writes are saved"));
    EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL);
    SqliteStore store(dir);
    EXPECT_EQ(store.GetInt("money", -1), 1);
    EXPECT_EQ(store.GetString("car1"), "False");
    EXPECT_EQ(store.GetInt("energy", -1), 29) << "the level's start was saved too";
}

}  // namespace
}  // namespace cs::e2e
