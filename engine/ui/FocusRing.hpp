// The focus ring of a player on keys or a gamepad: which of the shown buttons the keys are on, in
// the order of ShownButtons (the accessible layer's). Tab, Shift-Tab and the arrows move it round
// that order, wrapping; Enter presses the ringed button as a tap at its centre would; Back
// presses the shown button that backs out of its screen. It appears at the first key that is
// its own, without moving, and hides at a pointer press, so that a touch or mouse player never
// sees it. A key the game takes for itself (a piece picked) sets it aside: it leaves the buttons
// until a key of its own brings it back.
#pragma once

#include <vector>

#include "engine/core/Keys.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/ShownButtons.hpp"

namespace engine {

class UiSystem;

class FocusRing {
public:
    // The buttons shown now. The ring stays on its button while that is shown; once it is gone
    // (another screen came up) it lands on the first.
    void Follow(std::vector<ShownButton> buttons);
    // A key the game left to the ring, with the buttons shown now. Where the button the ring was
    // drawn on has gone, the key only shows the ring on its new button: nothing is pressed that
    // the player did not see ringed.
    void OnKey(KeyAction key, std::vector<ShownButton> buttons, UiSystem& ui);
    // A pointer went down: the player is on touch or a mouse now.
    void Hide() { visible_ = false; }
    // The game took a key for itself.
    void StepAside() { aside_ = true; }

    // The button the ring is drawn over: none while it is hidden, set aside or on a screen
    // without buttons.
    const ShownButton* Shown() const;
    // The button the keys are on, shown or not.
    const ShownButton* Focused() const;

private:
    void Move(int step);
    int FocusedIndex() const;

    std::vector<ShownButton> buttons_;
    ObjectHandle focused_;
    bool visible_ = false;
    bool aside_ = false;
};

}  // namespace engine
