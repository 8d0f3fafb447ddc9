#include "platform/web/WebStore.h"

#include <emscripten.h>

namespace cs {
namespace {

// The page's storage state (web/pre.js): IndexedDB read at start, and the
// result of the last sync back.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, curbside_storage_works, (), { return Module.curbsideStorage.works() ? 1 : 0; });
EM_JS(void, curbside_storage_sync, (), { Module.curbsideStorage.sync(); });
// clang-format on

}  // namespace

bool WebStorageWorks() {
    return curbside_storage_works() != 0;
}

bool WebStore::Save() {
    const bool saved = SqliteStore::Save();
    // Only what SQLite has committed goes to IndexedDB.
    if (saved) curbside_storage_sync();
    return saved;
}

bool WebStore::canSave() const {
    return SqliteStore::canSave() && WebStorageWorks();
}

}  // namespace cs
