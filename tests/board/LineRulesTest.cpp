// Line rules: the lines of three found through one middle cell, and the whole-field clear and
// score that the field builds from them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/board/GameDefines.hpp"
#include "tests/board/FieldScan.hpp"

namespace game {
namespace {

using P = GameDefines::PANEL_POS;
using T = GameDefines::PANEL_TYPE;
using Pairs = std::vector<GameDefines::HeadEndIdx>;
using testing_board::FieldWith;
using testing_board::FilledField;
using testing_board::ScanField;
// Checks the line search on a field of six columns, numbered row by row from the top left, so that
// cell 14 lies in row 2, column 2. Small helpers gather the outputs of one search, and the
// CheckDelete tests pin what a single middle cell finds and in which order. The scoring tests then
// scan a whole field and compare marks, cleared cells, lines and points. Points are cleared cells
// times lines, and a run longer than three counts as several overlapping lines.
constexpr int kColumns = GameDefines::FieldColummCount;

// Cells not listed stay false, so a comparison with this set also catches a mark too many.
GameDefines::DeleteMarks Marks(std::initializer_list<int> cells) {
    GameDefines::DeleteMarks marks{};
    for (const int cell : cells) {
        marks[static_cast<std::size_t>(cell)] = true;
    }
    return marks;
}

struct Found {
    GameDefines::DeleteMarks marks;
    int count;
    Pairs pairs;
};

// Outputs start stale so that the test sees them overwritten.
Found Delete(const GameDefines::FieldPanels& field, int idx, T centerType) {
    // A search that added to its outputs would count on from 99 or keep these off-field pairs at
    // the front.
    Found found{{}, 99, Pairs{{-5, -5}, {-6, -6}}};
    // The marks are the return value, while count and pairs are filled through the last two
    // arguments. The position class comes from the same idx, so the two always agree.
    found.marks = GameDefines::CheckDelete(GameDefines::GetFieldPanelPos(idx), idx, centerType,
                                           field, found.count, found.pairs);
    return found;
}

TEST(CheckDeleteTest, BlankOrFixedMiddleFindsNothingWhateverTheField) {
    const GameDefines::FieldPanels field = FilledField(T::_0);
    const GameDefines::FieldPanels fixed = FilledField(T::_CANTDELETE);
    const GameDefines::FieldPanels blank = FilledField(T::_BLANK);
    // On the fixed and blank fields the neighbours can equal the middle, so comparing types alone
    // would report lines; the middle's own type has to rule them out.
    for (const auto* f : {&field, &fixed, &blank}) {
        for (const T type : {T::_BLANK, T::_CANTDELETE}) {
            // Cell 14 has neighbours on all sides, so the empty result is due to the type and not
            // to a border.
            const Found found = Delete(*f, 14, type);
            EXPECT_EQ(found.marks, GameDefines::DeleteMarks{});
            EXPECT_EQ(found.count, 0);
            EXPECT_TRUE(found.pairs.empty());
        }
    }
}

TEST(CheckDeleteTest, CrossGivesHorizontalThenVerticalWithTheMiddleMarkedOnce) {
    const Found found = Delete(FieldWith({8, 13, 14, 15, 20}, T::_2), 14, T::_2);
    EXPECT_EQ(found.count, 2);
    EXPECT_EQ(found.pairs, (Pairs{{13, 15}, {8, 20}}));
    // The middle belongs to both lines, yet five cells are marked, not six.
    EXPECT_EQ(found.marks, Marks({8, 13, 14, 15, 20}));
}

TEST(CheckDeleteTest, EachDiagonalHasItsOwnHeadAndEnd) {
    const Found falling = Delete(FieldWith({7, 14, 21}, T::_1), 14, T::_1);
    EXPECT_EQ(falling.count, 1);
    EXPECT_EQ(falling.pairs, (Pairs{{7, 21}}));
    EXPECT_EQ(falling.marks, Marks({7, 14, 21}));

    // This line runs from the upper right, 14 - 5 = 9, to the lower left, 14 + 5 = 19, so its head
    // is still the cell in the upper row.
    const Found rising = Delete(FieldWith({9, 14, 19}, T::_3), 14, T::_3);
    EXPECT_EQ(rising.count, 1);
    EXPECT_EQ(rising.pairs, (Pairs{{9, 19}}));
}

TEST(CheckDeleteTest, AllFourDirectionsComeInTheirFixedOrder) {
    const Found found = Delete(FieldWith({7, 8, 9, 13, 14, 15, 19, 20, 21}, T::_0), 14, T::_0);
    EXPECT_EQ(found.count, 4);
    EXPECT_EQ(found.pairs, (Pairs{{13, 15}, {8, 20}, {7, 21}, {9, 19}}));
}

TEST(CheckDeleteTest, OnlyCellsOfTheMiddlesTypeMakeALine) {
    GameDefines::FieldPanels field = FieldWith({13, 15}, T::_1);
    field[14] = T::_2;
    // Asked for the neighbours' colour, the middle itself does not match.
    EXPECT_EQ(Delete(field, 14, T::_1).count, 0);
    // Now the middle matches, but 13 and 15 hold the other colour.
    EXPECT_EQ(Delete(field, 14, T::_2).count, 0);
    field[15] = T::_CANTDELETE;
    // With 13 and 14 equal, only the fixed cell 15 is left to break the line.
    field[14] = T::_1;
    EXPECT_EQ(Delete(field, 14, T::_1).count, 0);
}

// With every cell of one colour, the lines through a cell are the directions whose ends are on
// the field: this checks each border class against row and column arithmetic.
TEST(CheckDeleteTest, OnAFullFieldOnlyDirectionsInsideTheFieldAreFound) {
    const GameDefines::FieldPanels field = FilledField(T::_3);
    for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
        const bool innerRow = idx / kColumns >= 1 && idx / kColumns <= 4;
        const bool innerColumn = idx % kColumns >= 1 && idx % kColumns <= 4;
        // The pairs are compared in order, so they are pushed as the search reports them: across,
        // upright, falling, rising.
        Pairs expected;
        if (innerColumn) {
            expected.push_back({idx - 1, idx + 1});
        }
        if (innerRow) {
            expected.push_back({idx - kColumns, idx + kColumns});
        }
        // A diagonal needs a neighbour in both directions, so a corner has no line at all and an
        // inner cell has four.
        if (innerRow && innerColumn) {
            expected.push_back({idx - kColumns - 1, idx + kColumns + 1});
            expected.push_back({idx - kColumns + 1, idx + kColumns - 1});
        }
        const Found found = Delete(field, idx, T::_3);
        EXPECT_EQ(found.pairs, expected) << "cell " << idx;
        EXPECT_EQ(found.count, static_cast<int>(expected.size())) << "cell " << idx;
    }
    // These pairs are written out by hand, so they hold without the arithmetic above.
    EXPECT_EQ(Delete(field, 2, T::_3).pairs, (Pairs{{1, 3}}));    // TOP: across only
    EXPECT_EQ(Delete(field, 12, T::_3).pairs, (Pairs{{6, 18}}));  // LEFT: upright only
}

struct ShapeCase {
    const char* shape;
    std::vector<int> cells;
    int cleared;
    // A straight run of n cells holds n - 2 lines, one for each possible middle.
    int lines;
    int points;
};

TEST(FieldScoringTest, ShapesOfOneColourScoreClearedCellsTimesLines) {
    // The 3x3 block has three lines across, three upright and two diagonals, so 9 cells times 8
    // lines give 72.
    const ShapeCase cases[] = {
        {"three in a row", {14, 15, 16}, 3, 1, 3},
        {"three in a row from a corner", {0, 1, 2}, 3, 1, 3},
        {"three down from a corner", {0, 6, 12}, 3, 1, 3},
        {"four in a row", {13, 14, 15, 16}, 4, 2, 8},
        {"five in a row", {12, 13, 14, 15, 16}, 5, 3, 15},
        {"a full row", {18, 19, 20, 21, 22, 23}, 6, 4, 24},
        {"a plus sign", {8, 13, 14, 15, 20}, 5, 2, 10},
        {"a T", {7, 8, 9, 14, 20}, 5, 2, 10},
        {"an L", {7, 8, 9, 15, 21}, 5, 2, 10},
        {"two separate lines", {0, 1, 2, 26, 27, 28}, 6, 2, 12},
        {"a 3x3 block", {14, 15, 16, 20, 21, 22, 26, 27, 28}, 9, 8, 72},
        {"no line", {14, 15, 22, 28}, 0, 0, 0},
    };
    for (const ShapeCase& c : cases) {
        GameDefines::FieldPanels field = FilledField(T::_BLANK);
        GameDefines::DeleteMarks expectedMarks{};
        for (const int cell : c.cells) {
            field[static_cast<std::size_t>(cell)] = T::_1;
            // In the shapes that score, each listed cell is part of a line; in the one that does
            // not, the coloured cells must stay unmarked.
            expectedMarks[static_cast<std::size_t>(cell)] = c.cleared > 0;
        }
        const auto scan = ScanField(field);
        EXPECT_EQ(scan.clearedCells, c.cleared) << c.shape;
        EXPECT_EQ(scan.lines, c.lines) << c.shape;
        EXPECT_EQ(scan.Points(), c.points) << c.shape;
        EXPECT_EQ(scan.marks, expectedMarks) << c.shape;
    }
}

TEST(FieldScoringTest, FourInARowGivesOverlappingPairsInScanOrder) {
    const int a = 19;
    const auto scan = ScanField(FieldWith({a, a + 1, a + 2, a + 3}, T::_0));
    // Middle 20 gives 19 to 21 and middle 21 gives 20 to 22.
    EXPECT_EQ(scan.pairs, (Pairs{{a, a + 2}, {a + 1, a + 3}}));
    EXPECT_EQ(scan.Points(), 8);
}

TEST(FieldScoringTest, DifferentColoursAndFixedCellsBreakLines) {
    GameDefines::FieldPanels mixed = FieldWith({13, 14, 16, 17}, T::_2);
    mixed[15] = T::_3;
    EXPECT_EQ(ScanField(mixed).lines, 0);

    EXPECT_EQ(ScanField(FilledField(T::_CANTDELETE)).lines, 0);

    // Two colours' lines on one field are both found and scored together.
    GameDefines::FieldPanels two = FieldWith({7, 8, 9}, T::_0);
    for (const int cell : {25, 26, 27, 28}) {
        two[static_cast<std::size_t>(cell)] = T::_3;
    }
    const auto scan = ScanField(two);
    EXPECT_EQ(scan.clearedCells, 7);
    EXPECT_EQ(scan.lines, 3);
    // The totals are multiplied once for the field: (3 + 4) * (1 + 2) = 21, where scoring each
    // colour alone would give 3 + 8 = 11.
    EXPECT_EQ(scan.Points(), 21);
}

}  // namespace
}  // namespace game
