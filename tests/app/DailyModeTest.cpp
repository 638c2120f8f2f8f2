// The daily puzzle played through the menu's Daily button: the date's layout and pieces on every
// session whatever its own random seed, the stage rules' result with Retry and no Next, and the
// records its end and the other modes' ends write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/rules/DailyPuzzle.hpp"
#include "game/rules/DailyReplay.hpp"
#include "game/rules/DailyShare.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/save/Records.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/DailyToday.hpp"
#include "support/JsonValue.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using namespace sim_driver;
using game::CalendarDate;

// Starts from the shared defaults and overrides the seed, the date and the clock switch. Seed and
// date are separate arguments so that a test can vary one and hold the other fixed.
sim::SimOptions OnDate(CalendarDate date, unsigned seed) {
    sim::SimOptions options = Sim::Options();
    options.seed = seed;
    options.date = date;
    options.gameClock = true;  // the date is the game clock's
    return options;
}

// Turns each panel into its number, in field order, so that the result compares directly with the
// "field" array of a session's state.
json Cells(const game::GameDefines::FieldPanels& field) {
    json cells = json::array();
    for (const auto cell : field) {
        cells.push_back(static_cast<int>(cell));
    }
    return cells;
}

// Keeps one inner array per piece, in slot order. The nesting has to match the state's "tray", or
// equal trays would compare as different.
json Tray(const game::DailyTray& tray) {
    json pieces = json::array();
    for (const auto& piece : tray.Pieces()) {
        json cells = json::array();
        for (const auto cell : piece) {
            cells.push_back(static_cast<int>(cell));
        }
        pieces.push_back(cells);
    }
    return pieces;
}

// The first drop the daily game allows, slot by slot and cell by cell.
std::optional<game::DailyMove> FirstFit(const game::DailyGame& game) {
    // The fixed order, slot 0 with cells 0 to 35 and then slot 1, makes the choice repeatable for
    // the same game. Nothing is returned when no drop is allowed, so callers assert on the result
    // before using it.
    for (int slot = 0; slot < 3; ++slot) {
        for (int cell = 0; cell < 36; ++cell) {
            const auto move = game::DailyMove::Drop(slot, cell);
            // Play changes the game it accepts a move on, so each try runs on a fresh copy and the
            // caller's game stays as it was.
            if (game::DailyGame copy = game; copy.Play(move)) {
                return move;
            }
        }
    }
    return std::nullopt;
}

// Holds a scope on this session's engine while the puzzle is made, since a test can have several
// sessions alive at once. The puzzle is returned by value and stays usable after the scope ends.
game::DailyPuzzle PuzzleIn(Sim& sim, CalendarDate date) {
    const engine::Engine::CurrentScope scope(sim.session.Engine());
    const std::optional<game::DailyPuzzle> puzzle = game::DailyPuzzleOf(date);
    EXPECT_TRUE(puzzle.has_value());
    return *puzzle;
}

