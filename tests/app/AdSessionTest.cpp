// The adverts, the in-game buttons and the menu's video offer, through whole sessions of the
// real game with the shipped simulated ad network.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/SimDriver.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "engine/io/PackagedUrl.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/flow/GameUIManager.hpp"
#include "game/play/PuzzleBehaviour.hpp"

namespace {

using namespace sim_driver;

// The clock time the sessions start from. A three-minute pause earned at this time ends at
// 10:03:00.
constexpr engine::LocalDateTime kTen{2026, 12, 22, 10, 0, 0, 0};

// Every request fills and every video plays, answered half a second after it is made.
sim::SimOptions ReliableAds() {
    // Starts from the simulator's usual options and changes just the adverts. Tests that need
    // another delay or a failing network change their own copy before making a Sim.
    sim::SimOptions options = Sim::Options();
    options.ads.fill = 1.0;
    options.ads.playFail = 0.0;
    options.ads.delay = 0.5;
    return options;
}

struct AdSim : Sim {
    AdSim() : Sim(ReliableAds()) {
        // The clock stands still at this time until a test sets it again. Waiting lets frames pass
        // but does not move it, which is why the pause ends at exactly 10:03:00 even though the
        // video took seconds to watch.
        session.Platform().SetLocalNow(kTen);
        Run("wait 1.5");  // the menu is up and every format has loaded
    }

    bool Shown(const char* name) {
        // An object that is not up gives an empty handle, so the cast alone answers the question.
        const engine::ObjectHandle object = session.Engine().GetWorld().Find(name);
        return static_cast<bool>(object);
    }

    // From the menu to PLAY in the given mode.
    void Play(const char* button) {
        Run(std::string("tap ") + button);
        // Half a second brings the game through loading to its countdown, and the single step
        // after it starts the play.
        Run("wait 0.5");
        Run("step");
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks would then fail as well.
        ASSERT_EQ(State()["sequence"], "PLAY");
    }

    // Ends the game on the next release: a field with no room left.
    void EndByStalemate() {
        // Arranging the field does not end the game by itself. The tray is judged when a piece is
        // released, so the drag is needed even though the bar finds no place at cell 14.
        Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
        Run("drag 0 14");
        Run("wait 1.0");
        ASSERT_EQ(State()["sequence"], "RESULT");
    }

