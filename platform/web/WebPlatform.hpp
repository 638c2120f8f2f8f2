// The browser back-end: a WebGL 1 context on the page's canvas drawn by the GLES2 renderer, the
// canvas's drawing buffer kept at its CSS size times the device pixel ratio, touch and mouse as
// the primary pointer, keys and a gamepad as key actions, frame times from
// requestAnimationFrame (capped, so a tab coming back from the background does not
// fast-forward), saved values in the store the page reads before the program starts (IndexedDB,
// or localStorage where the browser has none) and links opened in a new tab without opener. The
// page's animation frames drive the loop: BeginFrame, then one turn.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Platform.hpp"
#include "engine/io/ResourceSource.hpp"

namespace platform::web {

struct WebOptions {
    // CSS selector of the canvas the game draws on.
    std::string canvas = "#screen";
    // Keep the drawing buffer between frames, so that a frame may redraw only what changed.
    bool preserveDrawingBuffer = false;
    // The pictures, drawn when the game first loads them; the built-in files hold none.
    std::span<const engine::DrawnPicture> pictures;
};

class WebPlatform final : public engine::Platform {
public:
    struct Opened {
        std::unique_ptr<WebPlatform> platform;  // none when no WebGL context could be made
        std::string error;
        // The browser offers no WebGL (or has it turned off), rather than failing with it.
        bool webGlMissing = false;
    };
    // Makes the WebGL context current, starts the renderer and listens to the canvas.
    static Opened Open(WebOptions options);

    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    engine::Vec2i ScreenSize() const override;
    // The page's device pixel ratio, as the canvas was last sized at.
    float ScreenDensity() const override;
    double NextFrameDuration() override;
    engine::PointerState SamplePointer() override;
    engine::KeyActions SampleKeys() override;
    std::unique_ptr<engine::PreferenceStorage> OpenPreferenceStorage(
        engine::DebugLog& log) override;
    std::unique_ptr<engine::ResourceSource> OpenResources() const override;
    engine::LocalDateTime LocalNow() const override;
    // The browser finds a packaged page beside the game's own page.
    std::string ResolveUrl(std::string_view url) const override { return std::string(url); }
    std::optional<std::string> OpenUrl(std::string_view url) override;
    // The Web Share API where the browser has it, else the clipboard.
    engine::ShareOutcome ShareText(std::string_view text) override;
    // The page's address without its query: what a shared link opens again.
    std::string PageAddress() const override;
    // The page's address when its query names a replay; once.
    std::optional<std::string> TakeLaunchLink() override;
    bool IsDevelopmentBuild() const override;
    std::vector<std::string> PreferredLanguages() const override;
    // fetch() from beside the page, once per path; the bytes are handed over once.
    Fetched FetchFile(std::string_view path) override;
    // The browser's prefers-reduced-motion, asked each time so that a change applies.
    bool PrefersReducedMotion() const override;
    // The page's hidden buttons and its polite live region (#layer, #announce).
    bool KeepsAccessibleLayer() const override { return true; }
    // About 70 ms behind the screen at most, which a screen reader's user does not notice.
    int AccessibleLayerFramesApart() const override { return 4; }
    void ShowButtons(std::span<const engine::ShownButton> buttons) override;
    void Announce(std::string_view text) override;
    // The page's R key.
    bool TakeFieldReadRequest() override;
    // Web Audio, started by the first touch; the vibrator where the browser has one.
    std::unique_ptr<engine::AudioPort> OpenAudio(engine::DebugLog& log) override;
    // Touches, the mouse and keys arrive through the browser's callbacks between frames; the
    // gamepad is read here, once a frame, and what changed on it joins the keys.
    void PollEvents() override;
    // Draws what changed (only the changed part where the drawing buffer is kept).
    bool PresentFrame(engine::Engine& engine) override;
    // A page runs until it is closed.
    bool ShouldStop() const override { return false; }
    // Links really open, so none are kept.
    void Inspect(engine::Inspection& /*into*/) const override {}

    // At the start of each animation frame, with its time stamp in milliseconds: follows the
    // canvas's size and measures the frame's duration.
    void BeginFrame(double timestampMs);
    bool KeepsPicture() const;
    // Uploads a picture drawn between frames, before a frame shows it.
    void UploadPicture(const engine::Texture& texture);
    // Uploads the atlas of the font texts are drawn in, where no frame has drawn a text yet.
    void UploadTextFont(const engine::Engine& engine);
    // Describes the context for the log.
    std::string Describe() const;
    // Empty when the renderer's shaders built, else why not. Open only asks for them: asked
    // after the boot, the browser's GPU side has compiled them meanwhile.
    std::string RendererError() const;

    struct State;
    explicit WebPlatform(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> state_;
    bool launchLinkTaken_ = false;
};

}  // namespace platform::web