TEST(DailyMode, SessionsOnOneDateMeetTheSameFieldAndPiecesDropAfterDrop) {
    constexpr CalendarDate kDay{2026, 3, 14};
    // Different seeds: the daily pieces must not come from the engine's generator.
    Sim first(OnDate(kDay, 7));
    Sim second(OnDate(kDay, 1234));
    first.StartPlay("DailyModeButton");
    second.StartPlay("DailyModeButton");

    // A rules-only game, played beside the two sessions as the reference. Its puzzle is fetched
    // through the first session, yet both sessions are held to it.
    game::DailyGame expected(PuzzleIn(first, kDay));
    for (Sim* sim : {&first, &second}) {
        const json state = sim->State();
        ASSERT_EQ(state["mode"], "DAILY");
        ASSERT_EQ(state["sequence"], "PLAY");
        EXPECT_EQ(state["targetScore"], expected.Target());
        EXPECT_EQ(state["field"], Cells(expected.Field()));
        EXPECT_EQ(state["tray"], Tray(expected.Tray()));
    }
    // Eight drops need more than the three pieces of the starting tray, so the pieces dealt later
    // are compared too. The loop stops early if the reference game ends.
    for (int drop = 1; drop <= 8 && !expected.Ended(); ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        // The move is picked from the reference game before it advances. The reference plays it
        // first, then both sessions get the same drop and must arrive at the same field, tray and
        // score.
        const std::optional<game::DailyMove> move = FirstFit(expected);
        ASSERT_TRUE(move);
        ASSERT_TRUE(expected.Play(*move));
        for (Sim* sim : {&first, &second}) {
            sim->Run("drag " + std::to_string(move->slot) + " " + std::to_string(move->cell));
            sim->Run("wait 1.0");
            const json state = sim->State();
            EXPECT_EQ(state["field"], Cells(expected.Field()));
            EXPECT_EQ(state["tray"], Tray(expected.Tray()));
            EXPECT_EQ(state["score"], expected.Score());
        }
    }

    // Shares seed 7 with the first session, so a difference in the puzzle comes from the date.
    Sim other(OnDate(kDay.AddDays(1), 7));
    other.StartPlay("DailyModeButton");
    const json state = other.State();
    // Made anew because the reference game has moved on by several drops, while the next day's
    // session is still at its start. A difference in either the field or the tray is enough.
    const game::DailyPuzzle start = PuzzleIn(first, kDay);
    EXPECT_TRUE(state["field"] != Cells(start.field) || state["tray"] != Tray(start.StartTray()))
        << "the next day has a puzzle of its own";
}

// The daily game ended by a stalemate: the result's one button retries, the day is kept.
TEST(DailyMode, TheResultRetriesTheSameDayAndTheRecordsKeepIt) {
    constexpr CalendarDate kDay{2026, 5, 20};
    Sim sim(OnDate(kDay, 7));
    sim.StartPlay("DailyModeButton");
    const game::DailyPuzzle puzzle = PuzzleIn(sim, kDay);
    const std::string target = std::to_string(puzzle.target);
    // The day in place of a stage's level, and said as the game starts.
    EXPECT_EQ(sim.State()["texts"]["ScoreText"], "Daily May 20\n0/" + target);
    // The whole list is compared, so a second announcement at the start would fail as well.
    EXPECT_EQ(sim.session.Platform().Announcements(),
              std::vector<std::string>{"Daily puzzle of May 20. Target " + target + " points."});

    // Replaces the day's field and the first piece with a position where one drop leads to the
    // result, so the test need not play the puzzle out.
    sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
    sim.Run("drag 0 14");
    sim.Run("wait 1.0");
    json state = sim.State();
    ASSERT_EQ(state["sequence"], "RESULT");
    EXPECT_EQ(state["texts"]["RetryButtonText"], "Retry") << "no Next for the day's puzzle";
    EXPECT_EQ(state["texts"]["ShareButtonText"], "Share");
    // Counting the key tests for its absence without touching the state; indexing a missing key on
    // this non-const JSON would insert a null entry.
    EXPECT_EQ(state["texts"].count("StageEndButtonText"), 0U) << "the wide retry gives way";
    EXPECT_EQ(state["daily"],
              json({{"date", "2026-05-20"}, {"best", 0}, {"cleared", false}, {"streak", 0}}));
    {
        // Reads the same preferences the session writes to, before the retry starts another game.
        // The day must be on record even though its best score is 0.
        const game::Records records(sim.session.Engine().Prefs());
        EXPECT_EQ(records.GamesPlayed(game::RecordMode::Daily), 1);
        EXPECT_EQ(records.GamesWon(game::RecordMode::Daily), 0);
        ASSERT_TRUE(records.DailyDay(kDay));
        EXPECT_EQ(records.GamesPlayed(game::RecordMode::Stage), 0) << "counted once, as daily";
    }

    sim.Run("tap RetryButton");
    sim.CloseAdvertAndWait();
    state = sim.State();
    ASSERT_EQ(state["sequence"], "PLAY");
    EXPECT_EQ(state["mode"], "DAILY");
    EXPECT_EQ(state["score"], 0);
    // The session was showing the arranged field when it ended, so this also proves that Retry
    // goes back to the day's puzzle and not to the last position.
    EXPECT_EQ(state["field"], Cells(puzzle.field)) << "the day's puzzle from its start";
    EXPECT_EQ(state["tray"], Tray(puzzle.StartTray()));
    EXPECT_EQ(state["texts"]["ScoreText"], "Daily May 20\n0/" + target);

    // One more drop beside a fresh reference game shows that the retried puzzle also plays by the
    // day's rules, not just that it looks right.
    game::DailyGame game(puzzle);
    const std::optional<game::DailyMove> move = FirstFit(game);
    ASSERT_TRUE(move);
    sim.Run("drag " + std::to_string(move->slot) + " " + std::to_string(move->cell));
    sim.Run("wait 1.0");
    ASSERT_TRUE(game.Play(*move));
    EXPECT_EQ(sim.State()["field"], Cells(game.Field()));
    EXPECT_FALSE(sim.session.Engine().Prefs().HasKey(game::SaveManager::KEY_GAMEINPROGRESS))
        << "a daily game in progress is not kept";
}

