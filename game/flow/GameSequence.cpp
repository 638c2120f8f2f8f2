// The game scene's state machine: typed forwarding over the numbered machine.
#include "game/flow/GameSequence.hpp"

#include <utility>

namespace game {

// MAX is one past RESULT, so the machine is set up with 5 states, numbered 0 to 4.
void GameSequence::OnCreate() {
    Initialize(static_cast<int>(GAME_SEQUENCE::MAX));
}

void GameSequence::SequenceUpdate(GAME_SEQUENCE newSequence) {
    SequenceNumUpdate(static_cast<int>(newSequence));
}

void GameSequence::AddSwitchSequenceAction(GAME_SEQUENCE sequence, std::function<void()> act) {
    AddSwitchSequenceNumAction(static_cast<int>(sequence), std::move(act));
}

void GameSequence::AddChangeSequenceAction(std::function<void()> act) {
    AddChangeSequenceNumAction(std::move(act));
}

// The cast checks no range: a number outside 0 to 4 would come back as a value without a name.
GAME_SEQUENCE GameSequence::GetSequence() const {
    return static_cast<GAME_SEQUENCE>(GetSequenceNum());
}

}  // namespace game
