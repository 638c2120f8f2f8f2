// The game scene's state machine, numbered by GAME_SEQUENCE.
#pragma once

#include <cstdint>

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

class GameSequence : public SequenceOf<GameSequence, GAME_SEQUENCE> {};

}  // namespace game
