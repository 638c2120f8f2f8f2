// The menu scene's state machine, numbered by MENU_SEQUENCE.
#pragma once

#include <cstdint>
#include <functional>

#include "game/flow/SequenceManager.hpp"

namespace game {

// MAX is the number of states, not a state; a new one goes before it, with MAX raised to match.
enum class MENU_SEQUENCE : std::int32_t {
    HOME = 0,
    MAX = 1,
};

class MenuSequence : public engine::ComponentOf<MenuSequence, SequenceManager> {
public:
    void SequenceUpdate(MENU_SEQUENCE newSequence);
    void AddSwitchSequenceAction(MENU_SEQUENCE sequence, std::function<void()> act);
    void AddChangeSequenceAction(std::function<void()> act);
    MENU_SEQUENCE GetSequence() const;

protected:
    // Sets up the numbered machine at creation, before MenuManager registers its actions in
    // OnStart.
    void OnCreate() override;
};

}  // namespace game
