// The whole-field scan, the drop and the fit tests, built on the per-cell rules of GameDefines.
#include "game/rules/FieldRules.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;
using PANEL_POS = GameDefines::PANEL_POS;

// GetFieldPanelPos gives these four classes to just the cells 0, 5, 30 and 35. Each direction
// through such a cell has one of its ends off the field.
bool IsCorner(PANEL_POS pos) {
    return pos == PANEL_POS::TOPLEFT || pos == PANEL_POS::TOPRIGHT ||
           pos == PANEL_POS::BOTTOMLEFT || pos == PANEL_POS::BOTTOMRIGHT;
}

}  // namespace

// A line has exactly one middle, so visiting each cell once as a middle finds each line once and
// needs no search for duplicates. Four equal cells at 6 to 9 give two lines, with middles 7 and 8,
// and four distinct marks, so Points() is 4 * 2 = 8.
FieldScan FieldRules::ScanField(FieldView fieldPanels) {
    FieldScan scan;
    for (int i = 0; i < GameDefines::FieldSize; ++i) {
        const PANEL_TYPE type = fieldPanels[static_cast<std::size_t>(i)];
        const PANEL_POS pos = GameDefines::GetFieldPanelPos(i);
        if (type == PANEL_TYPE::_CANTDELETE || type == PANEL_TYPE::_BLANK || IsCorner(pos)) {
            continue;
        }
        const GameDefines::LinesThrough lines =
            GameDefines::FindLinesThrough(pos, i, type, fieldPanels);
        for (int l = 0; l < lines.count; ++l) {
            const GameDefines::HeadEndIdx& pair = lines.headEndIdx[static_cast<std::size_t>(l)];
            scan.marks[static_cast<std::size_t>(pair[0])] = true;
            scan.marks[static_cast<std::size_t>(pair[1])] = true;
            scan.marks[static_cast<std::size_t>(i)] = true;
            // The write stays within MaxLines: 16 inner cells can be the middle of four lines each
            // and 16 edge cells of one each, 80 together.
            scan.headEndIdx[static_cast<std::size_t>(scan.lineCount++)] = pair;
        }
    }
    scan.clearedCells = static_cast<int>(std::count(scan.marks.begin(), scan.marks.end(), true));
    return scan;
}

// Marks from ScanField never name a fixed cell, since both ends match the colour of the middle.
// The function does not test this itself: a fixed cell marked by another caller would be blanked
// too.
void FieldRules::ClearMarked(std::span<PANEL_TYPE, GameDefines::FieldSize> fieldPanels,
                             const GameDefines::DeleteMarks& marks) {
    for (std::size_t j = 0; j < marks.size(); ++j) {
        if (marks[j]) {
            fieldPanels[j] = PANEL_TYPE::_BLANK;
        }
    }
}

bool FieldRules::CanPlace(FieldView fieldPanels, int idx, PieceView piece) {
    // Must come first: GetFieldPanelPos asserts this range, and the rules below index the field
    // from idx.
    if (idx < 0 || idx >= GameDefines::FieldSize) {
        return false;
    }
    return GameDefines::CheckOverwrite(GameDefines::GetFieldPanelPos(idx), idx, fieldPanels, piece);
}

std::optional<GameDefines::FieldPanels> FieldRules::PlacePiece(FieldView fieldPanels, int idx,
                                                               PieceView piece) {
    if (!CanPlace(fieldPanels, idx, piece)) {
        return std::nullopt;
    }
    GameDefines::FieldPanels placed{};
    std::copy(fieldPanels.begin(), fieldPanels.end(), placed.begin());
    GameDefines::FieldOverwite(GameDefines::GetFieldPanelPos(idx), idx, placed, piece);
    return placed;
}

std::optional<FieldDrop> FieldRules::DropPiece(FieldView fieldPanels, int idx, PieceView piece) {
    std::optional<GameDefines::FieldPanels> placed = PlacePiece(fieldPanels, idx, piece);
    if (!placed) {
        return std::nullopt;
    }
    // The scan has to run before the clear, which blanks the very cells that form the lines. It
    // covers the whole field, so a line away from the piece clears and counts as well.
    FieldDrop drop{*placed, ScanField(*placed)};
    ClearMarked(drop.field, drop.scan.marks);
    return drop;
}

bool FieldRules::PieceFitsAnywhere(FieldView fieldPanels, PieceView piece) {
    // Occupied cells are tried too: a piece whose centre place is blank can fit around one.
    for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
        if (CanPlace(fieldPanels, idx, piece)) {
            return true;
        }
    }
    return false;
}

std::optional<int> FieldRules::NearestFit(FieldView fieldPanels, PieceView piece, float column,
                                          float row) {
    // Within half a cell of a cell's square is within one cell of its centre on each axis; a
    // point on a neighbour's centre, a whole cell away, is not near (a little less, so that a
    // point measured from the screen is not taken for nearer than it is).
    constexpr float kReach = 0.99F;
    std::optional<int> nearest;
    float nearestDistance = 0.0F;
    for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
        const float dx = column - static_cast<float>(idx % GameDefines::FieldColummCount);
        const float dy = row - static_cast<float>(idx / GameDefines::FieldColummCount);
        // At most two columns and two rows lie within reach, so the placement test runs for four
        // cells at most.
        if (std::abs(dx) > kReach || std::abs(dy) > kReach || !CanPlace(fieldPanels, idx, piece)) {
            continue;
        }
        const float distance = dx * dx + dy * dy;
        // Squared distances order the same as real ones. The strict comparison keeps the earlier
        // cell on a tie: at column 2.5, row 1, cells 8 and 9 are equally near and 8 stays if it
        // fits.
        if (!nearest || distance < nearestDistance) {
            nearest = idx;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// False for an empty span. An all-blank piece passes CanPlace on every cell, so one among the
// pieces makes this true even on a full field.
bool FieldRules::AnyPieceFits(FieldView fieldPanels,
                              std::span<const GameDefines::SelectPanels> pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const GameDefines::SelectPanels& piece) {
        return PieceFitsAnywhere(fieldPanels, piece);
    });
}

}  // namespace game
