// Board geometry: cell classes, the border lists and offsets checked against row and column
// arithmetic, and the target-score steps.
#include "game/rules/GameDefines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace game {
namespace {

using P = GameDefines::PANEL_POS;
constexpr int kColumns = GameDefines::FieldColummCount;
constexpr int kRows = GameDefines::FieldRowCount;

// Works because the nine places are numbered row by row in threes: value 5 gives 5 / 3 - 1 = 0,
// the middle row, and 5 % 3 - 1 = 1, the right column.
int RowOffset(P pos) {
    return static_cast<int>(pos) / 3 - 1;
}
int ColumnOffset(P pos) {
    return static_cast<int>(pos) % 3 - 1;
}
// Row and column are tested separately because an index cannot show a wrap: one step right of cell
// 5 is row 0, column 6, which is outside, although index 6 exists.
bool InField(int row, int column) {
    return row >= 0 && row < kRows && column >= 0 && column < kColumns;
}
// Hands out a reference into the static table, so callers may take its address. The first index is
// the class of the middle cell, the second picks the list.
const GameDefines::PanelPosList& Outside(P cls) {
    return GameDefines::CheckablepPnelPosArray[GameDefines::Index(cls)]
                                              [GameDefines::OutsidePanelPosList];
}
const GameDefines::PanelPosList& Inside(P cls) {
    return GameDefines::CheckablepPnelPosArray[GameDefines::Index(cls)]
                                              [GameDefines::InsidePanelPosList];
}

TEST(GameDefinesTest, EveryFieldCellHasTheClassOfItsRegion) {
    const std::vector<std::pair<P, std::vector<int>>> regions{
        {P::TOPLEFT, {0}},
        {P::TOP, {1, 2, 3, 4}},
        {P::TOPRIGHT, {5}},
        {P::LEFT, {6, 12, 18, 24}},
        {P::CENTER, {7, 8, 9, 10, 13, 14, 15, 16, 19, 20, 21, 22, 25, 26, 27, 28}},
        {P::RIGHT, {11, 17, 23, 29}},
        {P::BOTTOMLEFT, {30}},
        {P::BOTTOM, {31, 32, 33, 34}},
        {P::BOTTOMRIGHT, {35}},
    };
    // Counts how often the table above names each cell. Without it, a cell left out of the table
    // would go unchecked, and the test would still pass.
    std::array<int, GameDefines::FieldSize> seen{};
    for (const auto& [cls, cells] : regions) {
        for (const int idx : cells) {
            EXPECT_EQ(GameDefines::GetFieldPanelPos(idx), cls) << "cell " << idx;
            ++seen[static_cast<std::size_t>(idx)];
        }
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
}

TEST(GameDefinesTest, OutsideAndInsideListsSplitTheNinePlacesInAscendingOrder) {
    for (int c = 0; c < static_cast<int>(P::MAX); ++c) {
        const P cls = static_cast<P>(c);
        std::array<int, GameDefines::SelectPanelSize> seen{};
        // Both lists feed one counter, so a place that is missing from both or present in both
        // ends up with a count other than 1.
        for (const auto* list : {&Outside(cls), &Inside(cls)}) {
            EXPECT_TRUE(std::is_sorted(list->begin(), list->end())) << "class " << c;
            for (const P pos : *list) {
                ++seen[GameDefines::Index(pos)];
            }
        }
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }))
            << "class " << c;
    }
}

// The lists must agree with the geometry for every cell of every class: an inside place lands
// on the neighbouring row and column (no wrap to another row), an outside place leaves the field.
TEST(GameDefinesTest, PlacesOfEveryCellLandWhereRowAndColumnArithmeticSays) {
    // The class tables are judged by separate arithmetic here: the row is idx / 6 and the column
    // idx % 6, so cell 14 is row 2, column 2.
    for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
        const int row = idx / kColumns;
        const int column = idx % kColumns;
        const P cls = GameDefines::GetFieldPanelPos(idx);
        for (const P pos : Inside(cls)) {
            const int target = GameDefines::GetPanelPosIdx(idx, pos);
            // Checked before dividing, since integer division rounds toward zero: a target of -1
            // would pass for row 0. Stopping here keeps a bad index from causing misleading
            // messages below.
            ASSERT_TRUE(target >= 0 && target < GameDefines::FieldSize) << idx;
            EXPECT_EQ(target / kColumns, row + RowOffset(pos)) << "cell " << idx;
            EXPECT_EQ(target % kColumns, column + ColumnOffset(pos)) << "cell " << idx;
        }
        for (const P pos : Outside(cls)) {
            // Leaving by row or by column is enough. For cell 6 the place to the left has column
            // -1, while its row is still valid.
            EXPECT_FALSE(InField(row + RowOffset(pos), column + ColumnOffset(pos)))
                << "cell " << idx << " place " << static_cast<int>(pos);
        }
    }
}

TEST(GameDefinesTest, PanelPosIdxAddsThePlaceOffset) {
    struct Case {
        int center;
        P pos;
        int expected;
    };
    // A step down adds 6 and a step right adds 1, so the lower left of 14 is 14 + 6 - 1 = 19. Each
    // place used here lies on the field for its centre.
    const Case cases[] = {
        {7, P::TOPLEFT, 0},      {7, P::BOTTOMRIGHT, 14}, {35, P::TOPLEFT, 28}, {14, P::TOP, 8},
        {14, P::TOPRIGHT, 9},    {14, P::LEFT, 13},       {14, P::CENTER, 14},  {14, P::RIGHT, 15},
        {14, P::BOTTOMLEFT, 19}, {14, P::BOTTOM, 20},     {0, P::RIGHT, 1},     {0, P::BOTTOM, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDefines::GetPanelPosIdx(c.center, c.pos), c.expected)
            << c.center << " / " << static_cast<int>(c.pos);
    }
}

TEST(GameDefinesTest, TargetScoreStepsEveryTenLevelsAndHoldsTheLastStep) {
    // The pairs 9/10 and 19/20 sit on both sides of a step, as do 89 and 90, where the target
    // jumps from 70 to 100. Level 500 is far past the last step and must not run beyond it.
    const std::pair<int, int> cases[] = {{0, 30},  {9, 30},  {10, 35}, {19, 35},  {20, 40},
                                         {55, 55}, {80, 70}, {89, 70}, {90, 100}, {500, 100}};
    for (const auto& [level, target] : cases) {
        EXPECT_EQ(GameDefines::GetTargetScore(level), target) << "level " << level;
    }
}

}  // namespace
}  // namespace game
