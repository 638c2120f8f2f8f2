// Speed of the board rules on a half-filled field: the placement test of a bar over every cell
// (what the stalemate check and the preview run), the whole-field line scan after a drop, a drop
// tried on every cell, and the stalemate test.
#include <benchmark/benchmark.h>

#include <array>

#include "game/rules/FieldRules.hpp"
#include "game/rules/GameDefines.hpp"

namespace {

using game::GameDefines;
using T = GameDefines::PANEL_TYPE;
using P = GameDefines::PANEL_POS;

// Half the cells taken, two fixed cells, and one finished line (row 4, columns 1-3) as a drop
// leaves it.
GameDefines::FieldPanels HalfFilledField() {
    constexpr int b = static_cast<int>(T::_BLANK);
    constexpr int x = static_cast<int>(T::_CANTDELETE);
    constexpr std::array<int, GameDefines::FieldSize> layout{
        0, b, 1, b, 2, b,  //
        b, 3, b, 0, b, 1,  //
        2, b, x, b, 3, b,  //
        b, 1, b, 2, b, 0,  //
        b, 3, 3, 3, b, x,  //
        1, b, 0, b, 2, b,  //
    };
    GameDefines::FieldPanels field{};
    for (std::size_t i = 0; i < field.size(); ++i) {
        field[i] = static_cast<T>(layout[i]);
    }
    return field;
}

GameDefines::SelectPanels Bar(P first, P last) {
    GameDefines::SelectPanels piece{};
    piece.fill(T::_BLANK);
    piece[GameDefines::Index(first)] = T::_0;
    piece[GameDefines::Index(P::CENTER)] = T::_1;
    piece[GameDefines::Index(last)] = T::_2;
    return piece;
}

void BM_CheckOverwriteBarAllCells(benchmark::State& state) {
    const GameDefines::FieldPanels field = HalfFilledField();
    const GameDefines::SelectPanels piece =
        state.range(0) == 0 ? Bar(P::LEFT, P::RIGHT) : Bar(P::TOP, P::BOTTOM);
    for (auto _ : state) {
        int fits = 0;
        for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
            fits +=
                GameDefines::CheckOverwrite(GameDefines::GetFieldPanelPos(idx), idx, field, piece)
                    ? 1
                    : 0;
        }
        benchmark::DoNotOptimize(fits);
    }
    state.SetItemsProcessed(state.iterations() * GameDefines::FieldSize);
}
BENCHMARK(BM_CheckOverwriteBarAllCells)->ArgName("vertical")->Arg(0)->Arg(1);

// The whole-field line scan after a drop.
void BM_ScanField(benchmark::State& state) {
    const GameDefines::FieldPanels field = HalfFilledField();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::FieldRules::ScanField(field));
    }
}
BENCHMARK(BM_ScanField);

// One drop as a player tool tries it: place, scan, clear; on every cell, fitting or not.
void BM_DropPieceAllCells(benchmark::State& state) {
    const GameDefines::FieldPanels field = HalfFilledField();
    const GameDefines::SelectPanels piece = Bar(P::LEFT, P::RIGHT);
    for (auto _ : state) {
        int points = 0;
        for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
            if (const auto drop = game::FieldRules::DropPiece(field, idx, piece)) {
                points += drop->scan.Points();
            }
        }
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * GameDefines::FieldSize);
}
BENCHMARK(BM_DropPieceAllCells);

// The stalemate test over a tray of three bars.
void BM_AnyPieceFits(benchmark::State& state) {
    const GameDefines::FieldPanels field = HalfFilledField();
    const std::array<GameDefines::SelectPanels, 3> tray{
        Bar(P::TOP, P::BOTTOM), Bar(P::TOP, P::BOTTOM), Bar(P::LEFT, P::RIGHT)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::FieldRules::AnyPieceFits(field, tray));
    }
}
BENCHMARK(BM_AnyPieceFits);

}  // namespace
