// Tray and stage facts: the bar of each orientation against the piece's rows and columns, which
// values a cell may hold, which pieces are bars, a stage's starting field and the stage of a
// level.
#include "game/rules/TrayStageRules.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/rules/TrayDraw.hpp"

namespace game {
namespace {

using P = GameDefines::PANEL_POS;
using T = GameDefines::PANEL_TYPE;
using Piece = GameDefines::SelectPanels;

// Checks the rules for tray pieces, cell values, starting fields and the choice of stage.
// BlankPiece, With and Across build the pieces that IsBarPiece judges, and BarPlacesOf supplies
// the places each orientation uses. Pieces from DrawBarPiece must pass the same IsBarPiece check.
// The stage tests cover layouts longer and shorter than the field, and levels outside the table.
Piece BlankPiece() {
    Piece piece{};
    piece.fill(T::_BLANK);
    return piece;
}

// The piece is taken by value, so calls can be nested and the original stays unchanged. The table
// below relies on this when it derives several spoilt pieces from the same bar.
Piece With(Piece piece, P pos, T type) {
    piece[GameDefines::Index(pos)] = type;
    return piece;
}

Piece Across(T left, T centre, T right) {
    return With(With(With(BlankPiece(), P::LEFT, left), P::CENTER, centre), P::RIGHT, right);
}

TEST(TrayStageRulesTest, EachOrientationsBarRunsThroughTheCentreAlongItsLine) {
    constexpr int kColumns = GameDefines::SelectPanelColummCount;
    for (const auto type : {SELECT_PANEL_TYPE::HORISONTAL, SELECT_PANEL_TYPE::VERTICAL}) {
        const auto bar = BarPlacesOf(type);
        // An orientation without a bar gives an empty optional, so this has to hold before the
        // loop dereferences it.
        ASSERT_TRUE(bar.has_value());
        const bool across = type == SELECT_PANEL_TYPE::HORISONTAL;
        // Collects the position along the bar in the order returned, so the places must also run
        // from left to right or top to bottom. The upright bar has indices 1, 4 and 7, which give
        // 0, 1 and 2 when divided by 3.
        std::vector<int> along;
        for (const P pos : *bar) {
            const auto i = static_cast<int>(GameDefines::Index(pos));
            // Across keeps to the middle row, upright to the middle column.
            EXPECT_EQ(across ? i / kColumns : i % kColumns, 1) << static_cast<int>(type);
            along.push_back(across ? i % kColumns : i / kColumns);
        }
        EXPECT_EQ(along, (std::vector<int>{0, 1, 2})) << static_cast<int>(type);
    }
    EXPECT_FALSE(BarPlacesOf(SELECT_PANEL_TYPE::MAX).has_value());
}

TEST(TrayStageRulesTest, CellValuesAreTheColoursTheFixedCellAndTheEmptyCell) {
    struct Case {
        std::int32_t raw;
        bool colour;
        bool cell;
    };
    // The values that may stand in a cell are not one unbroken range: 0 to 3 are colours, 4 is
    // neither a colour nor a cell value, and 5 and 6 are cell values without being colours. The
    // remaining cases lie outside on both sides.
    for (const Case c : {Case{0, true, true}, Case{3, true, true}, Case{4, false, false},
                         Case{5, false, true}, Case{6, false, true}, Case{7, false, false},
                         Case{-1, false, false}, Case{INT32_MAX, false, false}}) {
        const auto type = static_cast<T>(c.raw);
        EXPECT_EQ(IsColour(type), c.colour) << c.raw;
        EXPECT_EQ(IsCellValue(type), c.cell) << c.raw;
    }
}

TEST(TrayStageRulesTest, APieceIsABarOnlyWithAColourOnEachBarPlaceAndNothingElse) {
    const Piece across = Across(T::_0, T::_3, T::_1);
    const Piece upright =
        With(With(With(BlankPiece(), P::TOP, T::_2), P::CENTER, T::_2), P::BOTTOM, T::_0);
    struct Case {
        const char* what;
        Piece piece;
        SELECT_PANEL_TYPE type;
        bool bar;
    };
    // A piece must match the orientation it is asked about. The bar across fails as upright
    // because its top and bottom are blank and its left and right are coloured. Anything but a
    // blank off the bar also spoils it, whether a colour or a fixed cell.
    const Case cases[] = {
        {"across", across, SELECT_PANEL_TYPE::HORISONTAL, true},
        {"upright", upright, SELECT_PANEL_TYPE::VERTICAL, true},
        {"across read as upright", across, SELECT_PANEL_TYPE::VERTICAL, false},
        {"upright read as across", upright, SELECT_PANEL_TYPE::HORISONTAL, false},
        {"an empty bar place", Across(T::_0, T::_BLANK, T::_1), SELECT_PANEL_TYPE::HORISONTAL,
         false},
        {"a fixed cell in the bar", Across(T::_CANTDELETE, T::_0, T::_1),
         SELECT_PANEL_TYPE::HORISONTAL, false},
        {"MAX in the bar", Across(T::_0, T::MAX, T::_1), SELECT_PANEL_TYPE::HORISONTAL, false},
        {"a colour off the bar", With(across, P::BOTTOMRIGHT, T::_2), SELECT_PANEL_TYPE::HORISONTAL,
         false},
        {"a fixed cell off the bar", With(across, P::TOP, T::_CANTDELETE),
         SELECT_PANEL_TYPE::HORISONTAL, false},
        {"no orientation", across, SELECT_PANEL_TYPE::MAX, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBarPiece(c.piece, c.type), c.bar) << c.what;
    }
}

// What the tray draws is what a saved game's reader accepts back.
TEST(TrayStageRulesTest, EveryDrawnPieceIsABarOfItsOrientation) {
    engine::Random random;
    random.Seed(11);
    Piece piece = BlankPiece();
    for (int draw = 0; draw < 200; ++draw) {
        const auto type =
            draw % 2 == 0 ? SELECT_PANEL_TYPE::HORISONTAL : SELECT_PANEL_TYPE::VERTICAL;
        // The previous piece, of the other orientation, is passed back in each time. The flag
        // follows a cycle of three and the orientation a cycle of two, so the first four draws
        // already cover every pairing of the two.
        piece = DrawBarPiece(random, type, piece, draw % 3 == 0);
        ASSERT_TRUE(IsBarPiece(piece, type)) << "draw " << draw;
    }
}

TEST(TrayStageRulesTest, AStageStartsFromItsFirst36CellsAndAShortLayoutEndsEmpty) {
    std::vector<T> layout(40, T::_1);
    // Both ends of the field get a value of their own, so a copy shifted by one cell would show at
    // cell 0 or 35.
    layout[0] = T::_CANTDELETE;
    layout[35] = T::_3;
    layout[36] = T::_2;  // past the field: never read
    const auto full = StageField(layout);
    EXPECT_EQ(full[0], T::_CANTDELETE);
    EXPECT_EQ(full[35], T::_3);
    EXPECT_EQ(full[34], T::_1);

    const std::vector<T> shortLayout(10, T::_0);
    const auto shortField = StageField(shortLayout);
    for (std::size_t i = 0; i < shortField.size(); ++i) {
        // Ten cells fill indices 0 to 9, and the other 26 must be blank and not value 0, which is
        // a colour.
        EXPECT_EQ(shortField[i], i < 10 ? T::_0 : T::_BLANK) << "cell " << i;
    }
    EXPECT_EQ(StageField({}), BlankField());
}

TEST(TrayStageRulesTest, LevelsWalkTheStagesInTableOrderAndStartOverAfterTheLast) {
    struct Case {
        int level;
        int stages;
        int stage;
    };
    // The result stays within the table for negative levels too. In C++ -1 % 5 is -1, so 5 must be
    // added to reach stage 4, and INT_MIN % 3 is -2, which becomes 1. A stage count of 0 or less
    // gives stage 0, as a remainder by 0 is undefined.
    for (const Case c : {Case{0, 5, 0}, Case{4, 5, 4}, Case{5, 5, 0}, Case{12, 5, 2},
                         Case{INT_MAX, 7, INT_MAX % 7}, Case{-1, 5, 4}, Case{INT_MIN, 3, 1},
                         Case{3, 1, 0}, Case{3, 0, 0}, Case{3, -2, 0}}) {
        EXPECT_EQ(StageIdxForLevel(c.level, c.stages), c.stage)
            << "level " << c.level << ", " << c.stages << " stages";
    }
}

}  // namespace
}  // namespace game
