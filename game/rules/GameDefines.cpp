// The rule functions of GameDefines.
#include "game/rules/GameDefines.hpp"

namespace game {
namespace {

using PANEL_POS = GameDefines::PANEL_POS;
using PANEL_TYPE = GameDefines::PANEL_TYPE;

struct LineDirection {
    PANEL_POS head;
    PANEL_POS end;
};

// The order in which lines through one middle are reported.
constexpr std::array<LineDirection, 4> kLineDirections{{
    {PANEL_POS::LEFT, PANEL_POS::RIGHT},
    {PANEL_POS::TOP, PANEL_POS::BOTTOM},
    {PANEL_POS::TOPLEFT, PANEL_POS::BOTTOMRIGHT},
    {PANEL_POS::TOPRIGHT, PANEL_POS::BOTTOMLEFT},
}};

// Which direction each place belongs to; the centre belongs to all four.
constexpr int kAllDirections = -1;
// Derived from kLineDirections so that the two tables cannot disagree: LEFT and RIGHT get 0, TOP
// and BOTTOM 1, and so on. The centre's -1 cannot clash with a direction's index.
constexpr std::array<int, GameDefines::SelectPanelSize> kDirectionOfPlace = [] {
    std::array<int, GameDefines::SelectPanelSize> directions{};
    directions[GameDefines::Index(PANEL_POS::CENTER)] = kAllDirections;
    for (std::size_t d = 0; d < kLineDirections.size(); ++d) {
        directions[GameDefines::Index(kLineDirections[d].head)] = static_cast<int>(d);
        directions[GameDefines::Index(kLineDirections[d].end)] = static_cast<int>(d);
    }
    return directions;
}();

const GameDefines::PanelPosList& Lists(PANEL_POS panelPos, std::size_t which) {
    return GameDefines::CheckablepPnelPosArray[GameDefines::Index(panelPos)][which];
}

}  // namespace

bool GameDefines::CheckOverwrite(PANEL_POS panelPos, int idx,
                                 std::span<const PANEL_TYPE, FieldSize> fieldPanels,
                                 std::span<const PANEL_TYPE, SelectPanelSize> selectPanels) {
    // The class picks the place lists and idx picks the cells, so they must agree. With the inner
    // class for cell 6, LEFT would give index 5, the far end of the row above.
    assert(GetFieldPanelPos(idx) == panelPos);
    // Tested on the piece alone, because these places have no field cell: TOPLEFT of cell 0 would
    // be index -7.
    for (const PANEL_POS pos : Lists(panelPos, OutsidePanelPosList)) {
        if (selectPanels[Index(pos)] != PANEL_TYPE::_BLANK) {
            return false;
        }
    }
    for (const PANEL_POS pos : Lists(panelPos, InsidePanelPosList)) {
        if (selectPanels[Index(pos)] != PANEL_TYPE::_BLANK &&
            fieldPanels[static_cast<std::size_t>(GetPanelPosIdx(idx, pos))] != PANEL_TYPE::_BLANK) {
            return false;
        }
    }
    return true;
}

// Without a passed CheckOverwrite, piece cells over the border are silently dropped and occupied
// field cells are overwritten.
void GameDefines::FieldOverwite(PANEL_POS panelPos, int idx,
                                std::span<PANEL_TYPE, FieldSize> fieldPanels,
                                std::span<const PANEL_TYPE, SelectPanelSize> selectPanels) {
    assert(GetFieldPanelPos(idx) == panelPos);
    for (const PANEL_POS pos : Lists(panelPos, InsidePanelPosList)) {
        const PANEL_TYPE piece = selectPanels[Index(pos)];
        // Writing the piece's blanks as well would erase field cells that lie under its empty
        // places.
        if (piece != PANEL_TYPE::_BLANK) {
            fieldPanels[static_cast<std::size_t>(GetPanelPosIdx(idx, pos))] = piece;
        }
    }
}

// One pass over the places inside the field counts the matches per direction. With cells 1, 6, 7
// and 8 equal, cell 13 different and middle 7, the horizontal counter reaches 3 and the vertical
// one 2, so the only vertical or horizontal pair is {6, 8}.
GameDefines::LinesThrough GameDefines::FindLinesThrough(
    PANEL_POS panelPos, int idx, PANEL_TYPE centerType,
    std::span<const PANEL_TYPE, FieldSize> fieldPanels) {
    assert(GetFieldPanelPos(idx) == panelPos);
    LinesThrough lines;
    // Without this, three blanks or three fixed cells in a row would count as a line.
    if (centerType == PANEL_TYPE::_CANTDELETE || centerType == PANEL_TYPE::_BLANK) {
        return lines;
    }

    std::array<int, kLineDirections.size()> counters{};
    for (const PANEL_POS pos : Lists(panelPos, InsidePanelPosList)) {
        // The middle is compared like the others, so if cell idx does not hold centerType no
        // counter can pass 2 and no line is found.
        if (fieldPanels[static_cast<std::size_t>(GetPanelPosIdx(idx, pos))] != centerType) {
            continue;
        }
        const int direction = kDirectionOfPlace[Index(pos)];
        if (direction == kAllDirections) {
            for (int& counter : counters) {
                ++counter;
            }
        } else {
            ++counters[static_cast<std::size_t>(direction)];
        }
    }

    // A counter of 3 means the head, the middle and the end all lie inside and match.
    for (std::size_t d = 0; d < kLineDirections.size(); ++d) {
        // At an edge, a direction that leaves the field lacks a place in the inside list and stops
        // at 2, so GetPanelPosIdx is never asked here for a cell over the border.
        if (counters[d] == 3) {
            lines.headEndIdx[static_cast<std::size_t>(lines.count++)] = {
                GetPanelPosIdx(idx, kLineDirections[d].head),
                GetPanelPosIdx(idx, kLineDirections[d].end)};
        }
    }
    return lines;
}

// Wraps FindLinesThrough for callers that want marks and a vector. Both outputs are replaced, not
// added to, so results for several middles have to be gathered by the caller.
GameDefines::DeleteMarks GameDefines::CheckDelete(
    PANEL_POS panelPos, int idx, PANEL_TYPE centerType,
    std::span<const PANEL_TYPE, FieldSize> fieldPanels, int& deleteLineCount,
    std::vector<HeadEndIdx>& deleteHeadEndIdx) {
    const LinesThrough lines = FindLinesThrough(panelPos, idx, centerType, fieldPanels);
    deleteLineCount = lines.count;
    deleteHeadEndIdx.assign(lines.headEndIdx.begin(), lines.headEndIdx.begin() + lines.count);
    DeleteMarks marks{};
    for (const HeadEndIdx& pair : deleteHeadEndIdx) {
        marks[static_cast<std::size_t>(pair[0])] = true;
        marks[static_cast<std::size_t>(pair[1])] = true;
        // Marked inside the loop, so that a middle without lines leaves all marks false.
        marks[static_cast<std::size_t>(idx)] = true;
    }
    return marks;
}

}  // namespace game
