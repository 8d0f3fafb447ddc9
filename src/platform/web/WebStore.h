#pragma once
// The store of the browser build: the SQLite file lives on emscripten's
// IndexedDB file system, so each save is followed by a sync to IndexedDB.
// When the browser refuses storage (private mode, no quota), the game still
// plays from memory and says that progress cannot be saved.
#include <string>

#include "platform/io/SqliteStore.h"

namespace cs {

class WebStore : public SqliteStore {
public:
    explicit WebStore(const std::string& folder) : SqliteStore(folder) {}
    bool Save() override;
    bool canSave() const override;
};

// Whether the page could read IndexedDB at start and its last sync worked.
bool WebStorageWorks();

}  // namespace cs