// A whole daily game, played to its end by the first fit each time; the share it gives.
TEST(DailyMode, TheSharedLinkReplaysToTheSameFinalFieldAndScore) {
    constexpr CalendarDate kDay{2026, 11, 9};
    Sim sim(OnDate(kDay, 99));
    sim.StartPlay("DailyModeButton");
    const game::DailyPuzzle puzzle = PuzzleIn(sim, kDay);
    game::DailyGame game(puzzle);
    // The reference game decides when play is over, and the session has to reach its result after
    // the same drops. Until then some drop must fit, which the assertion on the move checks.
    while (!game.Ended()) {
        const std::optional<game::DailyMove> move = FirstFit(game);
        ASSERT_TRUE(move);
        ASSERT_TRUE(game.Play(*move));
        sim.Run("drag " + std::to_string(move->slot) + " " + std::to_string(move->cell));
        sim.Run("wait 0.6");
    }
    sim.Run("wait 1.0");
    json state = sim.State();
    ASSERT_EQ(state["sequence"], "RESULT");
    // This is the first game in the session's records, so the day's best is simply this score, and
    // the streak is 1 if the target was reached and 0 if not.
    EXPECT_EQ(state["daily"]["best"], game.Score());
    EXPECT_EQ(state["daily"]["cleared"], game.Cleared());
    EXPECT_EQ(state["daily"]["streak"], game.Cleared() ? 1 : 0);

    sim.Run("tap ShareButton");
    state = sim.State();
    EXPECT_EQ(state["texts"]["ShareButtonText"], "Copied");
    ASSERT_EQ(state["sharedTexts"].size(), 1U);
    const std::string text = state["sharedTexts"][0].get<std::string>();
    EXPECT_NE(text.find("2026-11-09"), std::string::npos) << text;
    EXPECT_NE(text.find("Score " + std::to_string(game.Score()) + " / target " +
                        std::to_string(game.Target())),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(game::FieldPicture(game.Field())), std::string::npos)
        << "the final field's picture\n"
        << text;

    // The link is the text's last line. Without a line break rfind gives npos, and adding 1 wraps
    // it to 0, so the whole text would be taken.
    const std::string link = text.substr(text.rfind('\n') + 1);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(link.rfind("index.html?replay=", 0), 0U) << link;
    EXPECT_LT(link.size(), 200U);
    const std::optional<std::string> code = game::ReplayCodeOfLink(link);
    ASSERT_TRUE(code);
    const game::DecodedReplay decoded = game::DecodeReplay(*code, kDay);
    ASSERT_TRUE(decoded.replay) << game::RefusalText(decoded);
    // Plays the decoded moves on the puzzle without a session. An empty refusedMove means that
    // every move was accepted, so score and field are those of the full game.
    const game::ReplayOutcome replayed = game::PlayReplay(puzzle, decoded.replay->moves);
    EXPECT_FALSE(replayed.refusedMove);
    EXPECT_EQ(replayed.score, state["score"]);
    EXPECT_EQ(Cells(replayed.field), state["field"]);

    // The link opened: the game plays the run back move by move, then offers the day's puzzle.
    {
        // Seed 3 instead of the 99 the game was played with: the replay has to come from the link
        // and the date alone.
        sim::SimOptions options = OnDate(kDay, 3);
        options.link = link;
        Sim watch(options);
        watch.Run("step 5");
        watch.Run("wait 1.5");
        json shown = watch.State();
        ASSERT_EQ(shown["mode"], "DAILY");
        EXPECT_EQ(watch.session.Platform().Announcements().front(),
                  "Replay of the daily puzzle of November 9. Target " +
                      std::to_string(puzzle.target) + " points.");
        // Begins with the first field seen and grows only when a look differs from the one before,
        // so its size counts the distinct steps watched.
        std::vector<json> fields{shown["field"]};
        int lastScore = 0;
        bool rose = false;
        // At most 400 looks 0.3 s apart, about 120 s of play, so a replay that never ends cannot
        // hang the test; the later assertion on RESULT then fails.
        for (int i = 0; i < 400 && shown["sequence"] != "RESULT"; ++i) {
            // Said over the field from its first move to its last.
            const std::string header = shown["texts"]["ScoreText"].get<std::string>();
            EXPECT_EQ(header.substr(0, header.find('\n')), "Replay Nov 9")
                << "at " << shown["time"] << " s";
            EXPECT_GE(shown["score"], lastScore);
            rose = rose || shown["score"] > lastScore;
            lastScore = shown["score"].get<int>();
            watch.Run("wait 0.3");
            shown = watch.State();
            if (shown["field"] != fields.back()) {
                fields.push_back(shown["field"]);
            }
        }
        std::size_t drops = 0;
        for (const game::DailyMove& move : decoded.replay->moves) {
            // Moves of other kinds are left out, because the comparison below is about fields
            // changed by drops.
            drops += move.kind == game::DailyMove::Kind::Drop ? 1 : 0;
        }
        // Each drop's field seen, bar one that may come before the first look.
        EXPECT_GE(fields.size() + 1, drops) << "one move at a time";
        EXPECT_GT(drops, 2U) << "a game long enough to watch";
        ASSERT_EQ(shown["sequence"], "RESULT");
        EXPECT_EQ(shown["score"], state["score"]);
        EXPECT_EQ(shown["field"], state["field"]);
        EXPECT_EQ(rose, game.Score() > 0) << "the score rises as it was played";
        EXPECT_EQ(shown["texts"]["StageEndTitleText"], "Replay");
        EXPECT_EQ(shown["daily"]["best"], 0) << "a game watched is not the player's";
        watch.Run("tap RetryButton");
        watch.CloseAdvertAndWait();
        shown = watch.State();
        EXPECT_EQ(shown["sequence"], "PLAY");
        EXPECT_EQ(shown["score"], 0);
        EXPECT_EQ(shown["field"], Cells(puzzle.field)) << "the day's puzzle, the player's turn";
        EXPECT_EQ(shown["texts"]["ScoreText"], "Daily Nov 9\n0/" + std::to_string(puzzle.target));
    }

    // puzzle-sim's replay, in a fresh session of the same day.
    Sim fresh(OnDate(kDay, 5));
    // The runner's own replay command, a third way to play the link. A null "refused" means it was
    // accepted.
    const json played = fresh.Run("replay " + link)["replay"];
    EXPECT_EQ(played["refused"], nullptr);
    EXPECT_EQ(played["score"], state["score"]);
    EXPECT_EQ(played["field"], state["field"]);
    EXPECT_EQ(played["cleared"], game.Cleared());

    // A link that plays nothing says why, plainly.
    std::string damaged = link;
    // Swaps the last character for one sure to differ: a final A becomes B, and anything else
    // becomes A.
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    struct Case {
        CalendarDate day;
        std::string link;
        std::string refused;
    };
    // In order: a changed code, a link with no replay in it, a code reported as newer instead of
    // damaged, and the intact link opened a day late, whose message names the puzzle's own date.
    const Case cases[] = {
        {kDay, damaged, "This replay link is damaged or incomplete."},
        {kDay, "index.html?lang=en", "This replay link is damaged or incomplete."},
        {kDay, "index.html?replay=_", "This replay comes from a newer version of the game."},
        {kDay.AddDays(1), link, "This replay is of the puzzle of 2026-11-09, not of today's."},
    };
    for (const Case& c : cases) {
        Sim other(OnDate(c.day, 5));
        const json refused = other.Run("replay " + c.link)["replay"];
        EXPECT_EQ(refused["refused"], c.refused) << c.link;
        EXPECT_EQ(refused.count("field"), 0U) << "nothing is played: " << c.link;

        // Opened with it, the menu says so and stays.
        sim::SimOptions options = OnDate(c.day, 5);
        // The same link given at start-up instead of by command. Both routes must give the same
        // message.
        options.link = c.link;
        Sim opened(options);
        opened.Run("step 5");
        opened.Run("wait 1.5");
        const json menu = opened.State();
        EXPECT_EQ(menu["texts"]["NoticeText"], c.refused) << c.link;
        EXPECT_NE(menu["sequence"], "PLAY") << c.link;
    }
}

