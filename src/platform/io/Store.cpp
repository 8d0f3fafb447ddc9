/*
 * Replays a batch through the typed setters by each value's kind, then saves once; earlier unsaved
 * writes go with it.
 */
#include "platform/io/Store.h"

namespace cs {

bool Store::Commit(const StoreBatch& batch) {
    for (const auto& [key, value] : batch.writes()) {
        if (const int* i = std::get_if<int>(&value))
            SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            SetFloat(key, *f);
        else
            SetString(key, std::get<std::string>(value));
    }
    return Save();
}

}  // namespace cs