    // Lets a test call a button's handler directly. That is how the handlers' own guards are
    // reached when the button is hidden or an overlay would swallow the tap.
    game::GameUIManager& Buttons() { return *Find<game::GameUIManager>(); }
};

TEST(AdSession, AVideoInTheMenuPausesInterstitialsForThreeMinutes) {
    AdSim sim;
    json state = sim.State();
    EXPECT_EQ(state["ads"]["reward"], "READY");
    EXPECT_EQ(state["ads"]["interstitial"], "READY");
    EXPECT_TRUE(sim.Shown("MovieButton"));

    sim.Run("tap MovieButton");
    EXPECT_TRUE(sim.Shown("WatchMovieConfirmWindow"));
    sim.Run("tap WatchMovieYesButton");
    EXPECT_FALSE(sim.Shown("WatchMovieConfirmWindow"));
    EXPECT_FALSE(sim.Shown("MovieButton")) << "hidden in the frame the video stops being ready";
    sim.Run("step");
    EXPECT_EQ(sim.State()["ads"]["overlay"], "reward");
    // The close button is listed while the countdown still runs, so the list alone does not say
    // that the reward is earned.
    EXPECT_EQ(sim.State()["buttons"], json::array({"AdCloseButton"}))
        << "the overlay takes all input";

    sim.Run("wait 5.5");  // the countdown runs out: the reward is earned
    sim.Run("tap AdCloseButton");
    // The flow goes on in the frames after the close, so the stored pause is read only after a few
    // of them.
    sim.Run("step 3");
    state = sim.State();
    EXPECT_EQ(state["ads"]["overlay"], "none");
    EXPECT_EQ(state["interstitialPauseUntil"], "2026/12/22 10:03:00");

    // Within the pause, retry starts the next game at once, without an interstitial.
    sim.Play("StageModeButton");
    sim.EndByStalemate();
    sim.Run("tap RetryButton");
    state = sim.State();
    // Without an interstitial to wait for, the next game starts inside the tap itself. The advert
    // must still be READY afterwards, which shows that it was skipped and not used up.
    EXPECT_EQ(state["sequence"], "LOADING") << "in the frame of the tap";
    EXPECT_EQ(state["ads"]["interstitial"], "READY");
    EXPECT_EQ(state["ads"]["overlay"], "none");
    sim.Run("step 2");
    EXPECT_EQ(sim.State()["ads"]["overlay"], "none");

    // After the pause, back to the menu shows an interstitial; closing it leaves the menu up.
    sim.session.Platform().SetLocalNow(kTen.AddMinutes(4));
    // The retried game first has to get through its loading and countdown, as in Play, before its
    // back-to-menu button is used.
    sim.Run("wait 0.5");
    sim.Run("step");
    sim.Run("tap PlayToMenuButton");
    state = sim.State();
    // The change to the menu does not wait for the advert to close: both states are already there
    // in the frame of the tap.
    EXPECT_EQ(state["sequence"], "AWARE");
    EXPECT_EQ(state["ads"]["interstitial"], "SHOW");
    EXPECT_FALSE(sim.Shown("GameStaticUI")) << "the game's interface goes with the tap";
    sim.Run("step 3");
    state = sim.State();
    EXPECT_EQ(state["ads"]["overlay"], "interstitial");
    EXPECT_EQ(state["scenes"], json::array({"Game", "Main"})) << "the menu loads behind the advert";
    sim.Run("tap AdCloseButton");
    sim.Run("step");
    state = sim.State();
    EXPECT_EQ(state["ads"]["overlay"], "none");
    // The new request takes half a second to be answered, so one frame after the close the state
    // is still LOAD.
    EXPECT_EQ(state["ads"]["interstitial"], "LOAD") << "a new one is requested at once";
    EXPECT_FALSE(state["busy"]);
}

TEST(AdSession, ButtonsIgnoreTapsWhileAnActionRuns) {
    AdSim sim;
    sim.Play("StageModeButton");
    EXPECT_TRUE(sim.Shown("ShuffleButtonBase")) << "a rewarded video is ready";
    const json before = sim.State();

    sim.Run("tap ShuffleButton1");
    EXPECT_TRUE(sim.State()["busy"]);
    // The handlers are called directly because the overlay would stop real taps. What is tested is
    // that they refuse by themselves while the first action runs.
    sim.Buttons().OnClickToMenuButton();
    sim.Buttons().OnClickRetryButton();
    sim.Buttons().OnClickShuffleButton(0);
    sim.Run("step");
    json state = sim.State();
    EXPECT_EQ(state["sequence"], "PLAY") << "retry and back-to-menu were ignored";
    EXPECT_EQ(state["ads"]["overlay"], "reward");

    sim.Run("wait 5.5");
    sim.Run("tap AdCloseButton");
    sim.Run("step 2");
    state = sim.State();
    EXPECT_FALSE(state["busy"]);
    // The ignored call for slot 0 would have changed this entry, so it checks the guard as well as
    // the shuffle's aim.
    EXPECT_EQ(state["tray"][0], before["tray"][0]) << "only the slot of the button changed";
    EXPECT_NE(state["tray"][1], before["tray"][1]);
    // A shuffle changes a piece's panels but keeps its orientation. The next test relies on this.
    EXPECT_EQ(state["trayTypes"][1], before["trayTypes"][1]);
}

// A rewarded shuffle judges the tray again: its new piece, of the same orientation, fits nowhere
// on a field that takes only an upright bar, and is dimmed at once.
TEST(AdSession, AShuffledPieceThatFitsNowhereIsDimmedAtOnce) {
    AdSim sim;
    sim.Play("StageModeButton");
    game::StagePanel::Field field = FixedField();
    // Cells 8, 14 and 20 lie one below the other in column 3, in rows 2 to 4. An upright bar fits
    // there, while a bar lying across has no three open cells side by side.
    field[8] = field[14] = field[20] = PANEL_TYPE::_BLANK;
    sim.Arrange(1, Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2), field);
    // The shuffle keeps the slot's type, so the type is set by hand to make sure that the new
    // piece lies across too, whatever its panels turn out to be.
    sim.Find<game::SelectPanelSpace>()->GetSelectPanels()[1]->thisType =
        game::SELECT_PANEL_TYPE::HORISONTAL;
    // Arranging does not judge the tray, so the slot still counts as fitting. Without this check
    // the last one could pass for the wrong reason.
    ASSERT_TRUE(sim.State()["trayFits"][1]) << "not judged yet";
    sim.Run("tap ShuffleButton1");
    sim.Run("wait 5.5");
    sim.Run("tap AdCloseButton");
    sim.Run("step 2");
    const json state = sim.State();
    ASSERT_FALSE(state["busy"]);
    EXPECT_FALSE(state["trayFits"][1]) << state["tray"][1];
}