// The menu's Daily button names the streak once there is one, with the middle dot the browser's
// font carries too; yesterday's streak stands today, a missed day ends it.
TEST(DailyMode, TheDailyButtonNamesTheStreak) {
    struct Case {
        const char* cleared;  // the stored runs of days cleared
        const char* label;
    };
    constexpr CalendarDate kToday{2026, 5, 20};
    // Each run is its first day and its length. 2026-05-16+4 covers the 16th to the 19th, so it
    // ends yesterday and still counts; 2026-05-16+3 ends on the 18th and is broken. Of two
    // separate runs, only the one reaching today is named.
    const Case cases[] = {
        {"", "Daily"},
        {"2026-05-20+1", "Daily \u00B7 1 day"},
        {"2026-05-16+4", "Daily \u00B7 4 days"},
        {"2026-05-10+3,2026-05-17+4", "Daily \u00B7 4 days"},
        {"2026-05-16+3", "Daily"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        const testing_support::TempFolder folder("daily-label");
        const std::filesystem::path file = folder.Path() / "prefs.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the session below is built from it.
        std::ofstream(file) << json({{"string", {{"key_records_dailyCleared", c.cleared}}}}).dump();
        sim::SimOptions options = OnDate(kToday, 7);
        options.prefsFile = file;
        Sim sim(options);
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["texts"]["DailyModeButtonText"], c.label);
    }
}

