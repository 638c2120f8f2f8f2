// The ad SDK as the game uses it: start-up, unit registration, requests and shows of a banner,
// an interstitial and a rewarded video, and eighteen events. Events are delivered on the main
// thread between frames (the frame loop calls DeliverEvents), never inside a call.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Inspection.hpp"
#include "engine/sdk/Event.hpp"

namespace engine {

class Engine;

struct AdSdkConfiguration {
    std::string adUnitId;  // any one unit of the app
    enum class LogLevel { Debug, Info, None } logLevel = LogLevel::None;
    std::vector<std::string> mediatedNetworks;
};

enum class BannerPosition { BottomCenter };

struct AdSize {
    int width = 0;
    int height = 0;
};

struct RewardedVideoRequest {
    std::string adUnitId;
    std::string keywords;
    std::string userDataKeywords;
    double latitude = 99999.0;  // 99999: no location
    double longitude = 99999.0;
    std::string customerId;
};

struct AdSdkEvents {
    Event<const std::string&> SdkInitialized;
    // Banner.
    Event<const std::string&, float> AdLoaded;  // unit, height
    Event<const std::string&, const std::string&> AdFailed;
    Event<const std::string&> AdClicked;
    Event<const std::string&> AdExpanded;
    Event<const std::string&> AdCollapsed;
    // Interstitial.
    Event<const std::string&> InterstitialLoaded;
    Event<const std::string&, const std::string&> InterstitialFailed;
    Event<const std::string&> InterstitialDismissed;
    Event<const std::string&> InterstitialShown;
    Event<const std::string&> InterstitialClicked;
    // Rewarded video.
    Event<const std::string&> RewardedVideoLoaded;
    Event<const std::string&, const std::string&> RewardedVideoFailed;
    Event<const std::string&> RewardedVideoShown;
    Event<const std::string&> RewardedVideoClicked;
    Event<const std::string&, const std::string&> RewardedVideoFailedToPlay;
    Event<const std::string&, const std::string&, float>
        RewardedVideoReceivedReward;  // label, amount
    Event<const std::string&> RewardedVideoClosed;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // The engine that installed the SDK: what the SDK shows goes into its world.
    virtual void OnInstalled(Engine& engine) { (void)engine; }

    virtual void Initialize(const AdSdkConfiguration& configuration) = 0;
    virtual void RegisterBannerUnits(std::span<const std::string> units) = 0;
    virtual void RegisterInterstitialUnits(std::span<const std::string> units) = 0;
    virtual void RegisterRewardedVideoUnits(std::span<const std::string> units) = 0;

    virtual void RequestBanner(std::string_view adUnitId, BannerPosition position,
                               AdSize maxSize) = 0;
    virtual void ShowBanner(std::string_view adUnitId, bool show) = 0;
    virtual void RequestInterstitial(std::string_view adUnitId, std::string_view keywords,
                                     std::string_view userDataKeywords) = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;
    virtual void RequestRewardedVideo(const RewardedVideoRequest& request) = 0;
    virtual void ShowRewardedVideo(std::string_view adUnitId, std::string_view customData) = 0;

    // The name of the scene object the SDK brings for native ads; empty when it brings none.
    virtual std::string NativeAdObjectName() const { return {}; }

    // Called by the frame loop between frames: delivers the events that are due.
    virtual void DeliverEvents(double unscaledNow) = 0;

    // Adds what the SDK shows to a snapshot of the game; an SDK that cannot tell adds nothing.
    virtual void Inspect(Inspection& /*into*/) const {}

    AdSdkEvents& Events() { return events_; }

protected:
    AdSdkEvents events_;
};

}  // namespace engine
