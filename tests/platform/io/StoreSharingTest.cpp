// The store against the world outside the game: another copy of the game on
// the same folder, another program holding the file's lock, folder names that
// are awkward in a URI, a table another program changed, and a file moved
// aside that the player must hear about.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/io/FolderLock.h"
#include "platform/io/SqliteStore.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

// A second connection to the file, as another program (a backup tool, the
// sqlite3 shell) would open it.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    int Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "<no row>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string All(const LogSink& log) {
    std::string out;
    for (const auto& line : log.Lines()) out += line.text + "\n";
    return out;
}

class StoreSharingTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
    std::string File() const { return dir / SqliteStore::kFileName; }
    void Seed(const std::string& folder, int money) {
        SqliteStore s(folder);
        s.SetInt("money", money);
        s.SetString("levelStatus2", "true");
        ASSERT_TRUE(s.Save());
    }
    test::TempDir dir;
};

TEST_F(StoreSharingTest, OneProcessHoldsTheFolderAndADeadOneLeavesItFree) {
    {
        FolderLock first(dir.path());
        ASSERT_TRUE(first.held());
        FolderLock second(dir.path());  // its own open file, as another copy has
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldElsewhere());
    }
    EXPECT_TRUE(FolderLock(dir.path()).held()) << "closing the first let go";

    // A copy killed while it holds the folder leaves no lock behind.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        FolderLock lock(dir.path());
        if (!lock.held() || write(ready[1], "l", 1) != 1) _exit(1);
        for (;;) pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_TRUE(FolderLock(dir.path()).heldElsewhere()) << "the child holds it";
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(FolderLock(dir.path()).held()) << "the killed child's lock went with it";
}

// The copy that came second shows the saved progress, says why it cannot
// save, and never writes: the first copy's later saves are all that counts.
TEST_F(StoreSharingTest, ASecondCopyShowsTheProgressAndNeverWritesIt) {
    Seed(dir.path(), 5001);
    LogSink log;
    auto first = SqliteStore::OpenLocked(dir.path());
    ASSERT_TRUE(first->canSave());
    EXPECT_FALSE(first->otherCopyRunning());
    {
        auto second = SqliteStore::OpenLocked(dir.path());
        EXPECT_TRUE(second->otherCopyRunning());
        EXPECT_FALSE(second->canSave());
        EXPECT_TRUE(log.Contains("another copy of the game is running on " + dir.path()));
        EXPECT_EQ(second->GetInt("money"), 5001);
        EXPECT_EQ(second->GetString("levelStatus2"), "true");
        second->SetInt("money", 5251);  // a win in the second copy
        EXPECT_FALSE(second->Save());
        EXPECT_EQ(second->GetInt("money"), 5251) << "shown in memory";
        first->SetInt("money", 1);  // a purchase in the first
        ASSERT_TRUE(first->Save());
    }  // the second closes: nothing of it reaches the file
    EXPECT_EQ(SqliteStore(dir.path()).GetInt("money"), 1);
    first.reset();
    auto after = SqliteStore::OpenLocked(dir.path());
    EXPECT_FALSE(after->otherCopyRunning()) << "the folder is free once the first has gone";
    EXPECT_TRUE(after->canSave());
}

// Read without writing, the file goes through a file: URI, where '#', '?'
// and '%' mean something: the saved progress must show whatever the folder
// is called, with the journal of a running writer or without one.
TEST_F(StoreSharingTest, AReadOnlyStoreShowsTheProgressWhateverTheFolderIsCalled) {
    for (const char* name : {"plain", "saves#1", "what?x", "100%41", "a b&c=d", "%2e%2E",
                             "caf\xC3\xA9", "mode=rw?mode=rw"}) {
        SCOPED_TRACE(name);
        const std::string folder = dir / name;
        Seed(folder, 777);
        EXPECT_EQ(SqliteStore(folder, SqliteStore::Access::ReadOnly).GetInt("money"), 777)
            << "a closed store";
        SqliteStore writer(folder);
        writer.SetInt("money", 778);
        ASSERT_TRUE(writer.Save());
        ASSERT_TRUE(fs::exists(folder + "/" + SqliteStore::kFileName + "-wal"));
        SqliteStore reader(folder, SqliteStore::Access::ReadOnly);
        EXPECT_EQ(reader.GetInt("money"), 778) << "the running writer's journal is read";
        EXPECT_EQ(reader.GetString("levelStatus2"), "true");
        EXPECT_FALSE(fs::exists(dir / "mode=rw")) << "no file was made from the name's query";
    }
}

