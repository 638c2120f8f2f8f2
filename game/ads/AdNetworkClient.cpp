/*
 * Drives banner, interstitial and rewarded video ads through the ad SDK, with one state variable
 * for each kind. The component subscribes to the SDK's events when enabled and initializes the SDK
 * at start; the initialized event then sends the first requests. Loaded events store the unit's id
 * and make the kind ready, and the show methods act only on such a state. For the two full-screen
 * kinds, closing or failing starts a routine that requests the next ad. Game flows follow a shown
 * ad through the closed flags, which the show methods clear and the events set.
 */
#include "game/ads/AdNetworkClient.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/DecimalText.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/World.hpp"
#include "engine/sdk/AdSdk.hpp"
#include "game/ads/AdUnits.hpp"
#include "game/sound/GameSounds.hpp"

namespace game {
namespace {

// Calls visit(event, handler) for each of the 18 subscriptions, always in the same order, so
// that subscribing and removing walk one list.
template <class Visit>
void ForEachSubscription(engine::AdSdkEvents& events, Visit&& visit) {
    // An event's place in this list is also the index of its token, so kEventCount must match the
    // number of lines here.
    visit(events.SdkInitialized, &AdNetworkClient::OnSdkInitializedEvent);
    visit(events.AdLoaded, &AdNetworkClient::OnAdLoadedEvent);
    visit(events.AdFailed, &AdNetworkClient::OnAdFailedEvent);
    visit(events.AdClicked, &AdNetworkClient::OnAdClickedEvent);
    visit(events.AdExpanded, &AdNetworkClient::OnAdExpandedEvent);
    visit(events.AdCollapsed, &AdNetworkClient::OnAdCollapsedEvent);
    visit(events.InterstitialLoaded, &AdNetworkClient::OnInterstitialLoadedEvent);
    visit(events.InterstitialFailed, &AdNetworkClient::OnInterstitialFailedEvent);
    visit(events.InterstitialDismissed, &AdNetworkClient::OnInterstitialDismissedEvent);
    visit(events.InterstitialShown, &AdNetworkClient::OnInterstitialShownEvent);
    visit(events.InterstitialClicked, &AdNetworkClient::OnInterstitialClickedEvent);
    visit(events.RewardedVideoLoaded, &AdNetworkClient::OnRewardedVideoLoadedEvent);
    visit(events.RewardedVideoFailed, &AdNetworkClient::OnRewardedVideoFailedEvent);
    visit(events.RewardedVideoShown, &AdNetworkClient::OnRewardedVideoShownEvent);
    visit(events.RewardedVideoClicked, &AdNetworkClient::OnRewardedVideoClickedEvent);
    visit(events.RewardedVideoFailedToPlay, &AdNetworkClient::OnRewardedVideoFailedToPlayEvent);
    visit(events.RewardedVideoReceivedReward, &AdNetworkClient::OnRewardedVideoReceivedRewardEvent);
    visit(events.RewardedVideoClosed, &AdNetworkClient::OnRewardedVideoClosedEvent);
}

// SHOW counts too, so that a banner already on screen can be hidden or shown again. The
// interstitial and the rewarded video do not use this: they need READY exactly.
bool IsShowable(AD_STATE state) {
    return state == AD_STATE::READY || state == AD_STATE::SHOW;
}

}  // namespace

void AdNetworkClient::OnEnable() {
    SetAdNetworkEvent();
}

void AdNetworkClient::OnDisable() {
    RemoveAdNetworkEvent();
}

void AdNetworkClient::OnStart() {
    // Comes first because the SDK calls below read the unit lists.
    SetUnitID();
    if (engine::AdSdk* sdk = Sdk()) {
        engine::AdSdkConfiguration configuration;
        configuration.adUnitId = bannerAdUnits[0];
        configuration.logLevel = engine::AdSdkConfiguration::LogLevel::Debug;
        sdk->Initialize(configuration);
        sdk->RegisterBannerUnits(bannerAdUnits);
        sdk->RegisterInterstitialUnits(interstitialAdUnits);
        sdk->RegisterRewardedVideoUnits(rewardedVideoAdUnits);
        HideNativeAdObject(*sdk);
    }
    // The waits look the client up through a reference: a flow still waiting when the client is
    // gone is let go instead of reading freed memory.
    const engine::Ref<AdNetworkClient> self = RefAs<AdNetworkClient>();
    // The flow is held while the closed flag is false: ShowInterstitial clears the flag and the
    // dismissed event sets it.
    waitForCloseInterstitial = engine::WaitWhile{[self] {
        const AdNetworkClient* client = self.Get();
        return client != nullptr && !client->closedInterstitial;
    }};
    // Ends when the video closes and also when it fails to play, since both events set the flag.
    waitForCloseRewardVideo = engine::WaitWhile{[self] {
        const AdNetworkClient* client = self.Get();
        return client != nullptr && !client->closedRewardVideo;
    }};
}

void AdNetworkClient::SetUnitID() {
    // Development and release builds get different arguments here, and so their own choice of ad
    // units.
    const AdUnitSet units = AdUnits::ForBuild(GetEngine().GetPlatform().IsDevelopmentBuild());
    // Each list gets exactly one unit, which is what lets the request code read element 0 without
    // a check.
    bannerAdUnits = {std::string(units.banner)};
    interstitialAdUnits = {std::string(units.interstitial)};
    rewardedVideoAdUnits = {std::string(units.rewardedVideo)};
}

void AdNetworkClient::SetAdNetworkEvent() {
    engine::AdSdk* sdk = Sdk();
    // Stored tokens mean the handlers are already subscribed; a second round would run each
    // handler twice per event and lose the first tokens.
    if (sdk == nullptr || subscriptions_.tokens) {
        return;
    }
    std::array<std::uint64_t, kEventCount> tokens{};
    std::size_t next = 0;
    ForEachSubscription(sdk->Events(), [this, &tokens, &next](auto& event, auto handler) {
        // Subscriptions end in the disable hook, before this component can go away.
        tokens[next++] =
            event.Subscribe([this, handler](const auto&... args) { (this->*handler)(args...); });
    });
    // Stored only once all the subscriptions are made, since the presence of the tokens marks the
    // client as subscribed.
    subscriptions_.tokens = tokens;
}

void AdNetworkClient::RemoveAdNetworkEvent() {
    if (!subscriptions_.tokens) {
        return;
    }
    // Copied out and cleared up front, so the client counts as unsubscribed even when there is no
    // SDK any more, and a second call does nothing.
    const std::array<std::uint64_t, kEventCount> tokens = *subscriptions_.tokens;
    subscriptions_.tokens.reset();
    engine::AdSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    std::size_t next = 0;
    // The walk has the same order as the one that subscribed, so each token goes back to the event
    // that issued it.
    ForEachSubscription(sdk->Events(), [&tokens, &next](auto& event, auto /*handler*/) {
        event.Unsubscribe(tokens[next++]);
    });
}

void AdNetworkClient::AddRewardedAction(std::function<void()> act) {
    // Running an action does not take it off the list: while it stays there, it runs again at each
    // later reward.
    rewardedAction.push_back(std::move(act));
}

void AdNetworkClient::ShowBanner() {
    // Needs a banner that has loaded, because the id to show comes from the loaded event. Before
    // that the call has no effect and is not remembered for later.
    if (!IsShowable(bannerState) || !readyBannerID || readyBannerID->empty()) {
        return;
    }
    if (engine::AdSdk* sdk = Sdk()) {
        sdk->ShowBanner(*readyBannerID, true);
    }
    bannerState = AD_STATE::SHOW;
}

void AdNetworkClient::HideBanner() {
    if (!IsShowable(bannerState) || !readyBannerID || readyBannerID->empty()) {
        return;
    }
    if (engine::AdSdk* sdk = Sdk()) {
        sdk->ShowBanner(*readyBannerID, false);
    }
    // Back to READY rather than to a new load: the hidden banner is still loaded and ShowBanner
    // can bring it back.
    bannerState = AD_STATE::READY;
}

// The result tells the caller whether an ad was started, and so whether there is a closing to wait
// for.
bool AdNetworkClient::ShowInterstitial() {
    if (interstitialState != AD_STATE::READY) {
        return false;
    }
    if (engine::AdSdk* sdk = Sdk()) {
        sdk->ShowInterstitial(readyInterstitialID.value_or(std::string()));
    }
    // Cleared before the caller can begin to wait; a flag left over from the previous ad would end
    // waitForCloseInterstitial at once.
    closedInterstitial = false;
    interstitialState = AD_STATE::SHOW;
    return true;
}

void AdNetworkClient::ShowRewardVideo() {
    if (rewardVideoState != AD_STATE::READY) {
        return;
    }
    if (engine::AdSdk* sdk = Sdk()) {
        sdk->ShowRewardedVideo(readyRewardVideoID.value_or(std::string()), std::string_view());
    }
    rewardVideoState = AD_STATE::SHOW;
    // The three results of the previous video are reset together, so what a flow reads after its
    // wait belongs to this video.
    rewardedRewardVideo = false;
    closedRewardVideo = false;
    failedToPlayRewardVideo = false;
}

// Requests the next interstitial after a delay. The state is LOAD_WAIT during the delay and LOAD
// once the request is out; the loaded or failed event takes it from there.
engine::Routine AdNetworkClient::RequestInterstitial(float delay) {
    // Only one delayed request runs at a time; a further call ends here without changing the
    // state.
    if (interstitialLoadNow) {
        co_return;
    }
    interstitialLoadNow = true;
    interstitialState = AD_STATE::LOAD_WAIT;
    co_await engine::WaitForSeconds{delay};
    // Events can change the state during the wait: the initialized event sets LOAD after sending a
    // request of its own, and then no second one is sent.
    if (interstitialState != AD_STATE::LOAD) {
        RequestInterstitialNow(interstitialAdUnits[0]);
        interstitialState = AD_STATE::LOAD;
        // Cleared as soon as the request is out, not when it is answered, so that a failed event
        // can start the next attempt.
        interstitialLoadNow = false;
    }
}

// Works as RequestInterstitial does, with the rewarded video's own flag and state, so the two
// kinds can wait and load side by side.
engine::Routine AdNetworkClient::RequestRewardVideo(float delay) {
    if (rewardVideoLoadNow) {
        co_return;
    }
    rewardVideoLoadNow = true;
    rewardVideoState = AD_STATE::LOAD_WAIT;
    co_await engine::WaitForSeconds{delay};
    if (rewardVideoState != AD_STATE::LOAD) {
        RequestRewardVideoNow();
        rewardVideoState = AD_STATE::LOAD;
        rewardVideoLoadNow = false;
    }
}

void AdNetworkClient::OnSdkInitializedEvent(const std::string& adUnitId) {
    Log("OnSdkInitializedEvent:" + adUnitId);
    // All three kinds are requested up front, so that an ad can be ready by the time the game
    // wants to show one.
    if (engine::AdSdk* sdk = Sdk()) {
        sdk->RequestBanner(bannerAdUnits[0], engine::BannerPosition::BottomCenter, kBannerMaxSize);
    }
    RequestInterstitialNow(interstitialAdUnits[0]);
    RequestRewardVideoNow();
    bannerState = AD_STATE::LOAD;
    interstitialState = AD_STATE::LOAD;
    rewardVideoState = AD_STATE::LOAD;
}

void AdNetworkClient::OnAdLoadedEvent(const std::string& adUnitId, float height) {
    Log("OnAdLoadedEvent:" + adUnitId + "\nHeight:" + engine::FloatText(height));
    // ShowBanner and HideBanner pass this id to the SDK, so they act on the unit that really
    // loaded.
    readyBannerID = adUnitId;
    bannerState = AD_STATE::READY;
}

void AdNetworkClient::OnAdFailedEvent(const std::string& adUnitId, const std::string& err) {
    // Banners are not retried: the state stays where it was.
    Log("OnAdFailedEvent:" + adUnitId + "\nErr:" + err);
}

void AdNetworkClient::OnAdClickedEvent(const std::string& adUnitId) {
    Log("OnAdClickedEvent:" + adUnitId);
}

void AdNetworkClient::OnAdExpandedEvent(const std::string& adUnitId) {
    Log("OnAdExpandedEvent:" + adUnitId);
}

void AdNetworkClient::OnAdCollapsedEvent(const std::string& adUnitId) {
    Log("OnAdCollapsedEvent:" + adUnitId);
}

void AdNetworkClient::OnInterstitialLoadedEvent(const std::string& adUnitId) {
    Log("OnInterstitialLoadedEvent:" + adUnitId);
    readyInterstitialID = adUnitId;
    // From here ShowInterstitial will start the ad; in any other state it returns false.
    interstitialState = AD_STATE::READY;
}

void AdNetworkClient::OnInterstitialFailedEvent(const std::string& adUnitId,
                                                const std::string& err) {
    Log("OnInterstitialFailedEvent:" + adUnitId + "\nErr:" + err);
    interstitialState = AD_STATE::LOAD_FAIL;
    // Attempts go on without a limit: each failure leads to another request after the delay. The
    // delay keeps a lasting failure, such as a lost connection, from causing a stream of requests.
    StartRoutine(RequestInterstitial(kRetryDelaySeconds));
}

void AdNetworkClient::OnInterstitialDismissedEvent(const std::string& adUnitId) {
    Log("OnInterstitialDismissedEvent:" + adUnitId);
    interstitialState = AD_STATE::CLOSED;
    // Lets go of a flow held by waitForCloseInterstitial.
    closedInterstitial = true;
    GetEngine().Sound().Play(sound::AdClose);
    // The ad has been used up, so the next one is requested without a retry delay.
    StartRoutine(RequestInterstitial(0.0F));
}

void AdNetworkClient::OnInterstitialShownEvent(const std::string& adUnitId) {
    Log("OnInterstitialShownEvent:" + adUnitId);
}

void AdNetworkClient::OnInterstitialClickedEvent(const std::string& adUnitId) {
    Log("OnInterstitialClickedEvent:" + adUnitId);
    RequestInterstitialNow(adUnitId);
}

void AdNetworkClient::OnRewardedVideoLoadedEvent(const std::string& adUnitId) {
    Log("OnRewardedVideoLoadedEvent:" + adUnitId);
    readyRewardVideoID = adUnitId;
    rewardVideoState = AD_STATE::READY;
}

void AdNetworkClient::OnRewardedVideoFailedEvent(const std::string& adUnitId,
                                                 const std::string& err) {
    Log("OnRewardedVideoFailedEvent:" + adUnitId + "\nerr:" + err);
    rewardVideoState = AD_STATE::LOAD_FAIL;
    // The same endless retry as for the interstitial, with the same delay.
    StartRoutine(RequestRewardVideo(kRetryDelaySeconds));
}

void AdNetworkClient::OnRewardedVideoShownEvent(const std::string& adUnitId) {
    Log("OnRewardedVideoShownEvent:" + adUnitId);
}

void AdNetworkClient::OnRewardedVideoClickedEvent(const std::string& adUnitId) {
    Log("OnRewardedVideoClickedEvent:" + adUnitId);
}

void AdNetworkClient::OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId,
                                                       const std::string& err) {
    Log("OnRewardedVideoFailedToPlayEvent:" + adUnitId + "\nErr:" + err);
    // A video that could not play will not be watched to its end, so the closed flag is set here
    // to release the waiting flow. The failed flag lets that flow tell this case from a normal
    // closing.
    closedRewardVideo = true;
    failedToPlayRewardVideo = true;
    StartRoutine(RequestRewardVideo(0.0F));
}

