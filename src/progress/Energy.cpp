#include "progress/Energy.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "data/Localization.h"
#include "platform/core/Engine.h"
#include "platform/core/FirstCopy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/LocalClock.h"
#include "platform/io/Store.h"

namespace cs {
namespace {

// A stored tick text: the plain decimal form of a signed 64-bit integer.
std::optional<int64_t> ParseTicks(const std::string& text) {
    int64_t value = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

// Whole seconds in a wait, rounded up: a wait of 0.2 s still shows "0:01".
int64_t SecondsUp(int64_t ticks) {
    return ticks <= 0 ? 0 : (ticks + kTicksPerSecond - 1) / kTicksPerSecond;
}

std::string TwoDigits(int64_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

int Energy::startEnergy() const {
    return std::clamp(Prefs::GetInt("energy", maxEnergy), 0, std::max(maxEnergy, 0));
}

void Energy::setCount(int value) {
    _count = std::clamp(value, 0, std::max(maxEnergy, 0));
    Prefs::SetInt("energy", _count);
    Prefs::Save();
    ShowCount();
}

void Energy::ChangeEnergy(int delta) {
    setCount(math::SaturatingAdd(_count, delta));
}

void Energy::ShowCount() {
    if (label) label->setText(std::to_string(_count) + " / " + std::to_string(maxEnergy));
}

int64_t Energy::PeriodTicks() const {
    return kTicksPerMinute * restoreInMinutes;
}

int64_t Energy::ReadLaunchTime(int64_t now) {
    // No launch time yet counts from tick 0, so a fresh install starts full.
    const std::string text = Prefs::GetString("lastTimeLaunch", "0");
    const std::optional<int64_t> ticks = ParseTicks(text);
    if (ticks && *ticks >= 0 && *ticks <= now) return *ticks;
    Log::Error("ENERGY: the stored 'lastTimeLaunch' '" + text +
               (ticks ? "' is not a time before now" : "' is not a tick count") +
               "; energy comes back counting from now");
    return now;
}

int64_t Energy::ReadStock() const {
    const std::string text = Prefs::GetString("timeStock", "0");
    std::optional<int64_t> ticks = ParseTicks(text);
    if (!ticks) {
        Log::Error("ENERGY: the stored 'timeStock' '" + text +
                   "' is not a tick count; the time towards the next unit starts at 0");
        ticks = 0;
    }
    // More than a period can only be stored without refilling (the stock then just grows).
    return std::clamp<int64_t>(*ticks, 0, restoreInMinutes >= 1 ? PeriodTicks() : INT64_MAX);
}

void Energy::Settle(int64_t now) {
    if (now < last_) {
        Log::Info("ENERGY: the clock went back; energy comes back counting from now");
        last_ = now;
    }
    // Both are within 0 ... now, so the difference cannot overflow; the sum may.
    const int64_t elapsed = now - last_;
    stock_ = stock_ > INT64_MAX - elapsed ? INT64_MAX : stock_ + elapsed;
    last_ = now;
    nextUnitAt_.reset();
    if (restoreInMinutes >= 1) {
        const int64_t period = PeriodTicks();
        const int64_t units = stock_ / period;
        // Whole periods are used up even at a full count: time is not banked.
        stock_ %= period;
        _count = std::clamp(
            math::SaturatingAdd(_count, static_cast<int>(std::min<int64_t>(units, INT_MAX))), 0,
            std::max(maxEnergy, 0));
        nextUnitAt_ = now + (period - stock_);
    }
    Prefs::SetInt("energy", _count);
    Prefs::SetString("timeStock", std::to_string(stock_));
    Prefs::SetString("lastTimeLaunch", std::to_string(last_));
    Prefs::Save();
    ShowCount();
}

void Energy::Refill() {
    const int64_t now = Application::LocalNowTicks();
    if (!refilled_) {
        refilled_ = true;
        _count = startEnergy();
        last_ = ReadLaunchTime(now);
        stock_ = ReadStock();
    } else if (now >= last_ && (!nextUnitAt_ || now < *nextUnitAt_)) {
        return;  // nothing due yet: no write
    }
    Settle(now);
}

std::optional<int64_t> Energy::TicksToNextUnit() const {
    if (!nextUnitAt_) return std::nullopt;
    return std::max<int64_t>(0, *nextUnitAt_ - Application::LocalNowTicks());
}

std::string Energy::Countdown(int64_t ticks) {
    const int64_t s = SecondsUp(ticks);
    if (s < 3600) return std::to_string(s / 60) + ":" + TwoDigits(s % 60);
    return std::to_string(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string Energy::WithCountdown(const char* key, const char* fallbackKey) const {
    const std::optional<int64_t> wait = TicksToNextUnit();
    if (!wait) return Localization::getText(fallbackKey);
    std::string text = Localization::getText(key);
    const std::string countdown = Countdown(*wait);
    if (text.find("{0}") == std::string::npos) return text + " " + countdown;
    return FillMarks(std::move(text), {{"{0}", countdown}});
}

void Energy::ShowEmptyNotice() {
    Refill();
    noticeLeft_ = noticeSeconds;
    noticeShownSeconds_ = -1;
    ShowNoticeText();
    Log::Info("ENERGY: " + WithCountdown("no_energy_next_in", "no_energy"));
}

void Energy::ShowNoticeText() {
    if (!emptyNotice) return;
    const bool shown = noticeLeft_ > 0 && _count <= 0;
    emptyNotice->SetActive(shown);
    Text* text = shown ? emptyNotice->GetComponentInChildren<Text>(true) : nullptr;
    if (!text) return;
    // A new text only when the countdown moves on by a second.
    const std::optional<int64_t> wait = TicksToNextUnit();
    const int64_t seconds = wait ? SecondsUp(*wait) : -2;
    if (seconds == noticeShownSeconds_) return;
    noticeShownSeconds_ = seconds;
    text->setText(WithCountdown("no_energy_next_in", "no_energy"));
}

void Energy::Forget() {
    refilled_ = false;
    nextUnitAt_.reset();
    stock_ = 0;
    last_ = 0;
    noticeLeft_ = 0;
    _count = std::max(maxEnergy, 0);
    ShowNoticeText();
    Log::Info("ENERGY: progress deleted; the next start counts as a first launch");
}

void Energy::Awake() {
    if (!KeepFirstCopy(Instance, *this, KeptCopy::SurvivesLoads)) {
        // The main menu was loaded again: the first counter stays in charge
        // and shows itself on this scene's energy bar.
        Energy* first = Instance.get();
        if (label) first->label = label;
        if (emptyNotice) first->emptyNotice = emptyNotice;
        first->noticeLeft_ = 0;
        if (first->refilled_) first->ShowCount();
        first->ShowNoticeText();
        gameObject().RemoveComponent(this);
        return;
    }
    ShowNoticeText();
}

void Energy::Start() {
    Refill();
}

void Energy::Update() {
    // A unit that came due while the game runs (a cheap comparison otherwise).
    Refill();
    if (noticeLeft_ > 0) {
        noticeLeft_ -= Time::unscaledDeltaTime();
        ShowNoticeText();
    }
    if (!debugKeys) return;
    if (Input::GetKey(KeyCode::W)) ChangeEnergy(1);
    if (Input::GetKey(KeyCode::S)) ChangeEnergy(-1);
}

void Energy::OnDestroy() {
    ReleaseFirstCopy(Instance, *this);
}

}  // namespace cs