// A table another program changed: the columns the game reads are there, so
// the player's keys are read, and the table is made over as the game makes
// it so that saves go in (an extra NOT NULL column would refuse them).
TEST_F(StoreSharingTest, ATableWithOtherColumnsKeepsThePlayersKeys) {
    const char* tables[] = {
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
        "('int','float','text')), value NOT NULL, note TEXT)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, "
        "stamp INTEGER NOT NULL)",
        "CREATE TABLE prefs(value, id INTEGER PRIMARY KEY, KEY TEXT, kind TEXT)",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        test::TempDir folder;
        const std::string file = folder / SqliteStore::kFileName;
        {
            OtherProgram other(file);
            ASSERT_EQ(other.Exec(table), SQLITE_OK);
            const bool stamped = std::string(table).find("stamp") != std::string::npos;
            const std::string extra = stamped ? ", stamp" : "";
            const std::string extraValue = stamped ? ", 1" : "";
            ASSERT_EQ(other.Exec("INSERT INTO prefs(key, kind, value" + extra +
                                 ") VALUES('money', 'int', 4200" + extraValue +
                                 "), ('car1', 'text', 'False'" + extraValue + ")"),
                      SQLITE_OK);
        }
        LogSink log;
        {
            SqliteStore s(folder.path());
            EXPECT_EQ(s.GetInt("money"), 4200);
            EXPECT_EQ(s.GetString("car1"), "False");
            s.SetInt("money", 4450);
            EXPECT_TRUE(s.Save()) << All(log);
        }
        EXPECT_TRUE(log.Contains("rebuilt it")) << All(log);
        EXPECT_FALSE(log.Contains("moved unreadable file"));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 1)
            << "nothing was moved aside";
        SqliteStore again(folder.path());
        EXPECT_EQ(again.GetInt("money"), 4450);
        EXPECT_EQ(again.GetString("car1"), "False");
        EXPECT_EQ(
            OtherProgram(file).Text("SELECT group_concat(name) FROM pragma_table_info('prefs')"),
            "key,kind,value");
    }
}

TEST_F(StoreSharingTest, TheNameOfAFileMovedAsideIsToldOnce) {
    { std::ofstream(File()) << "not a database"; }
    SqliteStore s(dir.path());
    const std::string moved = s.TakeMovedAside();
    EXPECT_TRUE(moved.starts_with(File() + ".corrupt-")) << moved;
    EXPECT_TRUE(fs::exists(moved));
    EXPECT_EQ(s.TakeMovedAside(), "");
    EXPECT_EQ(SqliteStore(dir.path()).TakeMovedAside(), "") << "a sound file is not moved";
}

// Another program holds the write lock: a save returns without waiting for
// it (the frame goes on), the writes wait in memory, and all of them go in
// together at the first retry once the lock is free. Waiting too long is
// told to the player.
TEST_F(StoreSharingTest, ASaveNeverWaitsForALockAndLandsOnceItIsFree) {
    SqliteStore s(dir.path());
    s.SetInt("energy", 30);
    ASSERT_TRUE(s.Save());
    OtherProgram other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    // Let go a second later: a save that waited for the lock would then succeed.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        other.Exec("COMMIT");
    });
    s.SetInt("money", 5251);  // a win, then a purchase made while still locked
    EXPECT_FALSE(s.Save()) << "the save returned before the lock was let go";
    EXPECT_TRUE(s.waitingForLock());
    s.SetInt("money", 251);
    s.SetString("car1", "False");
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.canSave()) << "a short wait is not worth a warning";
    s.setLockPatience(0);
    EXPECT_FALSE(s.canSave()) << "a long one is";
    release.join();
    EXPECT_FALSE(SqliteStore(dir.path()).HasKey("money")) << "nothing went in while locked";
    for (int i = 0; i < 40 && s.waitingForLock(); ++i) {
        s.RetryPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(s.waitingForLock());
    EXPECT_TRUE(s.canSave());
    SqliteStore reader(dir.path());
    EXPECT_EQ(reader.GetInt("money"), 251);
    EXPECT_EQ(reader.GetString("car1"), "False");
}

// At quit there is nothing left to keep going: the last save waits a little
// for a lock, so writes still pending then are not lost.
TEST_F(StoreSharingTest, TheLastSaveAtQuitWaitsForAShortLock) {
    auto s = std::make_unique<SqliteStore>(dir.path());
    s->SetInt("money", 1);
    ASSERT_TRUE(s->Save());
    OtherProgram other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    s->SetInt("money", 250);
    EXPECT_FALSE(s->Save());
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Exec("COMMIT");
    });
    s.reset();
    release.join();
    EXPECT_EQ(SqliteStore(dir.path()).GetInt("money"), 250);
}

}  // namespace
}  // namespace cs
