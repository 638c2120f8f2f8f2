// Stand-in for the board's whole-field scan until the shared rule functions serve it: a drop and
// its clear, built only from the board's own rule functions.
#pragma once

#include <optional>

#include "game/board/GameDefines.hpp"

namespace stagecheck {

// A drop is worked out on a copy, so the caller's field stays as it was. DropPiece refuses a
// position the piece cannot take, otherwise lays it, scans the cells for lines and blanks the
// marked ones at the end. LineCount runs a similar scan on a field as it stands, but only adds up
// the lines and keeps no marks.
struct DropResult {
    game::GameDefines::FieldPanels field;
    int points = 0;
};

inline int LineCount(const game::GameDefines::FieldPanels& field) {
    using game::GameDefines;
    using T = GameDefines::PANEL_TYPE;
    int lines = 0;
    std::vector<GameDefines::HeadEndIdx> pairs;
    for (int i = 0; i < GameDefines::FieldSize; ++i) {
        const T t = field[static_cast<std::size_t>(i)];
        int count = 0;
        GameDefines::CheckDelete(GameDefines::GetFieldPanelPos(i), i, t, field, count, pairs);
        lines += count;
    }
    return lines;
}

inline std::optional<DropResult> DropPiece(const game::GameDefines::FieldPanels& field, int idx,
                                           const game::GameDefines::SelectPanels& piece) {
    using game::GameDefines;
    using T = GameDefines::PANEL_TYPE;
    const auto pos = GameDefines::GetFieldPanelPos(idx);
    if (!GameDefines::CheckOverwrite(pos, idx, field, piece)) {
        return std::nullopt;
    }
    DropResult result{field, 0};
    GameDefines::FieldOverwite(pos, idx, result.field, piece);
    GameDefines::DeleteMarks marks{};
    int lines = 0;
    std::vector<GameDefines::HeadEndIdx> pairs;
    for (int i = 0; i < GameDefines::FieldSize; ++i) {
        const T t = result.field[static_cast<std::size_t>(i)];
        // Blank and fixed cells are passed over as starting points, so only coloured cells are
        // asked for lines.
        if (t == T::_CANTDELETE || t == T::_BLANK) {
            continue;
        }
        int count = 0;
        const auto found = GameDefines::CheckDelete(GameDefines::GetFieldPanelPos(i), i, t,
                                                    result.field, count, pairs);
        lines += count;
        // Marks are merged, so a cell found by several checks is cleared and counted once.
        for (std::size_t j = 0; j < marks.size(); ++j) {
            marks[j] = marks[j] || found[j];
        }
    }
    int cleared = 0;
    // Blanking waits for the full scan; done earlier, it would break lines that share a cell.
    for (std::size_t j = 0; j < marks.size(); ++j) {
        if (marks[j]) {
            result.field[j] = T::_BLANK;
            ++cleared;
        }
    }
    // With 5 cleared cells and a line total of 2 the drop earns 10 points; without a line it earns
    // 0.
    result.points = cleared * lines;
    return result;
}

}  // namespace stagecheck
