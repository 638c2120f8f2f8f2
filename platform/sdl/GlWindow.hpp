// An SDL window with a current GL context: GLES 2 where the driver offers it, else desktop GL 2.1
// (the renderer's shader serves both). The desktop back-end and puzzle-sim's offscreen shots
// share it. SDL's types stay out of this header.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "platform/sdl/DrawableLimits.hpp"
#include "platform/sdl/WindowPlacement.hpp"

struct SDL_Window;

namespace platform::sdl {

struct GlWindowOptions {
    // Where the window opens on the displays SDL finds.
    enum class Placement {
        Centred,       // `size`, centred (tools and tests)
        KeepOnScreen,  // `size`, its top-left on the primary display's usable area
        FitDisplay,    // `remembered` brought onto a display, else the largest portrait window
    };

    std::string title = "Six by Six";
    engine::Vec2i size{540, 960};  // in window points; high-DPI screens give more pixels
    Placement placement = Placement::Centred;
    std::optional<ScreenRect> remembered;  // the content rectangle a player left it at
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    // SDL falls back to its windowless drivers when there is no display; a player's window
    // must not open invisibly. Naming one in SDL_VIDEODRIVER still allows it.
    bool requireDisplay = false;
};

class GlWindow {
public:
    enum class Failure { None, NoDisplay, NoWindow, NoContext };

    struct Opened {
        std::unique_ptr<GlWindow> window;  // none on failure
        Failure failure = Failure::None;
        std::string error;  // SDL's reason, when it failed
    };

    // Starts SDL's video (counted, so several windows may each start it), opens the window and
    // makes its context current.
    static Opened Open(const GlWindowOptions& options);

    // Context, window, then SDL's video, in reverse of how they were set up.
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    // The drawable in pixels, never beyond MaxDrawableSize (a window manager may still make the
    // window larger than its maximum; the picture then covers only part of it).
    engine::Vec2i DrawableSize() const;
    // What the GL driver can draw into (its viewport and renderbuffer limits), within our
    // ceiling; the window's maximum size keeps the drawable within it.
    engine::Vec2i MaxDrawableSize() const { return maxDrawable_; }
    engine::Vec2i WindowSize() const;
    // The content's position and size in screen coordinates, to open there next time.
    ScreenRect Frame() const;
    // Minimised windows report no useful position.
    bool Minimised() const;
    // A window manager frames the window only after it is shown. Until SDL can tell that frame
    // (or for two seconds), each call checks; once it can, a placed window is placed again with
    // it. The back-end calls it at every poll.
    void SettlePlacement();
    bool IsGles() const { return gles_; }
    // Whether the driver accepted a swap interval of one (it may still not wait, see SdlPlatform).
    bool HasVsync() const { return vsync_; }
    // Whether the back buffer keeps its picture through a swap, so that a frame may draw over
    // the last one.
    bool KeepsPicture() const { return keepsPicture_; }
    // The display's refresh rate in hertz; 0 when unknown.
    int RefreshRate() const;
    void Swap();
    // GL_VERSION and GL_RENDERER, for the log.
    std::string Describe() const;

    // Only Open makes one.
    struct Key {
    private:
        Key() = default;
        friend class GlWindow;
    };
    explicit GlWindow(Key /*key*/) {}

private:
    struct Settling {
        GlWindowOptions options;
        std::vector<ScreenRect> displays;
        std::uint64_t until = 0;  // SDL's milliseconds
    };

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool vsync_ = false;
    bool keepsPicture_ = false;
    engine::Vec2i maxDrawable_{kMaxDrawableSide, kMaxDrawableSide};
    std::optional<Settling> settling_;
};

}  // namespace platform::sdl
