// The simulated ad network: a time-ordered queue of answers, a fill and play-failure draw per
// call, and the overlay and banner objects that stand in for the adverts.
#include "engine/sdk/SimulatedAdNetwork.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

// The first two are errors of a request, the third is that of a rewarded video that was taken for
// a show but did not play.
constexpr const char* kNoFill = "no fill";
constexpr const char* kUnknownUnit = "unknown ad unit";
constexpr const char* kFailedToPlay = "failed to play";
constexpr const char* kRewardLabel = "coin";
constexpr float kRewardAmount = 1.0F;

// Frame times are sums of frame durations; a due time a rounding error away counts as reached.
constexpr double kTimeTolerance = 1e-6;

constexpr Color kBackdropColor{0.08F, 0.08F, 0.12F, 0.94F};
constexpr Color kButtonColor{0.92F, 0.92F, 0.92F, 1.0F};
constexpr Color kDarkTextColor{0.1F, 0.1F, 0.1F, 1.0F};
constexpr Color kBannerColor{0.85F, 0.9F, 1.0F, 1.0F};

// With a seed, the same calls in the same order draw the same fills and failures in every run.
std::mt19937 MakeGenerator(const std::optional<std::uint32_t>& seed) {
    if (seed) {
        return std::mt19937(*seed);
    }
    std::random_device device;
    return std::mt19937(device());
}

// Needs a current engine; the refresh methods check for one before they come here.
Vec2 ScreenPixels() {
    const Vec2i size = Engine::Current().GetScreen().Size();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

// The handle is dereferenced unchecked, so callers make sure first that the object is alive.
void Place(const ObjectHandle& handle, Vec2 at, Vec2 size) {
    GameObject& node = *handle;
    node.SetLocalPosition({at.x, at.y, 0.0F});
    node.SetSize(size);
}

// The canvas covers the screen with one canvas unit per pixel.
void FitCanvasToScreen(GameObject& root, Vec2 screen) {
    if (auto* canvas = root.GetComponent<Canvas>()) {
        canvas->referenceSize = screen;
        canvas->Refresh();
    }
}

std::string CountdownText(double secondsLeft) {
    // Rounds up, so 4.2 seconds left read as 5. The tolerance keeps 5.0000003, a rounding error
    // above 5, from reading as 6.
    const auto whole = static_cast<long long>(std::ceil(secondsLeft - kTimeTolerance));
    return "Sample video \u2014 reward in " + std::to_string(whole) + " s";
}

}  // namespace

// One lost part makes the whole set count as dead, so the refresh rebuilds all of it rather than
// dereference an empty handle.
bool SimulatedAdNetwork::OverlayObjects::Alive() const {
    return root && background && title && message && closeButton && closeLabel;
}

bool SimulatedAdNetwork::BannerObjects::Alive() const {
    return root && strip && label;
}

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings)
    : settings_(settings),
      generator_(MakeGenerator(settings.seed)),
      self_(std::make_shared<SimulatedAdNetwork*>(this)) {}

// The scene objects belong to the world, which may already be gone; their handlers see self_
// expire and do nothing.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// A seed restarts the random sequence, even when it is the same seed as before; without one the
// sequence goes on. Answers already queued keep their due times, and an overlay that is up keeps
// its countdown.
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
    // Adds to the units of earlier calls and takes effect at once, so a request later in the same
    // frame already finds them.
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

void SimulatedAdNetwork::Request(Format format, std::string_view adUnitId) {
    std::string unit(adUnitId);
    // An unregistered unit fails without a draw, so it does not shift the random results of the
    // requests after it.
    if (!UnitsOf(format).registered.contains(adUnitId)) {
        Queue(settings_.delaySeconds, Answer::Failed, std::move(unit), format, kUnknownUnit);
        return;
    }
    // Drawn now, so that the answers follow the order of the calls.
    if (Draw() < settings_.fillRate) {
        Queue(settings_.delaySeconds, Answer::Loaded, std::move(unit), format);
    } else {
        Queue(settings_.delaySeconds, Answer::Failed, std::move(unit), format, kNoFill);
    }
}

