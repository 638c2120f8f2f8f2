// The menu scene's state machine, numbered by MENU_SEQUENCE.
#pragma once

#include <cstdint>

#include "game/flow/SequenceManager.hpp"

namespace game {

enum class MENU_SEQUENCE : std::int32_t {
    HOME = 0,
    RECORDS = 1,
    MAX = 2,
};

class MenuSequence : public SequenceOf<MenuSequence, MENU_SEQUENCE> {};

}  // namespace game
