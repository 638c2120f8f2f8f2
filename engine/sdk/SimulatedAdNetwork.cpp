// The simulated ad network: a time-ordered queue of answers, a fill and play-failure draw per
// call, and the state of what is shown, which the views put on screen.
#include "engine/sdk/SimulatedAdNetwork.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {
namespace {

// Error texts handed to the failure events: the first two travel in a queued Failed answer, the
// third goes straight into the failed-to-play event.
constexpr const char* kNoFill = "no fill";
constexpr const char* kUnknownUnit = "unknown ad unit";
constexpr const char* kFailedToPlay = "failed to play";
constexpr const char* kRewardLabel = "coin";
constexpr float kRewardAmount = 1.0F;

// Frame times are sums of frame durations; a due time a rounding error away counts as reached.
constexpr double kTimeTolerance = 1e-6;

// The standard fixes the output of mt19937 for a given seed, so a run with a seed repeats its
// fills and play failures as long as the calls come in the same order.
std::mt19937 MakeGenerator(const std::optional<std::uint32_t>& seed) {
    if (seed) {
        return std::mt19937(*seed);
    }
    std::random_device device;
    return std::mt19937(device());
}

}  // namespace

// The views get a callback that captures this, so the network has to stay at one address; copying
// is deleted for the class.
SimulatedAdNetwork::SimulatedAdNetwork(Settings settings)
    : settings_(settings),
      generator_(MakeGenerator(settings.seed)),
      views_([this] { OnCloseClicked(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// Without a seed the generator carries on from where it is. Answers already queued keep their due
// times, and a video on screen keeps the countdown copied when it went up.
void SimulatedAdNetwork::SetSettings(Settings settings) {
    if (settings.seed) {
        generator_.seed(*settings.seed);
    }
    settings_ = settings;
}

void SimulatedAdNetwork::Inspect(Inspection& into) const {
    into.adOverlay = std::string(OverlayName());
}

std::string_view SimulatedAdNetwork::OverlayName() const {
    switch (overlay_) {
        case Overlay::Interstitial:
            return "interstitial";
        case Overlay::Reward:
            return "reward";
        case Overlay::None:
            break;
    }
    return "none";
}

void SimulatedAdNetwork::Initialize(const AdSdkConfiguration& configuration) {
    // The unit is only echoed in the SdkInitialized event; IsInitialized turns true when this
    // answer is delivered, not here.
    Queue(settings_.delaySeconds, Answer::Initialized, configuration.adUnitId);
}

void SimulatedAdNetwork::RegisterBannerUnits(std::span<const std::string> units) {
    Register(Format::Banner, units);
}

void SimulatedAdNetwork::RegisterInterstitialUnits(std::span<const std::string> units) {
    Register(Format::Interstitial, units);
}

void SimulatedAdNetwork::RegisterRewardedVideoUnits(std::span<const std::string> units) {
    Register(Format::Rewarded, units);
}

void SimulatedAdNetwork::Register(Format format, std::span<const std::string> units) {
    // Units add up over several calls, and the set absorbs duplicates.
    UnitsOf(format).registered.insert(units.begin(), units.end());
}

void SimulatedAdNetwork::RequestBanner(std::string_view adUnitId, BannerPosition position,
                                       AdSize maxSize) {
    // The strip has one place and one size.
    (void)position;
    (void)maxSize;
    Request(Format::Banner, adUnitId);
}

void SimulatedAdNetwork::RequestInterstitial(std::string_view adUnitId, std::string_view keywords,
                                             std::string_view userDataKeywords) {
    (void)keywords;
    (void)userDataKeywords;
    Request(Format::Interstitial, adUnitId);
}

void SimulatedAdNetwork::RequestRewardedVideo(const RewardedVideoRequest& request) {
    Request(Format::Rewarded, request.adUnitId);
}

// Each request queues exactly one answer, Loaded or Failed, and reports nothing inside the call.
void SimulatedAdNetwork::Request(Format format, std::string_view adUnitId) {
    std::string unit(adUnitId);
    if (!UnitsOf(format).registered.contains(adUnitId)) {
        // An unknown unit fails without a draw, so it does not shift the random sequence that
        // later calls see.
        Queue(settings_.delaySeconds, Answer::Failed, std::move(unit), format, kUnknownUnit);
        return;
    }
    // Drawn now, so that the answers follow the order of the calls.
    if (Draw() < settings_.fillRate) {
        // With a fill rate of 0.9 a draw of 0.42 loads and one of 0.95 gives no fill. A rate of 1
        // fills every time, because a draw stays below 1.
        Queue(settings_.delaySeconds, Answer::Loaded, std::move(unit), format);
    } else {
        Queue(settings_.delaySeconds, Answer::Failed, std::move(unit), format, kNoFill);
    }
}

void SimulatedAdNetwork::AnnounceLoaded(Format format, const std::string& unit) {
    switch (format) {
        case Format::Banner:
            // The height is announced before scaling; the strip on screen is this value times the
            // screen's density.
            events_.AdLoaded.Invoke(unit, SimulatedAdViews::kBannerHeight);
            break;
        case Format::Interstitial:
            events_.InterstitialLoaded.Invoke(unit);
            break;
        case Format::Rewarded:
            events_.RewardedVideoLoaded.Invoke(unit);
            break;
    }
}

void SimulatedAdNetwork::AnnounceFailed(Format format, const std::string& unit,
                                        const std::string& error) {
    switch (format) {
        case Format::Banner:
            events_.AdFailed.Invoke(unit, error);
            break;
        case Format::Interstitial:
            events_.InterstitialFailed.Invoke(unit, error);
            break;
        case Format::Rewarded:
            events_.RewardedVideoFailed.Invoke(unit, error);
            break;
    }
}

// Showing needs a loaded unit, but the load is not used up, so a banner can be hidden and shown
// again without a new request. Hiding is queued for any unit and checked on delivery.
void SimulatedAdNetwork::ShowBanner(std::string_view adUnitId, bool show) {
    if (show && !UnitsOf(Format::Banner).loaded.contains(adUnitId)) {
        return;
    }
    Queue(0.0, show ? Answer::BannerShown : Answer::BannerHidden, std::string(adUnitId));
}

bool SimulatedAdNetwork::TakeForShow(Format format, std::string_view adUnitId) {
    // One full-screen advert at a time; a show over another is ignored like an unloaded one.
    if (overlay_ != Overlay::None || overlayQueued_) {
        // The queued flag covers the gap between a show call and its delivery, when no overlay is
        // up yet but one is on its way.
        return false;
    }
    auto& loaded = UnitsOf(format).loaded;
    const auto found = loaded.find(adUnitId);
    if (found == loaded.end()) {
        return false;
    }
    // Each load pays for one show. Loads are a set, so two loads of the same unit before a show
    // still allow only one.
    loaded.erase(found);
    return true;
}

void SimulatedAdNetwork::ShowInterstitial(std::string_view adUnitId) {
    if (!TakeForShow(Format::Interstitial, adUnitId)) {
        return;
    }
    // Holds off further full-screen shows until PutUpOverlay clears it on delivery.
    overlayQueued_ = true;
    Queue(0.0, Answer::InterstitialShown, std::string(adUnitId));
}

void SimulatedAdNetwork::ShowRewardedVideo(std::string_view adUnitId, std::string_view customData) {
    (void)customData;
    if (!TakeForShow(Format::Rewarded, adUnitId)) {
        return;
    }
    // The load is already spent here, so a video that fails to play has to be requested again. The
    // queued flag stays off, which leaves room for another show in the same frame.
    if (Draw() < settings_.playFailRate) {
        Queue(0.0, Answer::RewardedFailedToPlay, std::string(adUnitId));
        return;
    }
    overlayQueued_ = true;
    Queue(0.0, Answer::RewardedShown, std::string(adUnitId));
}

void SimulatedAdNetwork::Queue(double delaySeconds, Answer answer, std::string unit, Format format,
                               const char* error) {
    // The due time counts from the last delivery, and a negative delay counts as zero. With now_
    // at 10 and a delay of 1 the answer is due at 11.
    Pending pending{now_ + std::max(0.0, delaySeconds), answer, std::move(unit), format, error};
    // upper_bound finds the place after entries with the same due time, so equal times keep their
    // queueing order. OnCloseClicked relies on this to have the reward arrive before the close.
    const auto at =
        std::upper_bound(queue_.begin(), queue_.end(), pending.due,
                         [](double due, const Pending& queued) { return due < queued.due; });
    queue_.insert(at, std::move(pending));
}

double SimulatedAdNetwork::Draw() {
    // The generator yields 0 to 4294967295, so dividing by 4294967296 gives 0 up to just below 1.
    // The standard's distributions may differ between libraries; this division does not.
    return static_cast<double>(generator_()) / 4294967296.0;
}

void SimulatedAdNetwork::DeliverEvents(double unscaledNow) {
    // Set before any handler runs, so that what handlers queue is timed from this frame.
    now_ = unscaledNow;
    // What handlers queue now waits for the next delivery.
    const auto firstLater = std::find_if(queue_.begin(), queue_.end(), [&](const Pending& p) {
        return p.due > unscaledNow + kTimeTolerance;
    });
    // The batch is moved out and erased from the queue before delivery, because handlers may call
    // back into the network and insert into queue_, which would invalidate iterators into it.
    std::vector<Pending> due(std::make_move_iterator(queue_.begin()),
                             std::make_move_iterator(firstLater));
    queue_.erase(queue_.begin(), firstLater);
    for (Pending& pending : due) {
        Deliver(pending);
    }
    // Both refreshes run on every delivery, even with nothing due, so the countdown moves on and
    // the layout follows a changed screen size.
    RefreshOverlay();
    RefreshBanner();
}

// State is changed before the matching event is raised, so a handler that asks the network sees
// the new state. The unit reference stays valid because the batch belongs to DeliverEvents.
void SimulatedAdNetwork::Deliver(const Pending& pending) {
    const std::string& unit = pending.unit;
    switch (pending.answer) {
        case Answer::Initialized:
            initialized_ = true;
            events_.SdkInitialized.Invoke(unit);
            break;
        case Answer::Loaded:
            // Marked as loaded first, so a handler of the loaded event can show the unit at once.
            UnitsOf(pending.format).loaded.insert(unit);
            AnnounceLoaded(pending.format, unit);
            break;
        case Answer::Failed:
            AnnounceFailed(pending.format, unit, pending.error);
            break;
        case Answer::BannerShown:
            bannerShown_ = true;
            bannerUnit_ = unit;
            break;
        case Answer::BannerHidden:
            // A late hide of a replaced unit must not remove the current strip: after show A, show
            // B, hide A, the strip of B stays.
            if (unit == bannerUnit_) {
                bannerShown_ = false;
            }
            break;
        case Answer::InterstitialShown:
            PutUpOverlay(Overlay::Interstitial, unit);
            events_.InterstitialShown.Invoke(unit);
            break;
        case Answer::RewardedShown:
            PutUpOverlay(Overlay::Reward, unit);
            events_.RewardedVideoShown.Invoke(unit);
            break;
        case Answer::RewardedFailedToPlay:
            events_.RewardedVideoFailedToPlay.Invoke(unit, kFailedToPlay);
            break;
        case Answer::InterstitialDismissed:
            events_.InterstitialDismissed.Invoke(unit);
            break;
        case Answer::RewardReceived:
            events_.RewardedVideoReceivedReward.Invoke(unit, kRewardLabel, kRewardAmount);
            break;
        case Answer::RewardedClosed:
            events_.RewardedVideoClosed.Invoke(unit);
            break;
    }
}

// The countdown starts at the delivery that puts the advert up, not at the show call. The final
// refresh draws it before the shown event is raised.
void SimulatedAdNetwork::PutUpOverlay(Overlay overlay, std::string unit) {
    overlayQueued_ = false;
    overlay_ = overlay;
    overlayUnit_ = std::move(unit);
    overlayShownAt_ = now_;
    overlayCountdown_ = settings_.rewardCountdownSeconds;
    rewardEarned_ = false;
    RefreshOverlay();
}

void SimulatedAdNetwork::OnCloseClicked() {
    if (overlay_ == Overlay::None) {
        return;
    }
    // The state is cleared before anything is queued, so a second click finds no overlay and
    // cannot queue another reward or close.
    const Overlay closed = std::exchange(overlay_, Overlay::None);
    const bool earned = std::exchange(rewardEarned_, false);
    std::string unit = std::exchange(overlayUnit_, {});
    views_.HideOverlay();
    if (closed == Overlay::Interstitial) {
        Queue(0.0, Answer::InterstitialDismissed, std::move(unit));
        return;
    }
    if (earned) {
        // Queued ahead of the close with the same due time, so the reward event comes first. A
        // video closed before its countdown ends gets only the close event.
        Queue(0.0, Answer::RewardReceived, unit);
    }
    Queue(0.0, Answer::RewardedClosed, std::move(unit));
}

void SimulatedAdNetwork::RefreshOverlay() {
    // Until the views have an engine, nothing is drawn and the reward is not marked as earned.
    if (!views_.HasEngine()) {
        return;
    }
    if (overlay_ == Overlay::None) {
        views_.HideOverlay();
        return;
    }
    const bool reward = overlay_ == Overlay::Reward;
    // With a countdown of 5, shown at 10 and now at 12.3, 2.7 seconds are left and the message
    // says 3.
    const double secondsLeft = overlayCountdown_ - (now_ - overlayShownAt_);
    if (reward && secondsLeft <= kTimeTolerance) {
        rewardEarned_ = true;
    }
    // Rounding up keeps the message from reaching 0 early; the tolerance stops 3.0000005 from
    // showing as 4. Once the reward is earned the views ignore the seconds.
    views_.ShowOverlay(
        {reward, static_cast<long long>(std::ceil(secondsLeft - kTimeTolerance)), rewardEarned_});
}

// Draws only the final state, so a show and a hide delivered together do not flicker.
void SimulatedAdNetwork::RefreshBanner() {
    if (!views_.HasEngine()) {
        return;
    }
    if (bannerShown_) {
        views_.ShowBanner();
    } else {
        views_.HideBanner();
    }
}

}  // namespace engine
