#include "level/GameActivity.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "data/Localization.h"
#include "level/BayInset.h"
#include "level/GameMenuParking.h"
#include "level/MultipleTrigger.h"
#include "level/NoseInRule.h"
#include "level/PlayerCarParking.h"
#include "level/ReplayCamera.h"
#include "level/SoundPlayer.h"
#include "level/StarRule.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Store.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/GarageState.h"
#include "progress/LevelsInfo.h"

namespace cs {

namespace {
// The health and money labels change while the level runs: their numbers are
// formatted on the stack, never on the heap.
void ShowNumber(Text* label, long value) {
    if (!label) return;
    char buf[24];
    const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    label->setText(std::string_view(buf, static_cast<size_t>(end - buf)));
}
}  // namespace

void GameActivity::Awake() {
    Instance = this;
}

void GameActivity::Start() {
    for (size_t i = 0; i < hintTexts_.size(); ++i) {
        const char* key = HintKey(static_cast<ParkHint>(i));
        hintTexts_[i] = Localization::getText(key ? key : "align");
    }
    const int level = LevelsInfo::CurrentLevel();
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[index]) {
        BackToMenu("no settings record for level " + std::to_string(level));
        return;
    }
    LevelSettings& record = *levels[index];
    record.gameObject().SetActive(true);
    startFrame_ = Time::frameCount();
    time = static_cast<float>(record.timeToComplete);
    starTime_ = record.starTime;
    startHealth_ = health;
    if (starTimeGoal) starTimeGoal->setText(StarGoalText(kMaxStars, starTime_));
    if (levelText) levelText->setText(LevelLabel(level));

    if (!PlaceCar(record)) return;
    system_ = FindObjectOfType<TriggersSystem>();

    winSubscription_ = TriggersSystem::SubscribeCompleted([this] { Win(); });
    StartCoroutine(Timer());
    ShowNumber(healthText.get(), health);
    if (progressImg) progressFill_ = progressImg->GetComponent<Image>();
    if (hitFlash) {
        flashAlpha_ = hitFlash->color().a;
        hitFlash->gameObject().SetActive(false);
    }
}

bool GameActivity::PlaceCar(const LevelSettings& record) {
    const int carId = GarageState::carID;
    if (carId < 0 || carId >= static_cast<int>(cars.size()) || !cars[carId]) {
        BackToMenu("no car template for car " + std::to_string(carId));
        return false;
    }
    if (!record.startPoint) {
        BackToMenu("level " + std::to_string(LevelsInfo::CurrentLevel()) + " has no start point");
        return false;
    }
    const Transform& start = record.startPoint->transform();
    GameObject* car = Instantiate(cars[carId], start.position(), start.rotation());
    if (!car) {
        BackToMenu("car template " + std::to_string(carId) + " could not be made");
        return false;
    }
    car_ = car;
    for (BoxCollider* box : car->GetComponentsInChildren<BoxCollider>())
        if (!box->isTrigger) {
            carBody_ = box;
            break;
        }
    Log::Info("LEVEL: level " + std::to_string(LevelsInfo::CurrentLevel()) + " with car " +
              std::to_string(carId) + " '" + car->name() + "'");

    Camera* cam = Camera::main();
    if (cam) {
        if (auto* follow = cam->GetComponent<VehicleCameraController>()) {
            camera_ = follow;
            follow->followTarget = &car->transform();
            if (auto* player = car->GetComponent<PlayerCarParking>())
                follow->fixedTarget = player->driverPoint;
        }
        Transform& camT = cam->transform();
        camT.setPosition(car->transform().position() - 2.f * car->transform().forward());
        camT.LookAt(car->transform().position());
    }
    HookDriver(*car);
    return true;
}

void GameActivity::HookDriver(GameObject& car) {
    auto* vehicle = car.GetComponent<VehicleController>();
    if (!vehicle) return;
    const bool replay = LevelsInfo::replayRequested;
    LevelsInfo::replayRequested = false;
    DriveRecord best;
    if (replay && LoadBestDrive(LevelsInfo::CurrentLevel(), best)) {
        replayer_ = std::make_unique<DriveReplayer>(std::move(best));
        vehicle->driverHook = replayer_.get();
        Log::Info("REPLAY: level " + std::to_string(LevelsInfo::CurrentLevel()) + ", " +
                  std::to_string(replayer_->drive().steps) + " steps, " +
                  std::to_string(replayer_->drive().stars) + " stars");
        // The replay is watched from a camera of its own, circling the car.
        if (Camera* cam = Camera::main()) {
            if (camera_) camera_->setEnabled(false);
            auto* watch = cam->GetComponent<ReplayCamera>();
            if (!watch) watch = cam->gameObject().AddComponent<ReplayCamera>();
            watch->target = &car.transform();
        }
        // Nothing to drive: the pedals and arrows go while the replay plays.
        if (GameMenuParking* menu = GameMenuParking::Instance.get())
            if (GameObject* controls = menu->userPanel.get()) controls->SetActive(false);
        return;
    }
    recorder_ = std::make_unique<DriveRecorder>();
    vehicle->driverHook = recorder_.get();
}

