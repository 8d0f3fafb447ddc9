#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"

namespace cs {
namespace {

MemoryStore& BuiltIn() {
    static MemoryStore store;
    return store;
}

Store*& Current() {
    static Store* current = nullptr;
    return current;
}

}  // namespace

Store& Prefs::Get() {
    return Current() != nullptr ? *Current() : BuiltIn();
}

void Prefs::Use(Store* store) {
    Current() = store;
}

}  // namespace cs