TEST(AdSession, ShuffleIsIgnoredWhileAPieceIsHeld) {
    AdSim sim;
    sim.Play("StageModeButton");
    const engine::ObjectHandle slot = sim.session.Engine().GetWorld().Find("Slot0");
    const auto rect = sim.session.Engine().Ui().ScreenRect(*slot);
    // Pressing at the slot's centre without a release keeps the piece in hand for the rest of the
    // test.
    sim.Run("down " + std::to_string(rect->x + rect->width / 2) + " " +
            std::to_string(rect->y + rect->height / 2));
    sim.Run("step");
    ASSERT_TRUE(sim.State()["holding"]);

    // Called directly and for another slot than the held one: the carry blocks shuffling as a
    // whole, not just for the piece in hand.
    sim.Buttons().OnClickShuffleButton(2);
    EXPECT_FALSE(sim.State()["busy"]);
    EXPECT_EQ(sim.State()["ads"]["reward"], "READY") << "no video was shown";

    sim.Buttons().OnClickRetryButton();  // retry is not held back by the carry
    EXPECT_EQ(sim.State()["sequence"], "LOADING");
}

TEST(AdSession, WithoutAReadyInterstitialRetryStillStartsTheNextGame) {
    sim::SimOptions options = ReliableAds();
    // Has to be set before the Sim is made, which is also why this test does not use AdSim.
    options.ads.fill = 0.0;  // nothing ever loads
    Sim sim(options);
    sim.Run("wait 1.5");
    sim.StartPlay("StageModeButton");
    sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
    sim.Run("drag 0 14");
    sim.Run("wait 1.0");
    EXPECT_FALSE(sim.State()["buttons"].empty());
    EXPECT_FALSE(static_cast<bool>(sim.session.Engine().GetWorld().Find("ShuffleButtonBase")))
        << "no video, no shuffle";
    sim.Run("tap RetryButton");
    const json state = sim.State();
    // The missing advert costs no time either: the next game is loading in the frame of the tap,
    // as it is during a pause.
    EXPECT_EQ(state["sequence"], "LOADING");
    EXPECT_EQ(state["ads"]["interstitial"], "LOAD_WAIT")
        << "failed loads wait 30 s for their retry";
    EXPECT_EQ(state["ads"]["overlay"], "none");
}

TEST(AdSession, ThePrivacyLinkOpensTheGamesOwnPackagedPage) {
    AdSim sim;
    sim.Run("tap LinkButton");
    const json state = sim.State();
    ASSERT_EQ(state["openedUrls"].size(), 1U);
    const auto url = state["openedUrls"][0].get<std::string>();
    EXPECT_FALSE(engine::HasUrlScheme(url)) << url << ": a packaged page, not an address";
    // The link holds just a relative path. It becomes a file address when it is resolved against
    // the asset folder, so the same link works wherever the game is installed.
    const std::string file = engine::ResolvePackagedUrl(url, PUZZLE_ASSET_DIR);
    ASSERT_TRUE(file.starts_with("file://")) << file;
    EXPECT_TRUE(file.ends_with("/en/privacy_policy.html")) << file;

    // The page is there and says plainly what the game keeps.
    std::ifstream page(std::string(PUZZLE_ASSET_DIR) + "/" + url);
    ASSERT_TRUE(page) << url;
    // Reads the whole page into one string, so that a phrase is found wherever it stands. A phrase
    // broken across two lines of the file would not be found.
    const std::string text{std::istreambuf_iterator<char>(page), {}};
    // These phrases must stay word for word in the English page, so rewording that page means
    // changing this list too.
    for (const char* says :
         {"level", "high score", "adverts are paused", "only on your device", "collects nothing"}) {
        EXPECT_NE(text.find(says), std::string::npos) << says;
    }
}