void AdNetworkClient::OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId,
                                                         const std::string& label, float amount) {
    Log("OnRewardedVideoReceivedRewardEvent:" + adUnitId + "\nLabel:" + label +
        "\nAmount:" + engine::FloatText(amount));
    // By index: an action may add actions, which then wait for the next reward.
    const std::size_t count = rewardedAction.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Calling an empty std::function throws, so an empty entry is passed over.
        if (rewardedAction[i]) {
            rewardedAction[i]();
        }
    }
    // Stays set until the next ShowRewardVideo, so a flow that waited for the closing can still
    // see that the reward was earned.
    rewardedRewardVideo = true;
}

void AdNetworkClient::OnRewardedVideoClosedEvent(const std::string& adUnitId) {
    Log("OnRewardedVideoClosedEvent:" + adUnitId);
    // Closing says nothing about the reward, which has an event of its own; a video closed without
    // that event leaves rewardedRewardVideo false.
    closedRewardVideo = true;
    GetEngine().Sound().Play(sound::AdClose);
    StartRoutine(RequestRewardVideo(0.0F));
}

engine::AdSdk* AdNetworkClient::Sdk() {
    engine::AdSdk* sdk = GetEngine().Ads();
    // The warning is given once per client, though nearly every operation comes through here.
    // Callers must still check the result for null.
    if (sdk == nullptr && !missingSdkReported_) {
        missingSdkReported_ = true;
        GetEngine().Log().LogWarning(
            "ads: no ad SDK is installed; the ad network client does nothing");
    }
    return sdk;
}

