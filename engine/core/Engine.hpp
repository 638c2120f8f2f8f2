// The engine: owns the world of scene objects, the routine scheduler and the services the game
// asks of the platform, and runs frames in a fixed order (see RunFrame).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/core/Keys.hpp"
#include "engine/core/Pointer.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/FocusRing.hpp"
#include "engine/ui/ShownButtons.hpp"

namespace engine {

class Platform;
class GameContextBase;
struct Inspection;
class Random;
class World;
class Scheduler;
class PreferenceStore;
class Resources;
class UiSystem;
class SceneManager;
class AdSdk;
class Audio;
class SocialSdk;

class GlyphAtlas;

class Engine {
public:
    // Becomes the current engine. Several may live at once; each keeps its own state.
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game's static holders reach their services and context through: the one
    // running a frame, else the one a CurrentScope names, else the one made last that lives.
    static Engine& Current();
    static bool HasCurrent();

    // Makes an engine current until the scope ends, then gives the place back.
    class CurrentScope {
    public:
        explicit CurrentScope(Engine& engine);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine* previous_;
    };

    // The game's own state for this engine; freed with the engine, after its objects.
    void SetGameContext(std::unique_ptr<GameContextBase> context);
    GameContextBase* GameContext() { return gameContext_.get(); }

    Platform& GetPlatform() { return platform_; }
    DebugLog& Log() { return log_; }
    Random& Rand() { return *random_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Screen& GetScreen() { return screen_; }
    const PointerState& Pointer() const { return pointer_; }
    // The key actions of this frame.
    const KeyActions& Keys() const { return keys_; }
    // Marks a key of this frame as the game's: the focus ring does not also act on it.
    void TakeKey(std::size_t index) { keys_.Take(index); }
    const FocusRing& Focus() const { return focus_; }
    // Shows the focus ring the way the game draws it; called every frame before the draw.
    void SetFocusRingView(std::function<void(Engine&, const ShownButton*)> view) {
        focusView_ = std::move(view);
    }
    PreferenceStore& Prefs() { return *prefs_; }
    Resources& GetResources() { return *resources_; }
    World& GetWorld() { return *world_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    UiSystem& Ui() { return *ui_; }
    SceneManager& Scenes() { return *scenes_; }
    Audio& Sound() { return *audio_; }
    // The font texts are drawn with, set for a language the packaged font does not draw; none
    // for the packaged one.
    const std::shared_ptr<const GlyphAtlas>& TextFont() const { return textFont_; }
    void SetTextFont(std::shared_ptr<const GlyphAtlas> font) { textFont_ = std::move(font); }

    // The SDKs; none until a back-end or a test installs one. Installing hands the SDK this
    // engine, whose world shows what the SDK puts on screen.
    AdSdk* Ads() { return ads_.get(); }
    SocialSdk* Social() { return social_.get(); }
    void SetAdSdk(std::unique_ptr<AdSdk> sdk);
    void SetSocialSdk(std::unique_ptr<SocialSdk> sdk);

    // Runs one frame, in this order:
    //   pointer sampled (buttons pressed and released) → queued events delivered (SDK
    //   callbacks) → released scenes built
    //   (creation, enable hooks) → start-up hooks → per-frame hooks → the keys the hooks left to
    //   the focus ring → due routines → draw (the platform presents the frame) → end-of-frame
    //   routines → destroyed objects freed.
    void RunFrame();
    // Whether the platform drew the last frame.
    bool FrameDrawn() const { return frameDrawn_; }

    // Opens an address through the platform and logs it ("open url: " and what the platform
    // opens), with a warning when the platform cannot open it.
    void OpenUrl(std::string_view url);

    // What the platform and the SDKs tell a snapshot of the game.
    Inspection Inspect() const;

    // Work that must run on the main thread between frames (SDK events); runs at the start of
    // the next frame, in the order posted.
    void Post(std::function<void()> event);

    // Also called at the draw step, after the platform has presented the frame (tests use it to
    // see where the draw falls among the hooks).
    void SetDrawStep(std::function<void()> step) { drawStep_ = std::move(step); }

private:
    void DeliverEvents();
    void RunFocusRing();

    Platform& platform_;
    DebugLog log_;
    std::shared_ptr<const GlyphAtlas> textFont_;
    std::unique_ptr<Random> random_;
    Time time_;
    Screen screen_;
    PointerState pointer_;
    KeyActions keys_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<AdSdk> ads_;
    std::unique_ptr<SocialSdk> social_;
    std::unique_ptr<GameContextBase> gameContext_;
    std::vector<std::function<void()>> events_;
    std::function<void()> drawStep_;
    bool frameDrawn_ = false;
    // As last handed to a platform that keeps an accessible layer.
    std::vector<ShownButton> shownButtons_;
    FocusRing focus_;
    std::function<void(Engine&, const ShownButton*)> focusView_;
};

}  // namespace engine