void SimulatedAdNetwork::AnnounceLoaded(Format format, const std::string& unit) {
    switch (format) {
        case Format::Banner:
            events_.AdLoaded.Invoke(unit, kBannerHeight);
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

// A show needs a loaded unit at the time of the call, while a hide is queued regardless. Showing
// does not use up the loaded banner, so it can be hidden and shown again without a new request.
void SimulatedAdNetwork::ShowBanner(std::string_view adUnitId, bool show) {
    if (show && !UnitsOf(Format::Banner).loaded.contains(adUnitId)) {
        return;
    }
    Queue(0.0, show ? Answer::BannerShown : Answer::BannerHidden, std::string(adUnitId));
}

// Success uses up the loaded advert, so the next show of that unit needs another request.
// overlayQueued_ covers the gap between an accepted show and the delivery that puts the overlay
// up, when overlay_ is still None.
bool SimulatedAdNetwork::TakeForShow(Format format, std::string_view adUnitId) {
    // One full-screen advert at a time; a show over another is ignored like an unloaded one.
    if (overlay_ != Overlay::None || overlayQueued_) {
        return false;
    }
    auto& loaded = UnitsOf(format).loaded;
    const auto found = loaded.find(adUnitId);
    if (found == loaded.end()) {
        return false;
    }
    loaded.erase(found);
    return true;
}

void SimulatedAdNetwork::ShowInterstitial(std::string_view adUnitId) {
    if (!TakeForShow(Format::Interstitial, adUnitId)) {
        return;
    }
    overlayQueued_ = true;
    Queue(0.0, Answer::InterstitialShown, std::string(adUnitId));
}

void SimulatedAdNetwork::ShowRewardedVideo(std::string_view adUnitId, std::string_view customData) {
    (void)customData;
    if (!TakeForShow(Format::Rewarded, adUnitId)) {
        return;
    }
    // A video that fails to play has still used up its load, but it leaves overlayQueued_ off, so
    // another advert can be shown right away.
    if (Draw() < settings_.playFailRate) {
        Queue(0.0, Answer::RewardedFailedToPlay, std::string(adUnitId));
        return;
    }
    overlayQueued_ = true;
    Queue(0.0, Answer::RewardedShown, std::string(adUnitId));
}

// Inserts by due time, behind entries due at the same moment, so equal times are delivered in the
// order they were queued. Delays count from the last delivery: with now_ at 10, a delay of 0.5 is
// due at 10.5, and a negative one counts as 0.
void SimulatedAdNetwork::Queue(double delaySeconds, Answer answer, std::string unit, Format format,
                               const char* error) {
    Pending pending{now_ + std::max(0.0, delaySeconds), answer, std::move(unit), format, error};
    const auto at =
        std::upper_bound(queue_.begin(), queue_.end(), pending.due,
                         [](double due, const Pending& queued) { return due < queued.due; });
    queue_.insert(at, std::move(pending));
}

double SimulatedAdNetwork::Draw() {
    // The generator yields 32-bit values, so the quotient lies in [0, 1) and never reaches 1. As
    // callers test with "<", a rate of 1 always succeeds and a rate of 0 never does.
    return static_cast<double>(generator_()) / 4294967296.0;
}

void SimulatedAdNetwork::DeliverEvents(double unscaledNow) {
    // Set before any handler runs, so what handlers queue is timed from this delivery.
    now_ = unscaledNow;
    // What handlers queue now waits for the next delivery.
    const auto firstLater = std::find_if(queue_.begin(), queue_.end(), [&](const Pending& p) {
        // The queue is sorted, so the first entry not yet due ends the due ones. An entry due at
        // 10.5 is delivered at 10.4999999.
        return p.due > unscaledNow + kTimeTolerance;
    });
    // Moved out before the first handler runs, because a handler that queues an answer changes
    // queue_ and would invalidate iterators into it.
    std::vector<Pending> due(std::make_move_iterator(queue_.begin()),
                             std::make_move_iterator(firstLater));
    queue_.erase(queue_.begin(), firstLater);
    for (Pending& pending : due) {
        Deliver(pending);
    }
    // Refreshed on each delivery, even one without events, so that the countdown advances and the
    // layout follows a change of screen size.
    RefreshOverlay();
    RefreshBanner();
}

void SimulatedAdNetwork::Deliver(const Pending& pending) {
    const std::string& unit = pending.unit;
    switch (pending.answer) {
        case Answer::Initialized:
            initialized_ = true;
            events_.SdkInitialized.Invoke(unit);
            break;
        case Answer::Loaded:
            // Marked before the event, so a handler can show the advert straight from its loaded
            // callback.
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
            // Only the unit on display can be hidden: after showing A and then B, hiding A leaves
            // B up.
            if (unit == bannerUnit_) {
                bannerShown_ = false;
            }
            break;
        case Answer::InterstitialShown:
            // The overlay goes up before the event, so handlers already find it in place and a
            // further show from them is ignored.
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

void SimulatedAdNetwork::PutUpOverlay(Overlay overlay, std::string unit) {
    overlayQueued_ = false;
    overlay_ = overlay;
    overlayUnit_ = std::move(unit);
    overlayShownAt_ = now_;
    // Copied, so that a later SetSettings does not change the countdown of a video already
    // running.
    overlayCountdown_ = settings_.rewardCountdownSeconds;
    rewardEarned_ = false;
    RefreshOverlay();
}

// Runs inside the button's click, so it only queues the closing events, which go out with the next
// delivery. The state is cleared at once: a second click finds no overlay and returns, and a new
// show is accepted even before the closing events arrive.
void SimulatedAdNetwork::OnCloseClicked() {
    if (overlay_ == Overlay::None) {
        return;
    }
    const Overlay closed = std::exchange(overlay_, Overlay::None);
    const bool earned = std::exchange(rewardEarned_, false);
    std::string unit = std::exchange(overlayUnit_, {});
    if (overlayObjects_.root) {
        overlayObjects_.root->SetActive(false);
    }
    if (closed == Overlay::Interstitial) {
        Queue(0.0, Answer::InterstitialDismissed, std::move(unit));
        return;
    }
    if (earned) {
        // Both entries are due at the same time, so queueing the reward first is what delivers it
        // before the close. A video closed before its countdown ends gives the close alone.
        Queue(0.0, Answer::RewardReceived, unit);
    }
    Queue(0.0, Answer::RewardedClosed, std::move(unit));
}

void SimulatedAdNetwork::RefreshOverlay() {
    // Without an engine there is no world or screen to draw on; the queue and its events work all
    // the same.
    if (!Engine::HasCurrent()) {
        return;
    }
    if (overlay_ == Overlay::None) {
        if (overlayObjects_.root) {
            overlayObjects_.root->SetActive(false);
        }
        return;
    }
    if (!overlayObjects_.Alive()) {
        BuildOverlay();
    }
    const Vec2 screen = ScreenPixels();
    // Sizes are laid out for a short side of 1080 pixels. On a 720 by 1280 screen unit is 2/3,
    // which makes the close button 240 by 80.
    const float unit = std::min(screen.x, screen.y) / 1080.0F;
    const bool reward = overlay_ == Overlay::Reward;
    const double secondsLeft = overlayCountdown_ - (now_ - overlayShownAt_);
    // Stays set until the overlay is closed. With a countdown of 5 shown at 100, there are 1.8
    // seconds left at 103.2, and the reward is earned at 105. A countdown of 0 earns it on the
    // first refresh, before the shown event.
    if (reward && secondsLeft <= kTimeTolerance) {
        rewardEarned_ = true;
    }

    Place(overlayObjects_.background, {}, screen);
    Place(overlayObjects_.title, {0.0F, screen.y * 0.2F}, {screen.x * 0.9F, 140.0F * unit});
    Place(overlayObjects_.message, {}, {screen.x * 0.9F, 100.0F * unit});
    Place(overlayObjects_.closeButton, {0.0F, -screen.y * 0.25F}, {360.0F * unit, 120.0F * unit});
    // The label is a child of the button, so its zero position is relative to the button, not the
    // screen.
    Place(overlayObjects_.closeLabel, {}, {360.0F * unit, 120.0F * unit});
    overlayObjects_.title->GetComponent<Text>()->fontSize = 96.0F * unit;
    overlayObjects_.closeLabel->GetComponent<Text>()->fontSize = 64.0F * unit;
    auto* message = overlayObjects_.message->GetComponent<Text>();
    message->fontSize = 56.0F * unit;
    message->text = rewardEarned_ ? std::string("Sample video \u2014 reward earned")
                                  : CountdownText(secondsLeft);
    // The text is set for an interstitial too, but only a rewarded video shows it.
    overlayObjects_.message->SetActive(reward);

    GameObject& root = *overlayObjects_.root;
    FitCanvasToScreen(root, screen);
    root.SetActive(true);
}

void SimulatedAdNetwork::RefreshBanner() {
    if (!Engine::HasCurrent()) {
        return;
    }
    if (!bannerShown_) {
        // The objects are kept inactive rather than destroyed, so showing the banner again reuses
        // them.
        if (bannerObjects_.root) {
            bannerObjects_.root->SetActive(false);
        }
        return;
    }
    if (!bannerObjects_.Alive()) {
        BuildBanner();
    }
    const Vec2 screen = ScreenPixels();
    const Vec2 size{kBannerWidth, kBannerHeight};
    // Positions count from the screen's centre. A strip 50 high on a screen 1000 high gets y =
    // -475 and so spans -500 to -450, flush with the bottom edge.
    Place(bannerObjects_.strip, {0.0F, (kBannerHeight - screen.y) * 0.5F}, size);
    Place(bannerObjects_.label, {}, size);
    GameObject& root = *bannerObjects_.root;
    FitCanvasToScreen(root, screen);
    root.SetActive(true);
}

void SimulatedAdNetwork::BuildOverlay() {
    // The world owns these objects and the network keeps only handles, so they can vanish with
    // their scene. The next refresh then builds them anew, and the countdown goes on, as its start
    // time is kept here.
    World& world = Engine::Current().GetWorld();
    // Whatever is left of a half-destroyed overlay goes with its root.
    world.Destroy(overlayObjects_.root);

    GameObject& root = world.CreateObject("AdOverlay");
    // Hooks wait until the first layout has been applied.
    root.SetActive(false);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kOverlaySortingOrder;
    canvas.blocksLowerCanvases = true;
    const ObjectHandle parent = root.Handle();

    GameObject& background = world.CreateObject("AdOverlayBackground", parent);
    background.AddComponent<Image>().color = kBackdropColor;

    GameObject& title = world.CreateObject("AdOverlayTitle", parent);
    title.AddComponent<Text>("Sample advert");

    GameObject& message = world.CreateObject("AdOverlayMessage", parent);
    // Left empty because RefreshOverlay writes the text and its size on every pass.
    message.AddComponent<Text>();

    GameObject& closeButton = world.CreateObject("AdCloseButton", parent);
    closeButton.AddComponent<Image>().color = kButtonColor;
    // The handler holds a weak reference because a shared one would keep self_ alive after the
    // network, and a click would then follow a pointer to a destroyed object.
    closeButton.AddComponent<Button>([weak = std::weak_ptr<SimulatedAdNetwork*>(self_)] {
        if (const auto self = weak.lock()) {
            (*self)->OnCloseClicked();
        }
    });
    GameObject& closeLabel = world.CreateObject("AdCloseButtonLabel", closeButton.Handle());
    closeLabel.AddComponent<Text>("Close").color = kDarkTextColor;

    overlayObjects_ = {parent,           background.Handle(),  title.Handle(),
                       message.Handle(), closeButton.Handle(), closeLabel.Handle()};
}

void SimulatedAdNetwork::BuildBanner() {
    World& world = Engine::Current().GetWorld();
    world.Destroy(bannerObjects_.root);

    GameObject& root = world.CreateObject("AdBannerCanvas");
    // Inactive until RefreshBanner has placed the parts and fitted the canvas.
    root.SetActive(false);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kBannerSortingOrder;

    GameObject& strip = world.CreateObject("BannerAd", root.Handle());
    auto& image = strip.AddComponent<Image>();
    image.color = kBannerColor;
    // The strip leaves the game's input alone: only the overlays take the pointer.
    image.raycastTarget = false;
    GameObject& label = world.CreateObject("BannerAdText", strip.Handle());
    // The font size is fixed here, as the strip keeps its size in pixels on every screen, unlike
    // the overlay's parts.
    auto& text = label.AddComponent<Text>("Sample banner advert", 28.0F);
    text.color = kDarkTextColor;

    bannerObjects_ = {root.Handle(), strip.Handle(), label.Handle()};
}

}  // namespace engine
