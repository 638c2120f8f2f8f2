#include "platform/sdl/GlWindow.hpp"

#include <EGL/egl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {
namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    bool gles;
};

// GLES 2 first: it is what the phones and the browser run, so the desktop sees the same.
constexpr std::array<ContextKind, 2> kContextKinds{{
    {SDL_GL_CONTEXT_PROFILE_ES, 2, 0, true},
    {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, false},
}};

void RequestContext(const ContextKind& kind) {
    // On X11 GLES comes through EGL (GLX offers it on few drivers), and only EGL lets the
    // window keep its picture through a swap. Desktop GL falls back to SDL's own choice.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, kind.gles ? "1" : "0");
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

bool ShowsOnADisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") {
        return true;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && driver == asked;
}

// EGL, when it is what SDL made the context with, is asked to keep the back buffer's picture
// through swaps, so that the next frame may redraw only what changed over it. SDL loaded EGL
// itself; it is looked up here, not linked, so that GLX-only systems still start.
class KeptPicture {
public:
    KeptPicture() : library_(SDL_LoadObject("libEGL.so.1")) {}
    ~KeptPicture() {
        if (library_ != nullptr) {
            SDL_UnloadObject(library_);
        }
    }
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    bool Ask() const {
        const auto currentContext = Find<PFNEGLGETCURRENTCONTEXTPROC>("eglGetCurrentContext");
        const auto currentDisplay = Find<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
        const auto currentSurface = Find<PFNEGLGETCURRENTSURFACEPROC>("eglGetCurrentSurface");
        const auto setAttribute = Find<PFNEGLSURFACEATTRIBPROC>("eglSurfaceAttrib");
        const auto query = Find<PFNEGLQUERYSURFACEPROC>("eglQuerySurface");
        if (currentContext == nullptr || currentDisplay == nullptr || currentSurface == nullptr ||
            setAttribute == nullptr || query == nullptr || currentContext() == EGL_NO_CONTEXT) {
            return false;
        }
        const EGLDisplay display = currentDisplay();
        const EGLSurface surface = currentSurface(EGL_DRAW);
        if (surface == EGL_NO_SURFACE ||
            setAttribute(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) != EGL_TRUE) {
            return false;
        }
        EGLint behaviour = 0;
        return query(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
               behaviour == EGL_BUFFER_PRESERVED;
    }

private:
    template <class Function>
    Function Find(const char* name) const {
        return library_ == nullptr ? nullptr
                                   : reinterpret_cast<Function>(SDL_LoadFunction(library_, name));
    }

    void* library_;
};

// The current context's size limits, looked up through SDL like the rest of this file's GL.
GlSizeLimits CurrentGlLimits() {
    using GetIntegers = void (*)(unsigned int, int*);
    constexpr unsigned int kMaxViewportDims = 0x0D3A;
    constexpr unsigned int kMaxRenderbufferSize = 0x84E8;
    GlSizeLimits limits;
    const auto get = reinterpret_cast<GetIntegers>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (get == nullptr) {
        return limits;
    }
    std::array<int, 2> viewport{0, 0};
    get(kMaxViewportDims, viewport.data());
    get(kMaxRenderbufferSize, &limits.renderbuffer);
    limits.viewport = {viewport[0], viewport[1]};
    return limits;
}

std::vector<ScreenRect> UsableDisplayAreas() {
    std::vector<ScreenRect> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            areas.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return areas;
}

// How long after opening the window manager may take to frame the window.
constexpr Uint64 kSettlingMs = 2000;

std::optional<ScreenRect> Place(const GlWindowOptions& options,
                                const std::vector<ScreenRect>& displays, Decorations decorations) {
    switch (options.placement) {
        case GlWindowOptions::Placement::Centred:
            break;
        case GlWindowOptions::Placement::KeepOnScreen:
            return PlaceFixedWindow(displays, decorations, options.size);
        case GlWindowOptions::Placement::FitDisplay:
            return PlaceWindow(displays, decorations, options.remembered);
    }
    return std::nullopt;
}

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its driver when SDL closes the display, and the leak checker cannot name the
// frames of a library that is gone: what the driver keeps until exit would show as leaks of
// unknown origin. Sanitizer builds keep the loaded driver libraries mapped until exit, so that
// the checked-in suppressions (tests/lsan/gl-driver.supp) can name them and nothing else.
void KeepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* out) {
            const std::string_view name = info->dlpi_name == nullptr ? "" : info->dlpi_name;
            if (name.ends_with("_dri.so") || name.find("libEGL_mesa") != name.npos ||
                name.find("libGLX_mesa") != name.npos || name.find("libgallium") != name.npos) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            }
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) {
        // The handle is kept on purpose: the library stays until the process ends.
        static_cast<void>(dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE));
    }
}
#else
void KeepGlDriverLoaded() {}
#endif

}  // namespace

