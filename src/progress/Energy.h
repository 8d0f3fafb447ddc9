#pragma once
// The play-energy counter: a count of 0 ... maxEnergy kept in the stored
// settings, refilled by one unit per restoreInMinutes of wall-clock time.
// The refill is worked out once per process, from the local time that passed
// since the previous start; the part of it that made no whole unit is carried
// over ("timeStock"). The first counter survives scene loads; a counter that
// a later load of the main menu brings removes itself at once, handing its
// label to the first one so the energy bar on screen keeps following the count.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace cs {

class Energy : public Component {
public:
    CS_COMPONENT(Energy)

    static inline Ref<Energy> Instance;

    // 100-nanosecond ticks in one minute.
    static constexpr int64_t kTicksPerMinute = 600'000'000;

    Ref<Text> label;            // shows "count / maxEnergy"
    int restoreInMinutes = 30;  // minutes per restored unit; 0 or less: no refill
    int maxEnergy = 30;         // upper bound, and the count of a fresh install

    int count() const { return _count; }
    // The stored count ("energy"), maxEnergy when there is none.
    int startEnergy() const;
    // Adds (or, negative, spends) energy through the clamped, saved write.
    void ChangeEnergy(int _count);

    // The start step: the stored count plus the refill. It runs once per
    // counter; Start calls it, and so does the main menu before it reads the
    // count, so the order of their start steps does not matter.
    void Refill();
    bool refilled() const { return refilled_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void setCount(int value);
    void ShowCount();
    // nullopt (after an error line naming the key) when the text is not a number.
    static std::optional<int64_t> ReadTicks(const char* key);
    static void WriteTimeStock(int64_t ticks);
    static void WriteLastTimeLaunched(int64_t ticks);

    int _count = 0;
    bool refilled_ = false;
};

}  // namespace cs
