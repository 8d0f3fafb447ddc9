/*
 * Checks how mouse and touch input reaches buttons and sliders. The fixture's mouse helpers each
 * run one engine frame, in which the input is applied before the UI polls it, so results can be
 * read as soon as a helper returns. A press is caught by the topmost graphic under it and stays
 * with that control until the release, wherever the pointer goes in between. Button tests compare
 * click counts, and slider tests compare values and the events recorded on the way.
 */
#include "UiFixture.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cs::test {
namespace {

class UiInput : public UiFixture {
protected:
    struct Clickable {
        Button* button;
        int clicks = 0;
    };
    // A button with an image at a rectangle (canvas units), counting its clicks.
    Clickable* MakeButton(const std::string& name, Component* parent, Rect r) {
        RectTransform* rt = MakeBox(name, parent, r);
        rt->gameObject().AddComponent<Image>();
        // Each Clickable is allocated on its own, so its address holds when the vector grows. The
        // click handler and the test both keep that raw pointer.
        auto& c = buttons_.emplace_back(std::make_unique<Clickable>());
        c->button = rt->gameObject().AddComponent<Button>();
        Clickable* raw = c.get();
        c->button->onClick().Subscribe([raw] { ++raw->clicks; });
        return raw;
    }
    // Press and release take a frame each, so the UI sees them as two separate changes.
    void Click(Vector2 p) {
        MouseDown(p);
        MouseUp(p);
    }
    std::vector<std::unique_ptr<Clickable>> buttons_;
};

TEST_F(UiInput, TopMostOverlappingButtonGetsTheClick) {
    // Two canvases: the earlier one has the higher sorting order, so it is on top.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    // Under covers 100 to 300 on both axes and OverUnder 250 to 350, so (280, 280) lies in both
    // and the sorting order has to decide.
    Clickable* under = MakeButton("Under", bottom, {100, 100, 200, 200});
    Clickable* sibling1 = MakeButton("First", top, {400, 100, 200, 200});
    Clickable* sibling2 =
        MakeButton("Second", top, {450, 150, 200, 200});  // later sibling: on top of First
    Clickable* overUnder = MakeButton("OverUnder", top, {250, 250, 100, 100});

    struct Case {
        Vector2 at;
        Clickable* expected;
    } cases[] = {
        {{500, 250}, sibling2},   // First and Second overlap
        {{420, 120}, sibling1},   // only First
        {{280, 280}, overUnder},  // over Under, on the higher canvas
        {{150, 150}, under},      // only Under
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected->button->name());
        // The buttons are shared by the cases, so the counts start again from zero.
        for (auto& b : buttons_) b->clicks = 0;
        Click(c.at);
        // The buttons that were not expected are checked as well: a click must not also reach what
        // lies beneath.
        for (auto& b : buttons_)
            EXPECT_EQ(b->clicks, b.get() == c.expected ? 1 : 0) << b->button->name();
    }
}

TEST_F(UiInput, PressOutsideTheUiIsNotConsumed) {
    Canvas* canvas = MakeCanvas("Canvas");
    Clickable* b = MakeButton("Button", canvas, {100, 100, 100, 50});
    // A label does not catch pointers unless asked to.
    MakeBox("Label", canvas, {300, 300, 200, 50})
        ->gameObject()
        .AddComponent<Text>()
        ->setText("Score");

    MouseDown({500, 100});
    EXPECT_FALSE(UiSystem::PointerOverUi());
    MouseUp({500, 100});
    MouseDown({350, 320});
    EXPECT_FALSE(UiSystem::PointerOverUi());
    MouseUp({350, 320});
    EXPECT_EQ(b->clicks, 0);

    // A press that starts on the button belongs to the UI. The moves after it do not change that,
    // even over empty screen.
    MouseDown({150, 120});
    EXPECT_TRUE(UiSystem::PointerOverUi());
    MouseMove({600, 500});  // held: still the UI's pointer
    EXPECT_TRUE(UiSystem::PointerOverUi());
    MouseUp({600, 500});
    // The flag is read one frame after the release, when no pointer is held any more.
    Frame();
    EXPECT_FALSE(UiSystem::PointerOverUi());
}

