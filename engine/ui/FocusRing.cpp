/*
 * Keeps a keyboard or gamepad focus on one of the buttons shown now and turns keys into moves or
 * clicks. OnKey takes a fresh button list each time, so the focus is stored as an object handle
 * and its index is searched for again after the list changes. Whether a key acts or only reveals
 * the ring depends on what Shown gave before that list was replaced.
 */
#include "engine/ui/FocusRing.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// As a tap at the button's centre: only the button a tap there would reach is pressed.
void Press(const ShownButton& shown, UiSystem& ui) {
    const Vec2 centre{shown.rect.x + shown.rect.width * 0.5F,
                      shown.rect.y + shown.rect.height * 0.5F};
    Button* button = ui.ButtonAt(centre);
    // ButtonAt tests the screen as it is now and gives none for a button that cannot be pressed,
    // so a button covered or disabled since the list was made gets no click.
    if (button != nullptr && button->Object().Handle() == shown.handle) {
        ui.Click(*button);
    }
}

}  // namespace

void FocusRing::Follow(std::vector<ShownButton> buttons) {
    buttons_ = std::move(buttons);
    // An empty focus also has index -1, so the first list with buttons puts the focus on its first
    // entry.
    if (FocusedIndex() < 0) {
        focused_ = buttons_.empty() ? ObjectHandle{} : buttons_.front().handle;
    }
}

int FocusRing::FocusedIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (focused_ && buttons_[i].handle == focused_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const ShownButton* FocusRing::Focused() const {
    const int index = FocusedIndex();
    return index < 0 ? nullptr : &buttons_[static_cast<std::size_t>(index)];
}

const ShownButton* FocusRing::Shown() const {
    return visible_ && !aside_ ? Focused() : nullptr;
}

void FocusRing::Move(int step) {
    const int count = static_cast<int>(buttons_.size());
    const int index = FocusedIndex();
    if (count == 0 || index < 0) {
        return;
    }
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // buttons, -1 from index 0 gives -1, then (-1 + 5) % 5 = 4, the last button.
    focused_ = buttons_[static_cast<std::size_t>(((index + step) % count + count) % count)].handle;
}

void FocusRing::OnKey(KeyAction key, std::vector<ShownButton> buttons, UiSystem& ui) {
    // Read before Follow, which may move the focus to another button; the comparison below then
    // tells whether the ring was drawn on the button it is on now.
    const ObjectHandle seen = Shown() != nullptr ? focused_ : ObjectHandle{};
    Follow(std::move(buttons));
    if (key == KeyAction::Back) {
        // Backing out does not depend on where the ring is.
        visible_ = true;
        for (const ShownButton& button : buttons_) {
            if (button.backsOut) {
                Press(button, ui);
                return;
            }
        }
        return;
    }
    const bool wasShown = seen && seen == focused_;
    visible_ = true;
    aside_ = false;
    // The first key shows where the keys are; only the next one acts.
    if (!wasShown) {
        return;
    }
    switch (key) {
        case KeyAction::Next:
        case KeyAction::Down:
        case KeyAction::Right:
            Move(1);
            break;
        case KeyAction::Previous:
        case KeyAction::Up:
        case KeyAction::Left:
            Move(-1);
            break;
        case KeyAction::Press:
            if (const ShownButton* focused = Focused()) {
                Press(*focused, ui);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
