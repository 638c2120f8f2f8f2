/*
 * Runs the engine on a desktop through SDL: window, input, frame pacing, stored values and a few
 * system services. Open sets SDL's hints, opens the window and then starts the renderer in its
 * context; all of it lives in one State that the platform owns. PollEvents feeds SDL's events to
 * State::Handle, which gathers pointer, keys and flags until the Sample methods collect them.
 * NextFrameDuration marks the start of a frame, and PresentFrame draws, swaps and waits against
 * that mark, so the duration must be asked for before presenting.
 */
#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "engine/io/PackagedUrl.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "engine/io/ResourceSource.hpp"
#include "engine/render/FramePresenter.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "platform/sdl/FrameTiming.hpp"
#include "platform/sdl/KeyMapping.hpp"
#include "platform/sdl/ProgramBinaryFile.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// Swaps that return this early on this many frames in a row mean vsync does not wait.
constexpr double kUnblockedSwapShare = 0.5;
constexpr int kUnblockedSwapsToDistrust = 30;

// SDL creates the folder if needed and hands over a string that must be freed with SDL_free, so it
// is copied into the path first. On failure SDL_GetError still holds the reason, which
// OpenPreferenceStorage logs.
std::optional<std::filesystem::path> PreferenceFolder() {
    char* folder = SDL_GetPrefPath("PuzzleGame", "SixBySix");
    if (folder == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

// The window's rectangle between runs: a small store of its own, since the window opens before
// the game's store exists and only this back-end has a window to place.
struct WindowMemory {
    // The order is that of the values in Remembered and Remember; changing one means changing all
    // three.
    static constexpr std::array<std::string_view, 4> kKeys{"x", "y", "width", "height"};

    // Before the window opens there is no engine log: its warnings go to standard error.
    std::unique_ptr<engine::DebugLog> log;
    // Declared after the log it is given, so it is destroyed first. The log sits on the heap,
    // which keeps its address the same when a WindowMemory is moved.
    std::unique_ptr<engine::PreferenceStore> store;

    // A named window file wins, then a file beside the named preferences, then SDL's folder. With
    // preferences in /a/prefs.json the rectangle goes to /a/window.json, so separate profiles in
    // separate folders keep separate windows.
    static std::optional<WindowMemory> Open(const SdlOptions& options) {
        std::optional<std::filesystem::path> file = options.windowFile;
        if (!file && options.prefsFile) {
            file = options.prefsFile->parent_path() / "window.json";
        }
        if (!file) {
            const std::optional<std::filesystem::path> folder = PreferenceFolder();
            if (!folder) {
                return std::nullopt;  // the game's own store says why, once
            }
            file = *folder / "window.json";
        }
        WindowMemory memory;
        memory.log = std::make_unique<engine::DebugLog>();
        memory.log->SetEcho(engine::EchoToStandardError);
        memory.store = std::make_unique<engine::PreferenceStore>(
            std::make_unique<engine::FilePreferenceStorage>(std::move(*file)), *memory.log);
        return memory;
    }

    // All four values or none: a rectangle with one side missing could not be placed.
    std::optional<ScreenRect> Remembered() const {
        std::array<int, 4> values{};
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            const std::optional<int> value = store->GetInt(kKeys[i]);
            if (!value) {
                return std::nullopt;
            }
            values[i] = *value;
        }
        return ScreenRect{values[0], values[1], values[2], values[3]};
    }

    void Remember(ScreenRect frame) {
        const std::array<int, 4> values{frame.x, frame.y, frame.width, frame.height};
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            // A missing value differs from any number, so the first run stores all four; later
            // ones store only what changed.
            if (store->GetInt(kKeys[i]) != values[i]) {
                store->SetInt(kKeys[i], values[i]);
            }
        }
    }
};

}  // namespace

// Everything the platform keeps between calls. Members are destroyed in reverse order, so the
// presenter and renderer stand after the window whose GL context they use.
struct SdlPlatform::State {
    SdlOptions options;
    std::optional<WindowMemory> windowMemory;
    std::unique_ptr<GlWindow> window;
    // Game controllers, opened as they are plugged in; gone before the window, which ends SDL.
    struct Controllers {
        struct Close {
            void operator()(SDL_GameController* controller) const {
                SDL_GameControllerClose(controller);
            }
        };
        // Remembered because SDL counts starts of a subsystem: quitting one that failed to start
        // could end someone else's.
        bool started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        std::vector<std::unique_ptr<SDL_GameController, Close>> open;
        Controllers() = default;
        Controllers(const Controllers&) = delete;
        Controllers& operator=(const Controllers&) = delete;
        ~Controllers() {
            // Done by hand because members are destroyed only after this body, when the subsystem
            // would already have quit.
            open.clear();
            if (started) {
                SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            }
        }
    };
    std::optional<Controllers> controllers;
    StickMoves stick;
    engine::KeyActions keys;
    std::optional<engine::GlRenderer> renderer;
    // Made at the first frame, with the packaged font of the engine's resources.
    std::optional<engine::FramePresenter> presenter;
    bool quit = false;

