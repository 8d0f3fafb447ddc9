/*
 * Holds settings as key and variant pairs in one hash map. The typed getters go through Get and
 * Find, the typed setters through Put, so the kind stored last is the kind a key has.
 */
#include "platform/io/MemoryStore.h"

namespace cs {

template <class T>
T MemoryStore::Get(const std::string& key, const T& defaultValue) const {
    const StoreValue* v = Find(key);
    if (v == nullptr) return defaultValue;
    // Kinds are matched exactly, without conversion: after SetInt("a", 3), GetFloat("a", 1.f)
    // gives 1.
    const T* typed = std::get_if<T>(v);
    return typed != nullptr ? *typed : defaultValue;  // a key of another kind reads as the default
}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    return Get(key, defaultValue);
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

void MemoryStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void MemoryStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void MemoryStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool MemoryStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void MemoryStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

// The pointer reaches into the map and is good until its entry is erased; a later Put on the same
// key changes what it shows.
const StoreValue* MemoryStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Put(const std::string& key, StoreValue value) {
    values_.insert_or_assign(key, std::move(value));
}

}  // namespace cs