GlWindow::Opened GlWindow::Open(const GlWindowOptions& options) {
    Opened opened;
    auto window = std::make_unique<GlWindow>(Key{});
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        opened.failure = Failure::NoDisplay;
        opened.error = SDL_GetError();
        return opened;
    }
    window->videoStarted_ = true;
    if (options.requireDisplay && !ShowsOnADisplay()) {
        opened.failure = Failure::NoDisplay;
        opened.error = std::string("only SDL's \"") + SDL_GetCurrentVideoDriver() +
                       "\" video driver is available";
        return opened;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The frame is not known before the window is: a title bar and thin borders are assumed.
    const std::vector<ScreenRect> displays = UsableDisplayAreas();
    const std::optional<ScreenRect> placed = Place(options, displays, kAssumedDecorations);
    const ScreenRect at = placed.value_or(
        ScreenRect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y});
    opened.failure = Failure::NoWindow;
    for (const ContextKind& kind : kContextKinds) {
        RequestContext(kind);
        window->window_ =
            SDL_CreateWindow(options.title.c_str(), at.x, at.y, at.width, at.height, flags);
        if (window->window_ == nullptr) {
            opened.error = SDL_GetError();
            continue;
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ != nullptr) {
            window->gles_ = kind.gles;
            break;
        }
        opened.failure = Failure::NoContext;
        opened.error = SDL_GetError();
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (window->context_ == nullptr) {
        return opened;  // the destructor stops the video again
    }
    KeepGlDriverLoaded();
    // Far beyond them the driver crashes, and well within them a frame of a software rasterizer
    // can still take seconds.
    window->maxDrawable_ = sdl::MaxDrawableSize(CurrentGlLimits());
    const engine::Vec2i maxWindow =
        MaxWindowSize(window->maxDrawable_, window->WindowSize(), window->DrawableSize());
    SDL_SetWindowMaximumSize(window->window_, maxWindow.x, maxWindow.y);
    if (placed) {
        window->settling_ = Settling{options, displays, SDL_GetTicks64() + kSettlingMs};
        window->SettlePlacement();
    }
    window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    window->keepsPicture_ = KeptPicture().Ask();
    opened.failure = Failure::None;
    opened.error.clear();
    opened.window = std::move(window);
    return opened;
}

GlWindow::~GlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last user of SDL also drops its hints and other leftovers.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

engine::Vec2i GlWindow::DrawableSize() const {
    engine::Vec2i size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return ClampSize(size, maxDrawable_);
}

engine::Vec2i GlWindow::WindowSize() const {
    engine::Vec2i size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void GlWindow::SettlePlacement() {
    if (!settling_) {
        return;
    }
    Decorations frame{};
    const bool measured = SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom,
                                                   &frame.right) == 0 &&
                          frame != Decorations{};
    if (!measured) {
        if (SDL_GetTicks64() >= settling_->until) {
            settling_.reset();  // no frame, or one SDL cannot see: the assumed one stands
        }
        return;
    }
    // X11 window managers put the frame, not the content, where the window was asked to open.
    const std::optional<ScreenRect> placed = Place(settling_->options, settling_->displays, frame);
    settling_.reset();
    if (!placed || *placed == Frame()) {
        return;
    }
    SDL_SetWindowSize(window_, placed->width, placed->height);
    SDL_SetWindowPosition(window_, placed->x, placed->y);
}

ScreenRect GlWindow::Frame() const {
    ScreenRect frame;
    SDL_GetWindowPosition(window_, &frame.x, &frame.y);
    SDL_GetWindowSize(window_, &frame.width, &frame.height);
    return frame;
}

bool GlWindow::Minimised() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

std::string GlWindow::Describe() const {
    // Looked up through SDL so that this file needs no GL header of either flavour.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kVersion = 0x1F02;
    constexpr unsigned int kRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return gles_ ? "OpenGL ES" : "OpenGL";
    }
    const auto text = [&](unsigned int name) {
        const unsigned char* value = getString(name);
        return value == nullptr ? std::string("?")
                                : std::string(reinterpret_cast<const char*>(value));
    };
    return text(kVersion) + " on " + text(kRenderer);
}

}  // namespace platform::sdl