// A level that cannot be set up is an error that returns the player to the
// menu, never a crash.
void GameActivity::BackToMenu(const std::string& why) {
    Log::Error("LEVEL: " + why + "; back to the main menu");
    ended_ = true;
    LevelsInfo::LoadLevel(0);
}

void GameActivity::OnDestroy() {
    // The car may outlive this run's hooks by a frame of the scene's teardown.
    if (GameObject* c = car_.get())
        if (auto* vehicle = c->GetComponent<VehicleController>()) vehicle->driverHook = nullptr;
    if (winSubscription_) TriggersSystem::UnsubscribeCompleted(winSubscription_);
    winSubscription_ = 0;
}

std::string_view GameActivity::FormatTime(float seconds, TimeBuffer& out) {
    const long whole = static_cast<long>(std::floor(seconds));
    const long minutes = (whole / 60) % 60;
    const long secs = whole % 60;
    const int n = std::snprintf(out.data(), out.size(), "%02ld:%02ld", minutes, secs);
    return std::string_view(out.data(), static_cast<size_t>(std::clamp(n, 0, 15)));
}

std::string GameActivity::FormatTime(float seconds) {
    TimeBuffer buf;
    return std::string(FormatTime(seconds, buf));
}

std::string GameActivity::FormatMoney(float amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(amount));
    return buf;
}

std::string GameActivity::LevelLabel(int level) {
    return FillMarks(Localization::getText("level_number"), {{"{n}", std::to_string(level)}});
}

Routine GameActivity::Timer() {
    for (;;) {
        if (ended_) co_return;
        if (time <= 0) {
            Lose("time_up");
            co_return;
        }
        time -= 1;
        TimeBuffer shown;
        if (timeText) timeText->setText(FormatTime(time, shown));
        co_await WaitForSeconds(1);
    }
}

void GameActivity::Update() {
    FadeHitFlash();
    auto* menu = GameMenuParking::Instance.get();
    if (menu && menu->state != GameMenuParking::State::Normal) return;
    ShowBayView();
    if (progressImg) progressImg->SetActive(state == GameState::CompletingTrigger);
    if (pointerImg) pointerImg->SetActive(state == GameState::FollowTrigger);
    if (alignImg) alignImg->SetActive(state == GameState::AlignTrigger && !wrongWay);
    if (wrongWayImg) wrongWayImg->SetActive(state == GameState::AlignTrigger && wrongWay);
}

// The inset and the hint follow the car against the active bay's lines; the
// label's text changes only when the hint does.
void GameActivity::ShowBayView() {
    MultipleTrigger* target = system_ ? system_->Target() : nullptr;
    const InsideLinesRule* lines = target ? target->insideLines() : nullptr;
    const BoxCollider* body = carBody_.get();
    bool near = false;
    ParkHint hint = ParkHint::None;
    if (lines && body && car_ && !target->completed) {
        const BayFit fit = lines->Judge(*body);
        near = state != GameState::FollowTrigger || fit.distance < lines->nearDistance;
        if (near && bayInset) bayInset->Show(fit, lines->size);
        const NoseInRule* nose = target->noseIn();
        hint = HintFor(fit, !nose || nose->Admits(car_->transform()));
    }
    if (bayInset) bayInset->gameObject().SetActive(near);
    if (alignText && (hint != shownHint_ || !hintShown_)) {
        alignText->setText(hintTexts_[static_cast<size_t>(hint)]);
        hintShown_ = true;
    }
    shownHint_ = hint;
}

void GameActivity::TriggerCompleting(float value) {
    if (!progressFill_ && progressImg) progressFill_ = progressImg->GetComponent<Image>();
    if (progressFill_) progressFill_->setFillAmount(value);
}

void GameActivity::Damage(int damage) {
    if (ended_) return;
    ShowHit();
    if (health < 2) {
        health = 0;
        ShowNumber(healthText.get(), health);
        Lose("car_wrecked");
        return;
    }
    health -= damage;
    ShowNumber(healthText.get(), health);
}

void GameActivity::ShowHit() {
    if (camera_) camera_->Shake(kHitShakeMetres, kHitShakeSeconds);
    if (!hitFlash) return;
    flashLeft_ = kHitFlashSeconds;
    Color c = hitFlash->color();
    c.a = flashAlpha_;
    hitFlash->setColor(c);
    hitFlash->gameObject().SetActive(true);
}

// Unscaled time, so a flash never hangs on the screen under the pause menu.
void GameActivity::FadeHitFlash() {
    if (flashLeft_ <= 0 || !hitFlash) return;
    flashLeft_ -= Time::unscaledDeltaTime();
    if (flashLeft_ <= 0) {
        hitFlash->gameObject().SetActive(false);
        return;
    }
    Color c = hitFlash->color();
    c.a = flashAlpha_ * flashLeft_ / kHitFlashSeconds;
    hitFlash->setColor(c);
}