// Each mode's end counts in the records: a stage game played, an endless game and its score
// with the date it was played.
TEST(DailyMode, StageAndEndlessEndsAreRecorded) {
    constexpr CalendarDate kDay{2026, 8, 2};
    for (const char* button : {"StageModeButton", "EndlessModeButton"}) {
        SCOPED_TRACE(button);
        Sim sim(OnDate(kDay, 7));
        sim.StartPlay(button);
        auto field = FixedField();
        // Room for the one drop, and none after it.
        field[13] = PANEL_TYPE::_BLANK;
        field[14] = PANEL_TYPE::_BLANK;
        field[15] = PANEL_TYPE::_BLANK;
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), field);
        sim.Run("drag 0 14");
        sim.Run("wait 1.0");
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
        const game::Records records(sim.session.Engine().Prefs());
        // Compared as a string, since comparing the two pointers would test addresses and not the
        // names.
        const bool endless = std::string(button) == "EndlessModeButton";
        // Exactly one of the three counts is 1, so an end recorded under two modes would fail.
        EXPECT_EQ(records.GamesPlayed(game::RecordMode::Stage), endless ? 0 : 1);
        EXPECT_EQ(records.GamesPlayed(game::RecordMode::Endless), endless ? 1 : 0);
        EXPECT_EQ(records.GamesPlayed(game::RecordMode::Daily), 0);
        if (endless) {
            const std::vector<game::EndlessRecord> best = records.BestEndlessScores();
            // Has to stop the test on a wrong size, because the next line reads the first entry.
            ASSERT_EQ(best.size(), 1U);
            EXPECT_EQ(best[0].date, kDay);
        }
    }
}

}  // namespace