TEST(AdSession, TheAccessLinkOpensThePackagedAccessibilityPageOfTheShownLanguage) {
    AdSim sim;
    sim.Run("tap AccessLinkButton");
    const json state = sim.State();
    ASSERT_EQ(state["openedUrls"].size(), 1U);
    const auto url = state["openedUrls"][0].get<std::string>();
    // No device language is chosen here, so the pages are the English ones.
    EXPECT_EQ(url, "en/accessibility.html");
    std::ifstream page(std::string(PUZZLE_ASSET_DIR) + "/" + url);
    EXPECT_TRUE(page) << url;
}

// The device's language, or the one the language button moved to, picks the pages both links
// open; a device language with no catalog shows English and opens English's pages.
TEST(AdSession, BothLinksOpenTheShownLanguagesPages) {
    struct Case {
        std::optional<std::string> device;
        int languagePresses;
        std::string folder;
    };
    // A null device language starts in English. One press then leads to "es" and two lead to
    // "pt_BR", so adding a language between them or changing their order changes these rows. "nl"
    // stands for a language without a catalog.
    const Case cases[] = {
        {"de", 0, "de"},
        {"ja", 0, "ja"},
        {"pt_BR", 0, "pt_BR"},
        {"zh_CN", 0, "zh_CN"},
        {"nl", 0, "en"},
        // English, then the next shipped language, then the one after it.
        {std::nullopt, 1, "es"},
        {std::nullopt, 2, "pt_BR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.value_or("(none)") + " pressed " + std::to_string(c.languagePresses));
        sim::SimOptions options = ReliableAds();
        options.lang = c.device;
        Sim sim(options);
        sim.Run("wait 1.5");
        for (int press = 0; press < c.languagePresses; ++press) {
            sim.Run("tap LanguageButton");
            // Gives the change of language time to finish before the next press or link.
            sim.Run("wait 1.0");
        }
        // The opened addresses are kept in the order of the taps, so the accessibility page is
        // entry 0 and the privacy page entry 1.
        sim.Run("tap AccessLinkButton");
        sim.Run("tap LinkButton");
        const json opened = sim.State()["openedUrls"];
        ASSERT_EQ(opened.size(), 2U);
        EXPECT_EQ(opened[0], c.folder + "/accessibility.html");
        EXPECT_EQ(opened[1], c.folder + "/privacy_policy.html");
        for (const auto& url : opened.get<std::vector<std::string>>()) {
            EXPECT_TRUE(std::ifstream(std::string(PUZZLE_ASSET_DIR) + "/" + url)) << url;
        }
    }
}

TEST(AdSession, TheFirstMenuPutsTheBannerUpAsSoonAsItIsReady) {
    // Every request fills, a second after it is made: later than the menu's start-up.
    sim::SimOptions options = ReliableAds();
    options.ads.delay = 1.0;
    Sim sim(options);
    sim.Run("step 5");
    json state = sim.State();
    ASSERT_EQ(state["scenes"], json::array({"Game", "Main"}));
    // If the banner were already up here, the loop below would end at once and prove nothing about
    // the frame in which it appears.
    ASSERT_TRUE(state["ads"]["banner"] == "NONE" || state["ads"]["banner"] == "LOAD")
        << "the menu is up before the banner";
    // Steps one frame at a time and stops at the first state that is neither NONE nor LOAD. A
    // banner that stayed READY for even one frame would end the loop and fail the check after it.
    // The limit of 180 frames keeps a banner that never loads from hanging the test.
    for (int frame = 0;
         frame < 180 && (state["ads"]["banner"] == "NONE" || state["ads"]["banner"] == "LOAD");
         ++frame) {
        sim.Run("step");
        state = sim.State();
    }
    EXPECT_EQ(state["ads"]["banner"], "SHOW") << "up in the frame it became ready";

    // Never taken down: not by a game, not by its result.
    sim.StartPlay("StageModeButton");
    sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
    sim.Run("drag 0 14");
    sim.Run("wait 1.0");
    state = sim.State();
    ASSERT_EQ(state["sequence"], "RESULT");
    EXPECT_EQ(state["ads"]["banner"], "SHOW");
}

TEST(AdSession, ABannerReadyOnlyAfterTheMenuWasLeftComesUpInTheGameAndStays) {
    // Answered a second after each request: the banner is ready two seconds in.
    sim::SimOptions options = ReliableAds();
    options.ads.delay = 1.0;
    for (const char* mode : {"StageModeButton", "EndlessModeButton"}) {
        SCOPED_TRACE(mode);
        Sim sim(options);
        sim.StartPlay(mode);
        json state = sim.State();
        // The test is about a banner that comes late, so it is worthless if the banner was already
        // up when the play began.
        ASSERT_NE(state["ads"]["banner"], "SHOW") << "the game began before the banner was ready";
        ASSERT_TRUE(sim.Run("locate BannerAd").is_null());
        sim.Run("wait 2.0");
        state = sim.State();
        EXPECT_EQ(state["sequence"], "PLAY");
        EXPECT_EQ(state["ads"]["banner"], "SHOW");
        // The state says what was asked of the network, while locating the object proves that it
        // is on the screen.
        EXPECT_FALSE(sim.Run("locate BannerAd").is_null()) << "drawn, not only asked for";

        // Up through the result and back in the menu.
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
        sim.Run("drag 0 14");
        sim.Run("wait 1.0");
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
        EXPECT_EQ(sim.State()["ads"]["banner"], "SHOW");
        sim.Run("tap ToMenuButton");
        sim.Run("wait 2.0");
        state = sim.State();
        EXPECT_EQ(state["scenes"], json::array({"Game", "Main"}));
        EXPECT_EQ(state["ads"]["banner"], "SHOW");
        EXPECT_FALSE(sim.Run("locate BannerAd").is_null());
    }
}

// The banner is 320 x 50 density-independent pixels, as advert networks size it, at the bottom
// centre; the menu's buttons keep clear of it on every density.
TEST(AdSession, TheBannerIsSizedInDensityIndependentPixels) {
    struct Case {
        engine::Vec2i screen;
        float density;
        engine::Vec2 banner;
    };
    // Both sides are multiplied by the density: at 2.625 the width is 320 x 2.625 = 840 and the
    // height 50 x 2.625 = 131.25. The screen's size does not enter into it, so one phone has the
    // same banner upright and on its side.
    const Case cases[] = {
        {{1080, 1920}, 1.0F, {320.0F, 50.0F}},
        {{780, 1688}, 2.0F, {640.0F, 100.0F}},      // a phone page at device pixel ratio 2
        {{1080, 1920}, 2.625F, {840.0F, 131.25F}},  // a phone of 411 x 731 points
        {{1688, 780}, 2.0F, {640.0F, 100.0F}},      // the same phone on its side
        {{1536, 2048}, 1.5F, {480.0F, 75.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at " +
                     std::to_string(c.density));
        sim::SimOptions options = ReliableAds();
        options.screen = c.screen;
        options.density = c.density;
        Sim sim(options);
        sim.Run("wait 2.0");
        ASSERT_EQ(sim.State()["ads"]["banner"], "SHOW");
        engine::UiSystem& ui = sim.session.Engine().Ui();
        const auto banner = ui.ScreenRect(*sim.session.Engine().GetWorld().Find("BannerAd"));
        ASSERT_TRUE(banner.has_value());
        EXPECT_NEAR(banner->width, c.banner.x, 0.5F);
        EXPECT_NEAR(banner->height, c.banner.y, 0.5F);
        // The y axis starts at the bottom edge and grows upwards, so the banner's top is y +
        // height, and a button clear of it has a larger y.
        EXPECT_NEAR(banner->y, 0.0F, 0.5F) << "on the bottom edge";
        EXPECT_NEAR(banner->x + banner->width * 0.5F, static_cast<float>(c.screen.x) * 0.5F, 0.5F);
        for (const char* button : {"StageModeButton", "EndlessModeButton"}) {
            const auto rect = ui.ScreenRect(*sim.session.Engine().GetWorld().Find(button));
            ASSERT_TRUE(rect.has_value()) << button;
            EXPECT_GT(rect->y, banner->y + banner->height) << button << " is above the banner";
        }
    }
}

// A rewarded video that fails to play says so for a moment, in the menu and in a game, and
// gives nothing.
TEST(AdSession, AVideoThatCannotPlaySaysSoForAMoment) {
    sim::SimOptions options = ReliableAds();
    // Videos still load and are offered as usual; the failure comes when they are played.
    options.ads.playFail = 1.0;
    struct Case {
        const char* where;
        bool inGame;
    };
    for (const Case c : {Case{"in the menu", false}, Case{"in a game", true}}) {
        SCOPED_TRACE(c.where);
        Sim sim(options);
        sim.session.Platform().SetLocalNow(kTen);
        sim.Run("wait 1.5");
        json before;
        if (c.inGame) {
            sim.StartPlay("StageModeButton");
            // Kept from before the tap, to prove that the failed video left the whole tray alone.
            before = sim.State();
            sim.Run("tap ShuffleButton1");
        } else {
            sim.Run("tap MovieButton");
            sim.Run("tap WatchMovieYesButton");
        }
        sim.Run("step 3");
        json state = sim.State();
        EXPECT_EQ(state["ads"]["overlay"], "none");
        EXPECT_EQ(state["texts"]["AdNoticeText"], "The video could not be played.");
        // The action is over although the notice is still up, so the notice does not hold the
        // buttons back.
        EXPECT_FALSE(state["busy"]);
        EXPECT_TRUE(state["interstitialPauseUntil"].is_null()) << "no reward";
        if (c.inGame) {
            EXPECT_EQ(state["tray"], before["tray"]) << "no shuffle";
            EXPECT_EQ(state["sequence"], "PLAY");
        }
        // The notice is checked 1.5 seconds on and again 1.2 seconds later, which puts its end
        // between about 1.5 and 2.7 seconds after it came up.
        sim.Run("wait 1.5");
        EXPECT_TRUE(sim.State()["texts"].contains("AdNoticeText")) << "still up";
        sim.Run("wait 1.2");
        EXPECT_FALSE(sim.State()["texts"].contains("AdNoticeText")) << "gone after a moment";
    }
}

TEST(AdSession, AVideoThatPlaysSaysNothing) {
    AdSim sim;
    sim.Run("tap MovieButton");
    sim.Run("tap WatchMovieYesButton");
    sim.Run("wait 5.5");
    sim.Run("tap AdCloseButton");
    // Looks at every frame, because a notice that came up briefly and went again would escape a
    // single check at the end.
    for (int frame = 0; frame < 60; ++frame) {
        sim.Run("step");
        ASSERT_FALSE(sim.State()["texts"].contains("AdNoticeText")) << "frame " << frame;
    }
}

// After the menu's reward the button counts the pause down instead of offering it again.
TEST(AdSession, TheMovieButtonShowsWhatIsLeftOfThePause) {
    AdSim sim;
    EXPECT_EQ(sim.State()["texts"]["MovieButtonText"], "No ads for 3 minutes");
    sim.Run("tap MovieButton");
    sim.Run("tap WatchMovieYesButton");
    sim.Run("wait 5.5");
    sim.Run("tap AdCloseButton");
    sim.Run("wait 1.0");  // the reward is stored and the next video is ready
    ASSERT_EQ(sim.State()["interstitialPauseUntil"], "2026/12/22 10:03:00");
    ASSERT_EQ(sim.State()["ads"]["reward"], "READY");

    struct Step {
        engine::LocalDateTime now;
        const char* label;
        bool offered;  // the button takes a tap
    };
    // What is left is rounded up to whole seconds. At 10:00:19.000 it is 161 s, shown as 2:41, and
    // one millisecond later 160.999 s still gives 2:41. At 10:02:50.500 the 9.5 s left show as
    // 0:10. The count thus never reads 0:00 while the pause lasts, and at 10:03:00.000 the offer
    // is back.
    const Step steps[] = {
        {kTen, "No ads: 3:00", false},
        {{2026, 12, 22, 10, 0, 19, 0}, "No ads: 2:41", false},
        {{2026, 12, 22, 10, 0, 19, 1}, "No ads: 2:41", false},
        {{2026, 12, 22, 10, 2, 50, 500}, "No ads: 0:10", false},
        {{2026, 12, 22, 10, 2, 59, 999}, "No ads: 0:01", false},
        {{2026, 12, 22, 10, 3, 0, 0}, "No ads for 3 minutes", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now.ToText() + "." + std::to_string(step.now.millisecond));
        sim.session.Platform().SetLocalNow(step.now);
        // The label and the button follow the clock in the next frame, not when the clock is set.
        sim.Run("step");
        const json state = sim.State();
        EXPECT_EQ(state["texts"]["MovieButtonText"], step.label);
        const json& buttons = state["buttons"];
        // The list holds the buttons that would take a tap, so during the pause the label is up
        // while the button is missing from it.
        EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "MovieButton") != buttons.end(),
                  step.offered);
        // Tapped in each step, also while the button is not offered, to show that the confirm
        // window then stays away.
        sim.Run("tap MovieButton");
        EXPECT_EQ(sim.Shown("WatchMovieConfirmWindow"), step.offered);
        if (step.offered) {
            sim.Run("tap WatchMovieNoButton");
        }
    }
}

