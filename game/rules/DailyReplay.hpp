// A daily game's moves as a short code for a link: only the URL-safe characters A-Z a-z 0-9 - _,
// each carrying six bits, most significant first:
//   1 character   the format version (ReplayFormat)
//   3 characters  the date, as its day number + 2^17 (years 1667 to 2384)
//   the moves     seven bits each: a drop is slot × 36 + cell (0-107), a shuffle 108 + slot;
//                 the last character's spare bits are zero
//   2 characters  a check: 12 bits of FNV-1a over the version, the date and the moves
// Twenty drops take 30 characters. The decoder refuses a code that is malformed, that is
// another date's puzzle or that comes from a later format, and says which.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/CalendarDate.hpp"
#include "game/rules/DailyPuzzle.hpp"

namespace game {

// Goes up whenever a code of the old format would replay differently: a new layout of the code,
// or a new daily generator, pool or draw order.
inline constexpr int ReplayFormat = 1;
// More moves than any real game plays: a longer code is refused unread.
inline constexpr std::size_t MaxReplayMoves = 2000;

struct DailyReplay {
    CalendarDate date;
    std::vector<DailyMove> moves;

    friend bool operator==(const DailyReplay&, const DailyReplay&) = default;
};

enum class ReplayRefusal {
    None,
    Malformed,    // not a code this format writes: a character, the length, a move or the check
    OtherDate,    // a good code of another day's puzzle
    FutureFormat  // written by a later build
};

struct DecodedReplay {
    std::optional<DailyReplay> replay;  // present only when nothing is refused
    ReplayRefusal refusal = ReplayRefusal::None;
    // The date the code names, when it could be read (for OtherDate, the day to name).
    std::optional<CalendarDate> date;
};

// None for a date out of the code's range, a move out of range, or too many moves.
std::optional<std::string> EncodeReplay(const DailyReplay& replay);

// Reads a code for the puzzle of `today`.
DecodedReplay DecodeReplay(std::string_view code, CalendarDate today);

// A plain sentence for the player, naming the date where it helps.
std::string RefusalText(const DecodedReplay& decoded);

// The moves played on the day's puzzle: the game they leave, or the index of the first move the
// game does not allow (then the game as it stood before it).
struct ReplayOutcome {
    std::optional<std::size_t> refusedMove;
    int playedMoves = 0;
    int score = 0;
    bool cleared = false;
    bool stalemate = false;
    GameDefines::FieldPanels field{};
};
ReplayOutcome PlayReplay(const DailyPuzzle& puzzle, std::span<const DailyMove> moves);

}  // namespace game
