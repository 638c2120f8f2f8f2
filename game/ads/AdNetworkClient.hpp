// The game's own wrapper of the ad SDK: holds the unit identifiers, starts the SDK, listens to its
// events and keeps one AD_STATE per format (banner, interstitial, rewarded video). It requests
// the first ad of each format once the SDK is ready, requests again after every interstitial and
// rewarded video shown, and retries failed interstitial and rewarded-video loads every 30 s.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/sdk/AdSdk.hpp"
#include "game/ads/AdState.hpp"

namespace engine {
class AdSdk;
}

namespace game {

class AdNetworkClient : public engine::ComponentOf<AdNetworkClient> {
public:
    static constexpr bool AD_VIEW_FLAG = true;
    static constexpr float kRetryDelaySeconds = 30.0F;
    // The largest banner asked for, in density-independent pixels (the screen's density times
    // as many pixels); the menu keeps that strip free.
    static constexpr engine::AdSize kBannerMaxSize{320, 50};
    static constexpr std::size_t kEventCount = 18;

    void SetUnitID();
    void SetAdNetworkEvent();
    void RemoveAdNetworkEvent();
    void AddRewardedAction(std::function<void()> act);

    AD_STATE GetBannerState() const { return bannerState; }
    AD_STATE GetInterstitialState() const { return interstitialState; }
    AD_STATE GetRewardVideoState() const { return rewardVideoState; }

    void ShowBanner();
    void HideBanner();
    // True when the loaded interstitial was handed to the SDK for showing.
    bool ShowInterstitial();
    void ShowRewardVideo();

    bool GetClosedInterstitialFlag() const { return closedInterstitial; }
    bool GetClosedRewardVideoFlag() const { return closedRewardVideo; }
    bool GetRewardedRewardVideoFlag() const { return rewardedRewardVideo; }
    // The last video shown closed because it could not play.
    bool GetFailedToPlayRewardVideoFlag() const { return failedToPlayRewardVideo; }
    bool GetInterstitialLoadNowFlag() const { return interstitialLoadNow; }
    bool GetRewardVideoLoadNowFlag() const { return rewardVideoLoadNow; }

    // Shared wait points: hold a routine while the format's closed flag is false. Empty (no wait)
    // until the start-up hook has made them.
    const engine::WaitWhile& GetWaitForCloseInterstitial() const {
        return waitForCloseInterstitial;
    }
    const engine::WaitWhile& GetWaitForCloseRewardVideo() const { return waitForCloseRewardVideo; }

    // Delayed requests, started on this component; a request while one is pending is dropped.
    engine::Routine RequestInterstitial(float delay);
    engine::Routine RequestRewardVideo(float delay);

    // The SDK's events.
    void OnSdkInitializedEvent(const std::string& adUnitId);
    void OnAdLoadedEvent(const std::string& adUnitId, float height);
    void OnAdFailedEvent(const std::string& adUnitId, const std::string& err);
    void OnAdClickedEvent(const std::string& adUnitId);
    void OnAdExpandedEvent(const std::string& adUnitId);
    void OnAdCollapsedEvent(const std::string& adUnitId);
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& err);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnInterstitialShownEvent(const std::string& adUnitId);
    void OnInterstitialClickedEvent(const std::string& adUnitId);
    void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& err);
    void OnRewardedVideoShownEvent(const std::string& adUnitId);
    void OnRewardedVideoClickedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& err);
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                            float amount);
    void OnRewardedVideoClosedEvent(const std::string& adUnitId);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    // The tokens of the handlers subscribed by this component. A copy of the component starts
    // unsubscribed, so that its own enable hook subscribes it and the original keeps its own.
    struct Subscriptions {
        Subscriptions() = default;
        Subscriptions(const Subscriptions& /*other*/) {}
        Subscriptions& operator=(const Subscriptions& /*other*/) { return *this; }
        std::optional<std::array<std::uint64_t, kEventCount>> tokens;
    };

    // The installed SDK, or nullptr (reported once at warning level).
    engine::AdSdk* Sdk();
    void Log(std::string text) const;
    void HideNativeAdObject(const engine::AdSdk& sdk);
    void RequestInterstitialNow(const std::string& adUnitId);
    void RequestRewardVideoNow();

    std::array<std::string, 1> bannerAdUnits;
    std::array<std::string, 1> interstitialAdUnits;
    std::array<std::string, 1> rewardedVideoAdUnits;
    AD_STATE bannerState = AD_STATE::NONE;
    AD_STATE interstitialState = AD_STATE::NONE;
    AD_STATE rewardVideoState = AD_STATE::NONE;
    std::optional<std::string> readyBannerID;
    std::optional<std::string> readyInterstitialID;
    std::optional<std::string> readyRewardVideoID;
    std::vector<std::function<void()>> rewardedAction;
    bool closedInterstitial = false;
    engine::WaitWhile waitForCloseInterstitial;
    bool rewardedRewardVideo = false;
    bool closedRewardVideo = false;
    bool failedToPlayRewardVideo = false;
    engine::WaitWhile waitForCloseRewardVideo;
    bool interstitialLoadNow = false;
    bool rewardVideoLoadNow = false;

    Subscriptions subscriptions_;
    bool missingSdkReported_ = false;
};

}  // namespace game