bool HasShuffleButton(const json& state) {
    for (const json& button : state["buttons"]) {
        // Matches by prefix, so a shuffle button counts whichever slot it belongs to.
        if (button.get<std::string>().starts_with("ShuffleButton")) {
            return true;
        }
    }
    return false;
}

TEST(AdSession, ShuffleButtonsShowOnlyWhilePlaying) {
    AdSim sim;
    ASSERT_EQ(sim.State()["ads"]["reward"], "READY");
    sim.Run("tap StageModeButton");
    EXPECT_FALSE(HasShuffleButton(sim.State())) << "loading";
    sim.Run("wait 0.5");
    EXPECT_EQ(sim.State()["sequence"], "COUNTDOWN");
    EXPECT_FALSE(HasShuffleButton(sim.State())) << "counting down";
    // The buttons must appear in the very frame in which the countdown turns into play.
    sim.Run("step");
    EXPECT_EQ(sim.State()["sequence"], "PLAY");
    EXPECT_TRUE(HasShuffleButton(sim.State())) << "playing, with a video ready";

    sim.EndByStalemate();
    EXPECT_FALSE(HasShuffleButton(sim.State())) << "a finished game takes no video";
    // The button is gone, so the handler is called directly: it has to refuse by itself in a
    // finished game and leave the loaded video unused.
    sim.Buttons().OnClickShuffleButton(0);
    EXPECT_FALSE(sim.State()["busy"]);
    EXPECT_EQ(sim.State()["ads"]["reward"], "READY") << "no video was shown";
}

