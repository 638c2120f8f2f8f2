// The daily puzzle: one per local calendar date, the same on every device and build. What derives
// from what:
//   date -> day number d (days since 2026-01-01)
//        -> PCG32 seeded with state d on stream DailyVersion
//        -> first draw: the layout, Bounded(pool size) into DailyPool (a stage of the shipped
//           table and its target)
//        -> every later draw: the tray, in the order the game's tray makes them (three refills
//           at the start, one refill after each drop, one redraw per shuffle).
// Changing DailyVersion, the pool, or the order of draws changes every day's puzzle, and so
// breaks every shared replay: the format version of replays goes up with it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/rules/CalendarDate.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/Pcg32.hpp"
#include "game/rules/StageTable.hpp"
#include "game/rules/TrayDraw.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {

inline constexpr std::uint64_t DailyVersion = 1;

struct DailyLayout {
    int stage = 0;  // index into the shipped stage table
    int target = 0;
};

// Sixteen stages of the shipped table, from each part of it, with fixed cells: at the daily
// target of 60 the stage checker's player clears each in 42 % to 62 % of the games played with
// the daily pieces of a year of dates (stagecheck --daily; its tests hold every one to 30 %).
inline constexpr std::array<DailyLayout, 16> DailyPool{{
    {12, 60},
    {17, 60},
    {23, 60},
    {28, 60},
    {34, 60},
    {39, 60},
    {45, 60},
    {48, 60},
    {56, 60},
    {64, 60},
    {67, 60},
    {71, 60},
    {77, 60},
    {80, 60},
    {91, 60},
    {97, 60},
}};

// The generator of a date, before any draw.
Pcg32 DailyGenerator(CalendarDate date);

// The tray of a daily game: the three slots as the game's tray fills them, each draw taken from
// the day's generator in the game's order.
class DailyTray {
public:
    using Piece = GameDefines::SelectPanels;

    // Fills the three slots as at the start of a game.
    explicit DailyTray(Pcg32 generator);

    const std::array<Piece, TraySlotCount>& Pieces() const { return pieces_; }
    const TraySlotTypes& Types() const { return types_; }

    // A new piece for `slot` after its piece was dropped. False for a slot out of range.
    bool Refill(int slot);
    // New colours for the piece in `slot`, in its orientation, not all as before.
    bool Shuffle(int slot);

private:
    Pcg32 generator_;
    std::array<Piece, TraySlotCount> pieces_{};
    TraySlotTypes types_;
};

struct DailyPuzzle {
    CalendarDate date;
    int poolIndex = 0;
    int stage = 0;
    int target = 0;
    GameDefines::FieldPanels field{};
    // The day's generator after the layout was drawn: what the tray draws from.
    Pcg32 pieces{0, 0};

    DailyTray StartTray() const { return DailyTray(pieces); }
};

// One move of a daily game: a drop of a slot's piece with its centre on a field cell, or a
// shuffle of a slot's colours.
struct DailyMove {
    enum class Kind { Drop, Shuffle };
    Kind kind = Kind::Drop;
    int slot = 0;
    int cell = 0;  // a drop's only

    static constexpr DailyMove Drop(int slot, int cell) { return {Kind::Drop, slot, cell}; }
    static constexpr DailyMove Shuffle(int slot) { return {Kind::Shuffle, slot, 0}; }
    friend bool operator==(const DailyMove&, const DailyMove&) = default;
};

// A daily game played by the stage rules: it ends at the target or when no tray piece fits.
class DailyGame {
public:
    explicit DailyGame(const DailyPuzzle& puzzle);

    // Plays one move; false, changing nothing, for a move the game does not allow: a slot out
    // of range, a drop that does not fit, or any move after the end.
    bool Play(const DailyMove& move);

    const GameDefines::FieldPanels& Field() const { return field_; }
    const DailyTray& Tray() const { return tray_; }
    int Score() const { return score_; }
    int Target() const { return target_; }
    bool Cleared() const { return score_ >= target_; }
    bool Stalemate() const { return stalemate_; }
    bool Ended() const { return Cleared() || stalemate_; }

private:
    GameDefines::FieldPanels field_{};
    DailyTray tray_;
    int score_ = 0;
    int target_ = 0;
    bool stalemate_ = false;
};

// The puzzle of `date` over the shipped stage table; none for an invalid date or a table that
// lacks a pool stage.
std::optional<DailyPuzzle> MakeDailyPuzzle(CalendarDate date, const StageTable& table);

}  // namespace game
