// A scripted ad SDK for the ad tests: records every call with its arguments as one line of text
// and never answers by itself; a test fires events between frames through Events().
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sdk/AdSdk.hpp"

namespace ads_test {

// Turns the requests the game makes of the ad SDK into lines of text in call order, so a test can
// compare a whole exchange as plain strings. Arguments are written into the line before the call
// returns, so the views and spans passed in need not outlive it. Asking for the native object's
// name and delivering events leave no line. A test usually drives the game, then takes the lines,
// which also empties the list for its next phase.
class FakeAdSdk final : public engine::AdSdk {
public:
    void Initialize(const engine::AdSdkConfiguration& configuration) override {
        // Only the number of mediated networks is kept, as in "level=info networks=2"; a change in
        // which networks are configured does not alter the line.
        calls.push_back("Initialize " + configuration.adUnitId +
                        " level=" + LevelName(configuration.logLevel) +
                        " networks=" + std::to_string(configuration.mediatedNetworks.size()));
    }
    void RegisterBannerUnits(std::span<const std::string> units) override {
        calls.push_back("RegisterBannerUnits " + Join(units));
    }
    void RegisterInterstitialUnits(std::span<const std::string> units) override {
        calls.push_back("RegisterInterstitialUnits " + Join(units));
    }
    void RegisterRewardedVideoUnits(std::span<const std::string> units) override {
        calls.push_back("RegisterRewardedVideoUnits " + Join(units));
    }
    void RequestBanner(std::string_view adUnitId, engine::BannerPosition position,
                       engine::AdSize maxSize) override {
        // Every position other than BottomCenter reads "elsewhere", so the line cannot tell those
        // positions apart.
        calls.push_back(
            "RequestBanner " + std::string(adUnitId) +
            (position == engine::BannerPosition::BottomCenter ? " bottom-centre" : " elsewhere") +
            " " + std::to_string(maxSize.width) + "x" + std::to_string(maxSize.height));
    }
    void ShowBanner(std::string_view adUnitId, bool show) override {
        calls.push_back("ShowBanner " + std::string(adUnitId) + (show ? " show" : " hide"));
    }
    void RequestInterstitial(std::string_view adUnitId, std::string_view keywords,
                             std::string_view userDataKeywords) override {
        // The quotes keep an empty argument visible: without keywords the line holds keywords=''
        // instead of a gap.
        calls.push_back("RequestInterstitial " + std::string(adUnitId) + " keywords='" +
                        std::string(keywords) + "' userData='" + std::string(userDataKeywords) +
                        "'");
    }
    void ShowInterstitial(std::string_view adUnitId) override {
        calls.push_back("ShowInterstitial " + std::string(adUnitId));
    }
    void RequestRewardedVideo(const engine::RewardedVideoRequest& request) override {
        // The coordinates have the format of std::to_string, which expected lines must match.
        calls.push_back(
            "RequestRewardedVideo " + request.adUnitId + " keywords='" + request.keywords +
            "' userData='" + request.userDataKeywords + "' at=" + std::to_string(request.latitude) +
            "," + std::to_string(request.longitude) + " customer='" + request.customerId + "'");
    }
    void ShowRewardedVideo(std::string_view adUnitId, std::string_view customData) override {
        calls.push_back("ShowRewardedVideo " + std::string(adUnitId) + " data='" +
                        std::string(customData) + "'");
    }
    std::string NativeAdObjectName() const override { return nativeAdObjectName; }
    void DeliverEvents(double /*unscaledNow*/) override {}

    // The calls since the last take, oldest first.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    // Reading this directly leaves the lines in place, while TakeCalls moves them out and leaves
    // it empty.
    std::vector<std::string> calls;
    std::string nativeAdObjectName;

private:
    static std::string LevelName(engine::AdSdkConfiguration::LogLevel level) {
        switch (level) {
            case engine::AdSdkConfiguration::LogLevel::Debug:
                return "debug";
            case engine::AdSdkConfiguration::LogLevel::Info:
                return "info";
            case engine::AdSdkConfiguration::LogLevel::None:
                return "none";
        }
        // Reached only by a value that matches none of the cases above.
        return "?";
    }
    static std::string Join(std::span<const std::string> units) {
        std::string text = "[";
        for (std::size_t i = 0; i < units.size(); ++i) {
            // The comma goes before each unit but the first: "a" and "b" give "[a,b]", and no
            // units give "[]".
            text += (i == 0 ? "" : ",") + units[i];
        }
        return text + "]";
    }
};

}  // namespace ads_test
