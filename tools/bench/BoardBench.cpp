// Speed of the board rules on a half-filled field: the placement test of a bar over every cell
// (what the stalemate check and the preview run) and the whole-field line scan after a drop.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "game/board/GameDefines.hpp"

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

// The scan as the field runs it: every cell but blanks, fixed cells and corners.
void BM_CheckDeleteFieldScan(benchmark::State& state) {
    const GameDefines::FieldPanels field = HalfFilledField();
    std::vector<GameDefines::HeadEndIdx> pairs;
    std::vector<GameDefines::HeadEndIdx> allPairs;
    allPairs.reserve(16);
    for (auto _ : state) {
        GameDefines::DeleteMarks marks{};
        int lines = 0;
        allPairs.clear();
        for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
            const T type = field[static_cast<std::size_t>(idx)];
            const P pos = GameDefines::GetFieldPanelPos(idx);
            if (type == T::_BLANK || type == T::_CANTDELETE || pos == P::TOPLEFT ||
                pos == P::TOPRIGHT || pos == P::BOTTOMLEFT || pos == P::BOTTOMRIGHT) {
                continue;
            }
            int count = 0;
            const auto found = GameDefines::CheckDelete(pos, idx, type, field, count, pairs);
            for (std::size_t j = 0; j < marks.size(); ++j) {
                marks[j] = marks[j] || found[j];
            }
            lines += count;
            allPairs.insert(allPairs.end(), pairs.begin(), pairs.end());
        }
        benchmark::DoNotOptimize(marks);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_CheckDeleteFieldScan);

}  // namespace
