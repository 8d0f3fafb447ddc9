#include "platform/io/SqliteStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/FolderLock.h"

namespace cs {
namespace fs = std::filesystem;
namespace {

// The value column has no declared type, so integers, reals and text are stored as they are bound.
// CheckSchema compares a file with this layout, so the two must change together.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK (kind IN ('int','float','text')), value NOT NULL)";

// A file that SQLite reads but finds broken is moved aside; a file it cannot
// reach (locked, no permission, disk error) is left alone, as it may be fine.
bool IsUnreadable(int rc) {
    // Extended result codes carry the primary code in their low byte: 267 (a form of
    // SQLITE_CORRUPT) & 0xff = 11, SQLITE_CORRUPT itself.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLite reads '?' and '#' in a file: URI as the start of its query and
// fragment and '%' as an escape, so every byte but the plain ones is escaped.
std::string FileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).lexically_normal().string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + query;
}

// A lock held by another program on the file: the save waits in memory.
bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// While a save waits for the file, it is tried again no more often than this.
constexpr auto kRetryEvery = std::chrono::milliseconds(250);
// Opening and the last save at quit may wait this long for a lock; the saves
// made while the game runs never wait.
constexpr int kOpenWaitMs = 2000;

std::string FreeName(const std::string& path) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // The journal's name has to be free as well, since MoveAside uses it. A second file within the
    // same second gets "-2" at its end.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

// The status decides what happens to the file: Unreadable has it moved aside, Unavailable leaves
// it where it is.
struct SqliteStore::OpenResult {
    enum Status { Ok, Unreadable, Unavailable } status = Ok;
    std::string reason;
};

std::unique_ptr<SqliteStore> SqliteStore::OpenLocked(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    auto lock = std::make_unique<FolderLock>(folder);
    if (lock->heldElsewhere())
        Log::Error("STORE: another copy of the game is running on " + folder +
                   "; this copy shows the saved progress but cannot save");
    auto store = std::make_unique<SqliteStore>(
        folder, lock->heldElsewhere() ? Access::ReadOnly : Access::ReadWrite);
    store->lock_ = std::move(lock);
    return store;
}

SqliteStore::SqliteStore(const std::string& folder, Access access)
    : path_((fs::path(folder) / kFileName).string()) {
    std::error_code ec;
    if (access == Access::ReadOnly) {
        // Another copy owns the file: nothing here may write it, move it or
        // make it, so it is only read, and what this copy changes stays in memory.
        otherCopy_ = true;
        readOnly_ = true;
        if (fs::exists(path_, ec) && OpenReadOnly().status != OpenResult::Ok)
            Log::Error("STORE: cannot read " + path_);
        return;
    }
    fs::create_directories(folder, ec);
    OpenResult r = Open();
    if (r.status == OpenResult::Unreadable) {
        Close();
        MoveAside();
        r = Open();
    }
    if (r.status == OpenResult::Unavailable && fs::exists(path_, ec)) {
        // A file the player cannot write (a read-only folder, a full disk):
        // its progress still shows, and saves try again to open it for writing.
        Close();
        values_.DeleteAll();
        if (OpenResult ro = OpenReadOnly(); ro.status == OpenResult::Ok) {
            readOnly_ = true;
            Log::Error("STORE: " + path_ + " cannot be written (" + r.reason +
                       "); saved progress is shown, but progress cannot be saved");
            return;
        }
    }
    if (r.status != OpenResult::Ok) {
        Log::Error("STORE: cannot open " + path_ + ": " + r.reason +
                   "; settings are kept in memory only");
        Close();
        values_.DeleteAll();
    }
}

SqliteStore::OpenResult SqliteStore::OpenReadOnly() {
    // A store closed cleanly has everything in its main file, which is read as
    // immutable: that makes no journal files, so nothing is left in a folder
    // the player may not be able to clean. Only a journal left by a crash
    // needs the plain read-only mode (its shared memory file is made then);
    // where even that fails, the main file alone still shows the progress.
    std::error_code ec;
    std::vector<const char*> modes;
    if (fs::exists(path_ + "-wal", ec)) modes.push_back("?mode=ro");
    modes.push_back("?immutable=1");
    for (const char* mode : modes) {
        const std::string uri = FileUri(path_, mode);
        int rc =
            sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        bool empty = false;
        OpenResult r = rc == SQLITE_OK ? CheckSchema(empty) : Fail(rc);
        if (r.status == OpenResult::Ok && !empty) r = LoadValues();
        if (r.status == OpenResult::Ok && !empty) return r;
        Close();
        values_.DeleteAll();
    }
    return {OpenResult::Unavailable, "cannot be read either"};
}

bool SqliteStore::ReopenForWriting() {
    Close();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    bool empty = false, rebuild = false;
    bool ok = rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 0 &&
              CheckSchema(empty, &rebuild).status == OpenResult::Ok && !empty &&
              Exec("PRAGMA journal_mode=WAL") == SQLITE_OK &&
              Exec("PRAGMA synchronous=NORMAL") == SQLITE_OK &&
              Exec("PRAGMA temp_store=MEMORY") == SQLITE_OK && (!rebuild || Rebuild()) && Prepare();
    if (!ok) {
        Close();  // reads come from memory; the next save tries again
        return false;
    }
    readOnly_ = false;
    Log::Info("STORE: " + path_ + " can be written again; progress is saved");
    return true;
}

SqliteStore::~SqliteStore() {
    // The last save may wait a little for another program's lock: nothing
    // else is left to do, and the writes would be lost otherwise.
    if (db_ != nullptr) sqlite3_busy_timeout(db_, kOpenWaitMs);
    if (db_ != nullptr && hasUnsavedChanges()) Save();
    Close();
}

SqliteStore::OpenResult SqliteStore::Fail(int rc) const {
    // SQLite can leave a handle even when opening fails, and its message says more than the
    // general text for rc.
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return {IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable, reason};
}

SqliteStore::OpenResult SqliteStore::Open() {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1)
        return {OpenResult::Unavailable, "the file is read-only"};
    sqlite3_busy_timeout(db_, kOpenWaitMs);
    // The checks only read, so a file that fails them is moved aside as it was found.
    std::string integrity;
    if ((rc = Exec("PRAGMA integrity_check", &integrity)) != SQLITE_OK) return Fail(rc);
    if (integrity != "ok") return {OpenResult::Unreadable, "integrity check failed: " + integrity};
    bool empty = false, rebuild = false;
    if (OpenResult r = CheckSchema(empty, &rebuild); r.status != OpenResult::Ok) return r;
    // Under WAL, synchronous=NORMAL keeps every commit safe from a crash of the game.
    if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return Fail(rc);
    if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(rc);
    // Each write's statement journal stays in memory instead of a temporary
    // file opened and dropped per statement (a large allocation every time).
    if ((rc = Exec("PRAGMA temp_store=MEMORY")) != SQLITE_OK) return Fail(rc);
    if (empty && (rc = Exec(kCreateTable)) != SQLITE_OK) return Fail(rc);
    if (rebuild && !Rebuild()) return Fail(lastRc_);
    if (!Prepare()) return Fail(sqlite3_errcode(db_));
    // From here on a save that finds the file locked returns at once.
    sqlite3_busy_timeout(db_, 0);
    return LoadValues();
}

