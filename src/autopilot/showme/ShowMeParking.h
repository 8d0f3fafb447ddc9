#pragma once
// "Show me" in the level's pause menu: the autopilot takes the player's car
// from where it stands and parks it through the rest of the level while the
// player watches; their keys, touches and tilt do not steer meanwhile.
//
// Pausing while it drives offers "Take over" in place of "Show me": Resume
// lets the autopilot go on, as a player who only looked at the menu
// expects, and Take over hands the car back at once. A win the autopilot
// had a hand in pays nothing (GameActivity::MarkAssisted). When it gives up
// (no path, out of time) the HUD says why and the car is the player's again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace cs {

class Autopilot;

class ShowMeParking : public Component {
public:
    CS_COMPONENT(ShowMeParking)

    Ref<GameObject> showMeButton;    // the pause menu's "Show me"
    Ref<GameObject> takeOverButton;  // in its place while the autopilot drives
    Ref<GameObject> notice;          // the HUD's strip: the autopilot drives, or why it gave up
    Ref<Text> noticeText;            // its line
    float noticeSeconds = 5.f;       // seconds of game time a gave-up line stays

    void Start() override;
    void Update() override;

    // The pause menu's buttons: both resume the level.
    void OnShowMe();
    void OnTakeOver();

    // True while the autopilot drives the car for the player.
    bool watching() const { return watching_; }
    // The translation key of the HUD's line for the autopilot's failure
    // ("no path: ...", "out of time", ...): a search that found no way out
    // at all reads differently from one that stopped at its bound.
    static const char* FailureKey(const std::string& failure);

private:
    void ShowWatching(bool on);
    void Say(const char* key);
    void HandBack();

    Ref<Autopilot> pilot_;
    bool watching_ = false;
    float noticeLeft_ = 0;  // seconds until a gave-up line goes; 0: it stays
};

}  // namespace cs
