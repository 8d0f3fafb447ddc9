#include "progress/Energy.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/Store.h"

namespace cs {
namespace {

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

std::optional<int64_t> Energy::ReadTicks(const char* key) {
    const std::string text = Prefs::GetString(key, "0");
    int64_t value = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc() || end != last || text.empty()) {
        Log::Error(std::string("ENERGY: the stored '") + key + "' is not a tick count: '" + text +
                   "'; no refill this time");
        return std::nullopt;
    }
    return value;
}

void Energy::WriteTimeStock(int64_t ticks) {
    Prefs::SetString("timeStock", std::to_string(ticks));
}

void Energy::WriteLastTimeLaunched(int64_t ticks) {
    Prefs::SetString("lastTimeLaunch", std::to_string(ticks));
    Prefs::Save();
}

void Energy::Refill() {
    if (refilled_) return;
    refilled_ = true;
    _count = startEnergy();
    const std::optional<int64_t> last = ReadTicks("lastTimeLaunch");
    if (!last) return;
    const std::optional<int64_t> stock = ReadTicks("timeStock");
    if (!stock) return;
    int64_t timeStock = WrappingAdd(*stock, WrappingSub(Application::LocalNowTicks(), *last));
    WriteTimeStock(timeStock);
    // Saving the launch time also makes the stock just written durable.
    WriteLastTimeLaunched(Application::LocalNowTicks());
    if (restoreInMinutes >= 1) {
        const int units = WholeMinutes(timeStock) / restoreInMinutes;
        if (units >= 1) {
            // Whole periods are used up even at a full count: time is not banked.
            setCount(math::SaturatingAdd(_count, units));
            WriteTimeStock(timeStock % (kTicksPerMinute * restoreInMinutes));
        }
    }
    ShowCount();
}

void Energy::Awake() {
    if (Instance && Instance.get() != this) {
        // The main menu was loaded again: the first counter stays in charge
        // and shows itself on this scene's energy bar.
        Energy* first = Instance.get();
        if (label) first->label = label;
        if (first->refilled_) first->ShowCount();
        gameObject().RemoveComponent(this);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());
}

void Energy::Start() {
    Refill();
}

void Energy::Update() {
    // Test keys, one unit per frame held.
    if (Input::GetKey(KeyCode::W)) ChangeEnergy(1);
    if (Input::GetKey(KeyCode::S)) ChangeEnergy(-1);
}

void Energy::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace cs
