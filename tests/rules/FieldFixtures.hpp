// Test fixtures for the board rules: fields of one content, or blank with one colour placed.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "game/rules/GameDefines.hpp"

namespace game::testing_board {

inline GameDefines::FieldPanels FilledField(GameDefines::PANEL_TYPE type) {
    GameDefines::FieldPanels field{};
    field.fill(type);
    return field;
}

// A field of blanks with `type` written at each of `cells`.
inline GameDefines::FieldPanels FieldWith(std::initializer_list<int> cells,
                                          GameDefines::PANEL_TYPE type) {
    GameDefines::FieldPanels field = FilledField(GameDefines::PANEL_TYPE::_BLANK);
    for (const int cell : cells) {
        field[static_cast<std::size_t>(cell)] = type;
    }
    return field;
}

}  // namespace game::testing_board
