// The desktop back-end: an SDL2 window with a GL context drawn by the GL renderer (only what
// changed, where the window keeps its picture), mouse and touch as the primary pointer,
// measured frame times paced to the target rate, the preference file in the user's data folder
// (and beside it where the window was left), and URLs opened in the system browser.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.hpp"
#include "engine/core/Screen.hpp"
#include "platform/sdl/GlWindow.hpp"

namespace platform::sdl {

struct SdlOptions {
    GlWindowOptions window;  // portrait, resizable, shown
    std::filesystem::path assetRoot;
    // None: "prefs.json" in SDL's preference folder for this game.
    std::optional<std::filesystem::path> prefsFile;
    // A fresh in-memory store instead of any file (a recorded session starts from nothing, as
    // its replay does).
    bool memoryPrefs = false;
    // Where a window fitted to the display (GlWindowOptions::Placement::FitDisplay) keeps its
    // rectangle between runs. None: "window.json" beside the preference file (`prefsFile`, or
    // the one in SDL's preference folder).
    std::optional<std::filesystem::path> windowFile;
    // Where the renderer's linked program is kept between runs (ProgramBinaryFile). None:
    // "program.bin" beside the preference file; with memoryPrefs, nowhere.
    std::optional<std::filesystem::path> programFile;
};

class SdlPlatform final : public engine::Platform {
public:
    struct Opened {
        std::unique_ptr<SdlPlatform> platform;  // none on failure
        GlWindow::Failure failure = GlWindow::Failure::None;
        std::string error;  // what failed, as one line
    };
    // Opens the window and starts the renderer in it.
    static Opened Open(SdlOptions options);

    // Remembers where a fitted window was left, unless it is minimised.
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    engine::Vec2i ScreenSize() const override;
    // The drawable's pixels per window point: 2 on a high-DPI screen that SDL scales for.
    float ScreenDensity() const override;
    double NextFrameDuration() override;
    engine::PointerState SamplePointer() override;
    engine::KeyActions SampleKeys() override;
    std::unique_ptr<engine::PreferenceStorage> OpenPreferenceStorage(
        engine::DebugLog& log) override;
    std::unique_ptr<engine::ResourceSource> OpenResources() const override;
    engine::LocalDateTime LocalNow() const override;
    // A packaged page is the file under the asset folder.
    std::string ResolveUrl(std::string_view url) const override;
    std::optional<std::string> OpenUrl(std::string_view url) override;
    // The desktop has no share sheet: the clipboard.
    engine::ShareOutcome ShareText(std::string_view text) override;
    bool IsDevelopmentBuild() const override;
    std::vector<std::string> PreferredLanguages() const override;
    std::unique_ptr<engine::AudioPort> OpenAudio(engine::DebugLog& log) override;

    // Handles the window's events since the last call.
    void PollEvents() override;
    // Draws what changed (all of it after the window lost or resized its content), swaps when
    // it drew, follows the screen's sleep policy and waits out the rest of the frame when vsync
    // does not.
    bool PresentFrame(engine::Engine& engine) override;
    // Once the window was closed.
    bool ShouldStop() const override;
    // Opens what it is asked to: there is nothing to add.
    void Inspect(engine::Inspection& into) const override;

    // What the last NextFrameDuration returned.
    double LastFrameDuration() const;
    // How many frames were drawn and how much of their pixels, for the log.
    std::string DrawSummary() const;
    // The GL textures the renderer holds now.
    std::size_t LiveTextures() const;

    GlWindow& Window();

    struct State;
    explicit SdlPlatform(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> state_;
};

}  // namespace platform::sdl
