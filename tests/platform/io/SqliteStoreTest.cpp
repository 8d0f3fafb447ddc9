// The file-backed store: what reaches the file and when, the file's format,
// recovery from files it cannot read, and survival of a killed game.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/io/SqliteStore.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

// Direct access to the file, to check or damage it behind the store's back.
class RawDb {
public:
    // sqlite3_open creates the file when it is absent, which the OtherTables and OtherColumns
    // cases use to build a database from nothing. A temporary RawDb closes again at the end of its
    // statement.
    explicit RawDb(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // ASSERT_EQ only leaves Exec, not the test that called it, so a failed statement is recorded
    // while the test runs on.
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // Returns the first column of the first row. A statement that does not compile or finds
    // nothing gives "<no row>", so a missing table shows up as a readable mismatch.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "<no row>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Runs on every path: finalizing a null statement does nothing, and sqlite3_close refuses
        // to close while a statement is still open.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
    std::string File() const { return dir / SqliteStore::kFileName; }
    // Full paths of the databases set aside. A "-wal" companion is skipped so that one damaged
    // database counts once, and the list is sorted because directory_iterator promises no order.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-") &&
                !e.path().filename().string().ends_with("-wal"))
                out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    test::TempDir dir;
};

TEST_F(SqliteStoreTest, SavedValuesAndKindsSurviveReopening) {
    // Used both as key and as value: if either were pasted into the SQL text instead of bound, the
    // quotes and the semicolon would break the statement.
    const std::string awkward = "it's \"quoted\"; DROP TABLE prefs;-- \xC3\xA9 \xE2\x9C\x93";
    {
        SqliteStore s(dir.path());
        ASSERT_TRUE(s.isOpen());
        s.SetInt("min", INT_MIN);
        s.SetInt("max", INT_MAX);
        s.SetFloat("tenth", 0.1f);
        s.SetFloat("tiny", -1e-30f);
        s.SetString("empty", "");
        s.SetString(awkward, awkward);
        // All digits, but written as text and too large for a 32-bit int: it must come back as the
        // same string, not as a number.
        s.SetString("lastTimeLaunch", "638448066150000000");
        ASSERT_TRUE(s.Save());
    }
    SqliteStore s(dir.path());
    EXPECT_EQ(s.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(s.GetInt("max", 0), INT_MAX);
    // Exact comparison is right here: a float widened to SQLite's 8-byte real and narrowed again
    // gives the same float, even for 0.1f, which has no exact binary form.
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), -1e-30f);
    // HasKey and the "x" default together tell a stored empty string from a key that is not there.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "x"), "");
    EXPECT_EQ(s.GetString(awkward), awkward);
    EXPECT_EQ(s.GetString("lastTimeLaunch"), "638448066150000000");
    EXPECT_EQ(s.GetString("max", "not text"), "not text");  // still an int after the round trip

    RawDb raw(File());
    // kind is the label the store writes, typeof is how SQLite really holds the value. Both are
    // checked because a label alone could hide a number kept as text.
    EXPECT_EQ(raw.Text("SELECT kind || ':' || typeof(value) FROM prefs WHERE key='max'"),
              "int:integer");
    EXPECT_EQ(raw.Text("SELECT kind || ':' || typeof(value) FROM prefs WHERE key='tenth'"),
              "float:real");
    EXPECT_EQ(raw.Text("SELECT kind || ':' || typeof(value) FROM prefs WHERE key='empty'"),
              "text:text");
    // value has no declared type, so SQLite converts nothing on the way in; a numeric type there
    // would turn a string of digits into a number.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name='prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
              "CHECK (kind IN ('int','float','text')), value NOT NULL)");
    // WAL mode is recorded in the file itself, so this separate connection sees what the store
    // chose.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, WritesReachTheFileOnSaveAndWhenTheStoreCloses) {
    auto writer = std::make_unique<SqliteStore>(dir.path());
    writer->SetInt("money", 250);
    // A second store has to be asked, since the writer's own reads already show values it has not
    // saved.
    EXPECT_FALSE(SqliteStore(dir.path()).HasKey("money"));  // not saved yet
    ASSERT_TRUE(writer->Save());
    EXPECT_EQ(SqliteStore(dir.path()).GetInt("money"), 250);

    writer->SetInt("money", 500);  // written without a save, as the garage does
    // Destroying the store is the only thing that can write the 500 here; no Save follows the
    // SetInt.
    writer.reset();
    EXPECT_EQ(SqliteStore(dir.path()).GetInt("money"), 500);
}

