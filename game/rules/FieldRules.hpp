// The board's whole-field rules over plain arrays: the line scan after a drop, a drop with its
// clear and points, and whether any tray piece still fits. No engine and no pictures: the field
// component, the play loop and tools call these and only add effects of their own.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "game/rules/GameDefines.hpp"

namespace game {

// Every line on a field, as the field clears them after a drop.
struct FieldScan {
    // The most lines a 6×6 field holds: 24 across, 24 upright and 16 on each diagonal.
    static constexpr std::size_t MaxLines = 80;

    GameDefines::DeleteMarks marks{};
    // Distinct marked cells: a cell shared by two lines counts once.
    int clearedCells = 0;
    int lineCount = 0;
    // The first lineCount entries, in scan order: by middle cell, then by direction.
    std::array<GameDefines::HeadEndIdx, MaxLines> headEndIdx{};

    std::span<const GameDefines::HeadEndIdx> HeadEnds() const {
        return {headEndIdx.data(), static_cast<std::size_t>(lineCount)};
    }
    // Every extra line multiplies the whole clear.
    int Points() const { return clearedCells * lineCount; }
};

// A fitting drop: the field after the piece was written and its lines cleared, and the scan of
// the field as the piece left it (before the clear).
struct FieldDrop {
    GameDefines::FieldPanels field{};
    FieldScan scan;
};

struct FieldRules {
    FieldRules() = delete;

    using FieldView = std::span<const GameDefines::PANEL_TYPE, GameDefines::FieldSize>;
    using PieceView = std::span<const GameDefines::PANEL_TYPE, GameDefines::SelectPanelSize>;

    // Finds every line on the field, all against the unchanged field. Middles on blanks, fixed
    // cells and corners are skipped: no line has its middle there.
    static FieldScan ScanField(FieldView fieldPanels);
    // Sets every marked cell to blank.
    static void ClearMarked(std::span<GameDefines::PANEL_TYPE, GameDefines::FieldSize> fieldPanels,
                            const GameDefines::DeleteMarks& marks);

    // Whether the piece may be dropped with its centre on cell idx; false for an idx off the field.
    static bool CanPlace(FieldView fieldPanels, int idx, PieceView piece);
    // The field with the piece written around idx, or none where it does not fit.
    static std::optional<GameDefines::FieldPanels> PlacePiece(FieldView fieldPanels, int idx,
                                                              PieceView piece);
    // The piece dropped at idx and the lines cleared, or none where it does not fit.
    static std::optional<FieldDrop> DropPiece(FieldView fieldPanels, int idx, PieceView piece);

    // Whether the piece fits with its centre on at least one of the 36 cells.
    static bool PieceFitsAnywhere(FieldView fieldPanels, PieceView piece);
    // Where a carried piece whose centre is at (column, row) drops: cell centres lie on whole
    // numbers, column 0 at the left, row 0 at the top. Among the cells where the piece fits and
    // whose square lies within half a cell of the point, the one whose centre is nearest (the
    // lower index on a tie); none where there is none.
    static std::optional<int> NearestFit(FieldView fieldPanels, PieceView piece, float column,
                                         float row);
    // Whether at least one of the pieces fits somewhere; none of them fitting is a stalemate.
    static bool AnyPieceFits(FieldView fieldPanels,
                             std::span<const GameDefines::SelectPanels> pieces);
};

}  // namespace game
