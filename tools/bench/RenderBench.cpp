// The cost of drawing a busy frame of the real game: building the draw list from the "Game"
// scene in play just after a clear of the whole field (cell copies with frames and particles,
// lines with their dots, the floating score text all alive), and a whole menu frame over the
// demonstration as the web page works it. Built into puzzle_bench; built
// again as render_gl_bench with PUZZLE_RENDER_GL_BENCH, which adds the GL renderer's submission
// into an offscreen GLES2 context.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/FrameDamage.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StagePanel.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/layout/GameScenes.hpp"
#include "game/shared/GameContext.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

#if defined(PUZZLE_RENDER_GL_BENCH)
#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/render/GlRenderer.hpp"
#endif

namespace {

// The desktop window's default size, and the reference screen the layout is made for.
constexpr engine::Vec2i kDesktopScreen{540, 960};
constexpr engine::Vec2i kReferenceScreen{1080, 1920};

platform::headless::HeadlessOptions Options(engine::Vec2i screen) {
    platform::headless::HeadlessOptions options;
    options.assetRoot = PUZZLE_ASSET_DIR;
    options.screen = screen;
    return options;
}

enum class Until { Menu, BusyPlay };

// The game in PLAY a few frames after every row and column of the field cleared at once (or,
// with Until::Menu, in the menu over the demonstration).
struct BusyGame {
    explicit BusyGame(engine::Vec2i screen = kReferenceScreen, Until until = Until::BusyPlay)
        : platform(Options(screen)) {
        game::GameContext::Install(engine);
        engine.Rand().Seed(1);
        game::RegisterGameScenes(engine.Scenes());
        engine.Scenes().LoadAdditiveNow(game::kFirstScene);
        Step(10);  // the menu is up
        if (until == Until::Menu) {
            return;
        }
        Tap("EndlessModeButton");
        auto* sequence = engine.GetWorld().FindComponent<game::GameSequence>();
        for (int guard = 0; guard < 600 && sequence != nullptr &&
                            sequence->GetSequence() != game::GAME_SEQUENCE::PLAY;
             ++guard) {
            Step(1);
        }
        if (sequence == nullptr || sequence->GetSequence() != game::GAME_SEQUENCE::PLAY) {
            error = "the game did not reach PLAY";
            return;
        }
        auto* field = engine.GetWorld().FindComponent<game::StagePanel>();
        field->fieldPanels.fill(game::GameDefines::PANEL_TYPE::_1);
        field->UpdatePanelImages();
        if (field->CheckDeleteCombination() == 0) {
            error = "the full field did not clear";
            return;
        }
        // Half a second in: several copies have fired their particles, none has gone yet.
        Step(30);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
        }
    }

    void Tap(std::string_view name) {
        const engine::GameObject* target = nullptr;
        for (engine::Canvas* canvas : engine.Ui().CanvasesInDrawOrder()) {
            engine::UiSystem::VisitInDrawOrder(
                *canvas, [&](engine::GameObject& object, const engine::UiSystem::Placement&) {
                    if (object.Name() == name) {
                        target = &object;
                    }
                });
        }
        const auto rect = target == nullptr ? std::nullopt : engine.Ui().ScreenRect(*target);
        if (!rect) {
            return;
        }
        const engine::Vec2 centre{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
        platform.PointerDown(centre);
        Step(1);
        platform.PointerUp(centre);
        Step(1);
    }

    platform::headless::HeadlessPlatform platform;
    engine::Engine engine{platform};
    const char* error = nullptr;
};

void ReportCounts(benchmark::State& state, const engine::DrawList& list) {
    state.counters["quads"] = static_cast<double>(list.Quads().size());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
}

void BM_BuildDrawListBusyGameFrame(benchmark::State& state) {
    BusyGame busy;
    if (busy.error != nullptr) {
        state.SkipWithError(busy.error);
        return;
    }
    engine::DrawList list;
    list.Rebuild(busy.engine);  // bakes the glyph atlas once
    for (auto _ : state) {
        list.Rebuild(busy.engine);
        benchmark::DoNotOptimize(list.Quads().data());
    }
    ReportCounts(state, list);
}
BENCHMARK(BM_BuildDrawListBusyGameFrame)->Unit(benchmark::kMicrosecond);

// A frame of the menu over the demonstration as the web page works it: the engine's turn, the
// draw list built again and compared with the one on screen (what a kept picture redraws). The
// iterations run on through the demonstration: picks, drops, clears and their effects.
void BM_MenuFrameWithDrawList(benchmark::State& state) {
    BusyGame menu(kReferenceScreen, Until::Menu);
    engine::DrawList shown;
    engine::DrawList next;
    shown.Rebuild(menu.engine);
    std::int64_t changed = 0;
    for (auto _ : state) {
        menu.engine.RunFrame();
        next.Rebuild(menu.engine);
        changed += engine::ChangedArea(shown, next).has_value() ? 1 : 0;
        std::swap(shown, next);
    }
    ReportCounts(state, shown);
    state.counters["changed"] =
        benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuFrameWithDrawList)->Unit(benchmark::kMicrosecond);

#if defined(PUZZLE_RENDER_GL_BENCH)

// A hidden SDL window with a current GLES2 context (SDL_VIDEODRIVER=offscreen works headless).
struct OffscreenGl {
    explicit OffscreenGl(engine::Vec2i size) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("render_gl_bench", 0, 0, size.x, size.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window != nullptr) {
            context = SDL_GL_CreateContext(window);
        }
    }
    ~OffscreenGl() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// width: the desktop window (540 x 960) or the reference screen (1080 x 1920). finishGpu = 0:
// the CPU side of a submission (vertex fill, upload, calls); 1: also waits for the software
// rasterizer to finish the frame.
void BM_BuildAndSubmitBusyGameFrame(benchmark::State& state) {
    const bool desktop = state.range(0) == kDesktopScreen.x;
    BusyGame busy(desktop ? kDesktopScreen : kReferenceScreen);
    if (busy.error != nullptr) {
        state.SkipWithError(busy.error);
        return;
    }
    const engine::Vec2i screen = busy.engine.GetScreen().Size();
    OffscreenGl gl(screen);
    if (gl.context == nullptr) {
        state.SkipWithError("no GLES2 context: set SDL_VIDEODRIVER=offscreen");
        return;
    }
    engine::GlRenderer renderer;
    if (!renderer.Ready()) {
        state.SkipWithError(renderer.Error().c_str());
        return;
    }
    const bool finishGpu = state.range(1) != 0;
    engine::DrawList list;
    list.Rebuild(busy.engine);
    renderer.Draw(list, screen);  // uploads the textures once
    glFinish();
    for (auto _ : state) {
        list.Rebuild(busy.engine);
        renderer.Draw(list, screen);
        if (finishGpu) {
            glFinish();
        }
    }
    glFinish();
    ReportCounts(state, list);
    state.counters["drawCalls"] = static_cast<double>(renderer.LastFrame().drawCalls);
}
BENCHMARK(BM_BuildAndSubmitBusyGameFrame)
    ->ArgNames({"width", "finishGpu"})
    ->ArgsProduct({{kDesktopScreen.x, kReferenceScreen.x}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

#endif  // PUZZLE_RENDER_GL_BENCH

}  // namespace
