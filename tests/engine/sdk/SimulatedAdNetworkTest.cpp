// The simulated ad network driven through the engine's frames: answers between frames after the
// delay, fill and play-failure rates, the overlays and their close button, the banner strip.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/SimulatedAdNetwork.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/TestEngine.hpp"

namespace {

using engine::SimulatedAdNetwork;
using Events = std::vector<std::string>;

// One id for each format that Rig registers. The three must differ, because some cases pass an id
// under a format it was not registered for and expect it to be refused.
const std::string kBanner = "banner-unit";
const std::string kInterstitial = "interstitial-unit";
const std::string kReward = "reward-unit";

// Frames of a quarter second keep every sum of frame times exact.
constexpr double kFrame = 0.25;

std::string Num(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Lets table-driven cases pick a request method through Rig::Request. A new value needs its own
// branch in the switch there, which has no default.
enum class Format { Banner, Interstitial, Rewarded };

// Baseline settings with chance taken out: a fill rate of 1.0 fills each request for a registered
// unit, and a play-failure rate of 0.0 lets each video play. At 0.25 s a frame, the 1 s delay
// lasts 4 frames and the 2 s countdown 8 frames. Tests copy this and change single fields, so
// changing a value here moves the frame counts written in them.
SimulatedAdNetwork::Settings Certain() {
    SimulatedAdNetwork::Settings settings;
    settings.fillRate = 1.0;
    settings.playFailRate = 0.0;
    settings.delaySeconds = 1.0;
    settings.rewardCountdownSeconds = 2.0;
    settings.seed = 1U;
    return settings;
}

// Records every event of the network as one line, in the order delivered.
void RecordEvents(engine::AdSdkEvents& sdk, Events& log) {
    using S = const std::string&;
    // The handlers hold the log by reference and append to that same vector. Emptying it in place,
    // as Rig::Take does, keeps the subscriptions working, but the vector must not move to another
    // address.
    sdk.SdkInitialized.Subscribe([&log](S u) { log.push_back("SdkInitialized " + u); });
    // The number goes through Num, so the 320 by 50 banner requested by Rig is logged as "AdLoaded
    // banner-unit 50".
    sdk.AdLoaded.Subscribe([&log](S u, float h) { log.push_back("AdLoaded " + u + " " + Num(h)); });
    sdk.AdFailed.Subscribe([&log](S u, S e) { log.push_back("AdFailed " + u + " " + e); });
    sdk.AdClicked.Subscribe([&log](S u) { log.push_back("AdClicked " + u); });
    sdk.AdExpanded.Subscribe([&log](S u) { log.push_back("AdExpanded " + u); });
    sdk.AdCollapsed.Subscribe([&log](S u) { log.push_back("AdCollapsed " + u); });
    sdk.InterstitialLoaded.Subscribe([&log](S u) { log.push_back("InterstitialLoaded " + u); });
    sdk.InterstitialFailed.Subscribe(
        [&log](S u, S e) { log.push_back("InterstitialFailed " + u + " " + e); });
    sdk.InterstitialDismissed.Subscribe(
        [&log](S u) { log.push_back("InterstitialDismissed " + u); });
    sdk.InterstitialShown.Subscribe([&log](S u) { log.push_back("InterstitialShown " + u); });
    sdk.InterstitialClicked.Subscribe([&log](S u) { log.push_back("InterstitialClicked " + u); });
    sdk.RewardedVideoLoaded.Subscribe([&log](S u) { log.push_back("RewardedVideoLoaded " + u); });
    sdk.RewardedVideoFailed.Subscribe(
        [&log](S u, S e) { log.push_back("RewardedVideoFailed " + u + " " + e); });
    sdk.RewardedVideoShown.Subscribe([&log](S u) { log.push_back("RewardedVideoShown " + u); });
    sdk.RewardedVideoClicked.Subscribe([&log](S u) { log.push_back("RewardedVideoClicked " + u); });
    sdk.RewardedVideoFailedToPlay.Subscribe(
        [&log](S u, S e) { log.push_back("RewardedVideoFailedToPlay " + u + " " + e); });
    // The line holds unit, label and amount in that order, for example
    // "RewardedVideoReceivedReward reward-unit coin 1".
    sdk.RewardedVideoReceivedReward.Subscribe([&log](S u, S label, float amount) {
        log.push_back("RewardedVideoReceivedReward " + u + " " + label + " " + Num(amount));
    });
    sdk.RewardedVideoClosed.Subscribe([&log](S u) { log.push_back("RewardedVideoClosed " + u); });
}

// One engine with the network installed, its units registered and its events recorded.
struct Rig {
    // The order of the steps matters. The network is installed first, because Network() casts
    // whatever the engine returns, and recording starts before the units are registered, so an
    // event sent during registration would show up in the log. Nothing is requested here: a new
    // rig has its units known but no advert loaded.
    explicit Rig(SimulatedAdNetwork::Settings settings) {
        // With this duration Step(n) advances n times 0.25 s, which the frame counts in the tests
        // depend on.
        test.platform.SetFrameDuration(kFrame);
        // The engine takes ownership. Tests reach the network through Network() and must not keep
        // a reference to it beyond the life of the rig.
        test.engine.SetAdSdk(std::make_unique<SimulatedAdNetwork>(settings));
        RecordEvents(Network().Events(), events);
        const std::array banners{kBanner};
        const std::array interstitials{kInterstitial};
        const std::array rewarded{kReward};
        Network().RegisterBannerUnits(banners);
        Network().RegisterInterstitialUnits(interstitials);
        Network().RegisterRewardedVideoUnits(rewarded);
    }

    // The cast is unchecked. It holds because the constructor installed a SimulatedAdNetwork; a
    // test that set another ad SDK on the engine would make this undefined behaviour.
    SimulatedAdNetwork& Network() { return static_cast<SimulatedAdNetwork&>(*test.engine.Ads()); }

    // Passes the unit on unchanged, even one that was never registered, so that refusals can be
    // tested. The call only queues work; the answer appears in the log once enough frames have
    // been stepped.
    void Request(Format format, const std::string& unit) {
        switch (format) {
            case Format::Banner:
                // The height of 50 is the number at the end of the AdLoaded lines, and 320 by 50
                // is the size the banner test measures on screen, so these values have to change
                // together.
                Network().RequestBanner(unit, engine::BannerPosition::BottomCenter, {320, 50});
                break;
            case Format::Interstitial:
                Network().RequestInterstitial(unit, "", "");
                break;
            case Format::Rewarded: {
                // Only the unit is set; the other fields of the request keep their defaults.
                engine::RewardedVideoRequest request;
                request.adUnitId = unit;
                Network().RequestRewardedVideo(request);
                break;
            }
        }
    }

    // Requests and waits out the delay; the answer is left in the event log.
    void Load(Format format, const std::string& unit) {
        Request(format, unit);
        // Four frames of 0.25 s add up to the 1 s delay of Certain(). With a longer delaySeconds
        // this would return before the answer has come.
        test.Step(4);
    }

    // The events delivered by the next frames, taken from the log.
    Events Take() { return std::exchange(events, {}); }

    // The handle tests false when no such object exists. Tests use that to check that an overlay
    // or banner is gone.
    engine::ObjectHandle Find(const char* name) { return test.World().Find(name); }

    // Gives the middle of an object's screen rectangle, ready to pass to Tap. A 320 by 50 strip at
    // (380, 0) gives (540, 25). The checks are EXPECTs because gtest's ASSERT macros need a
    // function that returns void; after a failure the function returns the zero point and the test
    // runs on, already marked as failed.
    engine::Vec2 CentreOf(const char* name) {
        const engine::ObjectHandle object = Find(name);
        EXPECT_TRUE(object) << name << " is not shown";
        // The EXPECT above does not stop the function, so this return keeps an empty handle from
        // being dereferenced below.
        if (!object) {
            return {};
        }
        const std::optional<engine::Rect> rect = test.engine.Ui().ScreenRect(*object);
        EXPECT_TRUE(rect.has_value());
        return rect ? engine::Vec2{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F}
                    : engine::Vec2{};
    }

    // Press in one frame and release in the next, as a finger does.
    void Tap(engine::Vec2 at) {
        // A tap takes two frames, or 0.5 s of simulated time. That counts towards a running
        // countdown, so tests that tap during a video must include it.
        test.platform.PointerDown(at);
        test.Step();
        test.platform.PointerUp(at);
        test.Step();
    }

    // Returns a marker instead of failing, so a missing object or label shows up as a readable
    // mismatch in the caller's EXPECT_EQ.
    std::string TextOf(const char* name) {
        const engine::ObjectHandle object = Find(name);
        if (!object) {
            return "<not shown>";
        }
        // The search goes below the object too, so a name such as "AdCloseButton" can be used even
        // when its label is a child.
        const auto* text = object->GetComponentInChildren<engine::Text>();
        return text == nullptr ? "<no text>" : text->text;
    }

    TestEngine test;
    Events events;
};

// Two calls made in the same frame are both due after 1 s. The fourth frame reaches exactly 1.0 s
// and delivers both, in the order they were made.
TEST(SimulatedAdNetwork, StartUpAnswersAfterTheDelayAndNeverInsideTheCall) {
    Rig rig(Certain());
    engine::AdSdkConfiguration configuration;
    // The start-up event carries this unit, which is why the expected line ends with the banner
    // id.
    configuration.adUnitId = kBanner;
    rig.Network().Initialize(configuration);
    rig.Request(Format::Interstitial, kInterstitial);
    EXPECT_TRUE(rig.events.empty());
    // Start-up and the ad request wait in the same queue, so both are counted. IsInitialized stays
    // false until the start-up answer is delivered, not merely until Initialize returns.
    EXPECT_EQ(rig.Network().PendingEventCount(), 2U);
    EXPECT_FALSE(rig.Network().IsInitialized());

    rig.test.Step(3);
    EXPECT_TRUE(rig.events.empty()) << "0.75 s is short of the 1 s delay";
    rig.test.Step();
    EXPECT_EQ(rig.Take(),
              (Events{"SdkInitialized " + kBanner, "InterstitialLoaded " + kInterstitial}));
    EXPECT_TRUE(rig.Network().IsInitialized());
    EXPECT_EQ(rig.Network().PendingEventCount(), 0U);
}

// Each case runs on a new rig, so neither a loaded advert nor the state of the generator carries
// over. Failures wait out the delay just as fills do, including the refusal of an unknown unit.
TEST(SimulatedAdNetwork, RequestsLoadOrFailByFillRateAndUnit) {
    // The answer is the full expected log line and also serves as the trace label of the case.
    struct Case {
        Format format;
        std::string unit;
        double fillRate;
        std::string answer;
    };
    // The unknown-unit cases use a fill rate of 1.0, so the unit must be the cause of the failure
    // and not a missed fill.
    const Case cases[] = {
        {Format::Banner, kBanner, 1.0, "AdLoaded " + kBanner + " 50"},
        {Format::Banner, kBanner, 0.0, "AdFailed " + kBanner + " no fill"},
        {Format::Interstitial, kInterstitial, 1.0, "InterstitialLoaded " + kInterstitial},
        {Format::Interstitial, kInterstitial, 0.0,
         "InterstitialFailed " + kInterstitial + " no fill"},
        {Format::Rewarded, kReward, 1.0, "RewardedVideoLoaded " + kReward},
        {Format::Rewarded, kReward, 0.0, "RewardedVideoFailed " + kReward + " no fill"},
        {Format::Banner, "stranger", 1.0, "AdFailed stranger unknown ad unit"},
        {Format::Interstitial, "stranger", 1.0, "InterstitialFailed stranger unknown ad unit"},
        {Format::Rewarded, "stranger", 1.0, "RewardedVideoFailed stranger unknown ad unit"},
        // A unit is known only for the format it was registered for.
        {Format::Interstitial, kBanner, 1.0, "InterstitialFailed " + kBanner + " unknown ad unit"},
        {Format::Rewarded, kInterstitial, 1.0,
         "RewardedVideoFailed " + kInterstitial + " unknown ad unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        SimulatedAdNetwork::Settings settings = Certain();
        settings.fillRate = c.fillRate;
        Rig rig(settings);
        rig.Request(c.format, c.unit);
        // Three frames reach 0.75 s, so a refusal sent early would be caught by the next check;
        // the fourth frame reaches 1.0 s.
        rig.test.Step(3);
        EXPECT_TRUE(rig.events.empty());
        rig.test.Step();
        // Comparing the whole log also proves that a request gets exactly one answer.
        EXPECT_EQ(rig.Take(), Events{c.answer});
    }
}

// The later request has the shorter delay, so it must overtake the earlier one: answers are
// ordered by due time, not by call.
TEST(SimulatedAdNetwork, AnswersComeInDueOrderAndSettingsApplyToLaterCalls) {
    Rig rig(Certain());
    rig.Request(Format::Interstitial, kInterstitial);  // due at 1.0 s
    SimulatedAdNetwork::Settings faster = Certain();
    faster.delaySeconds = 0.5;
    faster.fillRate = 0.0;
    // The queued interstitial must keep its 1 s delay and its certain fill. If the new settings
    // reached it, it would fail and arrive at 0.5 s.
    rig.Network().SetSettings(faster);
    rig.Request(Format::Rewarded, kReward);  // due at 0.5 s

    // Two frames make 0.5 s, when the rewarded request is due. Two more make 1.0 s, when the
    // interstitial is.
    rig.test.Step(2);
    EXPECT_EQ(rig.Take(), Events{"RewardedVideoFailed " + kReward + " no fill"});
    rig.test.Step(2);
    EXPECT_EQ(rig.Take(), Events{"InterstitialLoaded " + kInterstitial})
        << "a call keeps the settings it was made with";
}

TEST(SimulatedAdNetwork, TheSameSeedGivesTheSameAnswersAndTheGameGeneratorIsUntouched) {
    // Runs 24 requests on a new rig with the given seed and returns the answers in order. It also
    // checks, on each run, that the engine's own generator was not drawn from.
    const auto answers = [](std::uint32_t seed) {
        SimulatedAdNetwork::Settings settings = Certain();
        // At 0.0 or 1.0 the seed could not change the outcome; at 0.5 each answer depends on the
        // draw.
        settings.fillRate = 0.5;
        settings.seed = seed;
        Rig rig(settings);
        // Seeded before the requests, so a draw by the network from this generator would shift the
        // value compared at the end.
        rig.test.engine.Rand().Seed(99);
        for (int i = 0; i < 24; ++i) {
            rig.Request(Format::Interstitial, kInterstitial);
        }
        rig.test.Step(4);
        // A second generator with the same seed gives the value the engine's generator must still
        // have as its next one. The two agree if nothing was drawn in between.
        engine::Random fresh;
        fresh.Seed(99);
        EXPECT_EQ(rig.test.engine.Rand().Range(0, 1000000), fresh.Range(0, 1000000))
            << "the network draws from its own generator";
        return rig.Take();
    };
    const Events first = answers(7);
    EXPECT_EQ(first.size(), 24U);
    EXPECT_EQ(answers(7), first);
    // Two unrelated runs of 24 even chances would agree about once in 2^24, or 16.7 million.
    // Because both seeds are fixed, the comparison gives the same result on each run.
    EXPECT_NE(answers(8), first);
}

// Follows one interstitial from load to dismissal. Showing is queued like the other calls, so the
// event and the overlay both appear in the next frame and not inside ShowInterstitial.
TEST(SimulatedAdNetwork, AnInterstitialShowsAnOverlayUntilItsCloseButtonIsTapped) {
    Rig rig(Certain());
    rig.Load(Format::Interstitial, kInterstitial);
    rig.Take();

    rig.Network().ShowInterstitial(kInterstitial);
    EXPECT_TRUE(rig.events.empty());
    EXPECT_EQ(rig.Network().OverlayName(), "none");
    rig.test.Step();
    EXPECT_EQ(rig.Take(), Events{"InterstitialShown " + kInterstitial});
    EXPECT_EQ(rig.Network().OverlayName(), "interstitial");
    EXPECT_EQ(rig.TextOf("AdOverlayTitle"), "Sample advert");
    EXPECT_EQ(rig.TextOf("AdCloseButton"), "Close");

    // The tap spans two frames, and the dismissal has been delivered by the end of the second.
    rig.Tap(rig.CentreOf("AdCloseButton"));
    EXPECT_EQ(rig.Take(), Events{"InterstitialDismissed " + kInterstitial});
    EXPECT_EQ(rig.Network().OverlayName(), "none");
    EXPECT_FALSE(rig.Find("AdCloseButton"));

    // The show used the advert up.
    rig.Network().ShowInterstitial(kInterstitial);
    // Nothing was requested since the dismissal, so this second show has no advert to use and must
    // stay silent.
    rig.test.Step(2);
    EXPECT_TRUE(rig.events.empty());
    EXPECT_EQ(rig.Network().OverlayName(), "none");
}

// A show without a loaded advert is dropped at the call itself: no event, no overlay, no pending
// work and no line in the debug log.
TEST(SimulatedAdNetwork, ShowingAnAdvertThatIsNotLoadedDoesNothing) {
    // With request set to false the unit is registered but never asked for. With it set to true
    // the request is answered with no fill. Both must leave nothing to show.
    struct Case {
        const char* name;
        Format format;
        double fillRate;
        bool request;
    };
    const Case cases[] = {
        {"interstitial never requested", Format::Interstitial, 1.0, false},
        {"interstitial without fill", Format::Interstitial, 0.0, true},
        {"rewarded never requested", Format::Rewarded, 1.0, false},
        {"rewarded without fill", Format::Rewarded, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedAdNetwork::Settings settings = Certain();
        settings.fillRate = c.fillRate;
        Rig rig(settings);
        if (c.request) {
            rig.Load(c.format, c.format == Format::Rewarded ? kReward : kInterstitial);
            // Removes the "no fill" answer, so that the empty log checked below speaks for the
            // show alone.
            rig.Take();
        }
        // Drops the lines written during set-up, so the final check sees only what the show wrote.
        rig.test.engine.Log().TakeLines();
        if (c.format == Format::Rewarded) {
            rig.Network().ShowRewardedVideo(kReward, "");
        } else {
            rig.Network().ShowInterstitial(kInterstitial);
        }
        // Checked before stepping: the show must not even be queued, rather than be queued and
        // ignored later.
        EXPECT_EQ(rig.Network().PendingEventCount(), 0U);
        rig.test.Step(2);
        EXPECT_TRUE(rig.events.empty());
        EXPECT_EQ(rig.Network().OverlayName(), "none");
        EXPECT_TRUE(rig.test.engine.Log().TakeLines().empty());
    }
}

// The reward is announced when the overlay is closed, not when the countdown ends. In the first
// case 8 frames use up the 2 s, yet the log stays empty until the tap.
TEST(SimulatedAdNetwork, ARewardIsEarnedOnlyWhenTheCountdownHasRunOut) {
    // The frames are counted from after the one that opens the overlay, and the tap adds two more.
    // Four frames plus the tap make 1.5 s, still short of 2 s; with six frames before the tap the
    // countdown could end during it.
    struct Case {
        const char* name;
        int framesBeforeTap;
        Events afterClose;
    };
    const Case cases[] = {
        {"closed after the countdown",
         8,
         {"RewardedVideoReceivedReward " + kReward + " coin 1", "RewardedVideoClosed " + kReward}},
        {"closed during the countdown", 4, {"RewardedVideoClosed " + kReward}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(Certain());  // 2 s countdown
        rig.Load(Format::Rewarded, kReward);
        rig.Take();
        rig.Network().ShowRewardedVideo(kReward, "");
        // This frame opens the overlay without using up countdown time, so the message still reads
        // the full 2 s.
        rig.test.Step();
        EXPECT_EQ(rig.Take(), Events{"RewardedVideoShown " + kReward});
        EXPECT_EQ(rig.Network().OverlayName(), "reward");
        EXPECT_EQ(rig.TextOf("AdOverlayTitle"), "Sample advert");
        EXPECT_EQ(rig.TextOf("AdOverlayMessage"), "Sample video \u2014 reward in 2 s");

        rig.test.Step(c.framesBeforeTap);
        EXPECT_TRUE(rig.events.empty()) << "nothing is delivered while the video plays";
        rig.Tap(rig.CentreOf("AdCloseButton"));
        // The order is part of the check: the reward comes before the closed event. A game can
        // therefore pay out before it handles the close.
        EXPECT_EQ(rig.Take(), c.afterClose);
        EXPECT_EQ(rig.Network().OverlayName(), "none");
        EXPECT_FALSE(rig.Find("AdCloseButton"));
    }
}

// Part seconds are rounded up, so the message never reads 0 s while time is left: 1.75 becomes 2
// and 0.25 becomes 1. At exactly 0 the text changes to say the reward is earned.
TEST(SimulatedAdNetwork, TheCountdownShowsTheWholeSecondsLeft) {
    Rig rig(Certain());
    rig.Load(Format::Rewarded, kReward);
    rig.Network().ShowRewardedVideo(kReward, "");
    rig.test.Step();
    // Each count is added to the ones before it, so the checks fall after 1, 4, 7 and 8 frames of
    // the countdown.
    const std::pair<int, std::string> steps[] = {
        {1, "Sample video \u2014 reward in 2 s"},  // 1.75 s left
        {3, "Sample video \u2014 reward in 1 s"},  // 1.0 s left
        {3, "Sample video \u2014 reward in 1 s"},  // 0.25 s left
        {1, "Sample video \u2014 reward earned"},
    };
    for (const auto& [frames, text] : steps) {
        rig.test.Step(frames);
        EXPECT_EQ(rig.TextOf("AdOverlayMessage"), text);
    }
    // The flag is already set while the overlay is open, before the close that sends the reward
    // event.
    EXPECT_TRUE(rig.Network().IsRewardEarned());
}

// Loading and playing fail separately: with a fill rate of 1.0 the video loads, and the
// play-failure rate of 1.0 stops it at the show.
TEST(SimulatedAdNetwork, ARewardedVideoThatFailsToPlayShowsNoOverlay) {
    SimulatedAdNetwork::Settings settings = Certain();
    settings.playFailRate = 1.0;
    Rig rig(settings);
    rig.Load(Format::Rewarded, kReward);
    rig.Take();

    rig.Network().ShowRewardedVideo(kReward, "");
    EXPECT_TRUE(rig.events.empty());
    // One frame is enough, because the outcome of a show comes with the next delivery and does not
    // wait out the 1 s delay.
    rig.test.Step();
    EXPECT_EQ(rig.Take(), Events{"RewardedVideoFailedToPlay " + kReward + " failed to play"});
    EXPECT_EQ(rig.Network().OverlayName(), "none");
    EXPECT_FALSE(rig.Find("AdCloseButton"));

    rig.Network().ShowRewardedVideo(kReward, "");
    rig.test.Step();
    EXPECT_TRUE(rig.events.empty()) << "the failed show used the video up";
}

// The game button fills the whole 1080 by 1920 canvas, so a tap that got past the overlay anywhere
// would raise the click count.
TEST(SimulatedAdNetwork, TheOverlayTakesThePointerFromAButtonBelowIt) {
    Rig rig(Certain());
    int clicks = 0;
    engine::World& world = rig.test.World();
    engine::GameObject& game = world.CreateObject("GameCanvas");
    // Set high on purpose: the overlay must still be above a game canvas with this order.
    game.AddComponent<engine::Canvas>().sortingOrder = 100;
    engine::GameObject& button = world.CreateObject("GameButton", game.Handle());
    button.SetSize({1080.0F, 1920.0F});
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>([&clicks] { ++clicks; });
    const engine::Vec2 away{540.0F, 1700.0F};  // far from the close button

    rig.Load(Format::Interstitial, kInterstitial);
    rig.Network().ShowInterstitial(kInterstitial);
    rig.test.Step();
    rig.Tap(away);
    EXPECT_EQ(clicks, 0);
    const auto hits = rig.test.engine.Ui().RaycastAll(away);
    // ASSERT rather than EXPECT, because calling front() on an empty result would be undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->Name(), "AdOverlayBackground");
    for (const engine::GameObject* hit : hits) {
        EXPECT_NE(hit->Name(), "GameButton");
    }

    // The close button lies over the game button, and this tap removes the overlay. The same
    // release must not be passed on to the game once the overlay has gone.
    rig.Tap(rig.CentreOf("AdCloseButton"));
    EXPECT_EQ(clicks, 0) << "the close tap belongs to the overlay";
    rig.Tap(away);
    EXPECT_EQ(clicks, 1) << "once closed, the game has the pointer again";
}

// The strip keeps its size of 320 by 50 pixels on each screen and sits centred on the bottom edge.
// The expected left edge is 380 on a width of 1080, 200 on 720 and 608 on 1536.
TEST(SimulatedAdNetwork, TheBannerIsAStripAtTheBottomCentreThatBlocksNothing) {
    const engine::Vec2i screens[] = {{1080, 1920}, {720, 1280}, {1536, 2048}};
    for (const engine::Vec2i screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Rig rig(Certain());
        rig.test.platform.SetScreenSize(screen);
        int clicks = 0;
        engine::World& world = rig.test.World();
        engine::GameObject& game = world.CreateObject("GameCanvas");
        auto& canvas = game.AddComponent<engine::Canvas>();
        // Matching the reference size to the screen makes the button, which takes the same size,
        // cover the whole screen, including the place where the strip appears.
        canvas.referenceSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
        engine::GameObject& button = world.CreateObject("GameButton", game.Handle());
        button.SetSize(canvas.referenceSize);
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>([&clicks] { ++clicks; });

        rig.Load(Format::Banner, kBanner);
        EXPECT_EQ(rig.Take(), Events{"AdLoaded " + kBanner + " 50"});
        rig.Network().ShowBanner(kBanner, true);
        EXPECT_FALSE(rig.Network().IsBannerShown()) << "the show waits for the next delivery";
        rig.test.Step();
        EXPECT_TRUE(rig.Network().IsBannerShown());
        const engine::ObjectHandle strip = rig.Find("BannerAd");
        ASSERT_TRUE(strip);
        EXPECT_NE(strip->GetComponent<engine::Image>(), nullptr);
        EXPECT_EQ(rig.TextOf("BannerAd"), "Sample banner advert");
        const auto rect = rig.test.engine.Ui().ScreenRect(*strip);
        ASSERT_TRUE(rect.has_value());
        EXPECT_NEAR(rect->x, (static_cast<float>(screen.x) - 320.0F) * 0.5F, 1e-3);
        EXPECT_NEAR(rect->y, 0.0F, 1e-3);
        EXPECT_NEAR(rect->width, 320.0F, 1e-3);
        EXPECT_NEAR(rect->height, 50.0F, 1e-3);

        // The strip carries an Image and still lets the tap through to the game button beneath it.
        // This is the opposite of the full-screen overlay, which takes the pointer.
        rig.Tap(rig.CentreOf("BannerAd"));
        EXPECT_EQ(clicks, 1) << "the banner's canvas does not block";

        rig.Network().ShowBanner(kBanner, false);
        rig.test.Step();
        EXPECT_FALSE(rig.Network().IsBannerShown());
        EXPECT_FALSE(rig.Find("BannerAd"));
        EXPECT_TRUE(rig.events.empty()) << "showing and hiding the banner sends no events";
    }
}

// Covers both ways of having no banner: the first show comes before any request, the second after
// a request that was answered with no fill.
TEST(SimulatedAdNetwork, ABannerThatIsNotLoadedIsNotShown) {
    SimulatedAdNetwork::Settings settings = Certain();
    settings.fillRate = 0.0;
    Rig rig(settings);
    rig.Network().ShowBanner(kBanner, true);
    rig.test.Step();
    rig.Load(Format::Banner, kBanner);
    rig.Network().ShowBanner(kBanner, true);
    rig.test.Step();
    EXPECT_FALSE(rig.Network().IsBannerShown());
    EXPECT_FALSE(rig.Find("BannerAd"));
}

// The objects of the overlay and the banner belong to a scene and die with it, while the network
// remembers what is being shown. In a later frame it builds them again in the new active scene.
TEST(SimulatedAdNetwork, OverlayAndBannerComeBackAfterASceneUnloadDestroysThem) {
    Rig rig(Certain());
    engine::SceneManager& scenes = rig.test.engine.Scenes();
    // The scenes build nothing themselves.
    scenes.Register("First", [](engine::World&) {});
    scenes.Register("Second", [](engine::World&) {});
    // A scene must be loaded before the adverts are shown, so that their objects belong to one
    // that can be unloaded later.
    ASSERT_TRUE(scenes.LoadAdditiveNow("First"));

    rig.Load(Format::Banner, kBanner);
    rig.Load(Format::Interstitial, kInterstitial);
    rig.Network().ShowBanner(kBanner, true);
    rig.Network().ShowInterstitial(kInterstitial);
    rig.test.Step();
    const engine::ObjectHandle firstOverlay = rig.Find("AdOverlay");
    ASSERT_TRUE(firstOverlay);
    ASSERT_TRUE(rig.Find("BannerAd"));
    // Copied now, because the handle is empty after the unload and can no longer be dereferenced.
    const int firstScene = firstOverlay->SceneId();

    // Single mode replaces the loaded scenes, which destroys the first overlay along with "First".
    const auto load = scenes.LoadAsync("Second", engine::SceneManager::LoadMode::Single);
    ASSERT_TRUE(load);
    while (!load->IsDone()) {
        rig.test.Step();
    }
    EXPECT_FALSE(firstOverlay) << "the unload took the overlay with the first scene";
    // Gives the network one more frame after the load has finished to put its objects back.
    rig.test.Step();

    const engine::ObjectHandle overlay = rig.Find("AdOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_NE(overlay->SceneId(), firstScene);
    EXPECT_EQ(scenes.ActiveSceneName(), "Second");
    ASSERT_TRUE(rig.Find("BannerAd"));
    EXPECT_EQ(rig.Find("BannerAd")->SceneId(), overlay->SceneId());

    // Clears the load and show events, so that the dismissal is compared alone. It proves that the
    // rebuilt close button still acts on the same interstitial.
    rig.Take();
    rig.Tap(rig.CentreOf("AdCloseButton"));
    EXPECT_EQ(rig.Take(), Events{"InterstitialDismissed " + kInterstitial});
}

}  // namespace
