/*
 * Keeps a pointer to the one installed store, which it never deletes, and folds the saves asked
 * for while PrefsBatch objects live into a single save.
 */
#include "platform/core/Log.h"
#include "platform/io/Store.h"

namespace cs {
namespace {

Store*& Current() {
    static Store* current = nullptr;
    return current;
}

struct BatchState {
    int open = 0;
    bool saveDue = false;
};

BatchState& Batch() {
    static BatchState state;
    return state;
}

}  // namespace

bool Prefs::Save() {
    if (Batch().open > 0) {
        // True here means the save is noted, not yet written.
        Batch().saveDue = true;
        return true;
    }
    return Get().Save();
}

PrefsBatch::PrefsBatch() {
    ++Batch().open;
}

PrefsBatch::~PrefsBatch() {
    BatchState& b = Batch();
    // With two nested batches, the inner end takes open from 2 to 1 and returns; the outer reaches
    // 0 and saves.
    if (--b.open > 0 || !b.saveDue) return;
    b.saveDue = false;
    Prefs::Get().Save();
}

Store& Prefs::Get() {
    if (Current() == nullptr) MissingService("store", "a GameRun, or Prefs::Use()");
    return *Current();
}

Store* Prefs::Installed() {
    return Current();
}

void Prefs::Use(Store* store) {
    Current() = store;
}

}  // namespace cs
