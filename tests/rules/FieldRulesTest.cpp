// Whole-field rules: the scan with its marks, pairs and points, the drop with its clear, and the
// stalemate test over a tray of pieces.
#include "game/rules/FieldRules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/rules/FieldFixtures.hpp"

namespace game {
namespace {

using P = GameDefines::PANEL_POS;
using T = GameDefines::PANEL_TYPE;
using Field = GameDefines::FieldPanels;
using Piece = GameDefines::SelectPanels;
using Pairs = std::vector<GameDefines::HeadEndIdx>;
using testing_board::FieldWith;
using testing_board::FilledField;

// Copies the found pairs into a vector, so that a test can compare number, order and content with
// a literal list in one step.
Pairs PairsOf(const FieldScan& scan) {
    return {scan.HeadEnds().begin(), scan.HeadEnds().end()};
}

// Builds a piece of three cells in its nine places and leaves the other six blank. The centre is
// the place that lands on the cell index given to a drop, so a bar dropped on 14 covers 13 to 15
// across, or 8, 14 and 20 upright.
Piece Bar(bool vertical, T first, T centre, T last) {
    Piece piece{};
    piece.fill(T::_BLANK);
    piece[GameDefines::Index(vertical ? P::TOP : P::LEFT)] = first;
    piece[GameDefines::Index(P::CENTER)] = centre;
    piece[GameDefines::Index(vertical ? P::BOTTOM : P::RIGHT)] = last;
    return piece;
}

// Both bars hold three different colours, so neither makes a line by itself. Any points after
// dropping one come from cells that were on the field before.
const Piece kAcross = Bar(false, T::_0, T::_1, T::_2);
const Piece kUpright = Bar(true, T::_3, T::_0, T::_1);

struct ShapeCase {
    const char* shape;
    std::vector<int> cells;
    int cleared;
    int lines;
    int points;
    Pairs pairs;
};

// One colour on an otherwise empty field; a marked cell is exactly a cell of a found line.
TEST(ScanFieldTest, ShapesOfOneColourScoreClearedCellsTimesLines) {
    // A cell shared by several lines is cleared once but helps each line: the plus sign has two
    // lines through 14 and 5 cells, hence 10 points. The 3x3 block has 3 lines across, 3 upright
    // and 2 diagonals, hence 9 * 8 = 72. The wrap cases use cells with consecutive or evenly
    // spaced indices that lie on different rows, such as 4, 5 and 6, where 6 starts the next row.
    const ShapeCase cases[] = {
        {"across", {14, 15, 16}, 3, 1, 3, {{14, 16}}},
        {"across on the top row from a corner", {0, 1, 2}, 3, 1, 3, {{0, 2}}},
        {"across on the bottom row to a corner", {33, 34, 35}, 3, 1, 3, {{33, 35}}},
        {"upright", {9, 15, 21}, 3, 1, 3, {{9, 21}}},
        {"upright on the left column from a corner", {0, 6, 12}, 3, 1, 3, {{0, 12}}},
        {"upright on the right column to a corner", {23, 29, 35}, 3, 1, 3, {{23, 35}}},
        {"falling diagonal", {7, 14, 21}, 3, 1, 3, {{7, 21}}},
        {"falling diagonal from a corner", {0, 7, 14}, 3, 1, 3, {{0, 14}}},
        {"rising diagonal", {9, 14, 19}, 3, 1, 3, {{9, 19}}},
        {"rising diagonal to a corner", {20, 25, 30}, 3, 1, 3, {{20, 30}}},
        {"four in a row", {13, 14, 15, 16}, 4, 2, 8, {{13, 15}, {14, 16}}},
        {"five in a row", {12, 13, 14, 15, 16}, 5, 3, 15, {{12, 14}, {13, 15}, {14, 16}}},
        {"a full row",
         {18, 19, 20, 21, 22, 23},
         6,
         4,
         24,
         {{18, 20}, {19, 21}, {20, 22}, {21, 23}}},
        {"a plus sign", {8, 13, 14, 15, 20}, 5, 2, 10, {{13, 15}, {8, 20}}},
        {"a T", {7, 8, 9, 14, 20}, 5, 2, 10, {{7, 9}, {8, 20}}},
        {"an L", {7, 8, 9, 15, 21}, 5, 2, 10, {{7, 9}, {9, 21}}},
        {"two separate lines", {0, 1, 2, 26, 27, 28}, 6, 2, 12, {{0, 2}, {26, 28}}},
        {"a 3x3 block",
         {14, 15, 16, 20, 21, 22, 26, 27, 28},
         9,
         8,
         72,
         {{14, 16}, {14, 26}, {20, 22}, {15, 27}, {14, 28}, {16, 26}, {16, 28}, {26, 28}}},
        {"across a row's end does not wrap", {4, 5, 6}, 0, 0, 0, {}},
        {"diagonal across a row's end does not wrap", {4, 11, 18}, 0, 0, 0, {}},
        {"no line", {14, 15, 22, 28}, 0, 0, 0, {}},
    };
    for (const ShapeCase& c : cases) {
        Field field = FilledField(T::_BLANK);
        GameDefines::DeleteMarks expectedMarks{};
        for (const int cell : c.cells) {
            field[static_cast<std::size_t>(cell)] = T::_1;
            // One condition serves the whole shape because each shape in the table has either all
            // its cells in lines or none of them. A shape with a loose cell beside a line would
            // need its own list of marks.
            expectedMarks[static_cast<std::size_t>(cell)] = c.cleared > 0;
        }
        const FieldScan scan = FieldRules::ScanField(field);
        EXPECT_EQ(scan.clearedCells, c.cleared) << c.shape;
        EXPECT_EQ(scan.lineCount, c.lines) << c.shape;
        EXPECT_EQ(scan.Points(), c.points) << c.shape;
        EXPECT_EQ(scan.marks, expectedMarks) << c.shape;
        // By middle cell in field order, then across, upright, falling, rising.
        EXPECT_EQ(PairsOf(scan), c.pairs) << c.shape;
    }
}

TEST(ScanFieldTest, OtherColoursFixedCellsAndBlanksBreakLines) {
    // Without the other colour on 15 this would be five in a row. With it, two equal cells remain
    // on each side, one short of a line.
    Field mixed = FieldWith({13, 14, 16, 17}, T::_2);
    mixed[15] = T::_3;
    EXPECT_EQ(FieldRules::ScanField(mixed).lineCount, 0);

    // The two ends match, so the fixed cell in the middle is what prevents the line.
    Field fixedMiddle = FieldWith({19, 21}, T::_0);
    fixedMiddle[20] = T::_CANTDELETE;
    EXPECT_EQ(FieldRules::ScanField(fixedMiddle).lineCount, 0);

    // All 36 cells are equal here, so equality alone must not count as a line: fixed and blank
    // cells have to be ruled out by their kind.
    const FieldScan fixed = FieldRules::ScanField(FilledField(T::_CANTDELETE));
    EXPECT_EQ(fixed.lineCount, 0);
    EXPECT_EQ(fixed.marks, GameDefines::DeleteMarks{});
    EXPECT_EQ(FieldRules::ScanField(FilledField(T::_BLANK)).Points(), 0);
}

TEST(ScanFieldTest, LinesOfTwoColoursAreScoredTogether) {
    // The row of three gives 3 cells and 1 line, the row of four 4 cells and 2 lines. The totals
    // are multiplied after adding, so the result is 7 * 3 = 21 and not 3 + 8 = 11.
    Field two = FieldWith({7, 8, 9}, T::_0);
    for (const int cell : {25, 26, 27, 28}) {
        two[static_cast<std::size_t>(cell)] = T::_3;
    }
    const FieldScan scan = FieldRules::ScanField(two);
    EXPECT_EQ(scan.clearedCells, 7);
    EXPECT_EQ(scan.lineCount, 3);
    EXPECT_EQ(scan.Points(), 21);
    EXPECT_EQ(PairsOf(scan), (Pairs{{7, 9}, {25, 27}, {26, 28}}));
}

// The most lines a field can hold all fit in the scan.
TEST(ScanFieldTest, AFieldOfOneColourHoldsEveryLine) {
    // Each of the 6 rows holds 4 lines across, which makes 24, and the columns give 24 more. A
    // diagonal needs a middle off the border, so the 16 inner cells give 16 falling and 16 rising
    // lines, 80 in all.
    const FieldScan scan = FieldRules::ScanField(FilledField(T::_2));
    EXPECT_EQ(scan.lineCount, static_cast<int>(FieldScan::MaxLines));
    EXPECT_EQ(scan.clearedCells, GameDefines::FieldSize);
    EXPECT_EQ(scan.Points(), 36 * 80);
}

struct DropCase {
    const char* what;
    Field field;
    // Cell that the centre of the piece lands on. The table also passes -1 and 36, just outside
    // the valid range 0 to 35, and expects a refusal.
    int idx;
    Piece piece;
    std::optional<Field> after;  // none: the piece does not fit
    int points;
};

TEST(DropPieceTest, FittingDropsClearTheirLinesAndMisfitsGiveNone) {
    // The bar on 13 to 15 joins the colour on 16, and all four cells clear, so the field ends up
    // blank.
    Field fourInARow = FieldWith({16}, T::_0);
    Field fixedUnder = FilledField(T::_BLANK);
    fixedUnder[15] = T::_CANTDELETE;
    Field afterFour = FilledField(T::_BLANK);
    // The dropped bar makes no line, yet 30 to 32 clear for 3 points, because the scan covers the
    // whole field and not just the cells of the piece.
    Field withLine = FieldWith({30, 31, 32}, T::_2);  // a line the layout already held
    Field afterWithLine = FieldWith({13}, T::_0);
    afterWithLine[14] = T::_1;
    afterWithLine[15] = T::_2;
    Field afterNoLine = afterWithLine;
    // The edge cases must be refused by region and not by index range: an across bar centred on 6
    // would need cell 5, which is a valid index but belongs to the row above. Likewise a bar
    // centred on 11 would reach 12 in the row below.
    const DropCase cases[] = {
        {"no line: the piece stays", FilledField(T::_BLANK), 14, kAcross, afterNoLine, 0},
        {"completes four in a row", fourInARow, 14, Bar(false, T::_0, T::_0, T::_0), afterFour, 8},
        {"clears an earlier line with it", withLine, 14, kAcross, afterWithLine, 3},
        {"across on the left edge", FilledField(T::_BLANK), 6, kAcross, std::nullopt, 0},
        {"across on the right edge", FilledField(T::_BLANK), 11, kAcross, std::nullopt, 0},
        {"upright on the top edge", FilledField(T::_BLANK), 3, kUpright, std::nullopt, 0},
        {"upright on the bottom edge", FilledField(T::_BLANK), 32, kUpright, std::nullopt, 0},
        {"across on a corner", FilledField(T::_BLANK), 0, kAcross, std::nullopt, 0},
        {"upright on a corner", FilledField(T::_BLANK), 35, kUpright, std::nullopt, 0},
        {"over a colour", FieldWith({13}, T::_3), 14, kAcross, std::nullopt, 0},
        {"over a fixed cell", fixedUnder, 14, kAcross, std::nullopt, 0},
        {"off the field before", FilledField(T::_BLANK), -1, kAcross, std::nullopt, 0},
        {"off the field after", FilledField(T::_BLANK), 36, kAcross, std::nullopt, 0},
    };
    for (const DropCase& c : cases) {
        const std::optional<FieldDrop> drop = FieldRules::DropPiece(c.field, c.idx, c.piece);
        // Fatal on purpose: once both sides agree on having a value, a present drop implies a
        // present expected field, so the dereference of c.after below has something to read.
        ASSERT_EQ(drop.has_value(), c.after.has_value()) << c.what;
        if (drop) {
            EXPECT_EQ(drop->field, *c.after) << c.what;
            EXPECT_EQ(drop->scan.Points(), c.points) << c.what;
        }
    }
}

// Placing alone clears nothing; the drop's scan sees the placed piece, and the clear follows it.
TEST(DropPieceTest, TheScanSeesThePlacedPieceBeforeTheClear) {
    // These two cells wait for a third of the same colour on 20, which the lower end of the bar
    // supplies.
    const Field column = FieldWith({26, 32}, T::_1);
    const Piece upright = Bar(true, T::_3, T::_0, T::_1);  // on 8, 14 and 20

    Field placed = column;
    placed[8] = T::_3;
    placed[14] = T::_0;
    placed[20] = T::_1;
    EXPECT_EQ(FieldRules::PlacePiece(column, 14, upright), placed);

    const std::optional<FieldDrop> drop = FieldRules::DropPiece(column, 14, upright);
    ASSERT_TRUE(drop);
    GameDefines::DeleteMarks marks{};
    // The marks join cells of the piece and of the old field. They describe the field before the
    // clear, so they are the record of what disappeared.
    marks[20] = marks[26] = marks[32] = true;
    EXPECT_EQ(drop->scan.marks, marks);
    EXPECT_EQ(PairsOf(drop->scan), (Pairs{{20, 32}}));
    Field cleared = FilledField(T::_BLANK);
    // The upper two cells of the bar are in no line and stay, so a piece can be cleared in part.
    cleared[8] = T::_3;
    cleared[14] = T::_0;
    EXPECT_EQ(drop->field, cleared);
}

// A tray with the answer for the whole of it: one fitting piece is enough, whatever its position.
struct TrayCase {
    const char* what;
    Field field;
    std::vector<Piece> tray;
    bool anyFits;
};

TEST(AnyPieceFitsTest, AStalemateIsNoTrayPieceFittingAnywhere) {
    // Fixed everywhere but one row of three and one column of three.
    Field row = FilledField(T::_CANTDELETE);
    // Room for exactly one across bar, centred on 14. An upright bar finds fixed cells above and
    // below each blank.
    for (const int cell : {13, 14, 15}) {
        row[static_cast<std::size_t>(cell)] = T::_BLANK;
    }
    Field column = FilledField(T::_CANTDELETE);
    // The same gap turned: it takes an upright bar centred on 16 and nothing across.
    for (const int cell : {10, 16, 22}) {
        column[static_cast<std::size_t>(cell)] = T::_BLANK;
    }
    // Three blanks across the left border only: no bar fits there.
    Field edge = FilledField(T::_0);
    // Cells 0, 6 and 12 lie in one column, so an upright bar fits with its centre on 6. An across
    // bar has no three blanks side by side.
    for (const int cell : {0, 6, 12}) {
        edge[static_cast<std::size_t>(cell)] = T::_BLANK;
    }
    // The fitting piece stands last in one tray and first in another, so a search that looked at
    // just one end would fail. An empty tray gives false even on a blank field, as there is
    // nothing to place.
    const TrayCase cases[] = {
        {"empty field", FilledField(T::_BLANK), {kAcross, kUpright, kAcross}, true},
        {"full field", FilledField(T::_2), {kAcross, kUpright, kAcross}, false},
        {"fixed field", FilledField(T::_CANTDELETE), {kAcross, kUpright, kUpright}, false},
        {"a row gap with only upright pieces", row, {kUpright, kUpright, kUpright}, false},
        {"a row gap with one across piece last", row, {kUpright, kUpright, kAcross}, true},
        {"a column gap with only across pieces", column, {kAcross, kAcross, kAcross}, false},
        {"a column gap with one upright piece first", column, {kUpright, kAcross, kAcross}, true},
        {"a gap on the left column takes an upright piece", edge, {kAcross, kUpright}, true},
        {"no pieces", FilledField(T::_BLANK), {}, false},
    };
    for (const TrayCase& c : cases) {
        EXPECT_EQ(FieldRules::AnyPieceFits(c.field, c.tray), c.anyFits) << c.what;
    }
    // Asked piece by piece, the same field shows which bar made the tray fit.
    EXPECT_FALSE(FieldRules::PieceFitsAnywhere(edge, kAcross));
    EXPECT_TRUE(FieldRules::PieceFitsAnywhere(edge, kUpright));
}

// A release near a fitting place drops there; a point is in cell units, centres on whole numbers.
TEST(NearestFitTest, TheNearestFittingCellWithinHalfACellOfThePoint) {
    const Field blank = FilledField(T::_BLANK);
    // The taken cell blocks each across bar that would cover 14, that is, centres 13, 14 and 15.
    // The nearest places left for a release over it are 8 above and 20 below.
    const Field taken = FieldWith({14}, T::_2);
    const struct {
        const char* what;
        // A reference member, so the fields built inside the braces are temporaries. Aggregate
        // initialisation with braces keeps them alive as long as the array; a constructor taking
        // references would leave them dangling.
        const Field& field;
        const Piece& piece;
        // The cell index is row * 6 + column after choosing a centre: column 2.45 and row 1.45 are
        // nearest to column 2 and row 1, which is cell 8.
        float column;
        float row;
        // Empty when no fitting centre is near enough. In the table a centre 0.8 away is still
        // taken (row 4.8 to row 4), while one exactly 1.0 away is refused. On a tie, 2.5 between
        // columns 2 and 3, cell 14 wins over 15.
        std::optional<int> cell;
    } cases[] = {
        {"on a fitting cell's centre", blank, kAcross, 2.0F, 2.0F, 14},
        {"anywhere inside a fitting cell", blank, kAcross, 2.45F, 1.45F, 8},
        {"on the left column, where an across bar cannot centre", blank, kAcross, 0.3F, 2.0F, 13},
        {"too far left of the nearest fitting cell", blank, kAcross, -0.1F, 2.0F, std::nullopt},
        {"above the field, within half a cell of the top row", blank, kAcross, 4.0F, -0.5F, 4},
        {"above the field, farther than half a cell", blank, kAcross, 4.0F, -1.1F, std::nullopt},
        {"an upright bar on the bottom row, where it cannot centre", blank, kUpright, 2.0F, 4.8F,
         26},
        {"an upright bar below the bottom row", blank, kUpright, 2.0F, 5.4F, std::nullopt},
        {"over a taken cell: the nearer of two fitting rows", taken, kAcross, 2.0F, 2.3F, 20},
        {"over a taken cell, its neighbours a whole cell away", taken, kAcross, 2.0F, 2.0F,
         std::nullopt},
        {"equally near two fitting cells: the lower index", blank, kAcross, 2.5F, 2.0F, 14},
        {"beside a taken column: the side nearer", FieldWith({8, 14, 20}, T::_2), kUpright, 2.6F,
         2.0F, 15},
        {"a full field", FilledField(T::_1), kAcross, 2.0F, 2.0F, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldRules::NearestFit(c.field, c.piece, c.column, c.row), c.cell) << c.what;
    }
}

}  // namespace
}  // namespace game