TEST(AdSession, TheWatchVideoWindowLetsOnlyItsAnswersThrough) {
    AdSim sim;
    sim.Run("tap MovieButton");
    ASSERT_TRUE(sim.Shown("WatchMovieConfirmWindow"));
    auto buttons = sim.State()["buttons"].get<std::vector<std::string>>();
    // Sorted because the order in the list does not matter here, only which buttons are in it.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"WatchMovieNoButton", "WatchMovieYesButton"}));

    for (const char* under : {"StageModeButton", "EndlessModeButton", "LinkButton"}) {
        sim.Run(std::string("tap ") + under);
        const json state = sim.State();
        // A tap that reached the menu would have started a game or opened a page. Both are checked
        // after each tap, and so is the window, which a tap beside its answers must not close.
        EXPECT_EQ(state["sequence"], "AWARE") << under;
        EXPECT_TRUE(state["openedUrls"].empty()) << under;
        EXPECT_TRUE(sim.Shown("WatchMovieConfirmWindow")) << under;
    }

    sim.Run("tap WatchMovieNoButton");
    EXPECT_FALSE(sim.Shown("WatchMovieConfirmWindow"));
    // The same tap that did nothing under the window now starts a game, so it was the window that
    // held it back.
    sim.Run("tap StageModeButton");
    EXPECT_EQ(sim.State()["sequence"], "LOADING") << "the menu answers again";
}

}  // namespace
