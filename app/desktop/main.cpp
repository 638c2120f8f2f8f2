// puzzle-game: the game in a desktop window, played with the mouse or a touch screen.
// `--record FILE` also writes the session as a puzzle-sim script that replays it.
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/boot/GameBoot.hpp"
#include "app/desktop/DesktopOptions.hpp"
#include "app/desktop/SessionRecorder.hpp"
#include "engine/core/Engine.hpp"
#include "platform/sdl/SdlPlatform.hpp"

int main(int argc, char** argv) {
    const desktop::DesktopOptions options =
        desktop::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(desktop::kUsage, stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "puzzle-game: %s\n%s", options.error.c_str(), desktop::kUsage);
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
    sdl.window.placement = options.record ? platform::sdl::GlWindowOptions::Placement::KeepOnScreen
                                          : platform::sdl::GlWindowOptions::Placement::FitDisplay;
    sdl.window.requireDisplay = true;
    sdl.memoryPrefs = options.record.has_value();
    platform::sdl::SdlPlatform::Opened opened = platform::sdl::SdlPlatform::Open(std::move(sdl));
    if (!opened.platform) {
        if (opened.failure == platform::sdl::GlWindow::Failure::NoDisplay) {
            std::fputs("no display found; scripts/play serves the game to a browser instead\n",
                       stderr);
        } else {
            std::fprintf(stderr, "puzzle-game: %s\n", opened.error.c_str());
        }
        return 1;
    }
    platform::sdl::SdlPlatform& platform = *opened.platform;

    boot::BootOptions boot;
    boot.echoLog = engine::EchoToStandardError;
    boot.seed = options.seed;
    // Each sound is made at its first play: the menu sitting idle holds none of them.
    boot.deferSoundSynthesis = true;
    // A recording names its seed so that the replay draws the same pieces.
    if (options.record && !boot.seed) {
        boot.seed = std::random_device{}();
    }
    boot::Booted booted = boot::Boot(platform, boot);
    if (!booted.error.empty()) {
        std::fprintf(stderr, "puzzle-game: the game cannot start: %s\n", booted.error.c_str());
        return 1;
    }
    engine::Engine& engine = *booted.engine;
    engine.Log().Log("desktop: " + platform.Window().Describe() +
                     (platform.Window().KeepsPicture() ? ", redrawing only what changes"
                                                       : ", redrawing whole frames"));

    std::optional<desktop::SessionRecorder> recorder;
    if (options.record) {
        recorder.emplace(recording, *boot.seed, platform.ScreenSize(), platform.ScreenDensity());
    }
    while (boot::RunLoopFrame(engine)) {
        if (recorder) {
            recorder->RecordFrame(platform.LastFrameDuration(), engine.Pointer(),
                                  engine.GetScreen().Size());
        }
    }
    engine.Log().Log("desktop: " + platform.DrawSummary());
    return 0;
}