// Runs one statement to its end and copies the first column of its first row if the caller wants
// it. The remaining rows are still stepped through, and SQLITE_DONE is returned as SQLITE_OK so
// that callers test for one value.
int SqliteStore::Exec(const char* sql, std::string* firstText) const {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (first && firstText != nullptr) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            *firstText = t != nullptr ? reinterpret_cast<const char*>(t) : "";
        }
        first = false;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteStore::OpenResult SqliteStore::CheckSchema(bool& empty, bool* rebuild) {
    std::string prefsTables, allTables;
    int rc = Exec("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'",
                  &prefsTables);
    if (rc == SQLITE_OK) rc = Exec("SELECT count(*) FROM sqlite_master", &allTables);
    if (rc != SQLITE_OK) return Fail(rc);
    if (prefsTables == "0") {
        empty = allTables == "0";
        return empty ? OpenResult{} : OpenResult{OpenResult::Unreadable, "no prefs table"};
    }
    // Column name, declared type, not-null and primary-key flags as the game creates them.
    struct Column {
        const char* name;
        const char* type;
        int notNull, pk;
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &st, nullptr)) != SQLITE_OK)
        return Fail(rc);
    size_t n = 0;
    bool match = true;
    int named = 0;  // of the three columns the values are read from
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            return std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "");
        };
        std::string name = text(1);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        named += name == "key" || name == "kind" || name == "value";
        match = match && n < std::size(kColumns) && text(1) == kColumns[n].name &&
                text(2) == kColumns[n].type && sqlite3_column_int(st, 3) == kColumns[n].notNull &&
                sqlite3_column_int(st, 5) == kColumns[n].pk;
        ++n;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc);
    if (match && n == std::size(kColumns)) return {};
    // Another program (or an older game) added or changed columns: the
    // player's values are still there to read, so the file is kept.
    if (named == 3 && rebuild != nullptr) {
        *rebuild = true;
        return {};
    }
    if (named == 3) return {};  // read-only: read, and rebuilt once it can be written
    return {OpenResult::Unreadable, "prefs table lacks the key, kind or value column"};
}

