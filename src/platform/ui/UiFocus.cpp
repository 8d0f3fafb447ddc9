/*
 * Moves a button focus by keys or stick within the panel shown last. Enabled UiFocus components
 * queue up in a list held by the current engine, and only the one at its end acts in Update. There
 * Step turns input into a direction, Move picks the button and Focus switches the highlight.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace cs {
namespace {

// The shown panels with a UiFocus, oldest first; the last one has the keys.
struct FocusPanels {
    std::vector<Ref<UiFocus>> shown;
};

FocusPanels* Panels() {
    Engine* e = Engine::current();
    return e ? &e->State<FocusPanels>() : nullptr;
}

}  // namespace

Button* UiFocus::focused() const {
    return focused_ ? focused_.get() : nullptr;
}

void UiFocus::OnEnable() {
    if (FocusPanels* p = Panels()) p->shown.push_back(Ref<UiFocus>(this));
}

void UiFocus::OnDisable() {
    Focus(nullptr);
    if (FocusPanels* p = Panels())
        std::erase_if(p->shown, [this](const Ref<UiFocus>& f) { return !f || f.get() == this; });
}

bool UiFocus::IsCurrent() {
    FocusPanels* p = Panels();
    if (!p) return false;
    // Destroyed panels must go first, or a dead entry at the end would keep the keys from the
    // panel below it.
    std::erase_if(p->shown, [](const Ref<UiFocus>& f) { return !f; });
    return !p->shown.empty() && p->shown.back().get() == this;
}

int UiFocus::Step() {
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)) return -1;
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow)) return 1;
    // The arrow keys feed the axes too: the stick counts only while none is held.
    for (KeyCode k :
         {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow})
        if (Input::GetKey(k)) return 0;
    const float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    const int pushed = std::fabs(v) >= 0.5f   ? (v > 0 ? -1 : 1)
                       : std::fabs(h) >= 0.5f ? (h < 0 ? -1 : 1)
                                              : 0;
    // A step comes only when the push changes: 0.7 up gives -1 once, then 0 while held. Letting go
    // records 0, which arms the next push; swinging straight to the other side counts at once.
    const int step = pushed != stickHeld_ ? pushed : 0;
    stickHeld_ = pushed;
    return step;
}

void UiFocus::Update() {
    if (!IsCurrent()) return;
    const int step = Step();
    if (step != 0) Move(step);
    // Runs after the move, so a direction and Return in the same frame click the newly focused
    // button. Without a usable focus, Return only moves it.
    if (Input::GetKeyDown(KeyCode::Return)) {
        Button* b = focused();
        if (b && b->interactable() && b->gameObject().activeInHierarchy())
            b->Click();
        else
            Move(1);
    }
}

void UiFocus::Move(int step) {
    const std::vector<Button*> buttons = Buttons();
    if (buttons.empty()) return Focus(nullptr);
    const auto at = std::find(buttons.begin(), buttons.end(), focused());
    // With no focus in the list, a forward step enters at the first button and a backward step at
    // the last.
    if (at == buttons.end()) return Focus(step > 0 ? buttons.front() : buttons.back());
    const int n = static_cast<int>(buttons.size());
    const int i = static_cast<int>(at - buttons.begin());
    // In C++ the remainder of a negative number is negative, hence the added n: from 0 of 3
    // buttons, step -1 gives (-1 + 3) % 3 = 2.
    Focus(buttons[static_cast<size_t>(((i + step) % n + n) % n)]);
}

void UiFocus::Focus(Button* button) {
    if (Button* old = focused(); old && old != button) old->setFocused(false);
    focused_ = Ref<Button>(button);
    if (button) button->setFocused(true);
}

std::vector<Button*> UiFocus::Buttons() const {
    // Gathered anew for each move, so buttons switched on or off since the last one are taken into
    // account.
    std::vector<Button*> buttons = GetComponentsInChildren<Button>();
    std::erase_if(buttons, [](Button* b) { return !b->interactable() || !b->enabled(); });
    return buttons;
}

}  // namespace cs
