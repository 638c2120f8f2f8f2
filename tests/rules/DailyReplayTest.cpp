// The replay code: round trips, its length for real games, every refusal, and a decoded game
// replayed to the same field and score.
#include "game/rules/DailyReplay.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/rules/FieldRules.hpp"

namespace game {
namespace {

// Follows a replay from a list of moves to a code and back, and then through the game itself.
// EncodeReplay turns a date and its moves into text, DecodeReplay gives back either the replay or
// a reason for refusing it, and PlayReplay runs the decoded moves on a fresh game of the same
// puzzle. The first tests use moves that need only be in range, not playable, because the code
// knows nothing of the field. The later ones record real games on the shipped stages. This date
// stands for today's puzzle wherever a code is judged as the player's own.
constexpr CalendarDate kToday{2027, 1, 3};

bool UrlSafe(const std::string& code) {
    for (const char c : code) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Every move a code can hold, then `count` more drawn from a generator of our own.
std::vector<DailyMove> Moves(std::size_t count, std::uint64_t seed) {
    std::vector<DailyMove> moves;
    // The seed and a fixed stream make every list repeatable, so a failing code can be produced
    // again. Range leaves out its upper end: slots come out as 0 to 2 and cells as 0 to 35.
    Pcg32 random(seed, 9U);
    for (std::size_t i = 0; i < count; ++i) {
        const int slot = random.Range(0, TraySlotCount);
        // About one move in ten is a shuffle, and a cell is drawn only for a drop.
        moves.push_back(random.Range(0, 10) == 0 ? DailyMove::Shuffle(slot)
                                                 : DailyMove::Drop(slot, random.Range(0, 36)));
    }
    return moves;
}

std::vector<DailyMove> EveryMove() {
    std::vector<DailyMove> moves;
    // Three slots with 36 drops and one shuffle each make 111 moves. Seven bits have 128 values,
    // so some values name no move and the decoder has to refuse them.
    for (int slot = 0; slot < TraySlotCount; ++slot) {
        for (int cell = 0; cell < GameDefines::FieldSize; ++cell) {
            moves.push_back(DailyMove::Drop(slot, cell));
        }
        moves.push_back(DailyMove::Shuffle(slot));
    }
    return moves;
}

TEST(DailyReplayTest, EveryCodeReadsBackAsItsMovesAndDate) {
    struct Case {
        const char* what;
        DailyReplay replay;
    };
    const std::vector<Case> cases{
        {"no moves", {kToday, {}}},
        {"one drop", {kToday, {DailyMove::Drop(2, 35)}}},
        {"every move there is", {kToday, EveryMove()}},
        {"a leap day", {{2028, 2, 29}, Moves(17, 1)}},
        {"the first of 2026", {{2026, 1, 1}, Moves(40, 2)}},
        {"the longest code", {kToday, Moves(MaxReplayMoves, 3)}},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> code = EncodeReplay(c.replay);
        ASSERT_TRUE(code) << c.what;
        EXPECT_TRUE(UrlSafe(*code)) << c.what << ": " << *code;
        // The replay's own date is passed as the expected one; with kToday the leap day would be
        // refused as another day's puzzle.
        const DecodedReplay decoded = DecodeReplay(*code, c.replay.date);
        EXPECT_EQ(decoded.refusal, ReplayRefusal::None) << c.what << ": " << *code;
        EXPECT_EQ(decoded.replay, c.replay) << c.what;
    }
    // Lengths 0 to 59 pass through every amount of padding several times. One move needs 7 bits,
    // so two characters with 5 bits over, and a code of 6 + 2 = 8; six moves fill 42 bits, exactly
    // seven characters, and give 13.
    for (std::size_t n = 0; n < 60; ++n) {
        const DailyReplay replay{kToday, Moves(n, 100 + n)};
        const std::string code = *EncodeReplay(replay);
        // Seven bits a move, six a character, six characters of version, date and check.
        EXPECT_EQ(code.size(), 6 + (7 * n + 5) / 6) << n;
        EXPECT_EQ(DecodeReplay(code, kToday).replay, replay) << code;
    }
}

TEST(DailyReplayTest, TheEncoderRefusesWhatNoCodeCanHold) {
    struct Case {
        const char* what;
        DailyReplay replay;
    };
    // One bad move refuses the whole replay; nothing is dropped or clipped to make it fit. The
    // years 1600 and 2400 are real dates, but lie 292194 days apart, more than the 262144 values
    // of three six-bit characters.
    const std::vector<Case> cases{
        {"a slot off the tray", {kToday, {DailyMove::Drop(3, 0)}}},
        {"a cell off the field", {kToday, {DailyMove::Drop(0, 36)}}},
        {"a negative cell", {kToday, {DailyMove::Drop(0, -1)}}},
        {"a shuffle of no slot", {kToday, {DailyMove::Shuffle(-1)}}},
        {"too many moves", {kToday, Moves(MaxReplayMoves + 1, 4)}},
        {"no such date", {{2027, 2, 29}, {}}},
        {"before the code's dates", {{1600, 1, 1}, {}}},
        {"after the code's dates", {{2400, 1, 1}, {}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeReplay(c.replay), std::nullopt) << c.what;
    }
}

TEST(DailyReplayTest, EachBadCodeIsRefusedWithItsReason) {
    const std::string good = *EncodeReplay({kToday, Moves(12, 5)});
    const std::string yesterday = *EncodeReplay({{2027, 1, 2}, Moves(12, 5)});
    std::string flipped = good;
    // Position 8 lies among the moves, after the version and the three date characters. Choosing
    // between two letters makes sure that the character really changes.
    flipped[8] = flipped[8] == 'A' ? 'B' : 'A';
    std::string future = good;
    // The first character is the version, counted from 'A' as 0, so 'C' is 2. Only that character
    // is replaced, and the answer must still be FutureFormat: a later version may lay out the rest
    // differently, so it is judged before length and check. The lone "_" below, version 63, shows
    // the same.
    future[0] = 'C';
    std::string versionZero = good;
    versionZero[0] = 'A';
    struct Case {
        const char* what;
        std::string code;
        ReplayRefusal refusal;
    };
    const std::vector<Case> cases{
        {"empty", "", ReplayRefusal::Malformed},
        {"a character outside the alphabet", good.substr(0, 5) + "+" + good.substr(6),
         ReplayRefusal::Malformed},
        {"a padding character", good + "=", ReplayRefusal::Malformed},
        {"a space", " " + good, ReplayRefusal::Malformed},
        {"cut by one", good.substr(0, good.size() - 1), ReplayRefusal::Malformed},
        {"cut to the version", good.substr(0, 1), ReplayRefusal::Malformed},
        {"one character more", good + "A", ReplayRefusal::Malformed},
        {"a character changed", flipped, ReplayRefusal::Malformed},
        {"version 0", versionZero, ReplayRefusal::Malformed},
        {"a later version", future, ReplayRefusal::FutureFormat},
        {"the last version there can be", "_", ReplayRefusal::FutureFormat},
        {"yesterday's puzzle", yesterday, ReplayRefusal::OtherDate},
        {"far too long", std::string(3000, 'B'), ReplayRefusal::Malformed},
    };
    for (const Case& c : cases) {
        const DecodedReplay decoded = DecodeReplay(c.code, kToday);
        EXPECT_EQ(decoded.refusal, c.refusal) << c.what << ": " << c.code;
        // A refused code never yields moves, not even those that could be read before the fault.
        EXPECT_EQ(decoded.replay, std::nullopt) << c.what;
        EXPECT_FALSE(RefusalText(decoded).empty()) << c.what;
    }
    const DecodedReplay other = DecodeReplay(yesterday, kToday);
    // Refusal by date still reports the date that was read, because the message to the player
    // names it.
    EXPECT_EQ(other.date, (CalendarDate{2027, 1, 2}));
    EXPECT_EQ(RefusalText(other), "This replay is of the puzzle of 2027-01-02, not of today's.");
    // The very same code reads when its own day is expected, so nothing but the date was against
    // it.
    EXPECT_EQ(DecodeReplay(yesterday, {2027, 1, 2}).refusal, ReplayRefusal::None);
}

// All 4096 values of the two check characters after `body`, counting those that read.
int ReadableChecks(const std::string& body) {
    // Each of the 64 characters must appear once, as a repeated or lost one would spoil the count
    // of 64 * 64 = 4096 checks.
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    int readable = 0;
    for (const char high : kAlphabet) {
        for (const char low : kAlphabet) {
            readable += DecodeReplay(body + high + low, kToday).replay ? 1 : 0;
        }
    }
    return readable;
}

TEST(DailyReplayTest, OnlyTheRightCheckReadsAndNoCheckMakesABadMoveOrPaddingRead) {
    // One move: the version, three date characters, then two characters of which seven bits
    // are the move and five are zero padding.
    const std::string one = *EncodeReplay({kToday, {DailyMove::Drop(0, 0)}});
    // The fixed cuts below depend on this length: 4 characters of version and date, 2 of move, 2
    // of check.
    ASSERT_EQ(one.size(), 8U);
    const std::string body = one.substr(0, 4);
    // A count of 1 says that the right check reads and the other 4095 do not.
    EXPECT_EQ(ReadableChecks(body + one.substr(4, 2)), 1);
    // 'z' 'A': move bits 1100110 (102, a drop) and padding 00000 read; '_' 'A': 1111110 (126,
    // no move) never does; 'A' 'B': padding 00001 never does.
    EXPECT_EQ(ReadableChecks(body + "zA"), 1);
    // Zero over all checks means that the move is tested for itself: even the check that matches
    // these characters cannot let it through.
    EXPECT_EQ(ReadableChecks(body + "_A"), 0);
    EXPECT_EQ(ReadableChecks(body + "AB"), 0);
}

// A day's puzzle played to its end by the first drop that fits, shuffling now and then.
StageTable ShippedTable() {
    std::ifstream in(PUZZLE_ASSET_DIR "/Stage/StageJson.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseStageTable("StageJson.json", text.str()).table;
}

std::vector<DailyMove> PlayToTheEnd(const DailyPuzzle& puzzle, DailyGame& game) {
    std::vector<DailyMove> moves;
    // The cap keeps a game that never ends from hanging the test; callers that need a finished
    // game ask Ended themselves.
    while (!game.Ended() && moves.size() < 500) {
        // Moves 3, 10, 17 and so on are shuffles, of slots 0, 1, 2 in turn, so the recorded games
        // hold both kinds of move.
        if (moves.size() % 7 == 3) {
            moves.push_back(DailyMove::Shuffle(static_cast<int>(moves.size() % 3)));
            EXPECT_TRUE(game.Play(moves.back()));
            continue;
        }
        // Since 7 and 36 share no factor, cell * 7 + stage visits all 36 cells once in a scattered
        // order. Stage 39 starts with cells 3, 10 and 17.
        for (int cell = 0; cell < GameDefines::FieldSize && moves.size() < 500; ++cell) {
            bool played = false;
            for (int slot = 0; slot < TraySlotCount && !played; ++slot) {
                // Play itself is the test of fit. A refused drop changes nothing, so failed tries
                // leave no trace in the game and are not recorded.
                played = game.Play(DailyMove::Drop(slot, (cell * 7 + puzzle.stage) % 36));
                if (played) {
                    moves.push_back(DailyMove::Drop(slot, (cell * 7 + puzzle.stage) % 36));
                }
            }
            // One drop a pass, so that the end of the game and the turn for a shuffle are looked
            // at again before the next move.
            if (played) {
                break;
            }
        }
    }
    return moves;
}

TEST(DailyReplayTest, APlayedGamesCodeIsShortAndReplaysToTheSameFieldAndScore) {
    const StageTable table = ShippedTable();
    for (int d = 0; d < 30; ++d) {
        const CalendarDate date = kToday.AddDays(d);
        const auto puzzle = MakeDailyPuzzle(date, table);
        ASSERT_TRUE(puzzle);
        DailyGame game(*puzzle);
        const std::vector<DailyMove> moves = PlayToTheEnd(*puzzle, game);
        // Tells a finished game from one that ran into the cap of 500 moves.
        ASSERT_TRUE(game.Ended()) << date.ToText();
        const std::string code = *EncodeReplay({date, moves});
        // The limit allows 79 moves, which take 6 + 93 = 99 characters; 80 moves would take 100.
        EXPECT_LT(code.size(), 100U) << date.ToText() << ": " << moves.size() << " moves";

        const DecodedReplay decoded = DecodeReplay(code, date);
        ASSERT_TRUE(decoded.replay);
        // Starts again from the puzzle and not from the game just played, so equal results come
        // from the moves alone.
        const ReplayOutcome outcome = PlayReplay(*puzzle, decoded.replay->moves);
        EXPECT_EQ(outcome.refusedMove, std::nullopt);
        EXPECT_EQ(outcome.playedMoves, static_cast<int>(moves.size()));
        EXPECT_EQ(outcome.score, game.Score());
        EXPECT_EQ(outcome.field, game.Field());
        EXPECT_EQ(outcome.cleared, game.Cleared());
        EXPECT_EQ(outcome.stalemate, game.Stalemate());
    }
}

TEST(DailyReplayTest, AReplayStopsAtTheFirstMoveTheGameRefuses) {
    const auto puzzle = MakeDailyPuzzle(kToday, ShippedTable());
    ASSERT_TRUE(puzzle);
    DailyGame game(*puzzle);
    std::vector<DailyMove> moves = PlayToTheEnd(*puzzle, game);
    ASSERT_GE(moves.size(), 4U);
    // Played on another day's puzzle, or with a move that cannot fit, the moves stop there.
    std::vector<DailyMove> bad(moves.begin(), moves.begin() + 2);
    // A bar centred on corner cell 0 never fits, whatever slot 0 holds by then.
    bad.push_back(DailyMove::Drop(0, 0));
    // The good moves follow the bad one, so a replay that skipped it and went on would play more
    // than two.
    bad.insert(bad.end(), moves.begin() + 2, moves.end());
    const ReplayOutcome outcome = PlayReplay(*puzzle, bad);
    // The index counts from 0, so it equals the number of moves played before the refusal.
    EXPECT_EQ(outcome.refusedMove, std::optional<std::size_t>{2});
    EXPECT_EQ(outcome.playedMoves, 2);
    DailyGame firstTwo(*puzzle);
    firstTwo.Play(moves[0]);
    firstTwo.Play(moves[1]);
    EXPECT_EQ(outcome.field, firstTwo.Field());
    EXPECT_EQ(outcome.score, firstTwo.Score());

    // With the recorded game complete, every earlier move must be accepted, and the refusal falls
    // on this added shuffle, the last index.
    moves.push_back(DailyMove::Shuffle(0));
    EXPECT_EQ(PlayReplay(*puzzle, moves).refusedMove, moves.size() - 1)
        << "nothing is played after the end";
}

}  // namespace
}  // namespace game
