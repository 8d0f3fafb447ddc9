#pragma once
// A memory store that keeps, beside the live values, the values as they were
// at the last save, and counts the saves and the writes: a test reads `saved`
// to see what a crash right now would keep.
#include "platform/io/MemoryStore.h"

namespace cs::test {

class SaveCountingStore : public MemoryStore {
public:
    bool Save() override {
        ++saves;
        saved = static_cast<const MemoryStore&>(*this);
        return true;
    }
    void SetInt(const std::string& key, int value) override {
        ++writes;
        MemoryStore::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        ++writes;
        MemoryStore::SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        ++writes;
        MemoryStore::SetString(key, value);
    }
    void DeleteKey(const std::string& key) override {
        ++writes;
        MemoryStore::DeleteKey(key);
    }

    int saves = 0;
    int writes = 0;  // values set or deleted
    MemoryStore saved;
};

}  // namespace cs::test
