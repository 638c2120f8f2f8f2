// The menu scene's state machine: typed forwarding over the numbered machine.
#include "game/flow/MenuSequence.hpp"

#include <utility>

namespace game {

// MAX is 1, so the machine is set up with HOME as its one state.
void MenuSequence::OnCreate() {
    Initialize(static_cast<int>(MENU_SEQUENCE::MAX));
}

void MenuSequence::SequenceUpdate(MENU_SEQUENCE newSequence) {
    SequenceNumUpdate(static_cast<int>(newSequence));
}

// The action is moved on, not copied, so whatever it captured is handed over to the numbered
// machine's call.
void MenuSequence::AddSwitchSequenceAction(MENU_SEQUENCE sequence, std::function<void()> act) {
    AddSwitchSequenceNumAction(static_cast<int>(sequence), std::move(act));
}

void MenuSequence::AddChangeSequenceAction(std::function<void()> act) {
    AddChangeSequenceNumAction(std::move(act));
}

MENU_SEQUENCE MenuSequence::GetSequence() const {
    return static_cast<MENU_SEQUENCE>(GetSequenceNum());
}

}  // namespace game
