// The cost of play on the built board, without drawing: whole frames during a carry (pointer
// read, field hit test, preview) and the stalemate test run after every drop.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StagePanel.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/shared/GameContext.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace {

using PANEL_TYPE = game::GameDefines::PANEL_TYPE;

platform::headless::HeadlessOptions Options() {
    platform::headless::HeadlessOptions options;
    options.assetRoot = PUZZLE_ASSET_DIR;
    return options;
}

// A game in play on a 1080 x 1920 screen with fixed pieces and an empty field.
struct PlayRig {
    PlayRig() {
        game::GameContext::Install(engine);
        engine.Rand().Seed(1);
        board = game::BuildBoard(engine.GetWorld());
        engine.RunFrame();
        board.puzzleBehaviour->OnCountdown();
        board.puzzleBehaviour->OnPlay();
        board.stagePanel->InitializeAllBlank();
    }

    engine::Vec2 Centre(engine::ObjectHandle object) {
        const auto rect = engine.Ui().ScreenRect(*object);
        return {rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
    }
    // The pointer that puts the raised point on field cell idx.
    engine::Vec2 PointerOver(int idx) {
        const engine::Vec2 centre = Centre(board.cells[static_cast<std::size_t>(idx)]);
        return {centre.x, centre.y - 0.1F * 1920.0F};
    }
    void PickUp(int slot) {
        platform.PointerDown(Centre(board.slots[static_cast<std::size_t>(slot)]));
        engine.RunFrame();
    }

    platform::headless::HeadlessPlatform platform{Options()};
    engine::Engine engine{platform};
    game::BoardObjects board;
};

// The hovered cell changes every frame, so each frame previews.
void BM_PlayFrameCarryMovingBetweenCells(benchmark::State& state) {
    PlayRig rig;
    rig.PickUp(0);
    const std::array<engine::Vec2, 2> points{rig.PointerOver(14), rig.PointerOver(21)};
    std::size_t next = 0;
    for (auto _ : state) {
        rig.platform.PointerMove(points[next]);
        next ^= 1U;
        rig.engine.RunFrame();
    }
    if (!rig.board.puzzleBehaviour->PanelHoldNow()) {
        state.SkipWithError("the carry ended");
    }
}
BENCHMARK(BM_PlayFrameCarryMovingBetweenCells);

// The copy stays over one cell: hit test only, no preview.
void BM_PlayFrameCarryResting(benchmark::State& state) {
    PlayRig rig;
    rig.PickUp(1);
    rig.platform.PointerMove(rig.PointerOver(14));
    for (auto _ : state) {
        rig.engine.RunFrame();
    }
}
BENCHMARK(BM_PlayFrameCarryResting);

// No carry and no press: the pointer is read and nothing else happens.
void BM_PlayFrameIdle(benchmark::State& state) {
    PlayRig rig;
    for (auto _ : state) {
        rig.engine.RunFrame();
    }
}
BENCHMARK(BM_PlayFrameIdle);

// The top three rows filled: every piece is tested against all 36 cells either way.
void BM_PlayStalemateCheckHalfFilledField(benchmark::State& state) {
    PlayRig rig;
    game::StagePanel& field = *rig.board.stagePanel;
    for (int i = 0; i < game::GameDefines::FieldSize; ++i) {
        if (i < game::GameDefines::FieldSize / 2) {
            field.fieldPanels[static_cast<std::size_t>(i)] = static_cast<PANEL_TYPE>(i % 4);
        }
    }
    game::PuzzleBehaviour& play = *rig.board.puzzleBehaviour;
    for (auto _ : state) {
        play.UpdateStalemateFlag();
        benchmark::DoNotOptimize(play.stalemate);
    }
}
BENCHMARK(BM_PlayStalemateCheckHalfFilledField);

}  // namespace
