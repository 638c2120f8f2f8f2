// The ad network that ships: a simulation behind the ad SDK interface. Calls only queue work;
// answers come from DeliverEvents after a delay in unscaled time, with a settable fill rate and
// play-failure rate drawn from the network's own generator. What a show puts on screen is drawn
// by SimulatedAdViews in the world of the engine that installed the network.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdSdk.hpp"
#include "engine/sdk/SimulatedAdViews.hpp"

namespace engine {

class SimulatedAdNetwork final : public AdSdk {
public:
    struct Settings {
        double fillRate = 0.9;       // chance that a request of a known unit loads
        double playFailRate = 0.05;  // chance that a loaded rewarded video fails to play
        double delaySeconds = 1.0;   // start-up and request answers, unscaled seconds
        double rewardCountdownSeconds = 5.0;
        std::optional<std::uint32_t> seed;  // none: seeded from the system's entropy
    };

    enum class Overlay { None, Interstitial, Reward };

    SimulatedAdNetwork() : SimulatedAdNetwork(Settings{}) {}
    explicit SimulatedAdNetwork(Settings settings);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    const Settings& GetSettings() const { return settings_; }
    // Rates and delays apply to later calls; a seed given here reseeds the generator.
    void SetSettings(Settings settings);

    void OnInstalled(Engine& engine) override { views_.SetEngine(engine); }
    void Initialize(const AdSdkConfiguration& configuration) override;
    void RegisterBannerUnits(std::span<const std::string> units) override;
    void RegisterInterstitialUnits(std::span<const std::string> units) override;
    void RegisterRewardedVideoUnits(std::span<const std::string> units) override;

    void RequestBanner(std::string_view adUnitId, BannerPosition position, AdSize maxSize) override;
    void ShowBanner(std::string_view adUnitId, bool show) override;
    void RequestInterstitial(std::string_view adUnitId, std::string_view keywords,
                             std::string_view userDataKeywords) override;
    void ShowInterstitial(std::string_view adUnitId) override;
    void RequestRewardedVideo(const RewardedVideoRequest& request) override;
    void ShowRewardedVideo(std::string_view adUnitId, std::string_view customData) override;

    void DeliverEvents(double unscaledNow) override;
    void Inspect(Inspection& into) const override;

    // For tests and the headless runner.
    bool IsInitialized() const { return initialized_; }
    Overlay CurrentOverlay() const { return overlay_; }
    // "none", "interstitial" or "reward".
    std::string_view OverlayName() const;
    bool IsBannerShown() const { return bannerShown_; }
    std::size_t PendingEventCount() const { return queue_.size(); }
    // Whether the shown rewarded video's countdown has run out.
    bool IsRewardEarned() const { return overlay_ == Overlay::Reward && rewardEarned_; }

private:
    enum class Format { Banner, Interstitial, Rewarded };

    struct Units {
        std::set<std::string, std::less<>> registered;
        std::set<std::string, std::less<>> loaded;
    };

    // What a queued answer does when it is due.
    enum class Answer {
        Initialized,
        Loaded,
        Failed,
        BannerShown,
        BannerHidden,
        InterstitialShown,
        RewardedShown,
        RewardedFailedToPlay,
        InterstitialDismissed,
        RewardReceived,
        RewardedClosed,
    };

    struct Pending {
        double due = 0.0;
        Answer answer = Answer::Initialized;
        std::string unit;
        Format format = Format::Banner;
        const char* error = "";  // for Failed
    };

    Units& UnitsOf(Format format) { return units_[static_cast<std::size_t>(format)]; }
    void Register(Format format, std::span<const std::string> units);
    void Request(Format format, std::string_view adUnitId);
    void AnnounceLoaded(Format format, const std::string& unit);
    void AnnounceFailed(Format format, const std::string& unit, const std::string& error);
    // Takes a loaded interstitial or rewarded video for a show; false when there is none to show.
    bool TakeForShow(Format format, std::string_view adUnitId);
    void Queue(double delaySeconds, Answer answer, std::string unit, Format format = Format::Banner,
               const char* error = "");
    void Deliver(const Pending& pending);
    // A uniform draw in [0, 1), the same on every standard library.
    double Draw();

    void PutUpOverlay(Overlay overlay, std::string unit);
    void OnCloseClicked();
    void RefreshOverlay();
    void RefreshBanner();

    Settings settings_;
    std::mt19937 generator_;
    std::array<Units, 3> units_;
    std::vector<Pending> queue_;  // kept in delivery order: due time, then queueing order
    // Calls are made during frames; the frame's time is the time of its delivery step.
    double now_ = 0.0;
    bool initialized_ = false;

    Overlay overlay_ = Overlay::None;
    bool overlayQueued_ = false;  // a show waits for the next delivery
    std::string overlayUnit_;
    double overlayShownAt_ = 0.0;
    double overlayCountdown_ = 0.0;
    bool rewardEarned_ = false;

    bool bannerShown_ = false;
    std::string bannerUnit_;

    SimulatedAdViews views_;
};

}  // namespace engine
