/*
 * Plays sprite frames by turning elapsed time into a frame count, so a slow update skips pictures
 * instead of slowing the animation. A play call sets the state, Update picks the sequence or the
 * range path by whether the sequence is empty, and ShowCurrent puts the picture on the renderer.
 * Public frame numbers start at 1, the stored indices at 0.
 */
#include "screen2d/MAnimatedSprite.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace cs {

void MAnimatedSprite::Start() {
    sr = GetComponent<SpriteRenderer>();
    _current = 0;
}

void MAnimatedSprite::ShowCurrent() {
    if (frames.empty() || _current < 0 || _current >= framesTotal()) return;
    const Sprite* next = frames[_current].get();
    if (next == _currentFrame) return;
    _currentFrame = next;
    // Looked up here too, since play may be called before Start.
    if (!sr) sr = GetComponent<SpriteRenderer>();
    if (next && sr) sr->sprite = frames[_current];
}

void MAnimatedSprite::play(int startFrame, int endFrame, bool playOnce, Func complete) {
    _startFrame = startFrame - 1;
    playing = false;
    if (endFrame <= 0) endFrame = framesTotal();
    once = playOnce;
    _endFrame = endFrame - 1;
    if (playOnce) _complete = std::move(complete);
    _current = _startFrame;
    // A new play starts from its own first frame, not where an earlier
    // play's clock stood.
    time = 0;
    sequence.clear();
    ShowCurrent();
    playing = true;
}

void MAnimatedSprite::play(const std::vector<int>& frameNumbers, bool playOnce, Func complete) {
    playing = false;
    if (frameNumbers.empty()) return;
    const int first = frameNumbers.front();
    if (first < 1 || first > framesTotal()) {
        sequence = frameNumbers;
        return;
    }
    // The range play sets the clock, callback and first picture but empties the sequence, so the
    // sequence is stored after it.
    play(first, -1, playOnce, std::move(complete));
    sequence = frameNumbers;
}

void MAnimatedSprite::stop(bool complete) {
    playing = false;
    if (complete && _complete) {
        // Moved out and cleared before the call, so the callback runs once and may start a new
        // play with its own callback.
        Func f = std::move(_complete);
        _complete = nullptr;
        f(*this);
    }
}

void MAnimatedSprite::gotoAndStop(int frame) {
    _current = std::max(0, std::min(frame - 1, framesTotal() - 1));
    ShowCurrent();
}

void MAnimatedSprite::dispose() {
    frames.clear();
    sequence.clear();
    Destroy(&gameObject());
}

void MAnimatedSprite::Finish() {
    playing = false;
    // Cleared before the callback runs; clearing afterwards would wipe a sequence the callback has
    // just started.
    sequence.clear();
    stop(true);
}

void MAnimatedSprite::Update() {
    if (paused || !playing) return;
    time += Time::deltaTime();
    const int n = static_cast<int>(time * fps);
    if (!sequence.empty())
        UpdateSequence(n);
    else
        UpdateRange(n);
}

void MAnimatedSprite::UpdateSequence(int n) {
    const int count = static_cast<int>(sequence.size());
    // Once: done when the clock has passed the last entry's slot, even when a
    // long frame jumps over it.
    if (once && n >= count) return Finish();
    const int t = sequence[n % count];
    if (t < 1 || t > framesTotal()) return Finish();
    _current = t - 1;
    ShowCurrent();
}

void MAnimatedSprite::UpdateRange(int n) {
    const int count = _endFrame - _startFrame + 1;
    if (count <= 0) return;  // no frames in the range: it stands on its start frame
    if (once && n >= count) {
        _current = _endFrame;
        ShowCurrent();
        playing = false;
        stop(true);
        return;
    }
    // Frames 2 to 5 have start index 1 and count 4, so n = 6 gives 1 + 6 % 4 = 3, which is frame
    // 4.
    _current = _startFrame + n % count;
    ShowCurrent();
}

}  // namespace cs
