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

// Writes that belong together (a purchase: the money and the car's key), handed
// to Store::Commit so they reach the file in one transaction or not at all.
class StoreBatch {
public:
    StoreBatch& SetInt(const std::string& key, int value) { return Put(key, value); }
    StoreBatch& SetFloat(const std::string& key, float value) { return Put(key, value); }
    StoreBatch& SetString(const std::string& key, const std::string& value) {
        return Put(key, value);
    }

    // In the order they were set; a later write of a key wins.
    const std::vector<std::pair<std::string, StoreValue>>& writes() const { return writes_; }

private:
    StoreBatch& Put(const std::string& key, StoreValue value) {
        writes_.emplace_back(key, std::move(value));
        return *this;
    }
    std::vector<std::pair<std::string, StoreValue>> writes_;
};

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

    // Applies every write of the batch and saves at once: Save() commits all
    // unsaved writes in one transaction, so a crash keeps the whole batch or
    // none of it. False (and an error line) when the file cannot be written;
    // the values are then still read back in this session.
    bool Commit(const StoreBatch& batch);
};

// The store the game's code reads and writes (MemoryStore until the app or a
// test installs another). Not owned.
class Prefs {
public:
    static Store& Get();
    static void Use(Store* store);  // nullptr: back to the built-in memory store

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
    // Writes every value of the batch, then saves once (a purchase).
    static bool Commit(const StoreBatch& batch) { return Get().Commit(batch); }
};

// Writes that must be stored together but are made by several calls that
// each save (a win's reward, unlock and stars): while a batch is alive,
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
