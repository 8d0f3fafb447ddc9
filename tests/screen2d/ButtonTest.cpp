/*
 * Drives on-screen controls with scripted touches and mouse input in a headless engine, then
 * checks their scale, colour, values and callbacks. Helpers build a control and turn world points
 * into screen pixels, and each input helper feeds one frame, so a gesture is a row of calls.
 * Callbacks append button names to lists that the tests compare. New controls get a frame before
 * the first gesture. Button touch state, the application settings and the adverts package are
 * static, so they are put back when a test ends.
 */
#include <vector>

#include "Screen2DFixture.h"
#include "platform/io/Application.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextMesh.h"
#include "screen2d/MButton.h"
#include "screen2d/MExit.h"
#include "screen2d/MLabel.h"
#include "screen2d/MLevelButton.h"
#include "screen2d/MSlider.h"
#include "services/AdsHandler.h"
#include "services/ModalPanel.h"
#include "support/RecordingAdsPackage.h"

namespace cs::test {
namespace {

class Controls : public Screen2DFixture {
protected:
    std::vector<std::string> clicks, downs;

    // The touch map and the current button are static and outlive the test's engine, so a press
    // left open here would leave the next test pointing at destroyed buttons.
    void TearDown() override {
        MButton::mapForTouch().clear();
        MButton::button = nullptr;
    }
    // A 1 x 1 unit button at world (x, y).
    template <class T = MButton>
    T* MakeButton(const std::string& name, float x, float y) {
        // The 100 x 100 pixel picture gives the 1 x 1 unit size. Both callbacks record the name,
        // so one list shows the order of events across several buttons.
        T* b = Sprite<T>(name, 100, 100, {x, y, 0});
        b->gameObject().template AddComponent<BoxCollider2D>();
        b->onClick = [this, name](MButton&) { clicks.push_back(name); };
        b->onDown = [this, name](MButton&) { downs.push_back(name); };
        return b;
    }
    // Input is given in screen pixels. On the fixture's 1280 x 720 screen 100 pixels make one
    // world unit and the origin is the centre, so (-2, 0) becomes (440, 360).
    Vector2 At(float x, float y) const {
        const Vector3 p = camera->WorldToScreenPoint({x, y, 0});
        return {p.x, p.y};
    }
    // All touches passed in one call arrive in the same frame, which is how two fingers can land
    // together. The list is copied into the closure that the frame runs.
    void Fingers(std::vector<std::tuple<int, TouchPhase, Vector2>> touches) {
        Frame([touches] {
            for (auto [id, phase, p] : touches) Input::SetTouch(id, phase, p);
        });
    }
    // Position and button state are set in the same frame, so a press begins at the given point
    // and not where the pointer was before.
    void Mouse(Vector2 p, bool down) {
        Frame([p, down] {
            Input::SetMousePosition(p);
            Input::SetMouseButton(0, down);
        });
    }
};

TEST_F(Controls, TwoFingersPressTwoButtonsAndEachReleaseClicksItsOwn) {
    MButton* a = MakeButton("A", -2, 0);
    MButton* b = MakeButton("B", 2, 0);
    Frame();
    Fingers({{0, TouchPhase::Began, At(-2, 0)}, {1, TouchPhase::Began, At(2, 0)}});
    EXPECT_EQ(downs, (std::vector<std::string>{"A", "B"}));
    EXPECT_FLOAT_EQ(a->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(b->scaleX(), 0.8f);
    // Only finger 1 is reported in this frame. Finger 0 is left out, and its press on A must
    // survive that, because a press ends by its own touch and not by a frame without news.
    Fingers({{1, TouchPhase::Ended, At(2, 0)}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
    EXPECT_FLOAT_EQ(b->scaleX(), 1);
    EXPECT_FLOAT_EQ(a->scaleX(), 0.8f) << "A is still held";
    Fingers({{0, TouchPhase::Ended, At(-2, 0)}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

TEST_F(Controls, APressThatSlidesOffIsAbandoned) {
    MakeButton("A", -2, 0);
    MakeButton("B", 2, 0);
    Frame();
    struct Case {
        const char* onto;
        // The release happens at the same place as the move. Over B it must click neither B, which
        // was never pressed, nor A, which was left.
        Vector2 to;
    } cases[] = {{"another button", At(2, 0)}, {"empty space", At(0, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onto);
        clicks.clear();
        Fingers({{0, TouchPhase::Began, At(-2, 0)}});
        Fingers({{0, TouchPhase::Moved, c.to}});
        Fingers({{0, TouchPhase::Ended, c.to}});
        EXPECT_TRUE(clicks.empty());
        // An abandoned button needs about nine frames to grow back to full size. Twelve let it
        // come to rest before the next case presses it.
        Frames(12);
    }
    // A touch the system cancels clicks nothing either.
    Fingers({{0, TouchPhase::Began, At(-2, 0)}});
    Fingers({{0, TouchPhase::Canceled, At(-2, 0)}});
    EXPECT_TRUE(clicks.empty());
    // Moving about on the button keeps the press.
    Frames(12);
    Fingers({{0, TouchPhase::Began, At(-2, 0)}});
    // The pressed button is drawn at 0.8 of its size and so covers x from -2.4 to -1.6 and y from
    // -0.4 to 0.4. The point (-1.8, 0.1) lies inside even then.
    Fingers({{0, TouchPhase::Moved, At(-1.8f, 0.1f)}});
    Fingers({{0, TouchPhase::Ended, At(-1.8f, 0.1f)}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(Controls, TheMouseStandsInForAFingerAndLeavingTheButtonAbandonsThePress) {
    MakeButton("A", -2, 0);
    Frame();
    Mouse(At(-2, 0), true);
    EXPECT_EQ(downs, (std::vector<std::string>{"A"}));
    Mouse(At(-2, 0), false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    // This press repeats the good one above but leaves the button halfway. The list must still
    // hold the single A from the first click, although the final release is over the button.
    Mouse(At(-2, 0), true);
    Mouse(At(0, 3), true);   // off the button
    Mouse(At(-2, 0), true);  // back on it: the press stays abandoned
    Mouse(At(-2, 0), false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(Controls, TheCancelAnimationGrowsThreePercentAFrameThenSnaps) {
    MButton* a = MakeButton("A", -2, 0);
    Frame();
    Fingers({{0, TouchPhase::Began, At(-2, 0)}});
    Fingers({{0, TouchPhase::Moved, At(0, 3)}});
    // The first sample is taken after the frame that abandons the press, and that frame already
    // grows the button once: 0.8 x 1.03 = 0.824.
    std::vector<float> scales{a->scaleX()};
    for (int i = 0; i < 8; ++i) {
        Frame();
        scales.push_back(a->scaleX());
    }
    // Each value is the last one times 1.03. The eighth, 0.8 x 1.03^8 = 1.013, passes full size,
    // and the frame after it sets exactly 1 and ends the animation.
    const float expected[] = {0.824f, 0.849f, 0.874f, 0.900f, 0.927f, 0.955f, 0.984f, 1.013f, 1.f};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(scales[i], expected[i], 1e-3) << "frame " << i;
    EXPECT_FALSE(a->cancelling());
}

TEST_F(Controls, AnOblongButtonKeepsItsShapeAndADisabledOneCannotBeHit) {
    MButton* a = MakeButton("A", -2, 0);
    a->transform().setLocalScale({1, 2, 1});
    Frame();
    EXPECT_EQ(a->GetComponent<BoxCollider2D>()->size, Vector2(1, 1))
        << "the collider is sized before the scale";
    // With a height scale of 2 the 1 x 1 collider reaches 1 unit up from the centre, so 0.9 is a
    // hit. It would miss if the scale were ignored, as the unscaled half height is 0.5.
    Fingers({{0, TouchPhase::Began, At(-2, 0.9f)}});
    // The press multiplies the button's own scale, 2 x 0.8 = 1.6, instead of writing 0.8. The
    // release must therefore return to (1, 2, 1) and not to an even 1.
    EXPECT_FLOAT_EQ(a->scaleY(), 1.6f);
    Fingers({{0, TouchPhase::Ended, At(-2, 0.9f)}});
    EXPECT_EQ(a->transform().localScale(), Vector3(1, 2, 1));
    a->setEnable(false);
    EXPECT_FLOAT_EQ(a->alpha(), 0.5f);
    Fingers({{0, TouchPhase::Began, At(-2, 0)}});
    Fingers({{0, TouchPhase::Ended, At(-2, 0)}});
    // The one click belongs to the press made while the button was enabled. The second touch, at
    // the very centre, adds nothing.
    EXPECT_EQ(clicks.size(), 1u);
}

// Adds a slider 2 units wide centred at x = 1, so its track runs from 0 to 2 in world units. The
// fill is a child with a picture of the same 200 x 20 pixels, wired up before the first frame so
// that the slider starts with it.
class Slider : public Controls {
protected:
    MSlider* slider = nullptr;
    SpriteRenderer* fill = nullptr;
    void SetUp() override {
        slider = Sprite<MSlider>("Slider", 200, 20, {1, -1, 0});
        slider->gameObject().AddComponent<BoxCollider2D>();
        GameObject* bar = engine.scene().CreateGameObject("Fill", &slider->transform());
        fill = bar->AddComponent<SpriteRenderer>();
        fill->sprite = Picture(200, 20);
        slider->fill = fill;
        Frame();
    }
};

// The fill width is the pointer's distance from the left end in pixels, kept between 1 and 200. At
// x = 1.5 that is 150 pixels, the value is 150 / 200 = 0.75 and the pivot is 100 / 150 = 2/3.
// Pivot times width stays at 100 pixels, which pins the left edge while the right one moves.
TEST_F(Slider, ThePointerOffsetFromTheCentreSetsTheValue) {
    int updates = 0;
    slider->onUpdate = [&](MSlider&) { ++updates; };
    struct Case {
        float worldX;
        float width, value, pivotX;
    } cases[] = {
        {1, 100, 0.5f, 1}, {-9, 1, 0.005f, 100}, {9, 200, 1, 0.5f}, {1.5f, 150, 0.75f, 2.f / 3}};
    // The press has to land on the slider. After that the drag goes on far outside it, at -9 and
    // 9, where a button would have dropped its press.
    Mouse(At(1, -1), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldX);
        Mouse(At(c.worldX, -1), true);
        EXPECT_NEAR(fill->sprite->rect.width, c.width, 1e-3);
        EXPECT_NEAR(slider->value(), c.value, 1e-4);
        EXPECT_NEAR(fill->sprite->pivot.x, c.pivotX, 1e-3);
        EXPECT_FLOAT_EQ(fill->sprite->pivot.y, 0.5f);
    }
    // One update for the press and one for each of the four cases. The first case does not move
    // the pointer, so a held frame counts even without motion.
    EXPECT_EQ(updates, 5);
    Mouse(At(9, -1), false);
    const int after = updates;
    Mouse(At(1, -1), false);
    EXPECT_EQ(updates, after) << "no drag without a press";
}

TEST_F(Slider, WritingTheValueCutsTheFillUnclampedAndSilently) {
    int updates = 0;
    slider->onUpdate = [&](MSlider&) { ++updates; };
    struct Case {
        // Unlike a drag, a written value may pass 1: 2 gives 2 x 200 = 400 pixels with the pivot
        // at 100 / 400 = 0.25. Zero still cuts a fill 1 pixel wide, here with pivot 0, yet reads
        // back as exactly 0.
        float value, width, pivotX;
    } cases[] = {{0, 1, 0}, {2, 400, 0.25f}, {0.25f, 50, 2}};
    for (const Case& c : cases) {
        slider->setValue(c.value);
        EXPECT_NEAR(fill->sprite->rect.width, c.width, 1e-3) << c.value;
        EXPECT_NEAR(fill->sprite->pivot.x, c.pivotX, 1e-4) << c.value;
        EXPECT_EQ(slider->value(), c.value);
    }
    EXPECT_EQ(updates, 0);
}

TEST_F(Slider, ADefaultValueAppliesOnInitOnlyAboveZero) {
    EXPECT_NEAR(fill->sprite->rect.width, 200, 1e-3) << "DefaultValue -1 keeps the fill";
    auto* other = Sprite<MSlider>("Other", 200, 20);
    auto* otherFill = other->gameObject().AddComponent<SpriteRenderer>();
    (void)otherFill;
    GameObject* bar = engine.scene().CreateGameObject("Fill2", &other->transform());
    other->fill = bar->AddComponent<SpriteRenderer>();
    other->fill->sprite = Picture(200, 20);
    // Set before the slider's first frame, when the default is applied: 0.3 x 200 = 60 pixels.
    other->DefaultValue = 0.3f;
    Frame();
    EXPECT_NEAR(other->fill->sprite->rect.width, 60, 1e-3);
}

TEST_F(Controls, LevelButtonStarsShowWhereTheGameUsesStars) {
    for (bool useStars : {false, true}) {
        SCOPED_TRACE(useStars);
        // The setting has to be in place before the level button's first frame, which shows or
        // hides the star objects by it.
        MApplication::instance().useStars = useStars;
        auto* level = MakeButton<MLevelButton>("Level", 0, 0);
        std::vector<SpriteRenderer*> full;
        for (int i = 0; i < 3; ++i) {
            auto* star =
                Sprite<MStarParking>("Star", 30, 30, {i - 1.f, -1, 0}, &level->transform());
            GameObject* f = engine.scene().CreateGameObject("Full", &star->transform());
            full.push_back(f->AddComponent<SpriteRenderer>());
            star->fullstar = f;
            level->stars[i] = star;
        }
        Frame();
        for (auto& star : level->stars) EXPECT_EQ(star->gameObject().activeSelf(), useStars);
        level->SetStars(3);
        // The lower count comes second on purpose. All three stars are expected to stay enabled,
        // so a later 2 does not take back what 3 has given.
        level->SetStars(2);
        Frame();
        for (auto& star : level->stars) EXPECT_TRUE(star->enabled);
        if (useStars) {
            for (SpriteRenderer* r : full) EXPECT_TRUE(r->enabled());
        }
        // Removes this round's button and its stars, with a frame for the removal, before the next
        // round builds objects of the same names.
        Destroy(&level->gameObject());
        Frame();
    }
    auto* fresh = MakeButton<MLevelButton>("Fresh", 0, 0);
    for (int i = 0; i < 3; ++i)
        fresh->stars[i] = Sprite<MStarParking>("S", 30, 30, {}, &fresh->transform());
    // No frame has run for this button yet, and 5 is more than its three stars. The count must
    // stop at the stars that exist.
    fresh->SetStars(5);
    for (auto& star : fresh->stars) EXPECT_TRUE(star->enabled) << "as many as there are";
}

TEST_F(Controls, TheExitPromptHoldsAdvertsBackAndQuitsWithoutOneOrClosesItself) {
    RecordingAdsPackage ads;
    // The recorder lives on this test's stack, so it has to be taken out of use again before the
    // test returns.
    AdsPackage::Use(&ads);
    Application::SetReachabilityOverride(true);
    engine.scene().CreateGameObject("Adverts")->AddComponent<AdsHandler>();
    GameObject* prompt = engine.scene().CreateGameObject("ExitPrompt");
    auto* exit = prompt->AddComponent<MExit>();
    exit->accessBtn = MakeButton("Yes", -1, -1);
    exit->cancelBtn = MakeButton("No", 1, -1);
    exit->accessBtn->transform().SetParent(&prompt->transform());
    exit->cancelBtn->transform().SetParent(&prompt->transform());
    GameObject* question = engine.scene().CreateGameObject("Question", &prompt->transform());
    question->AddComponent<TextMesh>();
    exit->text = question->AddComponent<MLabel>();
    // At z = 1 the backdrop lies behind the buttons at z = 0, as the camera looks from the
    // negative side.
    auto* back = Sprite<MSpriteParking>("Back", 100, 100, {0, 0, 1}, &prompt->transform());
    exit->back = &back->gameObject();
    int closed = 0;
    exit->onClosed = [&] { ++closed; };
    Frames(2);
    EXPECT_EQ(exit->text->text(), "Exit the game?") << "the question says what it asks";
    EXPECT_FLOAT_EQ(back->alpha(), 0.5f);

    Fingers({{0, TouchPhase::Began, At(1, -1)}});
    Fingers({{0, TouchPhase::Ended, At(1, -1)}});
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_FALSE(ModalPanel::AnyOpen()) << "a closed question holds no advert back";

    // The same prompt is opened again by activation alone. It has to count as open at once, before
    // any frame has run.
    prompt->SetActive(true);
    EXPECT_TRUE(ModalPanel::AnyOpen()) << "the open question holds adverts back";
    Frame();
    Fingers({{0, TouchPhase::Began, At(-1, -1)}});
    Fingers({{0, TouchPhase::Ended, At(-1, -1)}});
    EXPECT_TRUE(AdsHandler::Instance->exitAds);
    EXPECT_TRUE(engine.quitRequested());
    // One more frame gives an advert that was asked for the chance to show up in the count.
    Frame();
    EXPECT_EQ(ads.Count("showInterstitial"), 0) << "none asked for on the way out";
    Application::SetReachabilityOverride(std::nullopt);
    AdsPackage::Use(nullptr);
}

}  // namespace
}  // namespace cs::test
