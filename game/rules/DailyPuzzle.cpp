// A date's generator, layout and tray.
#include "game/rules/DailyPuzzle.hpp"

#include <cstddef>

#include "game/rules/FieldRules.hpp"

namespace game {

Pcg32 DailyGenerator(CalendarDate date) {
    // A negative day number (a date before 2026) wraps to a large state: still one per date.
    return Pcg32(static_cast<std::uint64_t>(static_cast<std::int64_t>(date.DayNumber())),
                 DailyVersion);
}

// Slots are filled in the order 0, 1, 2, and each draw sees the orientations drawn before it. The
// order is part of the puzzle: another one would give other pieces from the same generator.
DailyTray::DailyTray(Pcg32 generator) : generator_(generator) {
    for (Piece& piece : pieces_) {
        piece.fill(GameDefines::PANEL_TYPE::_BLANK);
    }
    for (int slot = 0; slot < TraySlotCount; ++slot) {
        Refill(slot);
    }
}

// A slot out of range returns before anything is drawn, so the generator's sequence does not
// shift. Otherwise the orientation is drawn first and then the colours, both from the same
// generator.
bool DailyTray::Refill(int slot) {
    if (slot < 0 || slot >= TraySlotCount) {
        return false;
    }
    const auto s = static_cast<std::size_t>(slot);
    types_[s] = DrawRefillType(generator_, types_, slot);
    pieces_[s] = DrawBarPiece(generator_, *types_[s], pieces_[s], true);
    return true;
}

bool DailyTray::Shuffle(int slot) {
    if (slot < 0 || slot >= TraySlotCount) {
        return false;
    }
    const auto s = static_cast<std::size_t>(slot);
    // types_[s] can be read without a check because the constructor has refilled every slot.
    pieces_[s] = DrawBarPiece(generator_, *types_[s], pieces_[s], false);
    return true;
}

DailyGame::DailyGame(const DailyPuzzle& puzzle)
    : field_(puzzle.field), tray_(puzzle.StartTray()), target_(puzzle.target) {
    // Tested before any move, so a game whose first three pieces fit nowhere has already ended.
    stalemate_ = !FieldRules::AnyPieceFits(field_, tray_.Pieces());
}

bool DailyGame::Play(const DailyMove& move) {
    if (Ended() || move.slot < 0 || move.slot >= TraySlotCount) {
        return false;
    }
    if (move.kind == DailyMove::Kind::Shuffle) {
        tray_.Shuffle(move.slot);
    } else {
        const auto& piece = tray_.Pieces()[static_cast<std::size_t>(move.slot)];
        // The drop is worked out as a new field and field_ is replaced only afterwards, so a
        // refused drop changes neither field, score nor tray.
        const std::optional<FieldDrop> drop = FieldRules::DropPiece(field_, move.cell, piece);
        if (!drop) {
            return false;
        }
        field_ = drop->field;
        score_ += drop->scan.Points();
        // The refill comes before the stalemate test because the new piece may be the only one
        // that fits. It is drawn even when this drop reaches the target.
        tray_.Refill(move.slot);
    }
    // Reaching the target wins over a full field: after a move the game is never both cleared and
    // in stalemate.
    stalemate_ = !Cleared() && !FieldRules::AnyPieceFits(field_, tray_.Pieces());
    return true;
}

std::optional<DailyPuzzle> MakeDailyPuzzle(CalendarDate date, const StageTable& table) {
    if (!date.IsValid()) {
        return std::nullopt;
    }
    DailyPuzzle puzzle;
    puzzle.date = date;
    puzzle.pieces = DailyGenerator(date);
    // This must be the generator's first draw. puzzle.pieces keeps the state after it, and
    // StartTray copies that state, so every tray started from this puzzle makes the same draws.
    puzzle.poolIndex = static_cast<int>(puzzle.pieces.Bounded(DailyPool.size()));
    const DailyLayout layout = DailyPool[static_cast<std::size_t>(puzzle.poolIndex)];
    if (layout.stage < 0 || static_cast<std::size_t>(layout.stage) >= table.stages.size()) {
        return std::nullopt;
    }
    puzzle.stage = layout.stage;
    puzzle.target = layout.target;
    puzzle.field = StageField(table.stages[static_cast<std::size_t>(layout.stage)].panels);
    return puzzle;
}

}  // namespace game
