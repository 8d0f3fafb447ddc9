#include "progress/Energy.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "data/Localization.h"
#include "platform/core/Engine.h"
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

// The stored arithmetic is that of signed 64-bit integers that wrap, so a
// stored value out of all reason cannot make it undefined.
int64_t WrappingAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrappingSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

// Whole minutes in a duration of ticks, truncated toward zero.
int WholeMinutes(int64_t ticks) {
    const double minutes =
        static_cast<double>(ticks) / static_cast<double>(Energy::kTicksPerMinute);
    return static_cast<int>(
        std::clamp(minutes, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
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
    return Prefs::GetInt("energy", maxEnergy);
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

std::optional<int64_t> Energy::ReadTicks(const char* key) {
    const std::string text = Prefs::GetString(key, "0");
    const std::optional<int64_t> value = ParseTicks(text);
    if (!value)
        Log::Error(std::string("ENERGY: the stored '") + key + "' is not a tick count: '" + text +
                   "'; no refill this time");
    return value;
}

void Energy::Settle(int64_t now) {
    stock_ = WrappingAdd(stock_, WrappingSub(now, last_));
    last_ = now;
    nextUnitAt_.reset();
    if (restoreInMinutes >= 1) {
        const int units = WholeMinutes(stock_) / restoreInMinutes;
        if (units >= 1) {
            // Whole periods are used up even at a full count: time is not banked.
            _count = std::clamp(math::SaturatingAdd(_count, units), 0, std::max(maxEnergy, 0));
            stock_ %= PeriodTicks();
        }
        nextUnitAt_ = WrappingAdd(now, WrappingSub(PeriodTicks(), stock_));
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
        const std::optional<int64_t> last = ReadTicks("lastTimeLaunch");
        if (!last) return;
        const std::optional<int64_t> stock = ReadTicks("timeStock");
        if (!stock) return;
        last_ = *last;
        stock_ = *stock;
    } else if (!nextUnitAt_ || now < *nextUnitAt_) {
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
    const size_t at = text.find("{0}");
    const std::string countdown = Countdown(*wait);
    if (at == std::string::npos) return text + " " + countdown;
    return text.replace(at, 3, countdown);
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

void Energy::Awake() {
    if (Instance && Instance.get() != this) {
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
    Instance = this;
    DontDestroyOnLoad(&gameObject());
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
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace cs
