// Placement rules: when a 3×3 piece may be dropped on a cell, and what dropping it writes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "game/rules/GameDefines.hpp"
#include "tests/rules/FieldFixtures.hpp"

namespace game {
namespace {

using P = GameDefines::PANEL_POS;
using T = GameDefines::PANEL_TYPE;
using testing_board::FieldWith;
using testing_board::FilledField;
// Checks where CheckOverwrite lets a piece be dropped and which cells FieldOverwite changes. The
// field is 6 by 6 and stored row by row, so cell 14 is row 2, column 2, and its neighbours above
// and below are 8 and 20. A piece is centred on the chosen cell, and its blank places neither
// block a drop nor write anything. Piece builds the pieces, while Fits works out the position
// argument from the cell index for the tests that walk the field.
constexpr int kColumns = GameDefines::FieldColummCount;

// Value-initialised places would hold 0, which is a colour, so the piece is filled with blanks
// before the named places are set. A position named twice keeps its last value.
GameDefines::SelectPanels Piece(std::initializer_list<std::pair<P, T>> cells) {
    GameDefines::SelectPanels piece{};
    piece.fill(T::_BLANK);
    for (const auto& [pos, type] : cells) {
        piece[GameDefines::Index(pos)] = type;
    }
    return piece;
}

// Centred on cell 14, this bar covers cells 13, 14 and 15.
const GameDefines::SelectPanels kHorizontal =
    Piece({{P::LEFT, T::_0}, {P::CENTER, T::_1}, {P::RIGHT, T::_2}});
// Centred on cell 14, this bar covers cells 8, 14 and 20, each one row of six apart.
const GameDefines::SelectPanels kVertical =
    Piece({{P::TOP, T::_3}, {P::CENTER, T::_0}, {P::BOTTOM, T::_1}});

// CheckOverwrite takes both the cell and its position on the field, and the two must agree. Tests
// that call it directly pair them by hand, such as LEFT with cell 6 and TOPLEFT with cell 0.
bool Fits(const GameDefines::FieldPanels& field, int idx, const GameDefines::SelectPanels& piece) {
    return GameDefines::CheckOverwrite(GameDefines::GetFieldPanelPos(idx), idx, field, piece);
}

TEST(CheckOverwriteTest, PieceOnAnInnerCellNeedsBlankCellsUnderItsColouredCells) {
    struct Case {
        const char* what;
        // A value of -1 leaves the field empty.
        int occupied;
        T occupant;
        bool fits;
    };
    const Case cases[] = {
        {"empty field", -1, T::_BLANK, true},
        {"colour under LEFT", 13, T::_2, false},
        {"colour under CENTER", 14, T::_0, false},
        {"fixed cell under RIGHT", 15, T::_CANTDELETE, false},
        {"colour under a blank place of the piece", 8, T::_1, true},
        {"fixed cell under a blank place of the piece", 20, T::_CANTDELETE, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh field, so an occupant cannot carry over into the next one.
        GameDefines::FieldPanels field = FilledField(T::_BLANK);
        // The test for -1 must come before the cast, which would turn it into a huge index.
        if (c.occupied >= 0) {
            field[static_cast<std::size_t>(c.occupied)] = c.occupant;
        }
        EXPECT_EQ(Fits(field, 14, kHorizontal), c.fits) << c.what;
    }
}

// On an empty field a bar fits exactly where its two ends stay on the field.
TEST(CheckOverwriteTest, BarsFitOnAnEmptyFieldOnlyAwayFromTheBordersTheyCross) {
    const GameDefines::FieldPanels field = FilledField(T::_BLANK);
    const GameDefines::SelectPanels single = Piece({{P::CENTER, T::_2}});
    GameDefines::SelectPanels full{};
    full.fill(T::_3);
    for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
        const int row = idx / kColumns;
        const int column = idx % kColumns;
        // A horizontal bar needs one column on each side of its centre. Centres in columns 1 to 4
        // keep the ends within 0 to 5, and the same holds for rows and the vertical bar.
        const bool innerColumn = column >= 1 && column <= 4;
        const bool innerRow = row >= 1 && row <= 4;
        EXPECT_EQ(Fits(field, idx, kHorizontal), innerColumn) << "cell " << idx;
        EXPECT_EQ(Fits(field, idx, kVertical), innerRow) << "cell " << idx;
        EXPECT_EQ(Fits(field, idx, full), innerRow && innerColumn) << "cell " << idx;
        // Blank places may hang over the border, so a piece with only its centre coloured fits
        // even in a corner.
        EXPECT_TRUE(Fits(field, idx, single)) << "cell " << idx;
    }
}

TEST(CheckOverwriteTest, NothingFitsOnAFieldWithoutBlankCells) {
    const GameDefines::SelectPanels single = Piece({{P::CENTER, T::_2}});
    // Colours and the fixed cell block a drop alike.
    for (const T filler : {T::_0, T::_3, T::_CANTDELETE}) {
        const GameDefines::FieldPanels field = FilledField(filler);
        for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
            EXPECT_FALSE(Fits(field, idx, single)) << "cell " << idx;
            EXPECT_FALSE(Fits(field, idx, kHorizontal)) << "cell " << idx;
        }
    }
}

TEST(CheckOverwriteTest, HorizontalBarIsRefusedOnTheLeftEdgeAndFitsOneCellIn) {
    GameDefines::FieldPanels field = FilledField(T::_BLANK);
    // Cell 6 is row 1, column 0, so the bar's left end would lie off the field. Plain index
    // arithmetic would give cell 5, the blank end of the row above, and wrongly accept the drop.
    EXPECT_FALSE(GameDefines::CheckOverwrite(P::LEFT, 6, field, kHorizontal));
    EXPECT_TRUE(GameDefines::CheckOverwrite(P::CENTER, 7, field, kHorizontal));
    // Cell 6 lies under the left end of the bar centred on 7, so filling it turns the accepted
    // drop into a refused one.
    field[6] = T::_0;
    EXPECT_FALSE(GameDefines::CheckOverwrite(P::CENTER, 7, field, kHorizontal));
}

TEST(CheckOverwriteTest, CornerPieceChecksOnlyThePlacesInsideTheField) {
    GameDefines::FieldPanels field = FilledField(T::_BLANK);
    // Dropped on cell 0, the bottom right place lands on cell 7. The top left place of the other
    // piece falls outside there, but lands on cell 28 when dropped on 35.
    const GameDefines::SelectPanels inward = Piece({{P::CENTER, T::_0}, {P::BOTTOMRIGHT, T::_1}});
    const GameDefines::SelectPanels outward = Piece({{P::CENTER, T::_0}, {P::TOPLEFT, T::_1}});
    EXPECT_TRUE(GameDefines::CheckOverwrite(P::TOPLEFT, 0, field, inward));
    EXPECT_FALSE(GameDefines::CheckOverwrite(P::TOPLEFT, 0, field, outward));
    EXPECT_TRUE(GameDefines::CheckOverwrite(P::BOTTOMRIGHT, 35, field, outward));
    field[7] = T::_CANTDELETE;
    EXPECT_FALSE(GameDefines::CheckOverwrite(P::TOPLEFT, 0, field, inward));
}

// A piece of nine different values on every cell: exactly the places that the row and column
// arithmetic puts on the field are written, and nothing else changes.
TEST(FieldOverwiteTest, WritesEachPlaceOnTheFieldAndNothingElse) {
    GameDefines::SelectPanels piece{};
    for (std::size_t pos = 0; pos < piece.size(); ++pos) {
        // The values cycle through 0 to 3, so no place is blank and each has to be written
        // wherever it is on the field. Places next to each other in a row or column differ, so a
        // piece written one cell off shows up.
        piece[pos] = static_cast<T>(pos % 4);
    }
    for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
        GameDefines::FieldPanels field = FilledField(T::_BLANK);
        GameDefines::FieldPanels expected = field;
        const int row = idx / kColumns;
        const int column = idx % kColumns;
        for (int pos = 0; pos < GameDefines::SelectPanelSize; ++pos) {
            // Place 4 is the centre and has offset 0, 0. From cell 0, place 8 gives row 1, column
            // 1, which is cell 7.
            const int r = row + pos / 3 - 1;
            const int c = column + pos % 3 - 1;
            // Row and column are bounded separately, because an index check alone would let places
            // wrap round. From cell 6, place 3 has column -1 and must be dropped, not written to
            // cell 5.
            if (r >= 0 && r < GameDefines::FieldRowCount && c >= 0 && c < kColumns) {
                expected[static_cast<std::size_t>(r * kColumns + c)] =
                    piece[static_cast<std::size_t>(pos)];
            }
        }
        // The drop is made without asking CheckOverwrite first, so on border cells the coloured
        // places outside the field must simply be left out.
        GameDefines::FieldOverwite(GameDefines::GetFieldPanelPos(idx), idx, field, piece);
        EXPECT_EQ(field, expected) << "cell " << idx;
    }
}

