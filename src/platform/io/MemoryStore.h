#pragma once
// Stored settings held in memory only: the built-in store before the app
// installs the file-backed one, and the value cache inside SqliteStore.
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/io/Store.h"

namespace cs {

class MemoryStore : public Store {
public:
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
    bool Save() override { return true; }

    // The value under key, or nullptr.
    const StoreValue* Find(const std::string& key) const;
    void Put(const std::string& key, StoreValue value);
    size_t size() const { return values_.size(); }

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    std::unordered_map<std::string, StoreValue> values_;
};

}  // namespace cs