TEST_F(SqliteStoreTest, ABatchIsInTheFileAsItEndsWithoutAnotherSave) {
    auto s = std::make_unique<SqliteStore>(dir.path());
    Prefs::Use(s.get());
    {
        PrefsBatch purchase;
        Prefs::SetInt("money", 1);
        Prefs::SetString("car1", "False");
        Prefs::Save();
        EXPECT_TRUE(s->hasUnsavedChanges()) << "nothing reaches the file inside the batch";
    }
    // The batch's destructor ran at the brace above, and that alone must have written both keys:
    // the Save inside was put off.
    EXPECT_FALSE(s->hasUnsavedChanges());
    // Read by a second connection while the first is still open: it is on disk.
    SqliteStore reader(dir.path());
    EXPECT_EQ(reader.GetInt("money", -1), 1);
    EXPECT_EQ(reader.GetString("car1"), "False");
}

TEST_F(SqliteStoreTest, DeletesReachTheFile) {
    {
        SqliteStore s(dir.path());
        for (const char* k : {"a", "b", "c"}) s.SetInt(k, 1);
        ASSERT_TRUE(s.Save());
        // "a" is already in the file from the save before, so this must remove a row and not just
        // drop a pending write.
        s.DeleteKey("a");
        ASSERT_TRUE(s.Save());
    }
    {
        SqliteStore s(dir.path());
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(s.HasKey("b"));
        s.SetInt("stale", 1);  // written, then wiped by DeleteAll before any save
        // Has to clear the saved rows b and c as well as the pending "stale", yet leave alone what
        // is written after it. The query below then finds "d" and nothing else.
        s.DeleteAll();
        s.SetInt("d", 4);
        ASSERT_TRUE(s.Save());
    }
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT group_concat(key) FROM prefs"), "d");
}

TEST_F(SqliteStoreTest, ValuesThatDoNotMatchTheirKindAreIgnored) {
    {
        SqliteStore s(dir.path());
        s.SetInt("good", 3);
        s.SetInt("bad", 1);
        ASSERT_TRUE(s.Save());
    }
    // The table accepts this row, since kind is still 'int' and value is only required to be
    // non-null. The mismatch can therefore only be caught when the store reads it.
    RawDb(File()).Exec("UPDATE prefs SET value = 'abc' WHERE key = 'bad'");
    LogSink log;
    SqliteStore s(dir.path());
    EXPECT_EQ(s.GetInt("good"), 3);
    EXPECT_FALSE(s.HasKey("bad"));
    EXPECT_TRUE(log.Contains("ignored 1 value(s)"));
    // One bad row costs that key alone; the file stays in place and "good" is still read.
    EXPECT_TRUE(MovedAside().empty());
}

// One way to spoil the file. apply gets the path the store will open and must have closed the file
// when it returns, because the test then reads its bytes.
struct Damage {
    const char* name;
    std::function<void(const std::string& file)> apply;
};
// googletest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

void WriteFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

const Damage kDamages[] = {
    {"NotADatabase",
     [](const std::string& f) {
         WriteFile(f, "money=250\nthis is a text file, not a database\n");
     }},
    {"OtherTables",
     [](const std::string& f) { RawDb(f).Exec("CREATE TABLE scores(name TEXT, points INT)"); }},
    {"OtherColumns",
     [](const std::string& f) {
         // The table has the right name but no kind column, so nothing says which type each value
         // had.
         RawDb(f).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
     }},
    {"DamagedPages",
     [](const std::string& f) {
         {
             SqliteStore s(fs::path(f).parent_path().string());
             // 400 values of 100 bytes are about 40,000 bytes, enough to fill more than nine pages
             // of 4096, so the damage below lands well inside the file.
             for (int i = 0; i < 400; ++i)
                 s.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
             s.Save();
         }
         // Opening with in and out together keeps the contents; out alone would empty the file.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 12296 is 8 bytes into the fourth 4096-byte page, and 2000 bytes end at 14296,
         // before the fifth. The file header is untouched, so the file still looks like a database
         // until its pages are read.
         io.seekp(4096 * 3 + 8);
         io << std::string(2000, '\x5a');
     }},
};

class DamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().apply(File());
    // Taken before any store opens the file, to show later that the move kept every byte.
    const std::string original = dir.Read(SqliteStore::kFileName);
    LogSink log;
    {
        SqliteStore s(dir.path());
        ASSERT_TRUE(s.isOpen());
        // key1 is one of the 400 keys DamagedPages wrote; the fresh store must start without it.
        EXPECT_FALSE(s.HasKey("key1"));
        s.SetInt("fresh", 1);
        EXPECT_TRUE(s.Save());
    }
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(log.Count("STORE: moved unreadable file to " + moved[0]), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole databases.
    EXPECT_TRUE(dir.Read(fs::path(moved[0]).filename().string()) == original)
        << "moved file differs";

    log.Clear();
    EXPECT_EQ(SqliteStore(dir.path()).GetInt("fresh"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, ASecondUnreadableFileNeverReplacesTheFirst) {
    WriteFile(File(), "first broken file");
    { SqliteStore s(dir.path()); }
    // The two opens follow each other closely, so a name made from a coarse time alone would be
    // the same twice and the second move would overwrite the first.
    WriteFile(File(), "second broken file");
    { SqliteStore s(dir.path()); }
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents;
    for (auto& m : moved) contents.push_back(dir.Read(fs::path(m).filename().string()));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

// A folder the player cannot write (run as another user when the tests run as
// root, who may write anything): the saved progress shows, the store says
// once that it cannot save, and a later save succeeds once writing is allowed.
TEST_F(SqliteStoreTest, AStoreThatCannotBeWrittenShowsItsValuesAndSavesLater) {
    const std::string data = dir / "data";
    const std::string file = data + "/" + SqliteStore::kFileName;
    {
        SqliteStore s(data);
        s.SetInt("money", 1234);
        s.SetString("levelStatus2", "true");
        ASSERT_TRUE(s.Save());
    }
    // Others may pass through the parent folder but not list it, which is enough for the child to
    // reach data after it changes user.
    fs::permissions(dir.path(), fs::perms(0711));
    fs::permissions(data, fs::perms(0555));
    fs::permissions(file, fs::perms(0444));
    // One pipe each way keeps the steps in order: the child sends "r" once its read-only checks
    // are done, and the parent loosens the permissions before it answers "g".
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process may no longer change it. Exit
        // code 100 sets this failure apart from a count of failed checks.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        int failed = 0;
        // An EXPECT in the forked child would not reach the parent's result, so failures are
        // printed, counted and returned as the exit status.
        auto check = [&](bool ok, const char* what) {
            if (!ok) {
                std::fprintf(stderr, "child: %s\n", what);
                ++failed;
            }
        };
        LogSink log;
        SqliteStore s(data);
        check(s.isReadOnly() && !s.canSave(), "the store opens read-only and says it cannot save");
        check(s.GetInt("money") == 1234 && s.GetString("levelStatus2") == "true",
              "the saved progress shows");
        s.SetInt("money", 1500);
        check(!s.Save() && !s.Save(), "saves fail while the folder cannot be written");
        check(s.GetInt("money") == 1500, "the new value stays in memory");
        int said = 0;
        for (auto& l : log.Lines()) said += l.level == LogLevel::Error ? 1 : 0;
        check(said == 1 && log.Contains("progress cannot be saved"), "said once");
        char go = 0;
        check(write(toParent[1], "r", 1) == 1 && read(toChild[0], &go, 1) == 1, "pipe");
        // The same store object must recover without being reopened, and this save carries the
        // 1500 that was refused before.
        check(s.Save() && !s.isReadOnly() && s.canSave(),
              "a later save succeeds once the folder can be written");
        // _exit runs no destructors, so the 1500 the parent reads later came from the Save above
        // and not from the store closing.
        _exit(failed);
    }
    char ready = 0;
    ASSERT_EQ(read(toParent[0], &ready, 1), 1);
    fs::permissions(data, fs::perms(0777));
    fs::permissions(file, fs::perms(0666));
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed in the child (see its lines above)";
    SqliteStore reopened(data);
    EXPECT_EQ(reopened.GetInt("money"), 1500);
    fs::permissions(dir.path(), fs::perms(0700));
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeKeepsSettingsInMemory) {
    WriteFile(dir / "blocker", "a file where the folder should be");
    LogSink log;
    // The parent of this folder is a regular file, so creating it fails even for root and no
    // change of user is needed.
    SqliteStore s(dir / "blocker/curbside");
    EXPECT_FALSE(s.isOpen());
    EXPECT_TRUE(log.Contains("STORE: cannot open"));
    s.SetInt("level", 2);
    EXPECT_EQ(s.GetInt("level"), 2);
    EXPECT_FALSE(s.canSave());
    EXPECT_FALSE(s.Save());
    s.SetInt("level", 3);
    EXPECT_FALSE(s.Save());
    int said = 0;
    for (auto& l : log.Lines()) said += l.text.find("STORE: cannot save") != std::string::npos;
    EXPECT_EQ(said, 1) << "a store that cannot save says so once, not at every save";
}

// A save file the player cannot write, in a folder they can (left by a run as
// another user): it is read without making journal files, so the folder holds
// only what was there before, and the progress still shows.
TEST_F(SqliteStoreTest, AStoreReadWithoutWritingLeavesNoFilesBehind) {
    const std::string data = dir / "data";
    const std::string file = data + "/" + SqliteStore::kFileName;
    {
        SqliteStore s(data);
        s.SetInt("money", 4321);
        ASSERT_TRUE(s.Save());
    }
    auto listing = [&] {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    fs::permissions(dir.path(), fs::perms(0711));
    // The folder is writable on purpose: journal files could be made here, so their absence says
    // something about the store.
    fs::permissions(data, fs::perms(0777));
    fs::permissions(file, fs::perms(0444));
    pid_t pid = fork();
    if (pid == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        int failed = 0;
        {
            // The inner scope closes the store before _exit, which would skip its destructor, so
            // files left behind by closing would show too.
            SqliteStore s(data);
            failed += !(s.isReadOnly() && !s.canSave());
            failed += s.GetInt("money") != 4321;
            s.SetInt("money", 5000);
            failed += s.Save();  // the file stays unwritable: the save fails
        }
        _exit(failed);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Restored before the assertions, since a failing ASSERT leaves the test at once.
    fs::permissions(dir.path(), fs::perms(0700));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read-only store misbehaved in the child";
    EXPECT_EQ(listing(), before) << "journal files were left behind";
}

// A child process writes and saves in a loop and reports each finished save
// through a pipe; once it has saved a while it is killed after a delay that
// differs per run, so the kill lands at different points of a save. Every
// save it reported must be in the file, all of one save or nothing, and the
// file must open cleanly.
TEST_F(SqliteStoreTest, AGameKilledWhileSavingKeepsEverySavedValue) {
    // All runs share one folder, so each child opens the file the previous kill left behind.
    for (int delayUs : {0, 9, 23, 41, 67, 101, 149, 211, 307, 503}) {
        SCOPED_TRACE(delayUs);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SqliteStore s(dir.path());
            for (int round = 1; round < 1'000'000; ++round) {
                // Ten keys get the same number in each save, so differing numbers afterwards would
                // mean that half a save got in.
                for (int k = 0; k < 10; ++k) s.SetInt("k" + std::to_string(k), round);
                s.SetString("text", std::string(static_cast<size_t>(round % 700),
                                                'x'));  // grows and shrinks pages
                if (!s.Save()) _exit(3);
                if (write(fds[1], &round, sizeof round) != sizeof round) _exit(4);
            }
            _exit(0);
        }
        // Without this the parent would hold a write end itself, and the reading loop after the
        // kill would never see the end of the pipe.
        close(fds[1]);
        int round = 0, confirmed = 0;
        while (confirmed < 30 && read(fds[0], &round, sizeof round) == sizeof round)
            confirmed = round;
        // A busy wait, because a sleep could overshoot delays of a few microseconds.
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs);
        while (std::chrono::steady_clock::now() < until) {
        }
        // Reports sent before the kill may still sit in the pipe; the loop below drains them so
        // that confirmed is the last save the child told of.
        kill(child, SIGKILL);
        while (read(fds[0], &round, sizeof round) == sizeof round) confirmed = round;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

        LogSink log;
        SqliteStore s(dir.path());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
        int saved = s.GetInt("k0", -1);
        // With confirmed at 57 the file may hold 57 or 58. If it holds 58, all ten keys must say
        // 58 and the text must be 58 characters long.
        EXPECT_GE(saved, confirmed);
        EXPECT_LE(saved, confirmed + 1);  // killed after committing, before reporting
        for (int k = 1; k < 10; ++k) EXPECT_EQ(s.GetInt("k" + std::to_string(k), -1), saved) << k;
        EXPECT_EQ(s.GetString("text"), std::string(static_cast<size_t>(saved % 700), 'x'));
    }
}

}  // namespace
}  // namespace cs
