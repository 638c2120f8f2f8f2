// Test helper: the whole-field line scan as the field runs it after a drop (every cell but
// blanks, fixed cells and corners is asked for lines through it, all against the unchanged
// field), with the marks joined, the counts summed and the pairs kept in scan order.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "game/board/GameDefines.hpp"

namespace game::testing_board {

struct FieldScan {
    GameDefines::DeleteMarks marks{};
    int clearedCells = 0;
    int lines = 0;
    std::vector<GameDefines::HeadEndIdx> pairs;

    int Points() const { return clearedCells * lines; }
};

inline bool IsCorner(GameDefines::PANEL_POS pos) {
    using P = GameDefines::PANEL_POS;
    return pos == P::TOPLEFT || pos == P::TOPRIGHT || pos == P::BOTTOMLEFT || pos == P::BOTTOMRIGHT;
}

inline FieldScan ScanField(std::span<const GameDefines::PANEL_TYPE, GameDefines::FieldSize> field) {
    using T = GameDefines::PANEL_TYPE;
    FieldScan scan;
    std::vector<GameDefines::HeadEndIdx> pairs;
    for (int i = 0; i < GameDefines::FieldSize; ++i) {
        const T type = field[static_cast<std::size_t>(i)];
        const GameDefines::PANEL_POS pos = GameDefines::GetFieldPanelPos(i);
        if (type == T::_CANTDELETE || type == T::_BLANK || IsCorner(pos)) {
            continue;
        }
        int count = 0;
        const auto marks = GameDefines::CheckDelete(pos, i, type, field, count, pairs);
        for (std::size_t j = 0; j < marks.size(); ++j) {
            scan.marks[j] = scan.marks[j] || marks[j];
        }
        scan.lines += count;
        scan.pairs.insert(scan.pairs.end(), pairs.begin(), pairs.end());
    }
    for (const bool marked : scan.marks) {
        scan.clearedCells += marked ? 1 : 0;
    }
    return scan;
}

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
