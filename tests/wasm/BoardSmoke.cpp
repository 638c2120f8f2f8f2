// The board rules under em++: drops two bars onto a small field to build a cross and checks the
// placement test, the placement and the line search against hand-worked results.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/board/GameDefines.hpp"
#include "tests/wasm/SmokeChecks.hpp"

namespace smoke {
namespace {

using game::GameDefines;
using Type = GameDefines::PANEL_TYPE;
using Pos = GameDefines::PANEL_POS;

GameDefines::FieldPanels BlankField() {
    GameDefines::FieldPanels field;
    field.fill(Type::_BLANK);
    return field;
}

GameDefines::SelectPanels Piece(std::initializer_list<Pos> places, Type colour) {
    GameDefines::SelectPanels piece;
    piece.fill(Type::_BLANK);
    for (const Pos place : places) {
        piece[GameDefines::Index(place)] = colour;
    }
    return piece;
}

bool Fits(int idx, const GameDefines::FieldPanels& field, const GameDefines::SelectPanels& piece) {
    return GameDefines::CheckOverwrite(GameDefines::GetFieldPanelPos(idx), idx, field, piece);
}

std::vector<int> Marked(const GameDefines::DeleteMarks& marks) {
    std::vector<int> cells;
    for (int i = 0; i < GameDefines::FieldSize; ++i) {
        if (marks[static_cast<std::size_t>(i)]) {
            cells.push_back(i);
        }
    }
    return cells;
}

void CheckPlacement(SmokeChecks& checks) {
    const auto bar = Piece({Pos::LEFT, Pos::CENTER, Pos::RIGHT}, Type::_0);
    GameDefines::FieldPanels field = BlankField();
    checks.Expect(!Fits(6, field, bar), "a bar on a left-edge cell hangs over the border");
    checks.Expect(Fits(7, field, bar), "a bar fits on blank inner cells");
    field[8] = Type::_2;
    checks.Expect(!Fits(7, field, bar), "a bar may not cover a colour");
    field[8] = Type::_CANTDELETE;
    checks.Expect(!Fits(7, field, bar), "a bar may not cover a fixed cell");
}

void CheckCross(SmokeChecks& checks) {
    GameDefines::FieldPanels field = BlankField();
    const auto across = Piece({Pos::LEFT, Pos::CENTER, Pos::RIGHT}, Type::_1);
    GameDefines::FieldOverwite(Pos::CENTER, 14, field, across);
    // Blank at its centre, so it may land on the coloured middle cell and leave it as it is.
    const auto ends = Piece({Pos::TOP, Pos::BOTTOM}, Type::_1);
    checks.Expect(Fits(14, field, ends), "a piece's blank centre may lie over a colour");
    GameDefines::FieldOverwite(Pos::CENTER, 14, field, ends);

    int count = -1;
    std::vector<GameDefines::HeadEndIdx> pairs{{0, 0}};
    const auto marks = GameDefines::CheckDelete(Pos::CENTER, 14, Type::_1, field, count, pairs);
    checks.Expect(count == 2 && pairs == std::vector<GameDefines::HeadEndIdx>{{13, 15}, {8, 20}},
                  "a cross holds a horizontal then a vertical line");
    checks.Expect(Marked(marks) == std::vector<int>{8, 13, 14, 15, 20},
                  "a cross marks its five cells");

    const auto none = GameDefines::CheckDelete(Pos::CENTER, 14, Type::_BLANK, field, count, pairs);
    checks.Expect(count == 0 && pairs.empty() && Marked(none).empty(),
                  "blank cells never form lines");
}

void CheckTopEdge(SmokeChecks& checks) {
    GameDefines::FieldPanels field = BlankField();
    // A row through cell 2 and a column down from it: with nothing above the top edge, only
    // the row has cell 2 as its middle.
    for (const int idx : {1, 2, 3, 8, 14}) {
        field[static_cast<std::size_t>(idx)] = Type::_3;
    }
    int count = 0;
    std::vector<GameDefines::HeadEndIdx> pairs;
    const auto marks = GameDefines::CheckDelete(GameDefines::GetFieldPanelPos(2), 2, Type::_3,
                                                field, count, pairs);
    checks.Expect(count == 1 && pairs == std::vector<GameDefines::HeadEndIdx>{{1, 3}} &&
                      Marked(marks) == std::vector<int>{1, 2, 3},
                  "a top-edge cell finds only its horizontal line");
}

}  // namespace

void RunBoardSmoke(SmokeChecks& checks) {
    CheckPlacement(checks);
    CheckCross(checks);
    CheckTopEdge(checks);
}

}  // namespace smoke
