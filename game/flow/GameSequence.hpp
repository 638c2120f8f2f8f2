// The game scene's state machine, numbered by GAME_SEQUENCE.
#pragma once

#include <cstdint>
#include <functional>

#include "game/flow/SequenceManager.hpp"

namespace game {

enum class GAME_SEQUENCE : std::int32_t {
    AWARE = 0,
    LOADING = 1,
    COUNTDOWN = 2,
    PLAY = 3,
    RESULT = 4,
    MAX = 5,
};

class GameSequence : public engine::ComponentOf<GameSequence, SequenceManager> {
public:
    void SequenceUpdate(GAME_SEQUENCE newSequence);
    void AddSwitchSequenceAction(GAME_SEQUENCE sequence, std::function<void()> act);
    void AddChangeSequenceAction(std::function<void()> act);
    GAME_SEQUENCE GetSequence() const;

protected:
    // Creation runs before any start-up hook, so controllers always find the lists in place.
    void OnCreate() override;
};

}  // namespace game