    engine::PointerState pointer;
    // The finger that acts as the pointer. While it is set, the mouse and other fingers are
    // ignored.
    std::optional<SDL_FingerID> primaryFinger;

    // Empty until the first NextFrameDuration; without it WaitOutFrame does not wait.
    std::optional<Clock::time_point> frameStart;
    // Seconds per frame, taken again from the game's target rate at every presented frame. It must
    // stand before lastDuration, which starts from it.
    double interval = FrameInterval(60);
    double lastDuration = interval;
    int refreshRate = 0;
    bool vsyncDisproved = false;
    int unblockedSwaps = 0;

    // What SDL was last told about the screen saver, so that it is called only on a change and the
    // destructor knows whether to undo it.
    bool keptAwake = false;
    // Asks the presenter for a full picture even if the game did not change; true at first, as
    // nothing has been drawn yet.
    bool redraw = true;
    // Set by a frame that uploaded pictures (their pixels freed, and at the first, the shaders
    // compiled): the next frame without uploads hands the freed heap back to the system.
    bool trimDue = false;

    // Mouse positions are in window points; the engine wants drawable pixels, origin
    // bottom-left.
    engine::Vec2 FromWindowPoint(int x, int y) const {
        // In a window of 540x960 points with 1080x1920 pixels both scales are 2, so the point
        // (100, 60) becomes (200, (960 - 60) * 2) = (200, 1800). A side of 0 points gets a scale
        // of 1 instead of a division by zero.
        const engine::Vec2i points = window->WindowSize();
        const engine::Vec2i pixels = window->DrawableSize();
        const float sx = points.x > 0 ? static_cast<float>(pixels.x) / points.x : 1.0F;
        const float sy = points.y > 0 ? static_cast<float>(pixels.y) / points.y : 1.0F;
        return {static_cast<float>(x) * sx, static_cast<float>(points.y - y) * sy};
    }

    // Touch positions are fractions of the window.
    engine::Vec2 FromTouch(float x, float y) const {
        // At 1080x1920 pixels the touch (0.25, 0.1) becomes (270, 0.9 * 1920) = (270, 1728),
        // counted from the bottom.
        const engine::Vec2i pixels = window->DrawableSize();
        return {x * static_cast<float>(pixels.x), (1.0F - y) * static_cast<float>(pixels.y)};
    }

    void Handle(const SDL_Event& event);
    void FollowScreen(const engine::Screen& screen);
    void WaitOutFrame(bool drawn);
    // Whether the swap alone can time the frames: the display must run within 2 Hz of the wanted
    // rate. A rate reported as 59 passes for 60 frames a second, but a target of 30 on a 60 Hz
    // display does not, nor does an unknown rate of 0; those frames are timed by sleeping.
    bool VsyncPaces() const {
        return window->HasVsync() && !vsyncDisproved &&
               std::abs(refreshRate - 1.0 / interval) <= 2.0;
    }
};