// Compiles the statements that Save uses again and again. If one fails, those already made stay in
// their members until Close frees them.
bool SqliteStore::Prepare() {
    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) ==
               SQLITE_OK;
    };
    return prep("BEGIN IMMEDIATE", &begin_) && prep("COMMIT", &commit_) &&
           prep("ROLLBACK", &rollback_) &&
           prep(
               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
               &upsert_) &&
           prep("DELETE FROM prefs WHERE key = ?1", &erase_) &&
           prep("DELETE FROM prefs", &eraseAll_);
}

bool SqliteStore::Rebuild() {
    // In one transaction, so a crash leaves either the old table or the new one.
    const std::string sql =
        std::string(
            "BEGIN IMMEDIATE;"
            "CREATE TEMP TABLE prefs_kept AS SELECT key, kind, value FROM prefs "
            "WHERE key IS NOT NULL AND kind IN ('int','float','text') AND value IS NOT "
            "NULL;"
            "DROP TABLE prefs;") +
        kCreateTable +
        ";INSERT OR REPLACE INTO prefs(key, kind, value) SELECT key, kind, value FROM "
        "prefs_kept;"
        "DROP TABLE prefs_kept;"
        "COMMIT;";
    char* error = nullptr;
    lastRc_ = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (lastRc_ != SQLITE_OK) {
        Log::Error("STORE: cannot rebuild the prefs table of " + path_ + ": " +
                   (error != nullptr ? error : sqlite3_errstr(lastRc_)));
        sqlite3_free(error);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    Log::Info("STORE: " + path_ + ": the prefs table had other columns; rebuilt it as the game " +
              "makes it, keeping its values");
    return true;
}

SqliteStore::OpenResult SqliteStore::LoadValues() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    int skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL ||
            sqlite3_column_type(st, 1) == SQLITE_NULL) {
            ++skipped;  // only a table made by another program lets these in
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        sqlite3_column_bytes(st, 0));
        std::string kind(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                         sqlite3_column_bytes(st, 1));
        int type = sqlite3_column_type(st, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                values_.Put(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_.Put(key, static_cast<float>(sqlite3_column_double(st, 2)));
            continue;
        } else if (kind == "text" && type == SQLITE_TEXT) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            values_.Put(key, std::string(t, sqlite3_column_bytes(st, 2)));
            continue;
        }
        ++skipped;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc);
    if (skipped > 0)
        Log::Error("STORE: " + path_ + ": ignored " + std::to_string(skipped) +
                   " value(s) that do not match their kind");
    return {};
}

