#pragma once
// The level run: places the chosen car at the level's start point, counts
// the time down, takes health on hard hits and ends the level with the
// reward and the stars earned (won) or the loss sound.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/DriveReplay.h"
#include "level/InsideLinesRule.h"
#include "level/LevelSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/serialize/TemplateRef.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cs {

class VehicleCameraController;
class BayInset;
class BoxCollider;
class TriggersSystem;

class GameActivity : public Component {
public:
    CS_COMPONENT(GameActivity)

    // What the player has to do right now; chooses the indicator shown.
    enum class GameState { FollowTrigger = 0, AlignTrigger = 1, CompletingTrigger = 2 };

    int health = 3;
    Ref<Text> timeText;
    Ref<Text> healthText;
    Ref<GameObject> pointerImg;
    Ref<GameObject> alignImg;
    // Shown instead of alignImg while the car is in a nose-in bay tail
    // first; may be absent.
    Ref<GameObject> wrongWayImg;
    // alignImg's label: says which way to move ("Forward a little"); may be absent.
    Ref<Text> alignText;
    // The top-down inset of the active bay, shown while the car is in or
    // near it; may be absent.
    Ref<BayInset> bayInset;
    Ref<GameObject> progressImg;
    static inline Ref<GameActivity> Instance;
    std::vector<Ref<LevelSettings>> levels;
    std::vector<TemplateRef> cars;
    Ref<Text> mLabel;
    Ref<Text> moneyLabel;
    Ref<Text> addMoneyLabel;
    GameState state = GameState::FollowTrigger;
    bool wrongWay = false;  // with AlignTrigger: covered, but facing out of a nose-in bay
    Ref<AudioSource> addMoneySound;
    AudioClipRef winSound;
    AudioClipRef looseSound;
    // The end screen's goal under the third star; written on start with the
    // level's star time.
    Ref<Text> starTimeGoal;
    // The HUD's "Level 3", in the player's language; may be absent.
    Ref<Text> levelText;
    // A red glow round the screen's edge, hidden until a hit: it lights up
    // at its scene colour and fades out over kHitFlashSeconds; may be absent.
    Ref<Image> hitFlash;
    static constexpr float kHitFlashSeconds = 0.45f;
    // The chase view's jolt on a hit (metres, seconds).
    static constexpr float kHitShakeMetres = 0.08f;
    static constexpr float kHitShakeSeconds = 0.3f;
    // The HUD's line that says why the level was lost ("Time is up!"), shown
    // from the moment of the loss until the end screen; both may be absent.
    Ref<GameObject> lossNotice;
    Ref<Text> lossNoticeText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Damage(int damage);
    void TriggerCompleting(float value);
    void Win();
    // Ends the level as lost; reason: the translation key that says why.
    void Lose(const char* reason);
    // The autopilot has driven the car in this run ("Show me"): a win from
    // now on pays no reward, earns no stars and unlocks nothing, even when
    // the player takes over for the last metres.
    void MarkAssisted() { assisted_ = true; }
    bool assisted() const { return assisted_; }
    // This run replays the level's stored best drive (asked for with
    // LevelsInfo::replayRequested): a watching camera, no reward, nothing stored.
    bool replaying() const { return replayer_ != nullptr; }
    // This run's drive so far (null while replaying).
    const DriveRecorder* recorder() const { return recorder_.get(); }
    Routine Timer();
    Routine AddMoney(float start, float end, float delta);

    float timeLeft() const { return time; }
    // Health the car has lost so far.
    int hits() const { return startHealth_ - health; }
    // True once Win or Lose has run: the countdown stops and later end
    // requests are ignored, so a won level never plays the loss afterwards.
    bool ended() const { return ended_; }
    GameObject* car() const { return car_.get(); }
    // What alignImg's label says now.
    ParkHint hint() const { return shownHint_; }

    // "mm:ss" of whole seconds (hours dropped); the buffer form allocates
    // nothing, for the label set while the level runs.
    using TimeBuffer = std::array<char, 16>;
    static std::string_view FormatTime(float seconds, TimeBuffer& out);
    static std::string FormatTime(float seconds);
    // A money amount as the labels show it: up to 7 significant digits.
    static std::string FormatMoney(float amount);
    // "Level n" from the translation table's "level_number" row ("{n}" marks the number).
    static std::string LevelLabel(int level);
    // The whole amount a float stands for, held to the range of int.
    static int WholeAmount(float amount);

private:
    // The run's frame (counted from its start) and the car's pose the level
    // ended on, in the log: a replayed drive ends on the same line as the
    // drive did, in a window as headless.
    void LogEnd(const char* how) const;
    bool PlaceCar(const LevelSettings& record);
    // Hooks the car to a recorder of the drive, or to the stored best drive
    // when a replay was asked for and there is one.
    void HookDriver(GameObject& car);
    void PayReward();
    void HideMoney();
    void BackToMenu(const std::string& why);
    void ShowHit();
    void FadeHitFlash();
    void ShowBayView();

    float time = 0;
    int startHealth_ = 0;
    int starTime_ = 0;
    bool ended_ = false;
    bool assisted_ = false;
    int64_t startFrame_ = 0;  // the engine's frame the run started on
    Ref<GameObject> car_;
    Ref<BoxCollider> carBody_;
    Ref<TriggersSystem> system_;
    ParkHint shownHint_ = ParkHint::None;
    bool hintShown_ = false;  // alignText has been written once
    // Each hint's text, translated once as the run starts: a hint that
    // changes while the car moves then takes no allocation.
    std::array<std::string, static_cast<size_t>(ParkHint::NoseIn) + 1> hintTexts_;
    Ref<Image> progressFill_;
    Ref<VehicleCameraController> camera_;
    std::unique_ptr<DriveRecorder> recorder_;
    std::unique_ptr<DriveReplayer> replayer_;
    float flashLeft_ = 0;           // s the hit flash still shows
    float flashAlpha_ = 1;          // its scene colour's alpha, the flash's peak
    uint64_t winSubscription_ = 0;  // 0: not subscribed
};

}  // namespace cs
