// Engine::OpenUrl: the engine logs the address the platform resolves, opens that address, and
// warns with the platform's reason when it cannot.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioPort.hpp"
#include "engine/core/DebugLog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "engine/io/ResourceSource.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace {

// The headless back-end, with a resolution and a refusal of its own.
class UrlPlatform final : public engine::Platform {
public:
    std::string prefix;                  // put before addresses without a scheme
    std::optional<std::string> refusal;  // the reason every open fails with
    // Every address handed to OpenUrl in order, including those that were refused.
    std::vector<std::string> opened;

    engine::Vec2i ScreenSize() const override { return headless_.ScreenSize(); }
    float ScreenDensity() const override { return headless_.ScreenDensity(); }
    double NextFrameDuration() override { return headless_.NextFrameDuration(); }
    engine::PointerState SamplePointer() override { return headless_.SamplePointer(); }
    std::unique_ptr<engine::PreferenceStorage> OpenPreferenceStorage(
        engine::DebugLog& log) override {
        return headless_.OpenPreferenceStorage(log);
    }
    std::unique_ptr<engine::ResourceSource> OpenResources() const override {
        return headless_.OpenResources();
    }
    engine::LocalDateTime LocalNow() const override { return headless_.LocalNow(); }
    std::string ResolveUrl(std::string_view url) const override {
        return url.find(':') == std::string_view::npos ? prefix + std::string(url)
                                                       : std::string(url);
    }
    std::optional<std::string> OpenUrl(std::string_view url) override {
        // Recorded before the refusal is returned, so a test can see that the platform was asked
        // even when the open fails. An empty result means the address was opened.
        opened.emplace_back(url);
        return refusal;
    }
    bool IsDevelopmentBuild() const override { return true; }
    std::unique_ptr<engine::AudioPort> OpenAudio(engine::DebugLog& log) override {
        return headless_.OpenAudio(log);
    }
    void PollEvents() override {}
    bool PresentFrame(engine::Engine& engine) override { return headless_.PresentFrame(engine); }
    bool ShouldStop() const override { return false; }
    void Inspect(engine::Inspection& into) const override { headless_.Inspect(into); }

private:
    // Answers most of the interface, so that the engine runs as on the headless platform and the
    // two URL methods alone have behaviour worth testing.
    platform::headless::HeadlessPlatform headless_;
};

// For each case the engine resolves the address through the platform, logs the resolved form,
// passes that form on to be opened, and adds a warning if a reason comes back.
TEST(EngineOpenUrl, LogsAndOpensTheResolvedAddressAndWarnsWhenItCannot) {
    using engine::LogLevel;
    struct Case {
        const char* url;
        std::optional<std::string> refusal;
        std::string opened;
        std::vector<engine::LogLine> log;
    };
    // One case for each path: a relative address that gets the prefix, a full address whose space
    // must come through unescaped, and a refused one. The refused address still logs its normal
    // line first, so the warning is the second line.
    const std::vector<Case> cases{
        {"en/privacy_policy.html",
         std::nullopt,
         "file:///pages/en/privacy_policy.html",
         {{LogLevel::Normal, "open url: file:///pages/en/privacy_policy.html"}}},
        {"https://example.org/a b",
         std::nullopt,
         "https://example.org/a b",
         {{LogLevel::Normal, "open url: https://example.org/a b"}}},
        {"https://example.org/",
         "no browser",
         "https://example.org/",
         {{LogLevel::Normal, "open url: https://example.org/"},
          {LogLevel::Warning, "cannot open https://example.org/: no browser"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Made anew for each case and before the engine, which is built on it and is destroyed
        // first.
        UrlPlatform platform;
        platform.prefix = "file:///pages/";
        platform.refusal = c.refusal;
        engine::Engine engine(platform);
        // Takes out whatever was logged while the engine was being made, so the comparison below
        // sees the lines of OpenUrl alone.
        engine.Log().TakeLines();
        engine.OpenUrl(c.url);
        EXPECT_EQ(platform.opened, std::vector<std::string>{c.opened});
        EXPECT_EQ(engine.Log().TakeLines(), c.log);
    }
}

}  // namespace
