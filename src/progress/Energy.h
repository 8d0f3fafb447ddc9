#pragma once
// The play-energy counter: a count of 0 ... maxEnergy kept in the stored
// settings, refilled by one unit per restoreInMinutes of wall-clock time.
// The refill is worked out from the local time that passed since the last
// one ("lastTimeLaunch"): at the first start of the process, and again while
// the game runs whenever the next unit comes due, so a player who waits in
// the menu gets in without restarting. The part of the time that made no
// whole unit is carried over ("timeStock"). The count, the stock and the
// time they count from are always written together, in one save, so a game
// killed at any moment never counts the same time twice.
//
// The first counter survives scene loads; a counter that a later load of the
// main menu brings removes itself at once, handing its label and notice to
// the first one so the energy bar on screen keeps following the count.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace cs {

class Energy : public Component {
public:
    CS_COMPONENT(Energy)

    static inline Ref<Energy> Instance;
    // The W and S test keys (one unit up or down per frame held) work only
    // with this switch on: the game's --debug-keys.
    static inline bool debugKeys = false;

    // 100-nanosecond ticks in one minute.
    static constexpr int64_t kTicksPerMinute = 600'000'000;

    Ref<Text> label;  // shows "count / maxEnergy"
    // Shown a few seconds after a start tried at 0; its text says
    // "No energy: next in 12:34".
    Ref<GameObject> emptyNotice;
    int restoreInMinutes = 30;  // minutes per restored unit; 0 or less: no refill
    int maxEnergy = 30;         // upper bound, and the count of a fresh install
    float noticeSeconds = 4;    // how long emptyNotice stays up

    int count() const { return _count; }
    // The stored count ("energy") within 0 ... maxEnergy, maxEnergy when there is none.
    int startEnergy() const;
    // Adds (or, negative, spends) energy through the clamped, saved write.
    void ChangeEnergy(int _count);

    // Brings the count up to date: the first call of the process is the
    // start step (the stored count plus the time since the last refill);
    // later calls add the units that came due since. Start and Update call
    // it, and so do the main menu and the level buttons before they read the
    // count, so the order of their start steps does not matter.
    void Refill();
    bool refilled() const { return refilled_; }
    // Ticks until the next unit comes (0 when it is due), nullopt when no
    // unit ever comes (no refill) or before the start step.
    std::optional<int64_t> TicksToNextUnit() const;
    // A wait in ticks as the player reads it, rounded up to the second:
    // "29:59", "0:05", "1:02:03".
    static std::string Countdown(int64_t ticks);
    // The translated text of key with "{0}" replaced by the countdown to the
    // next unit; the translated fallback key when no unit ever comes.
    std::string WithCountdown(const char* key, const char* fallbackKey) const;
    // A start was tried at no energy: emptyNotice says why and counts down.
    void ShowEmptyNotice();

    // Every stored setting was deleted: the next Refill starts over as the
    // first launch of a fresh install does.
    void Forget();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void setCount(int value);
    void ShowCount();
    void ShowNoticeText();
    int64_t PeriodTicks() const;
    // The stored launch time, or now (after one log line) when it cannot be
    // used: not a tick count, before year 1 or later than now.
    static int64_t ReadLaunchTime(int64_t now);
    // The stored stock within 0 ... one period (0 after a log line when it is no number).
    int64_t ReadStock() const;
    // Turns the time from last_ to now into units and saves the three keys at once.
    void Settle(int64_t now);

    int _count = 0;
    bool refilled_ = false;
    int64_t stock_ = 0;                  // ticks not yet turned into a unit, up to last_
    int64_t last_ = 0;                   // local time the stock counts up to
    std::optional<int64_t> nextUnitAt_;  // local time the next unit comes
    float noticeLeft_ = 0;               // seconds emptyNotice stays up
    int64_t noticeShownSeconds_ = -1;    // the countdown it shows, in whole seconds
};

}  // namespace cs
