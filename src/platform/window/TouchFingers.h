#pragma once
// Gives device fingers (large, arbitrary ids) the small ids the game sees:
// the lowest free one, 0, 1, ..., reused once that finger is lifted.
#include <cstdint>
#include <vector>

namespace cs {

class TouchFingers {
public:
    int Acquire(int64_t deviceFinger);     // an id already held keeps it
    int Find(int64_t deviceFinger) const;  // -1 when not down
    int Release(int64_t deviceFinger);     // the id it had, or -1
    void Clear();
    int count() const { return static_cast<int>(held_.size()); }

    struct Held {
        int64_t device;
        int id;
    };
    const std::vector<Held>& held() const { return held_; }

private:
    std::vector<Held> held_;
};

}  // namespace cs
