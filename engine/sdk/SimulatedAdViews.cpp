// The simulated adverts' scene objects: built on first show, laid out for the screen at every
// show, hidden rather than destroyed.
#include "engine/sdk/SimulatedAdViews.hpp"

#include <algorithm>
#include <string>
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

constexpr Color kBackdropColor{0.08F, 0.08F, 0.12F, 0.94F};
constexpr Color kButtonColor{0.92F, 0.92F, 0.92F, 1.0F};
constexpr Color kDarkTextColor{0.1F, 0.1F, 0.1F, 1.0F};
constexpr Color kBannerColor{0.85F, 0.9F, 1.0F, 1.0F};

// Read anew at each show, so a rotated or resized screen is picked up by the next layout.
Vec2 ScreenPixels(Engine& engine) {
    const Vec2i size = engine.GetScreen().Size();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

// The position is relative to the parent. The handle is dereferenced unchecked, so callers first
// rebuild whatever is no longer alive.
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

// The check lets a hide come before the first build or after the world has destroyed the objects.
void Hide(const ObjectHandle& root) {
    if (root) {
        root->SetActive(false);
    }
}

}  // namespace

// One missing object makes the whole set count as gone, and the next show rebuilds all of it
// instead of patching the gap.
bool SimulatedAdViews::OverlayObjects::Alive() const {
    return root && background && title && message && closeButton && closeLabel;
}

bool SimulatedAdViews::BannerObjects::Alive() const {
    return root && strip && label;
}

// self_ holds a pointer to this object in shared ownership; the close button keeps only a weak
// reference to it, which is how it can tell that the views are gone.
SimulatedAdViews::SimulatedAdViews(std::function<void()> onClose)
    : onClose_(std::move(onClose)), self_(std::make_shared<SimulatedAdViews*>(this)) {}

// The scene objects belong to the world, which may already be gone; the close button's handler
// sees self_ expire and does nothing.
SimulatedAdViews::~SimulatedAdViews() = default;

// Runs on each delivery while an advert is up, so it reuses the built objects and only updates
// layout and text.
void SimulatedAdViews::ShowOverlay(const OverlayContent& content) {
    if (engine_ == nullptr) {
        return;
    }
    if (!overlay_.Alive()) {
        BuildOverlay();
    }
    const Vec2 screen = ScreenPixels(*engine_);
    // Sizes are written for a shorter side of 1080 pixels. A 720 by 1280 screen gives a unit of
    // about 0.667, which makes the close button 240 by 80.
    const float unit = std::min(screen.x, screen.y) / 1080.0F;

    Place(overlay_.background, {}, screen);
    Place(overlay_.title, {0.0F, screen.y * 0.2F}, {screen.x * 0.9F, 140.0F * unit});
    Place(overlay_.message, {}, {screen.x * 0.9F, 100.0F * unit});
    // Vertical places are shares of the screen's height: at 1920 pixels the button sits 480 below
    // the middle and the title 384 above it.
    Place(overlay_.closeButton, {0.0F, -screen.y * 0.25F}, {360.0F * unit, 120.0F * unit});
    Place(overlay_.closeLabel, {}, {360.0F * unit, 120.0F * unit});
    overlay_.title->GetComponent<Text>()->fontSize = 96.0F * unit;
    overlay_.closeLabel->GetComponent<Text>()->fontSize = 64.0F * unit;
    auto* message = overlay_.message->GetComponent<Text>();
    message->fontSize = 56.0F * unit;
    message->text = content.earned ? std::string("Sample video \u2014 reward earned")
                                   : "Sample video \u2014 reward in " +
                                         std::to_string(content.secondsLeft) + " s";
    // An interstitial has no reward, so its message line is hidden, whatever text was just set.
    overlay_.message->SetActive(content.reward);

    GameObject& root = *overlay_.root;
    FitCanvasToScreen(root, screen);
    // Activated last, when text, sizes and canvas are all in place.
    root.SetActive(true);
}

// Hiding the root takes its children with it and keeps them for the next show.
void SimulatedAdViews::HideOverlay() {
    Hide(overlay_.root);
}

