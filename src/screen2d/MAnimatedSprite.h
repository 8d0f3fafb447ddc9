#pragma once
// Frame-by-frame animation from a list of pictures on the object's sprite
// renderer: a range of frames or a sequence of frame numbers (both from 1),
// looping or once with a completion callback. Each play starts its clock
// from the first frame it names.
#include <functional>
#include <vector>

#include "platform/render/Texture.h"
#include "screen2d/MSpriteParking.h"

namespace cs {

class MAnimatedSprite : public MSpriteParking {
public:
    CS_COMPONENT(MAnimatedSprite)
    using Func = std::function<void(MAnimatedSprite&)>;

    std::vector<SpriteRef> frames;
    float fps = 12;  // frames per second
    bool once = false;
    bool playing = false;
    bool paused = false;

    // Frames startFrame ... endFrame (from 1; endFrame <= 0: the last one).
    void play(int startFrame, int endFrame, bool once, Func complete = nullptr);
    // The frames in the order given (numbers from 1).
    void play(const std::vector<int>& sequence, bool once, Func complete = nullptr);
    // With complete, the stored completion callback runs.
    void stop(bool complete);
    // Shows one frame (clamped to those there are); playing is left as it is.
    void gotoAndStop(int frame);
    void reset() { gotoAndStop(1); }
    // Forgets the frames and the sequence and destroys the object.
    void dispose();
    // Holds the advance where it is; resume() lets it go on.
    void pause() { paused = true; }
    void resume() { paused = false; }

    int currentFrame() const { return _current + 1; }
    int framesTotal() const { return static_cast<int>(frames.size()); }

    void Start() override;
    void Update() override;

private:
    void ShowCurrent();
    void Finish();
    void UpdateSequence(int n);
    void UpdateRange(int n);

    Ref<SpriteRenderer> sr;
    Func _complete;
    int _current = 0;
    int _startFrame = 0;
    int _endFrame = 0;
    const Sprite* _currentFrame = nullptr;
    float time = 0;
    std::vector<int> sequence;  // empty: a range play
};

}  // namespace cs
