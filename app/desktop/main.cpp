// puzzle-game: the game in a desktop window, played with the mouse or a touch screen.
// `--record FILE` also writes the session as a puzzle-sim script that replays it.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/desktop/FramePresenter.hpp"
#include "app/desktop/SessionRecorder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/SimulatedAdNetwork.hpp"
#include "engine/sdk/SimulatedSocialSdk.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/layout/GameScenes.hpp"
#include "platform/sdl/SdlPlatform.hpp"

namespace {

const char* const kUsage =
    "usage: puzzle-game [--seed N] [--record FILE]\n"
    "Plays the game in a window. --seed seeds the random generator; --record writes the session\n"
    "as a puzzle-sim script that replays it (from fresh saved values, with the seed it names).\n";

struct DesktopOptions {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> record;
    bool help = false;
    std::string error;
};

DesktopOptions ParseArguments(const std::vector<std::string>& arguments) {
    DesktopOptions options;
    for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if ((argument == "--seed" || argument == "--record") && !hasValue) {
            options.error = argument + " needs a value";
        } else if (argument == "--seed") {
            const std::string& value = arguments[++i];
            std::uint32_t seed = 0;
            const auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), seed);
            if (failure != std::errc() || end != value.data() + value.size()) {
                options.error =
                    "--seed needs a whole number from 0 to 4294967295, got \"" + value + "\"";
            }
            options.seed = seed;
        } else if (argument == "--record") {
            options.record = arguments[++i];
        } else {
            options.error = "unknown argument " + argument;
        }
    }
    return options;
}

// The shipped SDKs, set up as puzzle-sim sets them up, so that a recording replays: the ad
// network draws from a generator seeded like the game's.
void InstallShippedSdks(engine::Engine& engine, std::optional<std::uint32_t> seed) {
    engine::SimulatedAdNetwork::Settings ads;
    ads.seed = seed;
    engine.SetAdSdk(std::make_unique<engine::SimulatedAdNetwork>(ads));
    engine.SetSocialSdk(std::make_unique<engine::SimulatedSocialSdk>());
}

}  // namespace

int main(int argc, char** argv) {
    const DesktopOptions options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "puzzle-game: %s\n%s", options.error.c_str(), kUsage);
        return 2;
    }
    std::ofstream recording;
    if (options.record) {
        recording.open(*options.record, std::ios::out | std::ios::trunc);
        if (!recording) {
            std::fprintf(stderr, "puzzle-game: cannot write %s\n", options.record->c_str());
            return 2;
        }
    }

    platform::sdl::SdlOptions sdl;
    sdl.assetRoot = PUZZLE_ASSET_DIR;
    // A replay cannot follow a window that changes size, nor saved values it does not have.
    sdl.window.resizable = !options.record;
    sdl.window.requireDisplay = true;
    sdl.memoryPrefs = options.record.has_value();
    platform::sdl::SdlPlatform::Opened opened = platform::sdl::SdlPlatform::Open(std::move(sdl));
    if (!opened.platform) {
        if (opened.failure == platform::sdl::GlWindow::Failure::NoDisplay) {
            std::fputs(
                "no display found; the browser build comes with the web version — run "
                "scripts/play meanwhile\n",
                stderr);
        } else {
            std::fprintf(stderr, "puzzle-game: no window with OpenGL ES 2 or OpenGL 2.1: %s\n",
                         opened.error.c_str());
        }
        return 1;
    }
    platform::sdl::SdlPlatform& platform = *opened.platform;

    engine::Engine engine(platform);
    engine.Log().SetEcho(true);
    engine.Log().Log("desktop: " + platform.Window().Describe() +
                     (platform.Window().KeepsPicture() ? ", redrawing only what changes"
                                                       : ", redrawing whole frames"));
    // A recording names its seed so that the replay draws the same pieces.
    std::optional<std::uint32_t> seed = options.seed;
    if (options.record && !seed) {
        seed = std::random_device{}();
    }
    if (seed) {
        engine.Rand().Seed(*seed);
    }
    InstallShippedSdks(engine, seed);
    if (const auto error = game::StageTableManager::LoadError()) {
        std::fprintf(stderr, "puzzle-game: the game cannot start: %s\n", error->c_str());
        return 1;
    }
    game::RegisterGameScenes(engine.Scenes());
    engine.Scenes().LoadAdditiveNow(game::kFirstScene);

    engine::GlRenderer renderer;
    if (!renderer.Ready()) {
        std::fprintf(stderr, "puzzle-game: the renderer cannot start: %s\n",
                     renderer.Error().c_str());
        return 1;
    }
    desktop::FramePresenter presenter(renderer,
                                      engine::GlyphAtlas::LoadPackaged(engine.GetResources()),
                                      platform.Window().KeepsPicture());
    bool drawn = false;
    engine.SetDrawStep([&] {
        drawn = presenter.Present(engine, platform.ScreenSize(), platform.TakeRedrawRequest());
    });

    std::optional<desktop::SessionRecorder> recorder;
    if (options.record) {
        recorder.emplace(recording, *seed, platform.ScreenSize());
    }
    while (platform.PollEvents()) {
        engine.RunFrame();
        if (recorder) {
            recorder->RecordFrame(platform.LastFrameDuration(), engine.Pointer(),
                                  engine.GetScreen().Size());
        }
        platform.EndFrame(engine.GetScreen(), drawn);
    }
    const std::int64_t share =
        presenter.PixelsSeen() == 0 ? 0 : presenter.PixelsDrawn() * 100 / presenter.PixelsSeen();
    engine.Log().Log("desktop: drew " + std::to_string(presenter.FramesDrawn()) + " of " +
                     std::to_string(presenter.FramesSeen()) + " frames, " + std::to_string(share) +
                     " % of their pixels");
    return 0;
}