void SimulatedAdViews::ShowBanner() {
    if (engine_ == nullptr) {
        return;
    }
    if (!banner_.Alive()) {
        BuildBanner();
    }
    const Vec2 screen = ScreenPixels(*engine_);
    const float density = engine_->GetScreen().Density();
    // The strip scales with pixel density, not with screen size as the overlay does, so a density
    // of 3 makes it three times its base width and height in pixels.
    const Vec2 size{kBannerWidth * density, kBannerHeight * density};
    // Puts the strip's lower edge on the screen's lower edge: with a 1920 high screen and a strip
    // of 150, the centre is at -885 and the strip spans -960 to -810.
    Place(banner_.strip, {0.0F, (size.y - screen.y) * 0.5F}, size);
    Place(banner_.label, {}, size);
    banner_.label->GetComponent<Text>()->fontSize = kBannerFontSize * density;
    GameObject& root = *banner_.root;
    FitCanvasToScreen(root, screen);
    root.SetActive(true);
}

void SimulatedAdViews::HideBanner() {
    Hide(banner_.root);
}

// Needs engine_ to be set, which ShowOverlay checks. Places and font sizes are left to
// ShowOverlay, which applies them right after the build.
void SimulatedAdViews::BuildOverlay() {
    World& world = engine_->GetWorld();
    // Whatever is left of a half-destroyed overlay goes with its root.
    world.Destroy(overlay_.root);

    GameObject& root = world.CreateObject("AdOverlay");
    // Hooks wait until the first layout has been applied.
    root.SetActive(false);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kOverlaySortingOrder;
    // Keeps input from the canvases underneath while an advert is up; the banner's canvas leaves
    // this alone.
    canvas.blocksLowerCanvases = true;
    const ObjectHandle parent = root.Handle();

    GameObject& background = world.CreateObject("AdOverlayBackground", parent);
    background.AddComponent<Image>().color = kBackdropColor;

    GameObject& title = world.CreateObject("AdOverlayTitle", parent);
    title.AddComponent<Text>("Sample advert");

    GameObject& message = world.CreateObject("AdOverlayMessage", parent);
    // Starts without text, since ShowOverlay writes the countdown or the earned line at each call.
    message.AddComponent<Text>();

    GameObject& closeButton = world.CreateObject("AdCloseButton", parent);
    closeButton.AddComponent<Image>().color = kButtonColor;
    Button& close =
        closeButton.AddComponent<Button>([weak = std::weak_ptr<SimulatedAdViews*>(self_)] {
            if (const auto self = weak.lock()) {
                (*self)->onClose_();
            }
        });
    // A phone's back key closes an advert, as a real network's does; Escape and B do here.
    close.backsOut = true;
    // A child of the button, so the label's zero offset centres it there and it moves along with
    // the button.
    GameObject& closeLabel = world.CreateObject("AdCloseButtonLabel", closeButton.Handle());
    closeLabel.AddComponent<Text>("Close").color = kDarkTextColor;

    // The handles are listed in the order of the struct's members. Two swapped ones would still
    // compile and put the layout on the wrong objects.
    overlay_ = {parent,           background.Handle(),  title.Handle(),
                message.Handle(), closeButton.Handle(), closeLabel.Handle()};
}

// Also relies on its caller for the engine check and the layout.
void SimulatedAdViews::BuildBanner() {
    World& world = engine_->GetWorld();
    world.Destroy(banner_.root);

    GameObject& root = world.CreateObject("AdBannerCanvas");
    // Kept inactive until ShowBanner has placed the strip and fitted the canvas.
    root.SetActive(false);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kBannerSortingOrder;

    GameObject& strip = world.CreateObject("BannerAd", root.Handle());
    auto& image = strip.AddComponent<Image>();
    image.color = kBannerColor;
    // The strip leaves the game's input alone: only the overlays take the pointer.
    image.raycastTarget = false;
    GameObject& label = world.CreateObject("BannerAdText", strip.Handle());
    // The base font size is only a starting value; ShowBanner replaces it with the one scaled by
    // density.
    auto& text = label.AddComponent<Text>("Sample banner advert", kBannerFontSize);
    text.color = kDarkTextColor;

    banner_ = {root.Handle(), strip.Handle(), label.Handle()};
}

}  // namespace engine