void SdlPlatform::State::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit = true;
            } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                // The new display may refresh at another rate, which decides whether VsyncPaces
                // still holds.
                refreshRate = window->RefreshRate();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                // The window system may have lost or resized the picture, while the presenter
                // could otherwise find nothing new to draw.
                redraw = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as finger events; SDL's mouse copies of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                primaryFinger) {
                break;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                pointer.Press(FromWindowPoint(event.button.x, event.button.y),
                              engine::PointerKind::Mouse);
            } else {
                pointer.Release(FromWindowPoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !primaryFinger) {
                // Followed without a button too, so the position is current before a press.
                pointer.position = FromWindowPoint(event.motion.x, event.motion.y);
            }
            break;
        case SDL_FINGERDOWN:
            // A finger is not taken while the pointer is already pressed, so a mouse drag is not
            // broken off by a touch.
            if (!primaryFinger && !pointer.pressed) {
                primaryFinger = event.tfinger.fingerId;
                pointer.Press(FromTouch(event.tfinger.x, event.tfinger.y),
                              engine::PointerKind::Finger);
            }
            break;
        case SDL_FINGERMOTION:
            // An empty primaryFinger equals no finger's id, so the motion of further fingers falls
            // through.
            if (primaryFinger == event.tfinger.fingerId) {
                pointer.position = FromTouch(event.tfinger.x, event.tfinger.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            if (const std::optional<engine::KeyAction> action = KeyActionOf(event)) {
                keys.Push(*action);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const std::optional<engine::KeyAction> action = stick.Take(event)) {
                keys.Push(*action);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (controllers) {
                // For this event SDL gives a device index, which is what opening needs, not the
                // instance id that later events carry. Controllers already plugged in at the start
                // are announced the same way.
                if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                    controllers->open.emplace_back(controller);
                }
            }
            break;
        case SDL_FINGERUP:
            if (primaryFinger == event.tfinger.fingerId) {
                // Fingers still down do not take over: the pointer waits for a new touch.
                primaryFinger.reset();
                pointer.Release(FromTouch(event.tfinger.x, event.tfinger.y));
            }
            break;
        default:
            break;
    }
}

SdlPlatform::Opened SdlPlatform::Open(SdlOptions options) {
    // SDL keeps the screen awake by default; here the game decides (Screen's sleep timeout).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A click that focuses the window is also a press in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#if defined(__linux__)
    // Without a Wayland session, probing for one only prints libwayland's complaint before
    // our own "no display" line.
    if (SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        // The lowest priority, so that a driver named in the environment still wins.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
    }
#endif

    std::optional<WindowMemory> windowMemory;
    // Hints are set above this point because opening the window starts SDL's video, which reads
    // them then. Only a window fitted to the display has its place remembered; fixed-size windows
    // neither read nor write the file.
    if (options.window.placement == GlWindowOptions::Placement::FitDisplay) {
        windowMemory = WindowMemory::Open(options);
        // A rectangle given by the caller goes before the stored one.
        if (windowMemory && !options.window.remembered) {
            options.window.remembered = windowMemory->Remembered();
        }
    }
    GlWindow::Opened window = GlWindow::Open(options.window);
    Opened opened;
    if (!window.window) {
        opened.failure = window.failure;
        opened.error = "no window with OpenGL ES 2 or OpenGL 2.1: " + window.error;
        return opened;
    }
    auto state = std::make_unique<State>();
    // Moved only now, as both the window and its memory were opened from these options.
    state->options = std::move(options);
    state->windowMemory = std::move(windowMemory);
    state->window = std::move(window.window);
    state->controllers.emplace();
    state->refreshRate = state->window->RefreshRate();
    // A desktop context is not lost, and this renderer is the only one: the pictures' memory
    // copies would only sit there.
    std::optional<std::filesystem::path> programFile = state->options.programFile;
    // With preferences in memory only, the program stays off the disk as well, unless a file for
    // it was named.
    if (!programFile && !state->options.memoryPrefs) {
        if (state->options.prefsFile) {
            programFile = state->options.prefsFile->parent_path() / "program.bin";
        } else if (const std::optional<std::filesystem::path> folder = PreferenceFolder()) {
            programFile = *folder / "program.bin";
        }
    }
    // Needs the context that GlWindow::Open made current, both for the renderer and for asking the
    // driver about program bytes. No file, or a driver without such bytes, means compiling.
    state->renderer.emplace(engine::PixelsAfterUpload::Release,
                            programFile ? ProgramBinaryFile(std::move(*programFile)) : nullptr);
    if (!state->renderer->Ready()) {
        opened.error = "the renderer cannot start: " + state->renderer->Error();
        // Its GL objects go here, while the window still holds their context.
        state->renderer.reset();
        return opened;
    }
    opened.platform = std::make_unique<SdlPlatform>(std::move(state));
    return opened;
}

SdlPlatform::SdlPlatform(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The renderer's GL objects go while its context is still current.
SdlPlatform::~SdlPlatform() {
    if (state_->keptAwake) {
        SDL_EnableScreenSaver();
    }
    // Read before the window is closed below. A minimised window has no useful position, so the
    // rectangle stored earlier stays.
    if (state_->windowMemory && !state_->window->Minimised()) {
        state_->windowMemory->Remember(state_->window->Frame());
    }
    // The presenter was built on the renderer, so it goes first.
    state_->presenter.reset();
    state_->renderer.reset();
    state_->window.reset();
}

engine::Vec2i SdlPlatform::ScreenSize() const {
    return state_->window->DrawableSize();
}

// Pixels per window point: 1080 pixels across 540 points give 2. A window without width counts as
// 1.
float SdlPlatform::ScreenDensity() const {
    const engine::Vec2i points = state_->window->WindowSize();
    const engine::Vec2i pixels = state_->window->DrawableSize();
    return points.x > 0 && pixels.x > 0
               ? static_cast<float>(pixels.x) / static_cast<float>(points.x)
               : 1.0F;
}

// Call it once at the start of each frame: every call moves the mark from which both the next
// duration and this frame's wait are measured.
double SdlPlatform::NextFrameDuration() {
    State& s = *state_;
    const Clock::time_point now = Clock::now();
    // The first frame has nothing to measure against: it stands for one interval.
    double duration = s.interval;
    if (s.frameStart) {
        const double measured = std::chrono::duration<double>(now - *s.frameStart).count();
        duration = FrameDurationFor(measured, s.interval);
    }
    // The clock's own reading is kept, not the adjusted duration, so adjustments do not add up
    // over the frames.
    s.frameStart = now;
    s.lastDuration = duration;
    return duration;
}

engine::PointerState SdlPlatform::SamplePointer() {
    return state_->pointer.TakeFrame();
}

engine::KeyActions SdlPlatform::SampleKeys() {
    // Leaves an empty list behind, so each key action reaches the game once.
    return std::exchange(state_->keys, {});
}

std::unique_ptr<engine::PreferenceStorage> SdlPlatform::OpenPreferenceStorage(
    engine::DebugLog& log) {
    // Memory if asked for, then the named file, then SDL's folder. When there is no folder the
    // game still runs, with values that end with it.
    const SdlOptions& options = state_->options;
    if (options.memoryPrefs) {
        return std::make_unique<engine::MemoryPreferenceStorage>();
    }
    if (options.prefsFile) {
        return std::make_unique<engine::FilePreferenceStorage>(*options.prefsFile);
    }
    const std::optional<std::filesystem::path> folder = PreferenceFolder();
    if (!folder) {
        log.LogWarning(std::string("no folder for the saved values (") + SDL_GetError() +
                       "); they last until the game closes");
        return std::make_unique<engine::MemoryPreferenceStorage>();
    }
    return std::make_unique<engine::FilePreferenceStorage>(*folder / "prefs.json");
}

std::unique_ptr<engine::ResourceSource> SdlPlatform::OpenResources() const {
    // The game's pictures are loaded with its scenes, the game's while the menu shows: decoded
    // when first drawn, the menu holds none of them (and a drawn one's pixels go once uploaded).
    return engine::FolderResources(state_->options.assetRoot, engine::PictureDecoding::WhenDrawn);
}

engine::LocalDateTime SdlPlatform::LocalNow() const {
    return engine::LocalDateTime::FromSystemClock(std::chrono::system_clock::now());
}

std::string SdlPlatform::ResolveUrl(std::string_view url) const {
    return engine::ResolvePackagedUrl(url, state_->options.assetRoot);
}

std::optional<std::string> SdlPlatform::OpenUrl(std::string_view url) {
    // Nothing returned means it opened; otherwise the text is SDL's reason.
    if (SDL_OpenURL(ResolveUrl(url).c_str()) != 0) {
        return std::string(SDL_GetError());
    }
    return std::nullopt;
}

std::vector<std::string> SdlPlatform::PreferredLanguages() const {
    std::vector<std::string> languages;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list is in order of preference and ends with an entry without a language. "en" with
        // the country "US" becomes "en-US"; without a country it stays "en".
        for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
            std::string tag = locale->language;
            if (locale->country != nullptr) {
                tag += std::string("-") + locale->country;
            }
            languages.push_back(std::move(tag));
        }
        // One call frees the whole list, its strings included; the tags above are copies.
        SDL_free(locales);
    }
    return languages;
}

