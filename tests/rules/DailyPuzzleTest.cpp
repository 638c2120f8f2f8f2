// The daily puzzle: pinned dates (a change to the generator, the pool or the order of draws shows
// here, natively and under node alike), one puzzle per date, the pool against the shipped table,
// the day's tray and a daily game by the stage rules.
#include "game/rules/DailyPuzzle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "game/rules/FieldRules.hpp"

namespace game {
namespace {

using T = GameDefines::PANEL_TYPE;

// Checks the daily puzzle from its date to the end of a game. The shipped stage table and a date
// go into MakeDailyPuzzle, whose layout, target and first tray are compared as short texts with
// pinned values. The tray tests then draw from a date's generator directly, without a table, and
// the game tests put such a generator on a field built by hand, so that the outcome rests on the
// rules and not on a stage. Trays and games change as they are used, so the tests copy the earlier
// state before each step they compare.
StageTable ShippedTable() {
    std::ifstream in(PUZZLE_ASSET_DIR "/Stage/StageJson.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ParsedStageTable parsed = ParseStageTable("StageJson.json", text.str());
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which a function
    // that returns a table cannot do.
    EXPECT_EQ(parsed.error, std::nullopt);
    return parsed.table;
}

// A tray as "H012 V331 …": each slot's orientation and the colours of its bar in order.
std::string TrayText(const DailyTray& tray) {
    std::string text;
    for (std::size_t s = 0; s < tray.Pieces().size(); ++s) {
        // Every slot must be filled and hold a bar type, since neither this dereference nor the
        // one on BarPlacesOf is checked.
        const SELECT_PANEL_TYPE type = *tray.Types()[s];
        text += s > 0 ? " " : "";
        text += type == SELECT_PANEL_TYPE::HORISONTAL ? 'H' : 'V';
        const BarPlaces bar = *BarPlacesOf(type);
        for (const GameDefines::PANEL_POS pos : bar) {
            text += static_cast<char>('0' +
                                      static_cast<int>(tray.Pieces()[s][GameDefines::Index(pos)]));
        }
    }
    return text;
}

std::string FieldText(const GameDefines::FieldPanels& field) {
    std::string text;
    // Blank and fixed cells are picked out first, so only colours become digits. The cast keeps
    // all three branches a char, and += appends one character per cell.
    for (const T cell : field) {
        text += cell == T::_BLANK        ? '.'
                : cell == T::_CANTDELETE ? '#'
                                         : static_cast<char>('0' + static_cast<int>(cell));
    }
    return text;
}

TEST(DailyPuzzleTest, ThreePinnedDatesKeepTheirLayoutAndFirstTray) {
    const StageTable table = ShippedTable();
    struct Case {
        CalendarDate date;
        int stage;
        std::string tray;
        std::string afterDrops;  // the tray after refilling slot 0, then slot 2
        std::string field;       // '.' empty, '#' fixed, a digit a colour; rows from the top
    };
    // Each field is written as two literals that the compiler joins, 16 + 20 = 36 characters, one
    // for each cell.
    const Case cases[] = {
        {{2026, 1, 1},
         64,
         "V011 H201 H013",
         "V201 H201 H100",
         "................"
         ".3.....3......######"},
        {{2027, 1, 3},
         39,
         "V230 H233 V123",
         "V310 H233 H022",
         "................"
         ".......#.....#.33##."},
        {{2028, 2, 29},
         17,
         "V000 H220 V303",
         "V321 H220 H030",
         "#...2#....3..1.."
         "......2.2...2.#....#"},
    };
    for (const Case& c : cases) {
        const auto puzzle = MakeDailyPuzzle(c.date, table);
        ASSERT_TRUE(puzzle) << c.date.ToText();
        DailyTray tray = puzzle->StartTray();
        EXPECT_EQ(puzzle->stage, c.stage) << c.date.ToText();
        EXPECT_EQ(puzzle->target, 60);
        EXPECT_EQ(TrayText(tray), c.tray) << c.date.ToText();
        // The refills share one run of draws, so swapping these two lines would give other pieces.
        // The middle slot must stay as it was: for 2026-01-01 it is H201 before and after.
        tray.Refill(0);
        tray.Refill(2);
        EXPECT_EQ(TrayText(tray), c.afterDrops) << c.date.ToText();
        EXPECT_EQ(FieldText(puzzle->field), c.field) << c.date.ToText();
    }
}

TEST(DailyPuzzleTest, OneDateGivesOnePuzzleAndAYearOfDatesUsesTheWholePool) {
    const StageTable table = ShippedTable();
    const auto once = MakeDailyPuzzle({2027, 6, 15}, table);
    const auto again = MakeDailyPuzzle({2027, 6, 15}, table);
    ASSERT_TRUE(once && again);
    EXPECT_EQ(once->stage, again->stage);
    EXPECT_EQ(TrayText(once->StartTray()), TrayText(again->StartTray()));
    // Equal trays show only the first pieces; an equal generator means the later refills agree
    // too.
    EXPECT_EQ(once->pieces, again->pieces);

    std::set<int> pool;
    std::set<std::string> days;
    for (int d = 0; d < 365; ++d) {
        const auto puzzle = MakeDailyPuzzle(CalendarDate{2027, 1, 1}.AddDays(d), table);
        ASSERT_TRUE(puzzle);
        pool.insert(puzzle->poolIndex);
        days.insert(std::to_string(puzzle->stage) + " " + TrayText(puzzle->StartTray()));
    }
    // The set holds each pool index once, so equal sizes mean that the 365 dates reached every
    // layout.
    EXPECT_EQ(pool.size(), DailyPool.size());
    // Two days alike would be a rare accident of the draws, not a habit.
    EXPECT_GE(days.size(), 360U);
}

TEST(DailyPuzzleTest, NoPuzzleForAnInvalidDateOrATableWithoutThePoolsStages) {
    const StageTable table = ShippedTable();
    EXPECT_FALSE(MakeDailyPuzzle({2027, 2, 29}, table));
    EXPECT_FALSE(MakeDailyPuzzle({2027, 0, 1}, table));
    StageTable shortTable;
    // The cut table holds stages 0 to 9, while the pinned layout of 2026-01-01 is stage 64. The
    // date is valid, so only the missing stage can be the reason for no puzzle.
    shortTable.stages.assign(table.stages.begin(), table.stages.begin() + 10);
    EXPECT_FALSE(MakeDailyPuzzle({2026, 1, 1}, shortTable)) << "stage 64 is not in it";
}

TEST(DailyPuzzleTest, EveryPoolLayoutIsADistinctPlayableStageOfTheShippedTable) {
    const StageTable table = ShippedTable();
    std::set<int> stages;
    for (const DailyLayout& layout : DailyPool) {
        // Both bounds are ASSERTs because the stage indexes the table below. The lower one comes
        // first, as a negative number cast to size_t would turn into a huge one.
        ASSERT_GE(layout.stage, 0);
        ASSERT_LT(static_cast<std::size_t>(layout.stage), table.stages.size());
        EXPECT_TRUE(stages.insert(layout.stage).second) << "stage " << layout.stage << " twice";
        EXPECT_GT(layout.target, 0);
        const auto field = StageField(table.stages[static_cast<std::size_t>(layout.stage)].panels);
        EXPECT_GT(std::count(field.begin(), field.end(), T::_CANTDELETE), 0)
            << "stage " << layout.stage << " is open like the endless start";
        // A layout must not start with a line already made, before the player has dropped
        // anything.
        EXPECT_EQ(FieldRules::ScanField(field).lineCount, 0) << "stage " << layout.stage;
    }
}

TEST(DailyTrayTest, RefillsDrawBarsAndAShuffleKeepsTheOrientationButNotAllColours) {
    DailyTray tray(DailyGenerator({2027, 3, 1}));
    for (int round = 0; round < 200; ++round) {
        // Slots go round in threes and the two actions in twos, so within six rounds each slot is
        // both shuffled and refilled.
        const int slot = round % TraySlotCount;
        const auto s = static_cast<std::size_t>(slot);
        // A copy, as the piece in the slot is about to be replaced.
        const auto before = tray.Pieces()[s];
        const SELECT_PANEL_TYPE type = *tray.Types()[s];
        ASSERT_TRUE(IsBarPiece(before, type));
        if (round % 2 == 0) {
            ASSERT_TRUE(tray.Shuffle(slot));
            EXPECT_EQ(*tray.Types()[s], type);
            // Holds in all 100 shuffles, so a shuffle may not hand back the same colours even by
            // chance.
            EXPECT_NE(tray.Pieces()[s], before);
        } else {
            ASSERT_TRUE(tray.Refill(slot));
        }
        ASSERT_TRUE(IsBarPiece(tray.Pieces()[s], *tray.Types()[s]));
    }
    const std::string before = TrayText(tray);
    // Slot 3 is one past the last and -1 one before the first. Both calls must report failure and
    // leave the tray alone.
    EXPECT_FALSE(tray.Refill(3));
    EXPECT_FALSE(tray.Shuffle(-1));
    EXPECT_EQ(TrayText(tray), before);
}

TEST(DailyTrayTest, AStartingTrayHoldsBothOrientations) {
    for (int d = 0; d < 50; ++d) {
        const DailyTray tray(DailyGenerator(CalendarDate{2026, 1, 1}.AddDays(d)));
        std::set<SELECT_PANEL_TYPE> types;
        for (const auto& type : tray.Types()) {
            types.insert(*type);
        }
        // Three independent draws would sometimes all agree, so a start with both orientations on
        // each of 50 dates has to come from a rule of the tray and not from luck.
        EXPECT_EQ(types.size(), 2U) << "day " << d;
    }
}

// A puzzle on a field of our own, with the pieces of a date.
DailyPuzzle PuzzleOn(const GameDefines::FieldPanels& field, int target) {
    DailyPuzzle puzzle;
    puzzle.field = field;
    puzzle.target = target;
    // A fixed date gives the game tests the same pieces on every run.
    puzzle.pieces = DailyGenerator({2027, 1, 3});
    return puzzle;
}

// The first drop of any slot that fits, scanning cells in order; none when nothing fits.
std::optional<DailyMove> FirstFit(const DailyGame& game) {
    for (int slot = 0; slot < TraySlotCount; ++slot) {
        for (int cell = 0; cell < GameDefines::FieldSize; ++cell) {
            if (FieldRules::CanPlace(game.Field(), cell,
                                     game.Tray().Pieces()[static_cast<std::size_t>(slot)])) {
                return DailyMove::Drop(slot, cell);
            }
        }
    }
    return std::nullopt;
}

TEST(DailyGameTest, DropsScoreByTheRulesAndTheGameEndsAtTheTarget) {
    GameDefines::FieldPanels open{};
    open.fill(T::_BLANK);
    DailyGame game(PuzzleOn(open, 12));
    EXPECT_FALSE(game.Ended());
    int score = 0;
    while (!game.Ended()) {
        const auto move = FirstFit(game);
        // Ties the two views of the end together: while the game says it goes on, a scan with
        // CanPlace must find a drop.
        ASSERT_TRUE(move);
        // Worked out before Play, which changes the field and the tray this reads. The game must
        // then arrive at the same field and add the same points.
        const auto drop = FieldRules::DropPiece(
            game.Field(), move->cell, game.Tray().Pieces()[static_cast<std::size_t>(move->slot)]);
        ASSERT_TRUE(game.Play(*move));
        score += drop->scan.Points();
        EXPECT_EQ(game.Score(), score);
        EXPECT_EQ(game.Field(), drop->field);
    }
    // The loop would also stop at a stalemate; this makes sure it stopped because the target was
    // reached.
    EXPECT_TRUE(game.Cleared());
    EXPECT_GE(game.Score(), 12);
    const auto field = game.Field();
    EXPECT_FALSE(game.Play(DailyMove::Shuffle(0))) << "nothing is played after the end";
    EXPECT_FALSE(game.Play(DailyMove::Drop(0, 14)));
    EXPECT_EQ(game.Field(), field);
}

TEST(DailyGameTest, MovesTheGameDoesNotAllowChangeNothing) {
    GameDefines::FieldPanels open{};
    open.fill(T::_BLANK);
    DailyGame game(PuzzleOn(open, 60));
    const std::string tray = TrayText(game.Tray());
    struct Case {
        const char* what;
        DailyMove move;
    };
    // A bar lies across its centre cell, so centre 0, a corner, sticks out of the field in either
    // orientation and fails whatever the tray holds. The valid cells are 0 to 35 and the valid
    // slots 0 to 2, which puts 36, 3 and -1 just outside.
    for (const Case c : {Case{"a corner centre", DailyMove::Drop(0, 0)},
                         Case{"a cell off the field", DailyMove::Drop(1, 36)},
                         Case{"a slot off the tray", DailyMove::Drop(3, 14)},
                         Case{"a negative slot", DailyMove::Shuffle(-1)}}) {
        EXPECT_FALSE(game.Play(c.move)) << c.what;
        EXPECT_EQ(TrayText(game.Tray()), tray) << c.what;
        EXPECT_EQ(game.Field(), open) << c.what;
        EXPECT_EQ(game.Score(), 0);
    }
    // The same game still takes an allowed move, so the refusals above did not end it.
    EXPECT_TRUE(game.Play(DailyMove::Shuffle(1)));
    EXPECT_NE(TrayText(game.Tray()), tray);
}

TEST(DailyGameTest, AFieldWithoutRoomIsAStalemateFromTheStart) {
    GameDefines::FieldPanels fixed{};
    fixed.fill(T::_CANTDELETE);
    // No move is played, so the stalemate must already be known when the game is built. The score
    // is still below 60, and the game is therefore ended but not cleared.
    const DailyGame game(PuzzleOn(fixed, 60));
    EXPECT_TRUE(game.Stalemate());
    EXPECT_TRUE(game.Ended());
    EXPECT_FALSE(game.Cleared());
}

}  // namespace
}  // namespace game
