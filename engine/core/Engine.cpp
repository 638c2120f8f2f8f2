#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameContextBase.hpp"
#include "engine/core/Inspection.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "engine/io/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/AdSdk.hpp"
#include "engine/sdk/SocialSdk.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {
// The engine the static holders of the game reach, and every engine alive, oldest first, so that
// the place passes back when the current one goes.
Engine* current = nullptr;
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(Platform& platform) : platform_(platform), random_(std::make_unique<Random>()) {
    LiveEngines().push_back(this);
    current = this;
    screen_.SetSize(platform_.ScreenSize());
    screen_.SetDensity(platform_.ScreenDensity());
    prefs_ = std::make_unique<PreferenceStore>(platform_.OpenPreferenceStorage(log_), log_);
    resources_ = std::make_unique<Resources>(platform_.OpenResources());
    scheduler_ = std::make_unique<Scheduler>(time_);
    ui_ = std::make_unique<UiSystem>();
    world_ = std::make_unique<World>(*this, *scheduler_, log_);
    scenes_ = std::make_unique<SceneManager>(*world_, log_);
    audio_ = std::make_unique<Audio>(platform_.OpenAudio(log_));
}

Engine::~Engine() {
    {
        // Hooks that run while the engine goes down reach this engine, whichever was current.
        const CurrentScope scope(*this);
        // Objects first: their disable hooks may still talk to the SDKs and read the context.
        scenes_.reset();
        world_.reset();
        scheduler_.reset();
        ui_.reset();
        ads_.reset();
        social_.reset();
        gameContext_.reset();
    }
    std::vector<Engine*>& live = LiveEngines();
    std::erase(live, this);
    if (current == this) {
        current = live.empty() ? nullptr : live.back();
    }
}

Engine& Engine::Current() {
    assert(current != nullptr && "no engine is running");
    return *current;
}

Engine::CurrentScope::CurrentScope(Engine& engine) : previous_(current) {
    current = &engine;
}

Engine::CurrentScope::~CurrentScope() {
    // The engine that was current may have gone inside the scope.
    const std::vector<Engine*>& live = LiveEngines();
    const bool alive = std::find(live.begin(), live.end(), previous_) != live.end();
    current = alive ? previous_ : (live.empty() ? nullptr : live.back());
}

void Engine::SetGameContext(std::unique_ptr<GameContextBase> context) {
    gameContext_ = std::move(context);
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::SetAdSdk(std::unique_ptr<AdSdk> sdk) {
    ads_ = std::move(sdk);
    if (ads_) {
        ads_->OnInstalled(*this);
    }
}

void Engine::SetSocialSdk(std::unique_ptr<SocialSdk> sdk) {
    social_ = std::move(sdk);
    if (social_) {
        social_->OnInstalled(*this);
    }
}

void Engine::OpenUrl(std::string_view url) {
    const std::string address = platform_.ResolveUrl(url);
    log_.Log("open url: " + address);
    if (const std::optional<std::string> failure = platform_.OpenUrl(address)) {
        log_.LogWarning("cannot open " + address + ": " + *failure);
    }
}

void Engine::Post(std::function<void()> event) {
    events_.push_back(std::move(event));
}

void Engine::RunFrame() {
    const CurrentScope scope(*this);
    time_.Advance(platform_.NextFrameDuration());
    screen_.SetSize(platform_.ScreenSize());
    screen_.SetDensity(platform_.ScreenDensity());
    pointer_ = platform_.SamplePointer();
    keys_ = platform_.SampleKeys();
    if (pointer_.wentDown) {
        focus_.Hide();
    }
    ui_->DispatchPointer(pointer_);
    DeliverEvents();
    scenes_->Step();
    world_->RunStart();
    world_->RunUpdate();
    RunFocusRing();
    scheduler_->ResumeDue();
    // The buttons are looked for only where something shows them.
    const bool layer =
        platform_.KeepsAccessibleLayer() &&
        time_.FrameCount() % std::max(1, platform_.AccessibleLayerFramesApart()) == 0;
    if (layer || focus_.Shown() != nullptr) {
        std::vector<ShownButton> buttons = ShownButtons(*ui_);
        if (layer && buttons != shownButtons_) {
            shownButtons_ = buttons;
            platform_.ShowButtons(shownButtons_);
        }
        focus_.Follow(std::move(buttons));
    }
    if (focusView_) {
        focusView_(*this, focus_.Shown());
    }
    frameDrawn_ = platform_.PresentFrame(*this);
    if (drawStep_) {
        drawStep_();
    }
    scheduler_->ResumeEndOfFrame();
    world_->ReleaseDestroyed();
}

Inspection Engine::Inspect() const {
    Inspection inspection;
    platform_.Inspect(inspection);
    if (ads_) {
        ads_->Inspect(inspection);
    }
    return inspection;
}

void Engine::RunFocusRing() {
    const std::span<const KeyAction> keys = keys_.All();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys_.Taken(i)) {
            focus_.StepAside();
            continue;
        }
        // Over the buttons as they are now: a press of an earlier key may have changed them.
        focus_.OnKey(keys[i], ShownButtons(*ui_), *ui_);
    }
}

void Engine::DeliverEvents() {
    // Events posted while delivering wait for the next frame.
    std::vector<std::function<void()>> events = std::exchange(events_, {});
    for (auto& event : events) {
        event();
    }
    if (ads_) {
        ads_->DeliverEvents(time_.UnscaledNow());
    }
    if (social_) {
        social_->DeliverEvents(time_.UnscaledNow());
    }
}

}  // namespace engine
