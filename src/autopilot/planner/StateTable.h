#pragma once
// A flat open-addressing map from a search state's grid key to its node: no
// allocation per insert, only when the table doubles. Lookups never depend
// on the order things went in, so the search stays deterministic.
#include <cstdint>
#include <vector>

namespace cs::autopilot {

class StateTable {
public:
    explicit StateTable(size_t capacity = 1 << 14) { Reset(capacity); }

    void Reset(size_t capacity) {
        size_t size = 16;
        while (size < capacity * 2) size *= 2;
        _keys.assign(size, kEmpty);
        _values.assign(size, -1);
        _count = 0;
    }

    // The node of `key`, or -1.
    int Find(uint64_t key) const { return _values[Slot(key)]; }

    void Set(uint64_t key, int value) {
        if ((_count + 1) * 2 > _keys.size()) Grow();
        size_t slot = Slot(key);
        if (_keys[slot] == kEmpty) ++_count;
        _keys[slot] = key;
        _values[slot] = value;
    }

private:
    static constexpr uint64_t kEmpty = ~uint64_t{0};

    size_t Slot(uint64_t key) const {
        size_t mask = _keys.size() - 1;
        size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (_keys[slot] != kEmpty && _keys[slot] != key) slot = (slot + 1) & mask;
        return slot;
    }

    void Grow() {
        std::vector<uint64_t> keys;
        std::vector<int> values;
        keys.swap(_keys);
        values.swap(_values);
        _keys.assign(keys.size() * 2, kEmpty);
        _values.assign(keys.size() * 2, -1);
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty) {
                size_t slot = Slot(keys[i]);
                _keys[slot] = keys[i];
                _values[slot] = values[i];
            }
    }

    std::vector<uint64_t> _keys;
    std::vector<int> _values;
    size_t _count = 0;
};

}  // namespace cs::autopilot
