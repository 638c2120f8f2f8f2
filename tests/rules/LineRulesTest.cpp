// Line rules: the lines of three found through one middle cell.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/rules/GameDefines.hpp"
#include "tests/rules/FieldFixtures.hpp"

namespace game {
namespace {

using P = GameDefines::PANEL_POS;
using T = GameDefines::PANEL_TYPE;
using Pairs = std::vector<GameDefines::HeadEndIdx>;
using testing_board::FieldWith;
using testing_board::FilledField;
constexpr int kColumns = GameDefines::FieldColummCount;

// Turns a list of cells into a full set of marks, so that comparing it also catches marks on cells
// outside the expected line.
GameDefines::DeleteMarks Marks(std::initializer_list<int> cells) {
    GameDefines::DeleteMarks marks{};
    for (const int cell : cells) {
        marks[static_cast<std::size_t>(cell)] = true;
    }
    return marks;
}

// Gathers the three results of one call: the marks are its return value, while count and pairs
// come back through reference arguments.
struct Found {
    GameDefines::DeleteMarks marks;
    int count;
    Pairs pairs;
};

// Outputs start stale so that the test sees them overwritten.
Found Delete(const GameDefines::FieldPanels& field, int idx, T centerType) {
    // Had the call added to its outputs instead of replacing them, the count would start from 99
    // and the pairs -5 and -6 would remain in front.
    Found found{{}, 99, Pairs{{-5, -5}, {-6, -6}}};
    found.marks = GameDefines::CheckDelete(GameDefines::GetFieldPanelPos(idx), idx, centerType,
                                           field, found.count, found.pairs);
    return found;
}

TEST(CheckDeleteTest, BlankOrFixedMiddleFindsNothingWhateverTheField) {
    const GameDefines::FieldPanels field = FilledField(T::_0);
    const GameDefines::FieldPanels fixed = FilledField(T::_CANTDELETE);
    const GameDefines::FieldPanels blank = FilledField(T::_BLANK);
    for (const auto* f : {&field, &fixed, &blank}) {
        // The field of blanks asked for blank, and the fixed field asked for fixed, match in all
        // cells and still give nothing. The type passed in decides this before any neighbour
        // counts.
        for (const T type : {T::_BLANK, T::_CANTDELETE}) {
            const Found found = Delete(*f, 14, type);
            EXPECT_EQ(found.marks, GameDefines::DeleteMarks{});
            EXPECT_EQ(found.count, 0);
            EXPECT_TRUE(found.pairs.empty());
        }
    }
}

TEST(CheckDeleteTest, CrossGivesHorizontalThenVerticalWithTheMiddleMarkedOnce) {
    // Both lines run through 14, yet the marks hold five cells, not six. The count and pairs still
    // keep the two lines apart.
    const Found found = Delete(FieldWith({8, 13, 14, 15, 20}, T::_2), 14, T::_2);
    EXPECT_EQ(found.count, 2);
    EXPECT_EQ(found.pairs, (Pairs{{13, 15}, {8, 20}}));
    EXPECT_EQ(found.marks, Marks({8, 13, 14, 15, 20}));
}

TEST(CheckDeleteTest, EachDiagonalHasItsOwnHeadAndEnd) {
    const Found falling = Delete(FieldWith({7, 14, 21}, T::_1), 14, T::_1);
    EXPECT_EQ(falling.count, 1);
    EXPECT_EQ(falling.pairs, (Pairs{{7, 21}}));
    EXPECT_EQ(falling.marks, Marks({7, 14, 21}));

    // The head is the upper end in both diagonals: here 9, the upper right of 14, and 19, the
    // lower left.
    const Found rising = Delete(FieldWith({9, 14, 19}, T::_3), 14, T::_3);
    EXPECT_EQ(rising.count, 1);
    EXPECT_EQ(rising.pairs, (Pairs{{9, 19}}));
}

TEST(CheckDeleteTest, AllFourDirectionsComeInTheirFixedOrder) {
    // The order is across, upright, falling, rising. A caller that compares or walks the pairs can
    // rely on it, so a change in the order of the checks shows up here.
    const Found found = Delete(FieldWith({7, 8, 9, 13, 14, 15, 19, 20, 21}, T::_0), 14, T::_0);
    EXPECT_EQ(found.count, 4);
    EXPECT_EQ(found.pairs, (Pairs{{13, 15}, {8, 20}, {7, 21}, {9, 19}}));
}

TEST(CheckDeleteTest, OnlyCellsOfTheMiddlesTypeMakeALine) {
    GameDefines::FieldPanels field = FieldWith({13, 15}, T::_1);
    field[14] = T::_2;
    // Asked for the neighbours' colour, the middle itself does not match.
    EXPECT_EQ(Delete(field, 14, T::_1).count, 0);
    // Now the middle matches, but both neighbours have the other colour.
    EXPECT_EQ(Delete(field, 14, T::_2).count, 0);
    // The middle and its left neighbour now share a colour, so the fixed cell on 15 is the one
    // thing that breaks the line.
    field[15] = T::_CANTDELETE;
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
        Pairs expected;
        // The pairs are added in the order in which CheckDelete reports them, as the vectors are
        // compared element by element.
        if (innerColumn) {
            expected.push_back({idx - 1, idx + 1});
        }
        if (innerRow) {
            expected.push_back({idx - kColumns, idx + kColumns});
        }
        // A diagonal needs room in both directions, so border cells have none. For cell 14 the two
        // pairs are 7 to 21 and 9 to 19.
        if (innerRow && innerColumn) {
            expected.push_back({idx - kColumns - 1, idx + kColumns + 1});
            expected.push_back({idx - kColumns + 1, idx + kColumns - 1});
        }
        const Found found = Delete(field, idx, T::_3);
        EXPECT_EQ(found.pairs, expected) << "cell " << idx;
        EXPECT_EQ(found.count, static_cast<int>(expected.size())) << "cell " << idx;
    }
    EXPECT_EQ(Delete(field, 2, T::_3).pairs, (Pairs{{1, 3}}));    // TOP: across only
    EXPECT_EQ(Delete(field, 12, T::_3).pairs, (Pairs{{6, 18}}));  // LEFT: upright only
}

}  // namespace
}  // namespace game