TEST_F(UiInput, ClickFiresOnReleaseInsideThePressedButtonOnly) {
    Canvas* canvas = MakeCanvas("Canvas");
    Clickable* a = MakeButton("A", canvas, {100, 100, 100, 50});
    Clickable* other = MakeButton("B", canvas, {300, 100, 100, 50});
    struct Case {
        const char* name;
        // Each move is a frame of its own. Leaving the button does not end the press, so coming
        // back before the release still clicks.
        std::vector<Vector2> moves;
        Vector2 release;
        // A click needs press and release on the same button. In the last case B sees only the
        // release and gets nothing, and A gets nothing because the release is outside it.
        int clicks, otherClicks;
    } cases[] = {
        {"release inside", {}, {150, 120}, 1, 0},
        {"release outside", {}, {150, 300}, 0, 0},
        {"dragged out and back", {{150, 300}, {160, 125}}, {160, 125}, 1, 0},
        {"released over another button", {{350, 120}}, {350, 120}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a->clicks = other->clicks = 0;
        MouseDown({150, 120});
        EXPECT_EQ(a->clicks, 0);  // nothing on the press
        // Every case starts with the same press at (150, 120), inside A. The button is marked as
        // pressed in that very frame.
        EXPECT_TRUE(a->button->isPressed());
        for (Vector2 m : c.moves) MouseMove(m);
        MouseUp(c.release);
        EXPECT_EQ(a->clicks, c.clicks);
        EXPECT_EQ(other->clicks, c.otherClicks);
        EXPECT_FALSE(a->button->isPressed());
    }
}

TEST_F(UiInput, DisabledControlsCatchPressesButDoNothing) {
    Canvas* canvas = MakeCanvas("Canvas");
    Clickable* off = MakeButton("Off", canvas, {100, 100, 100, 50});
    off->button->setInteractable(false);
    Image* image = off->button->GetComponent<Image>();
    // No frame has run since setInteractable, so the tint has to change within that call.
    EXPECT_EQ(image->stateTint(), off->button->disabledColor);
    RectTransform* panel = MakeBox("Panel", canvas, {400, 100, 200, 200});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    Clickable* grouped = MakeButton("Grouped", panel, {0, 0, 100, 100});
    // The group switches off the button below it, although that button's own interactable flag is
    // untouched.
    group->setInteractable(false);

    Click({150, 120});
    Click({450, 150});
    EXPECT_EQ(off->clicks, 0);
    EXPECT_EQ(grouped->clicks, 0);
    // Being disabled stops the click but not the catching: the press counts as over the UI and
    // does not go through to the game.
    MouseDown({150, 120});
    EXPECT_TRUE(UiSystem::PointerOverUi());
    MouseUp({150, 120});

    group->setBlocksRaycasts(false);  // now presses fall through the panel
    // With the group no longer blocking, neither the button in it nor anything else catches this
    // point.
    MouseDown({450, 150});
    EXPECT_FALSE(UiSystem::PointerOverUi());
    MouseUp({450, 150});
}

TEST_F(UiInput, ChildGraphicsPassTheirPressToTheButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    Clickable* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    // The icon spans x 250 to 350 on screen, while the button ends at 300. It has an image but no
    // Button of its own, so a press on it has to be handed up to the parent.
    RectTransform* icon = MakeBox("Icon", b->button, {150, 0, 100, 80});  // sticks out to the right
    icon->gameObject().AddComponent<Image>();
    Click({275, 140});  // on the icon, outside the button's own rectangle
    EXPECT_EQ(b->clicks, 1);
    // The click is complete, so the tint must be back to normal and not stuck on the pressed
    // colour.
    EXPECT_EQ(b->button->GetComponent<Image>()->stateTint(), b->button->normalColor);
    MouseDown({150, 140});
    EXPECT_EQ(b->button->GetComponent<Image>()->stateTint(), b->button->pressedColor);
    MouseUp({150, 140});
}

TEST_F(UiInput, EachFingerPressesItsOwnButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    Clickable* left = MakeButton("Left", canvas, {0, 0, 100, 100});
    Clickable* right = MakeButton("Right", canvas, {700, 0, 100, 100});
    // Both touches begin in the same frame, so each finger needs a press state of its own. A
    // single shared one would leave one button unpressed.
    Frame([] {
        Input::SetTouch(0, TouchPhase::Began, {50, 50});
        Input::SetTouch(1, TouchPhase::Began, {750, 50});
    });
    EXPECT_TRUE(left->button->isPressed());
    EXPECT_TRUE(right->button->isPressed());
    // Finger 0 lifts while finger 1 slides onto empty screen. The right button stays pressed, as
    // it would with a held mouse.
    Frame([] {
        Input::SetTouch(0, TouchPhase::Ended, {50, 50});
        Input::SetTouch(1, TouchPhase::Moved, {400, 300});
    });
    EXPECT_EQ(left->clicks, 1);
    EXPECT_TRUE(right->button->isPressed());
    // The touch is cancelled back inside the button, where a normal end would have clicked. Only
    // the phase makes the difference.
    Frame([] { Input::SetTouch(1, TouchPhase::Canceled, {750, 50}); });
    EXPECT_EQ(right->clicks, 0);  // a cancelled touch never clicks
    EXPECT_FALSE(right->button->isPressed());
}

TEST_F(UiInput, ScriptedClickByNameClicksOnce) {
    Canvas* canvas = MakeCanvas("Canvas", 0, {400, 300});
    RectTransform* menu =
        MakeRect("Menu", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 40}, {80, 30});
    // The button fills the 80x30 menu exactly, so its centre is the menu's. The menu's centre is
    // (200 + 50, 150 + 40) = (250, 190) in canvas units, doubled on screen.
    Clickable* play = MakeButton("PlayButton", menu, {0, 0, 80, 30});
    const auto centre = ui.ScreenCenterOf("PlayButton");
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre, Vector2(500, 380));  // (400 + 50*2, 300 + 40*2)
    EXPECT_FALSE(ui.ScreenCenterOf("NoSuchButton").has_value());

    auto parsed = ParseInputScript("0.02 click PlayButton\n", "click.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    InputScriptPlayer player(parsed.events);
    // The script names a button and the player needs a point, so the lookup is supplied from the
    // UI.
    player.locate = [this](const std::string& name) { return ui.ScreenCenterOf(name); };
    engine.AddSubsystem(&player);  // added last, it still polls before the UI (its phase)
    // Six frames of 1/60 s make 0.1 s, which goes past the script's 0.02 s and leaves frames for
    // both press and release.
    for (int i = 0; i < 6; ++i) Frame();
    // The player is a local and the engine outlives it, so it must be taken out before the test
    // ends.
    engine.RemoveSubsystem(&player);
    EXPECT_EQ(play->clicks, 1);  // the mouse and finger 0 of one click count once
}

