// A numbered-state machine the screens are organised by: one list of actions per state number,
// run on entering it, and one list run after every change. It has no transitions of its own;
// controllers decide when to move and where to.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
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

// A screen's machine with its states named by an enum whose MAX is their count: the numbered
// calls, typed.
template <class Derived, class Sequence>
class SequenceOf : public engine::ComponentOf<Derived, SequenceManager> {
public:
    void SequenceUpdate(Sequence newSequence) { this->SequenceNumUpdate(Number(newSequence)); }
    void AddSwitchSequenceAction(Sequence sequence, std::function<void()> act) {
        this->AddSwitchSequenceNumAction(Number(sequence), std::move(act));
    }
    void AddChangeSequenceAction(std::function<void()> act) {
        this->AddChangeSequenceNumAction(std::move(act));
    }
    Sequence GetSequence() const { return static_cast<Sequence>(this->GetSequenceNum()); }

protected:
    // Creation runs before any start-up hook, so controllers always find the lists in place.
    void OnCreate() override { this->Initialize(Number(Sequence::MAX)); }

private:
    static int Number(Sequence sequence) { return static_cast<int>(sequence); }
};

}  // namespace game
