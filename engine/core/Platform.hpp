// What a back-end provides to the engine. The headless back-end is the reference port: a new
// back-end implements these calls and nothing else. Every main turns its loop with
// boot::RunLoopFrame, which uses three of them:
//
//     platform.PollEvents();
//     if (platform.ShouldStop()) return false;  // the main stops looping
//     engine.RunFrame();                        // calls PresentFrame at its draw step
//
// The desktop main calls it until it says stop, the browser calls it once per animation frame,
// and puzzle-sim once per stepped frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Keys.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Pointer.hpp"

namespace engine {

class AudioPort;
class DebugLog;
class Engine;
class PreferenceStorage;
class ResourceSource;
struct Inspection;
struct LocalDateTime;
struct ShownButton;

// What became of a text handed over for sharing.
enum class ShareOutcome { Shared, Copied, Unavailable };

class Platform {
public:
    virtual ~Platform() = default;

    // Pixel size of the drawable screen.
    virtual Vec2i ScreenSize() const = 0;
    // Pixels per density-independent pixel (the device pixel ratio): what sizes given in those
    // units, such as an advert's, are multiplied by.
    virtual float ScreenDensity() const = 0;
    // Unscaled seconds that the frame about to run stands for.
    virtual double NextFrameDuration() = 0;
    // The primary pointer for the frame about to run; edges are those since the last sample.
    virtual PointerState SamplePointer() = 0;
    // The key and gamepad actions since the last sample; a back-end without keys has none.
    virtual KeyActions SampleKeys() { return {}; }

    // Problems go to the log.
    virtual std::unique_ptr<PreferenceStorage> OpenPreferenceStorage(DebugLog& log) = 0;
    // Where the packaged resources are read from.
    virtual std::unique_ptr<ResourceSource> OpenResources() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
    // The address the back-end opens for `url`. One without a scheme names a page packaged with
    // the resources, which a back-end may open from its own copy (see engine/io/PackagedUrl.hpp).
    virtual std::string ResolveUrl(std::string_view url) const = 0;
    // Opens a resolved address (Engine::OpenUrl resolves and logs it); why it could not, or none.
    virtual std::optional<std::string> OpenUrl(std::string_view url) = 0;
    virtual bool IsDevelopmentBuild() const = 0;
    // Hands a text to the system's share sheet where there is one, else to the clipboard. A
    // back-end with neither shares nothing.
    virtual ShareOutcome ShareText(std::string_view text) {
        static_cast<void>(text);
        return ShareOutcome::Unavailable;
    }
    // The address of the game's own page, for links that open it again.
    virtual std::string PageAddress() const { return "index.html"; }
    // The link the game was opened with when it carries a replay, handed over once.
    virtual std::optional<std::string> TakeLaunchLink() { return std::nullopt; }
    // The sound output; a back-end without one plays nothing. Problems go to the log, once.
    virtual std::unique_ptr<AudioPort> OpenAudio(DebugLog& log) = 0;

    // The player's preferred languages, most wanted first, as the device names them ("de-DE",
    // "pt_BR"); empty when the back-end cannot tell.
    virtual std::vector<std::string> PreferredLanguages() const { return {}; }
    // A data file the resources do not hold, fetched from beside the page (a language's file in
    // the browser): asked again each frame until it has arrived or failed. A back-end whose
    // resources hold every file fetches nothing.
    struct Fetched {
        bool waiting = false;
        std::vector<std::uint8_t> bytes;  // empty once failed
    };
    virtual Fetched FetchFile(std::string_view path) {
        static_cast<void>(path);
        return {};
    }

    // Takes in what happened since the last frame (window, input) before the next one runs.
    virtual void PollEvents() = 0;
    // Draws the frame the engine has just run and shows it, at the engine's draw step; false
    // when nothing was drawn (a back-end without a screen, or a picture that did not change).
    virtual bool PresentFrame(Engine& engine) = 0;
    // Whether the loop should end (the window was closed).
    virtual bool ShouldStop() const = 0;

    // Whether the system asks for less motion on screen (the browser's prefers-reduced-motion).
    virtual bool PrefersReducedMotion() const { return false; }

    // The accessible layer beside the picture. A back-end that keeps one says so; the engine
    // then hands it the reachable buttons whenever they change, in reading order (see
    // engine/ui/ShownButtons.hpp), and the game's announcements, each a sentence to be read
    // politely. Others ignore both.
    virtual bool KeepsAccessibleLayer() const { return false; }
    // How many frames apart the layer is brought up to date: finding the reachable buttons hit-
    // tests each, every time. Where the focus ring is shown it follows every frame.
    virtual int AccessibleLayerFramesApart() const { return 1; }
    virtual void ShowButtons(std::span<const ShownButton> /*buttons*/) {}
    virtual void Announce(std::string_view /*text*/) {}
    // Whether the player asked, since the last call, to hear the field read (a key of the page).
    virtual bool TakeFieldReadRequest() { return false; }

    // Adds what the back-end knows to a snapshot of the game.
    virtual void Inspect(Inspection& into) const = 0;
};

}  // namespace engine