class SliderDrag : public UiFixture {
protected:
    // A slider whose track is 100 ... 300 on x; fill and handle inside the track.
    Slider* MakeSlider(float lo, float hi, bool whole) {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* root = MakeBox("Slider", canvas, {100, 100, 200, 20});
        auto* slider = root->gameObject().AddComponent<Slider>();
        RectTransform* area =
            MakeRect("Handle Slide Area", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform* handle =
            MakeRect("Handle", area, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
        handle->gameObject().AddComponent<Image>();
        RectTransform* fill = MakeRect("Fill", root, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The fill must not take the press, or it would depend on the current value which graphic
        // is hit.
        fill->gameObject().AddComponent<Image>()->setRaycastTarget(false);
        root->gameObject().AddComponent<Image>();  // the track catches presses too
        slider->setMinValue(lo);
        slider->setMaxValue(hi);
        slider->setWholeNumbers(whole);
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        // Subscribed last, so changes made while the slider is being set up are not recorded.
        slider->onValueChanged().Subscribe([this](float v) { changes.push_back(v); });
        return slider;
    }
    std::vector<float> changes;
};

TEST_F(SliderDrag, ValueFollowsThePointerClampedAtTheEnds) {
    struct Case {
        const char* name;
        float lo, hi;
        bool whole;
        float pressX;
        std::vector<float> dragXs;
        // The value is the pointer's place on the 200 pixel track. At 163 on a range of 0 to 10 it
        // is 63 / 200 * 10 = 3.15, so 3, and at 171 it is 3.55, so 4. From -5 to 5, 190 gives
        // -0.5, which is rounded away from zero to -1.
        std::vector<float> values;  // after the press, then after each move
    } cases[] = {
        {"0 ... 1", 0, 1, false, 150, {250, 400, 20}, {0.25f, 0.75f, 1.f, 0.f}},
        {"whole numbers 0 ... 10", 0, 10, true, 163, {171, 299, 500}, {3, 4, 10, 10}},
        {"whole numbers -5 ... 5", -5, 5, true, 190, {101, 0}, {-1, -5, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Slider* slider = MakeSlider(c.lo, c.hi, c.whole);
        // The list is a member shared by the cases, so the events of the case before are dropped.
        changes.clear();
        MouseDown({c.pressX, 110});
        EXPECT_NEAR(slider->value(), c.values[0], 1e-4f);
        for (size_t i = 0; i < c.dragXs.size(); ++i) {
            MouseMove({c.dragXs[i], 500});  // off the slider: dragging still follows
            EXPECT_NEAR(slider->value(), c.values[i + 1], 1e-4f);
        }
        // Released at x 0, far left of the track, yet the value stays: the second case still
        // expects 10 afterwards. The place of the release is not followed.
        MouseUp({0, 0});
        MouseMove({250, 110});  // released: no more following
        EXPECT_NEAR(slider->value(), c.values.back(), 1e-4f);
        if (c.whole) {
            // Whole-number mode must round before it notifies, so listeners never see a value in
            // between.
            for (float v : changes) EXPECT_EQ(v, std::round(v));
        }
        ASSERT_FALSE(changes.empty());
        // The last event has to carry the final value, or a listener would be left with an old
        // one.
        EXPECT_NEAR(changes.back(), c.values.back(), 1e-4f);
        Destroy(&slider->transform().parent()->gameObject());
        Frame();
    }
}

TEST_F(SliderDrag, FillAndHandleShowTheValue) {
    Slider* slider = MakeSlider(0, 1, false);
    slider->setValue(0.4f);
    Frame();
    // 0.4 of the 200 pixel track is 80, so the fill is 80 wide from x 100 and the handle's centre
    // lies at 180.
    ExpectRect(slider->fillRect()->screenRect(), {100, 100, 80, 20});
    const Rect handle = slider->handleRect()->screenRect();
    EXPECT_NEAR(handle.x + handle.width / 2, 180, 1e-3f);
    // Out of range, so it is clamped to the maximum of 1. That makes the setValue(1) below a call
    // without a change.
    slider->setValue(7);
    EXPECT_EQ(slider->value(), 1.f);
    const size_t before = changes.size();
    slider->setValue(1);  // no change, no event
    // The value does change here, and the unchanged event count shows that listeners were not
    // told.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(changes.size(), before);
    EXPECT_EQ(slider->value(), 0.5f);
}

}  // namespace
}  // namespace cs::test
