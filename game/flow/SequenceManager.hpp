// A numbered-state machine the screens are organised by: one list of actions per state number,
// run on entering it, and one list run after every change. It has no transitions of its own;
// controllers decide when to move and where to.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class SequenceManager : public engine::ComponentOf<SequenceManager> {
public:
    std::vector<std::vector<std::function<void()>>> sequenceNumSwitchAction;
    std::vector<std::function<void()>> sequenceNumChangedAction;
    std::int32_t sequenceNum = 0;

    // Replaces the entry lists by sequenceCount empty ones.
    void Initialize(int sequenceCount);
    // Stores the number first, then runs its entry list and the change list, in the order added.
    // Entering the current number again runs both lists again.
    void SequenceNumUpdate(int newSequenceNum);
    void AddSwitchSequenceNumAction(int sequence, std::function<void()> act);
    void AddChangeSequenceNumAction(std::function<void()> act);
    int GetSequenceNum() const;
};

}  // namespace game