TEST(FieldOverwiteTest, BlankPlacesOfThePieceLeaveTheirCellsAsTheyWere) {
    // Cells 8, 14 and 20 lie under the blank top, centre and bottom places of the piece, so both
    // colours and a fixed cell are checked for being kept.
    GameDefines::FieldPanels field = FieldWith({8, 20}, T::_3);
    field[14] = T::_CANTDELETE;
    const GameDefines::SelectPanels ends = Piece({{P::LEFT, T::_0}, {P::RIGHT, T::_2}});

    GameDefines::FieldOverwite(P::CENTER, 14, field, ends);

    GameDefines::FieldPanels expected = FieldWith({8, 20}, T::_3);
    expected[13] = T::_0;
    expected[14] = T::_CANTDELETE;
    expected[15] = T::_2;
    EXPECT_EQ(field, expected);
}

TEST(FieldOverwiteTest, VerticalBarIsWrittenDownItsColumn) {
    GameDefines::FieldPanels field = FilledField(T::_BLANK);
    // Confirms that the rules allow this drop before its result is compared.
    ASSERT_TRUE(Fits(field, 14, kVertical));
    GameDefines::FieldOverwite(P::CENTER, 14, field, kVertical);
    GameDefines::FieldPanels expected = FilledField(T::_BLANK);
    expected[8] = T::_3;
    expected[14] = T::_0;
    expected[20] = T::_1;
    EXPECT_EQ(field, expected);
}

}  // namespace
}  // namespace game
