#pragma once
// Stored settings in the SQLite file "prefs.sqlite" of a folder. Every value
// is read into memory when the store opens; writes change memory and are
// committed in one transaction by Save() (and when the store closes). The
// file is in WAL mode, so a crash loses at most the unsaved writes. A file
// that is not a readable prefs database is moved aside and a fresh one starts;
// one that can be read but not written opens read-only (see isReadOnly). A
// save never waits for another program's lock on the file: the writes stay
// in memory and go in, together, at a later RetryPending() or save.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cs {

class FolderLock;

class SqliteStore : public Store {
public:
    // ReadOnly: another copy of the game owns the folder; its saved values are
    // shown and nothing is ever written.
    enum class Access { ReadWrite, ReadOnly };
    explicit SqliteStore(const std::string& folder, Access access = Access::ReadWrite);
    // The game's own store: it takes the folder's lock first, and opens
    // read-only when another copy holds it.
    static std::unique_ptr<SqliteStore> OpenLocked(const std::string& folder);
    ~SqliteStore() override;  // saves pending writes
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    static constexpr const char* kFileName = "prefs.sqlite";

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;

    const std::string& path() const { return path_; }
    // False when no file could be opened; the store then lives in memory only.
    bool isOpen() const { return db_ != nullptr; }
    bool hasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
    // True when the file could be read but not written: its values show, and
    // each save tries again to open it for writing.
    bool isReadOnly() const { return readOnly_; }
    bool canSave() const override;
    bool otherCopyRunning() const override { return otherCopy_; }
    std::string TakeMovedAside() override { return std::exchange(movedAsideTo_, {}); }
    // A save that found the file locked by another program tries again here,
    // a few times a second at most; called once a frame.
    void RetryPending();
    bool waitingForLock() const { return waitingSince_.has_value(); }
    // How long the file may stay locked before the player is told that
    // progress cannot be saved.
    void setLockPatience(double seconds) { lockPatience_ = seconds; }

private:
    struct OpenResult;
    // Opens the file, checks it and reads every value.
    OpenResult Open();
    // empty: a new file without tables; rebuild: a prefs table with other
    // columns besides the game's, whose values are read all the same.
    OpenResult CheckSchema(bool& empty, bool* rebuild = nullptr);
    bool Rebuild();  // the prefs table as the game makes it, keeping its values
    OpenResult LoadValues();
    OpenResult OpenReadOnly();
    bool ReopenForWriting();  // keeps the values in memory as they are
    OpenResult Fail(int rc) const;
    // Runs sql to the end; the first column of its first row goes to firstText.
    int Exec(const char* sql, std::string* firstText = nullptr) const;
    bool Prepare();
    void Close();
    void MoveAside();
    bool Run(sqlite3_stmt* statement);
    bool Write(const std::string& key, const StoreValue* value);
    void MarkDirty(const std::string& key);

    std::unique_ptr<FolderLock> lock_;  // released after the file is closed
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;

    MemoryStore values_;
    std::unordered_set<std::string> dirty_;  // keys written or deleted since the last save
    bool clearAll_ = false;                  // DeleteAll since the last save
    std::string lastError_;
    bool readOnly_ = false;
    bool saveFailing_ = false;  // the last save failed and said so
    bool otherCopy_ = false;
    std::string movedAsideTo_;
    int lastRc_ = 0;  // of the last statement that failed
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> waitingSince_;  // a save found the file locked
    Clock::time_point lastTry_{};
    double lockPatience_ = 2.0;
};

}  // namespace cs
