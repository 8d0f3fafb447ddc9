#pragma once
// Stored settings: typed keys (int, float, text) that persist across launches.
// Reads of a missing key, or of a key of another type, give the caller's
// default. Writes are kept in memory and committed together by Save() (and at
// quit); a crash may lose unsaved writes, never corrupt the store.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cs {

// One stored value; the alternative is its kind (int, float, text).
using StoreValue = std::variant<int, float, std::string>;

class Store {
public:
    virtual ~Store() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Commits every write since the last save in one transaction; false (and
    // an error line) when the file cannot be written.
    virtual bool Save() = 0;
    // False while progress cannot reach the file: it opened read-only, could
    // not be opened at all, or the last save failed. The game tells the player.
    virtual bool canSave() const { return true; }
    // True when another copy of the game owns the store's folder, so this one
    // only shows the saved progress; the game says why it cannot save.
    virtual bool otherCopyRunning() const { return false; }
    // Where an unreadable save file was moved as the store opened ("" when
    // none). Taken once, so the player is told once.
    virtual std::string TakeMovedAside() { return {}; }
};

// The store the game's code reads and writes, installed by the run (GameRun)
// or a test. Not owned. Reaching it with none installed is a wiring fault
// (MissingService), not a quiet memory store.
class Prefs {
public:
    static Store& Get();
    static void Use(Store* store);  // nullptr: none
    static Store* Installed();      // nullptr when none is

    static int GetInt(const std::string& k, int d = 0) { return Get().GetInt(k, d); }
    static float GetFloat(const std::string& k, float d = 0.f) { return Get().GetFloat(k, d); }
    static std::string GetString(const std::string& k, const std::string& d = "") {
        return Get().GetString(k, d);
    }
    static void SetInt(const std::string& k, int v) { Get().SetInt(k, v); }
    static void SetFloat(const std::string& k, float v) { Get().SetFloat(k, v); }
    static void SetString(const std::string& k, const std::string& v) { Get().SetString(k, v); }
    static bool HasKey(const std::string& k) { return Get().HasKey(k); }
    static void DeleteKey(const std::string& k) { Get().DeleteKey(k); }
    static void DeleteAll() { Get().DeleteAll(); }
    // Commits the writes; inside a PrefsBatch it waits for the batch's end.
    static bool Save();
};

// Writes that must be stored together (a win's reward, unlock and stars; a
// purchase's money and car), some made by calls that each save: while a batch is alive,
// Prefs::Save() only notes that a save is due, and the outermost batch saves
// once as it ends, so all of it lands in one transaction or none of it does.
class PrefsBatch {
public:
    PrefsBatch();
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace cs