void GameActivity::LogEnd(const char* how) const {
    char line[160];
    Vector3 p{0, 0, 0};
    float heading = 0;
    if (const GameObject* c = car()) {
        p = c->transform().position();
        heading = c->transform().eulerAngles().y;
    }
    std::snprintf(line, sizeof line,
                  "LEVEL: level %d %s on frame %lld, car at (%.3f %.3f %.3f) heading %.2f",
                  LevelsInfo::CurrentLevel(), how,
                  static_cast<long long>(Time::frameCount() - startFrame_), p.x, p.y, p.z, heading);
    Log::Info(line);
}

void GameActivity::Lose(const char* reason) {
    if (ended_) return;
    ended_ = true;
    LogEnd("lost");
    if (GameMenuParking::Instance) GameMenuParking::Instance->OnLost(reason);
    if (SoundPlayer::Instance) SoundPlayer::Instance->Play(looseSound);
    HideMoney();
    // Said at once: the end screen follows only after the menu's end delay,
    // and a clock frozen at 00:00 alone does not tell the player it is over.
    if (lossNoticeText) lossNoticeText->setText(Localization::getText(reason));
    if (lossNotice) lossNotice->SetActive(true);
}

void GameActivity::HideMoney() {
    if (moneyLabel) moneyLabel->setEnabled(false);
    if (addMoneyLabel) addMoneyLabel->setEnabled(false);
    if (mLabel) mLabel->setEnabled(false);
}

void GameActivity::Win() {
    if (ended_) return;
    ended_ = true;
    LogEnd("won");
    if (replayer_) {
        // A replay shows a win already paid for.
        if (GameMenuParking::Instance) GameMenuParking::Instance->OnReplayEnd();
        HideMoney();
    } else if (assisted_) {
        // Watching the autopilot park earns nothing and writes nothing: the
        // player still has the level to win by their own driving.
        if (GameMenuParking::Instance) GameMenuParking::Instance->OnAssistedWin();
        Log::Info("LEVEL: level " + std::to_string(LevelsInfo::CurrentLevel()) +
                  " parked by the autopilot, no reward");
        HideMoney();
    } else {
        PayReward();
    }
    if (SoundPlayer::Instance) SoundPlayer::Instance->Play(winSound);
}

void GameActivity::PayReward() {
    const float old = static_cast<float>(GarageState::money());
    const float reward = static_cast<float>(LevelsInfo::CurrentLevel()) * 250.f;
    {
        // The reward, the unlock and the stars are stored in one save, now:
        // a crash while the end screen plays keeps all of them.
        PrefsBatch together;
        GarageState::addMoney(static_cast<int>(reward));
        const int stars = StarsEarned(hits(), time, starTime_);
        if (GameMenuParking::Instance)
            GameMenuParking::Instance->OnEnd(static_cast<int>(reward), stars);
        if (recorder_ && OfferBestDrive(LevelsInfo::CurrentLevel(), recorder_->Finish(stars)))
            Log::Info("REPLAY: level " + std::to_string(LevelsInfo::CurrentLevel()) +
                      "'s best drive kept, " + std::to_string(recorder_->steps()) + " steps");
    }
    // After the save: a run killed once this line is out has the win stored.
    Log::Info("LEVEL: level " + std::to_string(LevelsInfo::CurrentLevel()) + " won, reward " +
              FormatMoney(reward) + " stored");
    if (moneyLabel) moneyLabel->setText(FormatMoney(old));
    if (addMoneyLabel) addMoneyLabel->setText("+ " + FormatMoney(reward));
    StartCoroutine(AddMoney(old, static_cast<float>(GarageState::money()), 5000.f));
}

// A float amount as the whole number it stands for; the largest int stored
// is 2147483648 as a float, one past what an int holds.
int GameActivity::WholeAmount(float amount) {
    return static_cast<int>(std::clamp(static_cast<double>(amount), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}

// The money counts up on the end screen once its stars have filled, so the
// player sees it rise; the reward of the win stays beside it.
Routine GameActivity::AddMoney(float start, float end, float delta) {
    while (GameMenuParking::Instance && !GameMenuParking::Instance->endScreenSettled())
        co_await NextFrame();
    if (addMoneySound) addMoneySound->Play();
    while (start < end) {
        co_await WaitForSeconds(0.1);
        start += Time::unscaledDeltaTime() * delta;
        if (start >= end) break;  // a step past the end shows the end at once
        ShowNumber(moneyLabel.get(), WholeAmount(start));
    }
    if (addMoneySound) addMoneySound->Stop();
    ShowNumber(moneyLabel.get(), WholeAmount(end));
}

}  // namespace cs