engine::ShareOutcome SdlPlatform::ShareText(std::string_view text) {
    // Sharing here means the clipboard. The text is copied first because SDL wants a terminated
    // string, which a view does not promise.
    return SDL_SetClipboardText(std::string(text).c_str()) == 0 ? engine::ShareOutcome::Copied
                                                                : engine::ShareOutcome::Unavailable;
}

bool SdlPlatform::IsDevelopmentBuild() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::unique_ptr<engine::AudioPort> SdlPlatform::OpenAudio(engine::DebugLog& log) {
    return OpenSdlAudio(log);
}

void SdlPlatform::PollEvents() {
    SDL_Event event;
    // Empties the queue, so that all input waiting now counts for the coming frame.
    while (SDL_PollEvent(&event) != 0) {
        state_->Handle(event);
    }
    state_->window->SettlePlacement();
}

bool SdlPlatform::ShouldStop() const {
    return state_->quit;
}

void SdlPlatform::Inspect(engine::Inspection& /*into*/) const {}

bool SdlPlatform::PresentFrame(engine::Engine& engine) {
    State& s = *state_;
    if (!s.presenter) {
        // Not possible in Open: the font comes from the engine's resources, and the engine is
        // first handed over here.
        s.presenter.emplace(*s.renderer, engine::GlyphAtlas::LoadPackaged(engine.GetResources()),
                            s.window->KeepsPicture());
    }
    // Before the wait below, so a new target rate already paces this frame.
    s.FollowScreen(engine.GetScreen());
    // The flag is cleared as it is passed on, so one exposure forces one redraw.
    const bool drawn = s.presenter->Present(engine, ScreenSize(), std::exchange(s.redraw, false));
    // Without a new picture there is no swap, and the last one stays on the screen.
    if (drawn) {
        s.window->Swap();
    }
    const bool uploaded = drawn && s.renderer->LastFrame().textureUploads > 0;
    // Waiting for a quiet frame keeps the trim out of a run of loading. If frames 1 to 3 upload
    // and frame 4 does not, the heap is trimmed once, in frame 4, and not again in frame 5.
    if (s.trimDue && !uploaded) {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
    s.trimDue = uploaded;
    s.WaitOutFrame(drawn);
    return drawn;
}

void SdlPlatform::State::FollowScreen(const engine::Screen& screen) {
    const bool neverSleep = screen.SleepTimeout() == engine::Screen::kNeverSleep;
    if (neverSleep != keptAwake) {
        if (neverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        keptAwake = neverSleep;
    }
    interval = FrameInterval(screen.TargetFrameRate());
}

void SdlPlatform::State::WaitOutFrame(bool drawn) {
    if (!frameStart) {
        return;
    }
    // Counted from the start of the frame, so the work is part of the interval: 5 ms of work in a
    // 16.7 ms frame leaves about 11.7 ms to sleep.
    const Clock::time_point due = *frameStart + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(interval));
    // An undrawn frame had no swap to wait in, so it sleeps, and it leaves the count of early
    // swaps alone.
    if (drawn && VsyncPaces()) {
        // Hidden or minimised windows, and some X servers, return from the swap at once.
        const double taken = std::chrono::duration<double>(Clock::now() - *frameStart).count();
        // The time includes the frame's work, so only a short frame with a swap that did not wait
        // falls below half. At 60 frames a second that is under about 8.3 ms; one longer frame
        // sets the count back to 0.
        unblockedSwaps = taken < interval * kUnblockedSwapShare ? unblockedSwaps + 1 : 0;
        if (unblockedSwaps < kUnblockedSwapsToDistrust) {
            return;
        }
        // Not taken back later: from here on frames are timed by the sleep, even when the swap
        // begins to wait again.
        vsyncDisproved = true;
    }
    // A time already past returns at once, so a late frame is not delayed further.
    std::this_thread::sleep_until(due);
}

double SdlPlatform::LastFrameDuration() const {
    return state_->lastDuration;
}

std::string SdlPlatform::DrawSummary() const {
    if (!state_->presenter) {
        return "drew no frame";
    }
    const engine::FramePresenter& p = *state_->presenter;
    // Multiplied before dividing, as whole numbers would otherwise give 0 for any share below one:
    // 1 pixel of 3 gives 33. No pixels seen counts as 0.
    const std::int64_t share = p.PixelsSeen() == 0 ? 0 : p.PixelsDrawn() * 100 / p.PixelsSeen();
    return "drew " + std::to_string(p.FramesDrawn()) + " of " + std::to_string(p.FramesSeen()) +
           " frames, " + std::to_string(share) + " % of their pixels";
}

std::size_t SdlPlatform::LiveTextures() const {
    return state_->renderer ? state_->renderer->LiveTextures() : 0;
}

GlWindow& SdlPlatform::Window() {
    // The platform keeps ownership; the reference is good only as long as the platform lives.
    return *state_->window;
}

}  // namespace platform::sdl
