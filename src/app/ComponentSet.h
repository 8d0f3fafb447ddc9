#pragma once
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"

namespace cs {

// Registers every component type the game's scene files may name, and the
// actions their buttons bind, into the installed registry and action table.
void RegisterGameComponents();

// The game's fixed tables: every component type and UI action, registered
// once in the process and sealed. Every run installs these same tables, so
// none starts from what an earlier run or test registered.
struct GameTables {
    ComponentRegistry components;
    UiActionTable actions;
};
GameTables& TheGameTables();

}  // namespace cs
