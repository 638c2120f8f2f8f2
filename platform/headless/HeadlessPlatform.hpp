// The headless back-end: fixed frame times, a scripted pointer, no drawing. It is also the
// template for a new back-end: every call of engine::Platform is here, each in a few lines.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Platform.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "engine/io/ResourceSource.hpp"
#include "engine/ui/ShownButtons.hpp"
#include "platform/headless/HeadlessAudio.hpp"

namespace platform::headless {

struct HeadlessOptions {
    engine::Vec2i screen{1080, 1920};
    // Pixels per density-independent pixel.
    float density = 1.0F;
    double frameDuration = 1.0 / 60.0;
    std::filesystem::path assetRoot;
    // None: an in-memory store, fresh for each engine.
    std::optional<std::filesystem::path> prefsFile;
    bool developmentBuild = true;
    // What the device would say its preferred languages are.
    std::vector<std::string> languages;
    // The link the game is opened with, as a page's address would carry it.
    std::optional<std::string> launchLink;
    // What the system says about reduced motion.
    bool reducedMotion = false;
    // Keeps an accessible layer as a page would: takes the shown buttons.
    bool accessibleLayer = false;
    // How many frames apart the layer is brought up to date.
    int layerFramesApart = 1;
};

class HeadlessPlatform final : public engine::Platform {
public:
    explicit HeadlessPlatform(HeadlessOptions options = {});

    engine::Vec2i ScreenSize() const override { return options_.screen; }
    float ScreenDensity() const override { return options_.density; }
    double NextFrameDuration() override { return options_.frameDuration; }
    engine::PointerState SamplePointer() override;
    engine::KeyActions SampleKeys() override;
    std::unique_ptr<engine::PreferenceStorage> OpenPreferenceStorage(
        engine::DebugLog& log) override;
    std::unique_ptr<engine::ResourceSource> OpenResources() const override {
        return engine::FolderResources(options_.assetRoot);
    }
    engine::LocalDateTime LocalNow() const override;
    // Addresses stay as given; opening one only records it.
    std::string ResolveUrl(std::string_view url) const override { return std::string(url); }
    std::optional<std::string> OpenUrl(std::string_view url) override;
    // Kept for the snapshot, as if copied.
    engine::ShareOutcome ShareText(std::string_view text) override;
    std::optional<std::string> TakeLaunchLink() override {
        return std::exchange(options_.launchLink, std::nullopt);
    }
    bool IsDevelopmentBuild() const override { return options_.developmentBuild; }
    std::vector<std::string> PreferredLanguages() const override { return options_.languages; }
    bool PrefersReducedMotion() const override { return options_.reducedMotion; }
    bool KeepsAccessibleLayer() const override { return options_.accessibleLayer; }
    int AccessibleLayerFramesApart() const override { return options_.layerFramesApart; }
    void ShowButtons(std::span<const engine::ShownButton> buttons) override {
        shownButtons_.assign(buttons.begin(), buttons.end());
    }
    void Announce(std::string_view text) override { announcements_.emplace_back(text); }
    bool TakeFieldReadRequest() override { return std::exchange(fieldReadRequested_, false); }
    // As the page's key would.
    void RequestFieldRead() { fieldReadRequested_ = true; }
    // The latest list handed over, and every announcement, oldest first.
    const std::vector<engine::ShownButton>& ShownButtons() const { return shownButtons_; }
    std::vector<std::string>& Announcements() { return announcements_; }
    // Records what is played instead of playing it.
    std::unique_ptr<engine::AudioPort> OpenAudio(engine::DebugLog& log) override;
    // No window: nothing to poll, nothing drawn, and only the caller stops the frames.
    void PollEvents() override {}
    bool PresentFrame(engine::Engine& /*engine*/) override { return false; }
    bool ShouldStop() const override { return false; }
    // The addresses it was asked to open.
    void Inspect(engine::Inspection& into) const override;

    void SetScreenSize(engine::Vec2i size) { options_.screen = size; }
    void SetScreenDensity(float density) { options_.density = density; }
    void SetFrameDuration(double seconds) { options_.frameDuration = seconds; }

    // The pointer events take effect at the next frame. Presses are a finger's unless told
    // otherwise, so that recorded sessions replay as they were played.
    void SetPointerKind(engine::PointerKind kind) { pointerKind_ = kind; }
    engine::PointerKind PointerKind() const { return pointerKind_; }
    void PointerDown(engine::Vec2 position);
    void PointerMove(engine::Vec2 position);
    void PointerUp(engine::Vec2 position);
    // A key action for the next frame.
    void Key(engine::KeyAction action) { keys_.Push(action); }

    // A fixed local clock for tests; none follows the system clock.
    void SetLocalNow(std::optional<engine::LocalDateTime> now) { localNow_ = now; }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // What the engine played and buzzed, oldest first; a test may empty it.
    AudioRecord& Sounds() { return sounds_; }

private:
    HeadlessOptions options_;
    engine::PointerState pointer_;
    engine::KeyActions keys_;
    engine::PointerKind pointerKind_ = engine::PointerKind::Finger;
    std::optional<engine::LocalDateTime> localNow_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> sharedTexts_;
    AudioRecord sounds_;
    std::vector<engine::ShownButton> shownButtons_;
    std::vector<std::string> announcements_;
    bool fieldReadRequested_ = false;
};

}  // namespace platform::headless
