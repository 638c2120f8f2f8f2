// libFuzzer target: the replay code's reader on any bytes. A refusal gives its reason and
// sentence; another day's code reads on that day; a code that reads is the one the encoder writes
// for its moves, byte for byte, and its moves replay on a puzzle without leaving the field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/rules/DailyReplay.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace {

constexpr game::CalendarDate kToday{2027, 1, 3};

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    game::DecodedReplay decoded = game::DecodeReplay(code, kToday);
    if (decoded.refusal == game::ReplayRefusal::OtherDate) {
        Check(decoded.date && *decoded.date != kToday && decoded.date->IsValid());
        decoded = game::DecodeReplay(code, *decoded.date);
        Check(decoded.refusal == game::ReplayRefusal::None);
    }
    if (decoded.refusal != game::ReplayRefusal::None) {
        Check(!decoded.replay && !game::RefusalText(decoded).empty());
        return 0;
    }
    Check(decoded.replay.has_value() && decoded.replay->moves.size() <= game::MaxReplayMoves);
    const auto again = game::EncodeReplay(*decoded.replay);
    Check(again && *again == code);

    game::DailyPuzzle puzzle;
    puzzle.field = game::BlankField();
    puzzle.target = 1000;
    puzzle.pieces = game::DailyGenerator(decoded.replay->date);
    const game::ReplayOutcome outcome = game::PlayReplay(puzzle, decoded.replay->moves);
    Check(outcome.playedMoves >= 0 &&
          static_cast<std::size_t>(outcome.playedMoves) <= decoded.replay->moves.size());
    for (const auto cell : outcome.field) {
        Check(game::IsCellValue(cell));
    }
    return 0;
}
