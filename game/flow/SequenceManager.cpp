// The numbered-state machine shared by the game and menu screens.
#include "game/flow/SequenceManager.hpp"

#include <cstddef>
#include <utility>

namespace game {

void SequenceManager::Initialize(int sequenceCount) {
    sequenceNumSwitchAction.assign(static_cast<std::size_t>(sequenceCount), {});
}

void SequenceManager::SequenceNumUpdate(int newSequenceNum) {
    sequenceNum = newSequenceNum;
    // Walked by index, so an action that breaks the rule and adds to a list leaves no dangling
    // iterator behind.
    if (newSequenceNum >= 0 &&
        static_cast<std::size_t>(newSequenceNum) < sequenceNumSwitchAction.size()) {
        const auto index = static_cast<std::size_t>(newSequenceNum);
        for (std::size_t i = 0; i < sequenceNumSwitchAction[index].size(); ++i) {
            sequenceNumSwitchAction[index][i]();
        }
    }
    for (std::size_t i = 0; i < sequenceNumChangedAction.size(); ++i) {
        sequenceNumChangedAction[i]();
    }
}

void SequenceManager::AddSwitchSequenceNumAction(int sequence, std::function<void()> act) {
    sequenceNumSwitchAction[static_cast<std::size_t>(sequence)].push_back(std::move(act));
}

void SequenceManager::AddChangeSequenceNumAction(std::function<void()> act) {
    sequenceNumChangedAction.push_back(std::move(act));
}

int SequenceManager::GetSequenceNum() const {
    return sequenceNum;
}

}  // namespace game
