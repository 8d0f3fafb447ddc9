#pragma once
// How often a full-screen advert may open, as advert networks cap them: none
// in the first minute of a session, then at most one per interval. Times are
// seconds since the session began (the engine's unscaled time), so a pause
// counts as play: the player is still in front of the game.
namespace cs {

class AdFrequencyCap {
public:
    float firstAfter = 60;  // no advert before this many seconds into the session
    float interval = 90;    // seconds at least from one advert's opening to the next

    bool Allows(double now) const;
    void Shown(double now) { lastShown_ = now; }

private:
    double lastShown_ = -1;  // none yet
};

}  // namespace cs
