// The replay code: a bit string written six bits to a character.
#include "game/rules/DailyReplay.hpp"

#include <array>
#include <cstdint>

namespace game {
namespace {

// A character's position is its value, 'A' being 0 and '_' 63. Reordering the alphabet would
// change the meaning of every code already written.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Shifts day numbers so that those before 2026 are not negative either: 2026-01-01 is stored as
// 131072, the middle of the 18-bit range 0 to 262143.
constexpr int kDateOffset = 1 << 17;
constexpr int kDateBits = 18;
constexpr int kMoveBits = 7;
constexpr int kCheckBits = 12;
constexpr int kCells = GameDefines::FieldSize;
// Drops take the symbols 0 to 107 and shuffles 108 to 110. The 111 symbols fit in seven bits,
// which hold 128; more slots or cells could need a larger kMoveBits.
constexpr int kDropSymbols = TraySlotCount * kCells;
constexpr int kSymbols = kDropSymbols + TraySlotCount;
// Version, date and check: the characters of a code without moves.
constexpr std::size_t kFixedChars = 1 + kDateBits / 6 + kCheckBits / 6;

int ValueOf(char c) {
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Checks ranges only. Whether the game allows the move is found out when it is played.
std::optional<int> SymbolOf(const DailyMove& move) {
    if (move.slot < 0 || move.slot >= TraySlotCount) {
        return std::nullopt;
    }
    if (move.kind == DailyMove::Kind::Shuffle) {
        return kDropSymbols + move.slot;
    }
    if (move.cell < 0 || move.cell >= kCells) {
        return std::nullopt;
    }
    // Slot 1 with cell 5 becomes 1 * 36 + 5 = 41.
    return move.slot * kCells + move.cell;
}

// The inverse of SymbolOf: 41 gives slot 41 / 36 = 1 and cell 41 % 36 = 5, and 109 gives a shuffle
// of slot 1. The symbol must be below kSymbols, which DecodeReplay checks first.
DailyMove MoveOf(int symbol) {
    if (symbol >= kDropSymbols) {
        return DailyMove::Shuffle(symbol - kDropSymbols);
    }
    return DailyMove::Drop(symbol / kCells, symbol % kCells);
}

// FNV-1a (32 bits) over the version, the day and the symbols, folded to the check's 12 bits.
int CheckOf(int version, int day, const std::vector<int>& symbols) {
    std::uint32_t hash = 2166136261U;
    const auto add = [&hash](std::uint32_t byte) {
        hash ^= byte & 0xFFU;
        hash *= 16777619U;
    };
    add(static_cast<std::uint32_t>(version));
    // The day goes in as three bytes, highest first. Its 18 bits fit in them, while a single add
    // would keep only the lowest eight.
    for (int shift = 16; shift >= 0; shift -= 8) {
        add(static_cast<std::uint32_t>(day) >> static_cast<unsigned>(shift));
    }
    for (const int symbol : symbols) {
        add(static_cast<std::uint32_t>(symbol));
    }
    // The two shifts bring bits 12 to 23 and 24 to 31 down onto the low twelve, so the whole hash
    // has a part in the check.
    return static_cast<int>((hash ^ (hash >> 12U) ^ (hash >> 24U)) & 0xFFFU);
}

// Collects bits, highest first, and writes a character for every six. Between calls fewer than six
// bits are pending.
class BitWriter {
public:
    void Put(int value, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            pending_ = (pending_ << 1) | ((value >> b) & 1);
            if (++count_ == 6) {
                Flush();
            }
        }
    }
    // Ends the current character with zero bits.
    void Align() {
        if (count_ > 0) {
            // Two moves are 14 bits: two characters are out and two bits are pending, which move
            // up four places to fill the third character.
            pending_ <<= 6 - count_;
            Flush();
        }
    }
    // Hands over the finished characters only. Bits still pending would be lost, so the last Put
    // or Align has to end on a character boundary.
    std::string Take() { return std::move(text_); }

private:
    void Flush() {
        text_ += kAlphabet[static_cast<std::size_t>(pending_)];
        pending_ = 0;
        count_ = 0;
    }
    std::string text_;
    int pending_ = 0;
    int count_ = 0;
};

// Reads back what BitWriter wrote, in the same order. It does not check for the end, so the caller
// must not ask for more than six bits per value, and the values must outlive the reader because
// the span does not own them.
class BitReader {
public:
    explicit BitReader(std::span<const int> values) : values_(values) {}
    int Get(int bits) {
        int value = 0;
        for (int b = 0; b < bits; ++b) {
            const int v = values_[bit_ / 6];
            // bit_ / 6 picks the character and bit_ % 6 the place in it, where place 0 is the
            // highest bit, worth 32.
            value = (value << 1) | ((v >> (5 - bit_ % 6)) & 1);
            ++bit_;
        }
        return value;
    }

private:
    std::span<const int> values_;
    std::size_t bit_ = 0;
};

DecodedReplay Refuse(ReplayRefusal refusal, std::optional<CalendarDate> date = std::nullopt) {
    return DecodedReplay{std::nullopt, refusal, date};
}

}  // namespace

std::optional<std::string> EncodeReplay(const DailyReplay& replay) {
    const int day = replay.date.DayNumber() + kDateOffset;
    // A valid date can still be out of range: 18 bits reach only from 131072 days before
    // 2026-01-01 to 131071 days after it.
    if (!replay.date.IsValid() || day < 0 || day >= (1 << kDateBits) ||
        replay.moves.size() > MaxReplayMoves) {
        return std::nullopt;
    }
    std::vector<int> symbols;
    for (const DailyMove& move : replay.moves) {
        const std::optional<int> symbol = SymbolOf(move);
        if (!symbol) {
            // One move out of range fails the whole replay; leaving it out would change the game
            // that the later moves are played in.
            return std::nullopt;
        }
        symbols.push_back(*symbol);
    }
    BitWriter out;
    out.Put(ReplayFormat, 6);
    out.Put(day, kDateBits);
    for (const int symbol : symbols) {
        out.Put(symbol, kMoveBits);
    }
    // Starts the check on a new character, so it is always the last two characters, whatever the
    // number of moves.
    out.Align();
    out.Put(CheckOf(ReplayFormat, day, symbols), kCheckBits);
    return out.Take();
}

DecodedReplay DecodeReplay(std::string_view code, CalendarDate today) {
    // 2000 moves are 14000 bits, rounded up to 2334 characters; with the six fixed ones a code has
    // at most 2340.
    constexpr std::size_t kMaxChars = kFixedChars + (MaxReplayMoves * kMoveBits + 5) / 6;
    if (code.empty() || code.size() > kMaxChars) {
        return Refuse(ReplayRefusal::Malformed);
    }
    std::vector<int> values;
    for (const char c : code) {
        const int value = ValueOf(c);
        if (value < 0) {
            return Refuse(ReplayRefusal::Malformed);
        }
        values.push_back(value);
    }
    // A later format may lay out the rest otherwise: only its version is read.
    if (values[0] > ReplayFormat) {
        return Refuse(ReplayRefusal::FutureFormat);
    }
    // The length test must come before the subtraction below, which is unsigned and would wrap to
    // a huge count for a shorter code.
    if (values[0] != ReplayFormat || code.size() < kFixedChars) {
        return Refuse(ReplayRefusal::Malformed);
    }
    const std::size_t moveChars = code.size() - kFixedChars;
    // Rounding down gives the whole moves that fit: three characters hold 18 bits, so two moves
    // with four bits spare. Eight characters would hold six moves, but those need only seven, so
    // that length is refused.
    const std::size_t moveCount = moveChars * 6 / kMoveBits;
    // The encoder writes the fewest characters that hold the moves; any other length is cut or
    // padded.
    if ((moveCount * kMoveBits + 5) / 6 != moveChars) {
        return Refuse(ReplayRefusal::Malformed);
    }
    BitReader in(values);
    in.Get(6);
    const int day = in.Get(kDateBits);
    std::vector<int> symbols;
    for (std::size_t i = 0; i < moveCount; ++i) {
        const int symbol = in.Get(kMoveBits);
        // Seven bits can also hold 111 to 127, which stand for no move.
        if (symbol >= kSymbols) {
            return Refuse(ReplayRefusal::Malformed);
        }
        symbols.push_back(symbol);
    }
    // The spare bits must be read even though they are only compared with zero, because that
    // brings the reader to the start of the check. The || evaluates its left side first, which
    // keeps the two reads in order.
    if (in.Get(static_cast<int>(moveChars * 6 - moveCount * kMoveBits)) != 0 ||
        in.Get(kCheckBits) != CheckOf(ReplayFormat, day, symbols)) {
        return Refuse(ReplayRefusal::Malformed);
    }
    // The date is judged only after the check has matched, so a damaged code is reported as
    // malformed and not as another day's puzzle.
    const CalendarDate date = CalendarDate::FromDayNumber(day - kDateOffset);
    if (date != today) {
        return Refuse(ReplayRefusal::OtherDate, date);
    }
    DailyReplay replay{date, {}};
    for (const int symbol : symbols) {
        replay.moves.push_back(MoveOf(symbol));
    }
    return DecodedReplay{std::move(replay), ReplayRefusal::None, date};
}

std::string RefusalText(const DecodedReplay& decoded) {
    switch (decoded.refusal) {
        case ReplayRefusal::None:
            return {};
        case ReplayRefusal::Malformed:
            return "This replay link is damaged or incomplete.";
        case ReplayRefusal::OtherDate:
            return "This replay is of the puzzle of " +
                   (decoded.date ? decoded.date->ToText() : std::string("another day")) +
                   ", not of today's.";
        case ReplayRefusal::FutureFormat:
            return "This replay comes from a newer version of the game.";
    }
    return {};
}

// Plays the moves through DailyGame, so the result follows from its rules and not from anything
// the code claims. It stops at the first refused move, whose index equals playedMoves; a move
// after the end of the game is refused too.
ReplayOutcome PlayReplay(const DailyPuzzle& puzzle, std::span<const DailyMove> moves) {
    DailyGame game(puzzle);
    ReplayOutcome outcome;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!game.Play(moves[i])) {
            outcome.refusedMove = i;
            break;
        }
        ++outcome.playedMoves;
    }
    outcome.score = game.Score();
    outcome.cleared = game.Cleared();
    outcome.stalemate = game.Stalemate();
    outcome.field = game.Field();
    return outcome;
}

}  // namespace game