void SqliteStore::Close() {
    // The statements go first, because sqlite3_close refuses a connection that still has some.
    // Finalizing a null one does nothing, so Close also works after a half-finished opening and
    // can be called twice.
    for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteStore::MoveAside() {
    std::string name = FreeName(path_);
    std::error_code ec;
    fs::rename(path_, name, ec);
    if (ec) {
        Log::Error("STORE: cannot move unreadable file " + path_ + " aside: " + ec.message());
        return;
    }
    // The journal goes with the file it belongs to, so it is never replayed into the fresh store.
    if (fs::exists(path_ + "-wal", ec)) fs::rename(path_ + "-wal", name + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    Log::Error("STORE: moved unreadable file to " + name);
    movedAsideTo_ = name;
}

int SqliteStore::GetInt(const std::string& key, int d) const {
    return values_.GetInt(key, d);
}
float SqliteStore::GetFloat(const std::string& key, float d) const {
    return values_.GetFloat(key, d);
}
std::string SqliteStore::GetString(const std::string& key, const std::string& d) const {
    return values_.GetString(key, d);
}
bool SqliteStore::HasKey(const std::string& key) const {
    return values_.HasKey(key);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    MarkDirty(key);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
    values_.SetFloat(key, value);
    MarkDirty(key);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    values_.SetString(key, value);
    MarkDirty(key);
}

// The key is noted although its value is gone: Save finds no value for it and so deletes the row.
void SqliteStore::DeleteKey(const std::string& key) {
    values_.DeleteKey(key);
    MarkDirty(key);
}

void SqliteStore::DeleteAll() {
    values_.DeleteAll();
    // Keys noted earlier need no write of their own, as the whole table will be emptied. Keys set
    // after this are noted anew.
    dirty_.clear();
    clearAll_ = true;
}

// Just the key is kept, so ten changes between two saves cost one write, with the last value.
void SqliteStore::MarkDirty(const std::string& key) {
    if (!dirty_.contains(key)) dirty_.insert(key);
}

bool SqliteStore::Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        lastError_ = sqlite3_errmsg(db_);
        lastRc_ = rc;
    }
    sqlite3_reset(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteStore::Write(const std::string& key, const StoreValue* value) {
    sqlite3_stmt* st = value != nullptr ? upsert_ : erase_;
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying. They outlive Run, and
    // every parameter is bound anew before the statement's next use.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value != nullptr) {
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            sqlite3_bind_text(st, 2, "float", 5, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(st, 2, "text", 4, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    return Run(st);
}

bool SqliteStore::canSave() const {
    if (db_ == nullptr || readOnly_ || saveFailing_) return false;
    return !waitingSince_ ||
           std::chrono::duration<double>(Clock::now() - *waitingSince_).count() < lockPatience_;
}

void SqliteStore::RetryPending() {
    if (!waitingSince_) return;
    if (Clock::now() - lastTry_ < kRetryEvery) return;
    Save();
}

bool SqliteStore::Save() {
    if (!hasUnsavedChanges()) return true;
    if (otherCopy_) return false;                        // said once, when it opened
    if (readOnly_ && !ReopenForWriting()) return false;  // said once, when it opened
    if (db_ == nullptr) {
        if (!saveFailing_) Log::Error("STORE: cannot save: " + path_ + " is not open");
        saveFailing_ = true;
        return false;
    }
    lastRc_ = SQLITE_OK;
    bool ok = Run(begin_);
    if (ok && clearAll_) ok = Run(eraseAll_);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it)
        ok = Write(*it, values_.Find(*it));
    if (ok) ok = Run(commit_);
    if (!ok && IsBusy(lastRc_)) {
        // Another program holds the file: the writes stay in memory, all of
        // them, and go in together once it lets go.
        if (!sqlite3_get_autocommit(db_)) Run(rollback_);
        lastTry_ = Clock::now();
        if (!waitingSince_) {
            waitingSince_ = lastTry_;
            Log::Info("STORE: " + path_ + " is locked by another program (" + lastError_ +
                      "); the writes wait in memory and are saved once it is free");
        }
        return false;
    }
    if (!ok) {
        std::string reason = lastError_;
        if (!sqlite3_get_autocommit(db_)) Run(rollback_);
        // Said once until a save succeeds: a full disk fails every save alike.
        if (!saveFailing_) Log::Error("STORE: saving " + path_ + " failed: " + reason);
        saveFailing_ = true;
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    saveFailing_ = false;
    if (waitingSince_)
        Log::Info("STORE: " + path_ + " is free again; the waiting writes are saved");
    waitingSince_.reset();
    return true;
}

}  // namespace cs
