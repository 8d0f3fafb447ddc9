/*
 * Plays sprites inside the engine and checks what they show from step to step. The animation tests
 * share one sprite of five frames: each starts a play, steps the engine, and compares the pictures
 * seen, the completion count or the current frame. Note must follow play directly where the
 * opening picture matters, since Watch looks only after a step. The last test covers turn, colour
 * and drawn size.
 */
#include <vector>

#include "Screen2DFixture.h"
#include "screen2d/MAnimatedSprite.h"
#include "screen2d/MSpriteParking.h"

namespace cs::test {
namespace {

class Animation : public Screen2DFixture {
protected:
    MAnimatedSprite* anim = nullptr;
    std::vector<int> shown;  // frame numbers shown, each change once
    int completions = 0;

    void SetUp() override {
        anim = Sprite<MAnimatedSprite>("Spinner", 10, 10);
        for (int i = 0; i < 5; ++i) anim->frames.push_back(Picture(10 + i, 10));
        anim->fps = 10;  // a frame every 6 engine frames
        Frame();         // start
    }
    // Looks the renderer's sprite up in the frame list and gives its number counted from 1, as
    // play takes it; 0 means it is none of them.
    int FrameOnScreen() const {
        const SpriteRef& s = anim->GetComponent<SpriteRenderer>()->sprite;
        for (int i = 0; i < anim->framesTotal(); ++i)
            if (anim->frames[i] == s) return i + 1;
        return 0;
    }
    void Watch(double seconds) {
        // The cast only cuts off, so 0.5 is added to round to the nearest step: 0.95 s gives 57.5
        // and so 57 steps.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
            Note();
        }
    }
    void Note() {
        const int f = FrameOnScreen();
        if (shown.empty() || shown.back() != f) shown.push_back(f);
    }
    MAnimatedSprite::Func Count() {
        return [this](MAnimatedSprite&) { ++completions; };
    }
};

TEST_F(Animation, ALoopingRangeFromTwoToTheLastFrameRepeats) {
    anim->play(2, 0, false);
    Note();
    // An end of 0 stands for the last frame. 57 steps hold nine changes of 6 steps each, which
    // with the frame noted at the start makes ten entries.
    Watch(0.95);
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 2, 3, 4, 5, 2, 3}));
    EXPECT_TRUE(anim->playing);
}

TEST_F(Animation, PlaysOnceThenReportsCompletionOnce) {
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<int> expect;
        int last;
    } cases[] = {
        {"range 1 to 3", [&] { anim->play(1, 3, true, Count()); }, {1, 2, 3}, 3},
        {"sequence 1, 3, 2",
         [&] {
             anim->play({1, 3, 2}, true, Count());
         },
         {1, 3, 2},
         2},
        {"sequence meeting 0",
         [&] {
             // A number without a frame, 0 here or 9 of 5 below, ends the run on the frame before
             // it, and completion is still reported.
             anim->play({1, 0, 2}, true, Count());
         },
         {1},
         1},
        {"sequence above the count",
         [&] {
             anim->play({4, 9}, true, Count());
         },
         {4},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        completions = 0;
        c.play();
        Note();
        Watch(1.5);
        EXPECT_EQ(shown, c.expect);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(anim->playing);
        EXPECT_EQ(anim->currentFrame(), c.last);
    }
}

TEST_F(Animation, TheCompletionComesAfterTheLastFrameHadItsSlot) {
    anim->play(4, 5, true, Count());
    // Frame 5 has its slot from 0.1 s to 0.2 s, so the checks at 0.15 s and 0.25 s fall on either
    // side of its end.
    Watch(0.15);  // frame 5 is up at 0.1 s
    EXPECT_EQ(anim->currentFrame(), 5);
    EXPECT_EQ(completions, 0);
    Watch(0.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(Animation, ANewPlayStartsFromItsOwnFirstFrame) {
    anim->play(1, 0, false);
    Watch(0.35);
    anim->play(1, 0, false);
    Frame();
    EXPECT_EQ(FrameOnScreen(), 1);
}

TEST_F(Animation, PauseHoldsTheFrameAndResumeGoesOn) {
    anim->play(1, 0, false);
    Watch(0.15);
    anim->pause();
    const int held = FrameOnScreen();
    Watch(0.5);
    EXPECT_EQ(FrameOnScreen(), held);
    EXPECT_TRUE(anim->playing) << "a paused animation is still playing";
    anim->resume();
    Watch(0.1);
    EXPECT_NE(FrameOnScreen(), held);
}

TEST_F(Animation, StopAndGotoAndStop) {
    anim->play(1, 0, true, Count());
    // With false the run ends without its callback; with true, as below, the callback has run by
    // the time stop returns.
    anim->stop(false);
    Watch(0.5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(FrameOnScreen(), 1);
    anim->play(1, 0, true, Count());
    anim->stop(true);
    anim->stop(true);
    EXPECT_EQ(completions, 1) << "the callback is cleared before it runs";
    // Numbers out of range go to the nearest end: 0 to 1, 99 to 5. Frame 3 comes last, so the
    // reset below has a frame to go back from.
    for (auto [go, expect] : {std::pair{0, 1}, {99, 5}, {3, 3}}) {
        anim->gotoAndStop(go);
        EXPECT_EQ(FrameOnScreen(), expect) << go;
    }
    anim->reset();
    EXPECT_EQ(anim->currentFrame(), 1);
}

class SpriteProperties : public Screen2DFixture {};

TEST_F(SpriteProperties, TurnTintAndDrawnSizeOfAGroup) {
    auto* s = Sprite<MSpriteParking>("Card", 200, 100, {1, 2, 0});
    s->setRotation(-90);
    EXPECT_NEAR(s->rotation(), 270, 1e-3);
    s->setRotation(0);
    EXPECT_EQ(s->color(), Color(0, 0, 0, 0));
    s->setColor({1, 0, 0, 1});
    EXPECT_EQ(s->GetComponent<SpriteRenderer>()->color, Color(1, 0, 0, 1));

    EXPECT_NEAR(s->width(), 2, 1e-4);
    EXPECT_NEAR(s->height(), 1, 1e-4);
    // A child sprite sticking out to the right widens the group.
    Sprite<MSpriteParking>("Badge", 100, 100, {2.5f, 2, 0}, &s->transform());
    // 100 pixels make one unit: the card, centred on 1, spans 0 ... 2 and the badge, centred on
    // 2.5, spans 2 ... 3, together 3.
    EXPECT_NEAR(s->width(), 3, 1e-4);
    s->setScaleX(2);
    EXPECT_NEAR(s->width(), 6, 1e-4) << "scales count: the card spans -1 ... 3, the badge, twice "
                                        "as wide and as far out, 3 ... 5";
    s->setX(-3);
    EXPECT_NEAR(s->transform().position().y, 2, 1e-5) << "x alone moves";

    s->gameObject().SetActive(false);
    EXPECT_EQ(s->width(), 0) << "an inactive sprite has no size";
    auto* empty = engine.scene().CreateGameObject("Empty")->AddComponent<MSpriteParking>();
    EXPECT_EQ(empty->width(), 0) << "nothing drawn, no size";
    s->gameObject().SetActive(true);
    s->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(s->alpha(), 0.25f);
}

}  // namespace
}  // namespace cs::test
