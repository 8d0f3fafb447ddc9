#pragma once
// A memory store that keeps, beside the live values, the values as they were
// at the last save, and counts the saves: a test reads `saved` to see what a
// crash right now would keep.
#include "platform/io/MemoryStore.h"

namespace cs::test {

class SaveCountingStore : public MemoryStore {
public:
    bool Save() override {
        ++saves;
        saved = static_cast<const MemoryStore&>(*this);
        return true;
    }

    int saves = 0;
    MemoryStore saved;
};

}  // namespace cs::test