void AdNetworkClient::Log(std::string text) const {
    GetEngine().Log().Log(std::move(text));
}

// Deactivates the world object that the SDK names as its native ad. Nothing happens when the SDK
// gives no name or the world has no such object.
void AdNetworkClient::HideNativeAdObject(const engine::AdSdk& sdk) {
    const std::string name = sdk.NativeAdObjectName();
    if (name.empty()) {
        return;
    }
    if (const engine::ObjectHandle native = GetWorld().Find(name)) {
        native->SetActive(false);
    }
}

// Sends the request alone: the state is left to the caller, which sets LOAD where it tracks the
// load.
void AdNetworkClient::RequestInterstitialNow(const std::string& adUnitId) {
    if (engine::AdSdk* sdk = Sdk()) {
        sdk->RequestInterstitial(adUnitId, std::string_view(), std::string_view());
    }
}

void AdNetworkClient::RequestRewardVideoNow() {
    engine::AdSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    engine::RewardedVideoRequest request;
    // As with the interstitial, the caller sets the state; the unit is always the single one
    // chosen by SetUnitID.
    request.adUnitId = rewardedVideoAdUnits[0];
    request.latitude = 99999.0;  // the SDK's "no location"
    request.longitude = 99999.0;
    sdk->RequestRewardedVideo(request);
}

}  // namespace game
