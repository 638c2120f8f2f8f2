// What the simulated ad network shows: a full-screen overlay for an interstitial or a rewarded
// video, with a close button and, for the video, a countdown line; and the banner, a 320 x 50
// strip at the bottom centre in density-independent pixels (640 x 100 pixels at density 2). The
// objects are made in the engine's active scene when first needed and made again when a scene
// unload has destroyed them; they follow the screen's size.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/ObjectHandle.hpp"

namespace engine {

class Engine;

class SimulatedAdViews {
public:
    // Density-independent pixels.
    static constexpr float kBannerHeight = 50.0F;
    static constexpr float kBannerWidth = 320.0F;
    static constexpr float kBannerFontSize = 28.0F;
    static constexpr int kOverlaySortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;

    // What the overlay says.
    struct OverlayContent {
        bool reward = false;        // a rewarded video, with its countdown line
        long long secondsLeft = 0;  // whole seconds before the reward
        bool earned = false;        // the countdown has run out
    };

    // `onClose` runs when the overlay's close button is clicked.
    explicit SimulatedAdViews(std::function<void()> onClose);
    ~SimulatedAdViews();
    SimulatedAdViews(const SimulatedAdViews&) = delete;
    SimulatedAdViews& operator=(const SimulatedAdViews&) = delete;

    // The engine whose world and screen the views use; without one nothing is shown.
    void SetEngine(Engine& engine) { engine_ = &engine; }
    bool HasEngine() const { return engine_ != nullptr; }

    void ShowOverlay(const OverlayContent& content);
    void HideOverlay();
    void ShowBanner();
    void HideBanner();

private:
    // The overlay's objects; the root carries the canvas.
    struct OverlayObjects {
        ObjectHandle root;
        ObjectHandle background;
        ObjectHandle title;
        ObjectHandle message;
        ObjectHandle closeButton;
        ObjectHandle closeLabel;
        bool Alive() const;
    };

    struct BannerObjects {
        ObjectHandle root;
        ObjectHandle strip;
        ObjectHandle label;
        bool Alive() const;
    };

    void BuildOverlay();
    void BuildBanner();

    Engine* engine_ = nullptr;
    std::function<void()> onClose_;
    OverlayObjects overlay_;
    BannerObjects banner_;
    // The close button reaches the views through this; once they are gone it does nothing.
    std::shared_ptr<SimulatedAdViews*> self_;
};

}  // namespace engine
