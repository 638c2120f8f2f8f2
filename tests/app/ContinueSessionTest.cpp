// A game in progress kept in the saved values and continued from the menu, through whole
// sessions of the real game: what is written when, what Continue gives back, what discards it,
// and what a damaged saved game does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ContinueDriver.hpp"
#include "game/flow/GameUIManager.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/rules/ScoreLimit.hpp"
#include "support/JsonValue.hpp"

namespace {

using namespace continue_driver;
using game::SavedGame;

// Puts a parsed saved game into the same shape that Board() cuts out of a state snapshot, so the
// tests can compare stored and shown boards with a single equality. A key added to one of the two
// has to be added to the other, or each such comparison fails.
json SavedBoard(const SavedGame& game) {
    json tray = json::array();
    json types = json::array();
    for (std::size_t slot = 0; slot < SavedGame::SlotCount; ++slot) {
        tray.push_back(game.tray[slot]);
        // The saved game holds the orientation as an enum, the snapshot as a name. Here every
        // value other than HORISONTAL turns into "VERTICAL".
        types.push_back(game.trayTypes[slot] == game::SELECT_PANEL_TYPE::HORISONTAL ? "HORISONTAL"
                                                                                    : "VERTICAL");
    }
    return {{"field", game.field}, {"tray", tray}, {"trayTypes", types}, {"score", game.score}};
}

// From the menu into the play of the continued game.
void Continue(Sim& sim) {
    // The menu must be up and offering the button. The tap enters LOADING, the half second leads
    // to COUNTDOWN, and one more step reaches PLAY; a caller that reads the board sooner would not
    // yet be in play.
    sim.Run("tap ContinueButton");
    sim.Run("wait 0.5");
    sim.Run("step");
}

// Each test strings together whole sessions over one preference file. A Sim lives in a block or
// helper of its own, and the next Sim on the same folder acts as the next start of the app.
// Between sessions the file can be edited to set up states that are hard to reach by playing.
class ContinueSession : public testing::Test {
protected:
    // A stage game at the stored level, played `drops` fitting drops; the session ends there.
    json PlayAndLeave(const char* button, int drops, int level = 0) {
        // The session is local, so it has ended by the time the caller gets the snapshot, and the
        // caller may then edit the file or open another Sim.
        Sim sim(folder_.Options());
        {
            // SaveManager's static calls take no engine and work on the current one, so this
            // session's engine is made current for the write. The level has to be stored before
            // StartPlay for the game to begin at it.
            const engine::Engine::CurrentScope scope(sim.session.Engine());
            game::SaveManager::SaveLevel(level);
        }
        sim.StartPlay(button);
        for (int i = 0; i < drops; ++i) {
            // ASSERT_TRUE would not compile here, because its bare return does not fit a function
            // that returns json. A drop that fits nowhere is therefore recorded as a failure and
            // the loop carries on.
            EXPECT_TRUE(DropFitting(sim));
        }
        return sim.State();
    }
    // The stored game in progress, edited.
    void EditSavedGame(const std::function<void(json&)>& edit) {
        // The saved game is JSON text held as a string value inside the JSON of the preferences,
        // hence two parses on the way in and two dumps on the way out. The tests call this with no
        // session open, so the next Sim reads the edited text at its start.
        json prefs = json::parse(folder_.Text());
        json game = json::parse(prefs["string"]["key_gameInProgress"].get<std::string>());
        edit(game);
        prefs["string"]["key_gameInProgress"] = game.dump();
        folder_.Write(prefs.dump());
    }

    // One folder per test, shared by all its sessions. In tests that loop over cases, values such
    // as the high score carry over from one case to the next unless the case writes them again.
    PrefsFolder folder_{"continue-session"};
};

TEST_F(ContinueSession, EveryFittingDropAndEveryShuffleIsWrittenThroughAndAMisfitIsNot) {
    // The shuffle further down is the reward of an advert, so these settings make sure that one is
    // there and that it plays.
    sim::SimOptions options = folder_.Options();
    options.ads.fill = 1.0;
    options.ads.playFail = 0.0;
    options.ads.delay = 0.5;
    Sim sim(options);
    sim.Run("wait 1.5");
    sim.Run("tap StageModeButton");
    sim.Run("wait 0.5");
    sim.Run("step");
    ASSERT_EQ(sim.State()["sequence"], "PLAY");
    EXPECT_FALSE(Stored(sim)) << "nothing is saved before the first drop";

    for (int drop = 1; drop <= 3; ++drop) {
        SCOPED_TRACE(drop);
        ASSERT_TRUE(DropFitting(sim));
        // Read back after each drop, not once at the end, so a drop that was only written along
        // with a later one would be caught.
        const std::optional<SavedGame> saved = Stored(sim);
        ASSERT_TRUE(saved);
        EXPECT_EQ(SavedBoard(*saved), Board(sim.State()));
        EXPECT_EQ(saved->mode, game::GAME_MODE::NORMAL);
        EXPECT_EQ(saved->level, 0);
        EXPECT_EQ(saved->stageIdx, 0);
        EXPECT_EQ(saved->targetScore, 30);
        EXPECT_FALSE(saved->Finished());
    }

    // A release where the piece does not fit changes nothing and writes nothing.
    const std::string before = folder_.Text();
    const auto* field = sim.Find<game::StagePanel>();
    const auto& piece = sim.Find<game::SelectPanelSpace>()->GetSelectPanels()[0]->panelContent;
    int misfit = 0;
    // Looks for the first cell that slot 0's piece cannot take, using the same rule by which
    // FittingMove finds the cells it can.
    while (game::FieldRules::CanPlace(field->fieldPanels, misfit, piece)) {
        ++misfit;
    }
    ASSERT_LT(misfit, game::GameDefines::FieldSize);
    sim.Run("drag 0 " + std::to_string(misfit));
    EXPECT_EQ(folder_.Text(), before);

    const json beforeShuffle = sim.State();
    // The shuffle is granted through the advert: tap, sit it out, close it, then run two frames
    // before the tray is read.
    sim.Run("tap ShuffleButton1");
    sim.Run("wait 5.5");
    sim.Run("tap AdCloseButton");
    sim.Run("step 2");
    const json afterShuffle = sim.State();
    // Without this the comparison below would prove little: had the tray stayed the same, the save
    // from the third drop would still match it.
    ASSERT_NE(afterShuffle["tray"][1], beforeShuffle["tray"][1]) << "the reward shuffled slot 1";
    ASSERT_TRUE(Stored(sim));
    EXPECT_EQ(SavedBoard(*Stored(sim)), Board(afterShuffle));
}

TEST_F(ContinueSession, ContinueGoesThroughLoadingAndCountdownBackToTheSavedGame) {
    const json left = PlayAndLeave("StageModeButton", 2);
    // Holds for any score from 0 up, since 0 + 1 is greater than 0. Two drops may well clear no
    // line and leave the score at zero.
    ASSERT_GT(left["score"].get<int>() + 1, 0);

    Sim sim(folder_.Options(99));  // other pieces would come from another seed
    sim.Run("step 5");
    json state = sim.State();
    ASSERT_TRUE(HasButton(state, "ContinueButton"));
    EXPECT_EQ(state["texts"]["ContinueButtonText"],
              "Continue Stage: " + std::to_string(left["score"].get<int>()) + " points");
    // Kept so that the interstitial's state can be compared after the game has been resumed.
    const json adsBefore = state["ads"];

    sim.Run("tap ContinueButton");
    state = sim.State();
    EXPECT_EQ(state["sequence"], "LOADING");
    EXPECT_TRUE(state["loading"]);
    // The steps of Continue() are taken one at a time here, to look at the sequence between them.
    sim.Run("wait 0.5");
    state = sim.State();
    EXPECT_EQ(state["sequence"], "COUNTDOWN");
    EXPECT_EQ(state["field"], left["field"]) << "the field comes back at the count-down";
    sim.Run("step");
    state = sim.State();
    ASSERT_EQ(state["sequence"], "PLAY");
    // At the count-down only the field is compared; the tray, its orientations and the score are
    // checked once play has begun.
    EXPECT_EQ(Board(state), Board(left));
    EXPECT_EQ(state["targetScore"], 30);
    // The level is stored from 0 and shown from 1, so stored level 0 reads "lv1". A left score of
    // 3 would give "lv1", a line break and "3/30".
    EXPECT_EQ(state["texts"]["ScoreText"],
              "lv1\n" + std::to_string(left["score"].get<int>()) + "/30");
    EXPECT_EQ(state["scenes"], json::array({"Game"}));
    EXPECT_EQ(state["ads"]["overlay"], "none") << "continuing is no retry: no interstitial";
    EXPECT_EQ(state["ads"]["interstitial"], adsBefore["interstitial"]);

    // Play goes on from there, and is written through as before.
    ASSERT_TRUE(DropFitting(sim));
    state = sim.State();
    // Equal is allowed, because a drop that completes no line adds nothing to the score.
    EXPECT_GE(state["score"], left["score"]);
    ASSERT_TRUE(Stored(sim));
    EXPECT_EQ(SavedBoard(*Stored(sim)), Board(state));
}

TEST_F(ContinueSession, ANewGameOfEitherModeDiscardsTheSavedOne) {
    for (const char* button : {"StageModeButton", "EndlessModeButton"}) {
        SCOPED_TRACE(button);
        // Each round needs a saved game of its own, since the round before ended with it
        // discarded.
        const json left = PlayAndLeave("StageModeButton", 2);
        {
            Sim sim(folder_.Options());
            sim.Run("step 5");
            ASSERT_TRUE(HasButton(sim.State(), "ContinueButton"));
            sim.Run(std::string("tap ") + button);
            // No frame is run between the tap and this look at the store, so a discard put off
            // until loading would fail here.
            EXPECT_FALSE(Stored(sim)) << "discarded in the frame of the tap";
            sim.Run("wait 0.5");
            sim.Run("step");
            const json state = sim.State();
            ASSERT_EQ(state["sequence"], "PLAY");
            EXPECT_EQ(state["score"], 0);
            EXPECT_NE(state["field"], left["field"]);
        }
        // A second session shows that the discard reached the file and did not stay in the memory
        // of the first.
        Sim again(folder_.Options());
        again.Run("step 5");
        EXPECT_FALSE(HasButton(again.State(), "ContinueButton"));
    }
}

TEST_F(ContinueSession, BackToTheMenuKeepsTheGameForContinueAsClosingTheAppDoes) {
    for (const char* button : {"StageModeButton", "EndlessModeButton"}) {
        SCOPED_TRACE(button);
        // In the second round the file still holds the stage game kept by the first, and StartPlay
        // replaces it with an endless one.
        Sim sim(folder_.Options());
        sim.StartPlay(button);
        ASSERT_TRUE(DropFitting(sim));
        ASSERT_TRUE(DropFitting(sim));
        // Taken before the tap, as the board is compared with this once the play has been left.
        const json left = sim.State();
        sim.Run("tap PlayToMenuButton");
        sim.CloseAdvertAndWait();
        json state = sim.State();
        ASSERT_EQ(state["sequence"], "AWARE");
        ASSERT_TRUE(Stored(sim)) << "kept in the frame it was left and after";
        EXPECT_EQ(SavedBoard(*Stored(sim)), Board(left));

        // The menu says so, with Continue the first choice: above both new games.
        ASSERT_TRUE(HasButton(state, "ContinueButton"));
        EXPECT_EQ(state["texts"]["ContinueKeptText"], "Your game is kept. A new one ends it.");
        const json resume = sim.Run("rect ContinueButton");
        for (const char* fresh : {"StageModeButton", "EndlessModeButton"}) {
            const json other = sim.Run(std::string("rect ") + fresh);
            // The y of a rectangle is its lower edge and grows upwards. With a button at y 100 and
            // 40 high, Continue has to start at 140 or more, so the two may touch but not overlap.
            EXPECT_GE(resume["y"].get<double>(),
                      other["y"].get<double>() + other["height"].get<double>())
                << "Continue above " << fresh;
        }

        // Continue gives the same game back: the same board and score, played on from there.
        Continue(sim);
        state = sim.State();
        ASSERT_EQ(state["sequence"], "PLAY");
        EXPECT_EQ(Board(state), Board(left));
        EXPECT_EQ(state["mode"], left["mode"]);
        sim.Run("tap PlayToMenuButton");
        sim.CloseAdvertAndWait();
        EXPECT_TRUE(Stored(sim));
    }
}

TEST_F(ContinueSession, RetryStartsAnotherGameAndTheMenuNoLongerOffersTheLeftOne) {
    PlayAndLeave("StageModeButton", 1);
    Sim sim(folder_.Options());
    sim.Run("step 5");
    Continue(sim);
    ASSERT_TRUE(Stored(sim));
    // Called on the component instead of tapped through the script, so no frame passes before the
    // next line looks at the store.
    sim.Find<game::GameUIManager>()->OnClickRetryButton();
    EXPECT_FALSE(Stored(sim)) << "given up in the frame of the tap";
    sim.CloseAdvertAndWait();
    // The new game makes no drop from here on. Since a game is first saved by a drop, the menu
    // must find nothing to offer.
    ASSERT_EQ(sim.State()["sequence"], "PLAY");
    EXPECT_EQ(sim.State()["score"], 0);
    sim.Run("tap PlayToMenuButton");
    sim.CloseAdvertAndWait();
    EXPECT_FALSE(Stored(sim)) << "the new game had no drop to keep";
    EXPECT_FALSE(HasButton(sim.State(), "ContinueButton"));
    EXPECT_FALSE(sim.State()["texts"].contains("ContinueKeptText"));
}

// A kept game that gives way to a new one is credited first, once, whichever way it goes: a
// new game from the menu, or Retry, or a menu that finds it ended in its last second.
TEST_F(ContinueSession, AKeptGameGivenUpIsCreditedOnceByEveryWayOut) {
    struct Case {
        const char* what;
        const char* mode;
        int scoreBefore;  // set before the last drop
        bool lastDrop;    // the arranged last drop (3 points, a stalemate) instead of a fitting one
        const char* leave;  // PlayToMenuButton, or Retry straight away
        const char* then;   // the menu's button afterwards, or "" to stay
        float storedHighScore;
        // Expected after the next start. A negative value stands for "the final score of the
        // game", which is only known once the fitting drop has been made.
        double highScore;
        int level;
    };
    // The sums behind the cases: a stage at 28 plus the 3 points of the last drop has 31, past its
    // target of 30, so level 0 becomes 1. An endless run at 40 ends with 43, which beats a stored
    // 0, while one at 10 stays under 60. Stage games leave the high score as it was.
    const Case cases[] = {
        {"an endless run left for the menu, then a new endless game", "EndlessModeButton", 46,
         false, "PlayToMenuButton", "EndlessModeButton", 0.0F, -1.0, 0},
        {"an endless run below the high score, then a new stage", "EndlessModeButton", 10, false,
         "PlayToMenuButton", "StageModeButton", 60.0F, 60.0, 0},
        {"a stage short of its target, then a new stage", "StageModeButton", 5, false,
         "PlayToMenuButton", "StageModeButton", 0.0F, 0.0, 0},
        {"a stage cleared in its last second, left for the menu", "StageModeButton", 28, true,
         "PlayToMenuButton", "", 0.0F, 0.0, 1},
        {"a stage cleared in its last second, left for the menu, then a new stage",
         "StageModeButton", 28, true, "PlayToMenuButton", "StageModeButton", 0.0F, 0.0, 1},
        {"a stage cleared in its last second, then Retry", "StageModeButton", 28, true, "Retry", "",
         0.0F, 0.0, 1},
        {"an endless run ended in its last second, left for the menu", "EndlessModeButton", 40,
         true, "PlayToMenuButton", "EndlessModeButton", 0.0F, 43.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The file is written afresh for each case, so no level or saved game is left from the
            // one before. With the interstitial stop time set far ahead, this test gets by on
            // plain waits where others call CloseAdvertAndWait.
            json prefs = json::object();
            prefs["float"]["key_highScore"] = c.storedHighScore;
            prefs["string"]["key_interstitialstoptime"] = "2099/01/01 00:00:00";
            folder_.Write(prefs.dump());
        }
        int finalScore = 0;
        {
            Sim sim(folder_.Options());
            sim.StartPlay(c.mode);
            ASSERT_TRUE(DropFitting(sim));
            // Sets only the running game's score. The store learns of it with the next drop, which
            // is why both branches below make one.
            sim.Find<game::PuzzleBehaviour>()->score = c.scoreBefore;
            if (c.lastDrop) {
                ArrangeLastDrop(sim);
                // The bar fills cells 6, 7 and 8, and its middle completes the diagonal 0, 7, 14.
                // Those three are cleared, and no bar fits on the cells they leave empty.
                sim.Run("drag 0 7");
                ASSERT_TRUE(sim.State()["stalemate"]);
            } else {
                ASSERT_TRUE(DropFitting(sim));
                ASSERT_FALSE(sim.State()["stalemate"]);
            }
            // Read before leaving, because afterwards the snapshot belongs to the menu or to a new
            // game.
            finalScore = sim.State()["score"].get<int>();
            ASSERT_EQ(sim.State()["sequence"], "PLAY");
            if (std::string(c.leave) == "Retry") {
                sim.Find<game::GameUIManager>()->OnClickRetryButton();
            } else {
                sim.Run(std::string("tap ") + c.leave);
            }
            // The game is left with no wait after the drop. Elsewhere in these tests a wait of one
            // second after the last drop reaches RESULT, which would settle the game by the usual
            // way and not by the one tested here.
            sim.Run("wait 2");
            ASSERT_NE(sim.State()["sequence"], "RESULT") << "left before its result";
            if (*c.then != '\0') {
                ASSERT_EQ(sim.State()["sequence"], "AWARE");
                sim.Run(std::string("tap ") + c.then);
                sim.Run("wait 0.5");
                sim.Run("step");
                EXPECT_EQ(sim.State()["sequence"], "PLAY");
                EXPECT_EQ(sim.State()["score"], 0) << "a new game";
            }
            // Applies to a new stage from the menu and to Retry, the two ways that end in stage
            // play. After a raise to level 1 the text starts with "lv2".
            if (sim.State()["sequence"] == "PLAY" && sim.State()["mode"] == "NORMAL") {
                EXPECT_EQ(sim.State()["texts"]["ScoreText"],
                          "lv" + std::to_string(c.level + 1) + "\n0/30")
                    << "the new game starts at the level the old one raised";
            }
        }
        const double expectedHigh = c.highScore < 0.0 ? finalScore : c.highScore;
        // The first start shows the values the last session left. The second would expose a credit
        // given again at a start, for instance a level raised from 1 to 2.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Sim again(folder_.Options());
            again.Run("step 5");
            const json state = again.State();
            EXPECT_EQ(state["highScore"], expectedHigh);
            EXPECT_EQ(state["level"], c.level);
            // Would be true only for a case that makes a fitting drop and then stays in the menu.
            // Both cases with an empty `then` use the last drop, so it is false throughout the
            // present list.
            EXPECT_EQ(HasButton(state, "ContinueButton"), *c.then == '\0' && !c.lastDrop)
                << "only a game still kept is offered";
        }
    }
}

// Two windows on one store: the game left for the menu in one is taken over by the other. A new
// game in the first gives up whatever is saved, crediting it; its Retry leaves the other's alone.
TEST_F(ContinueSession, WithTwoWindowsANewGameGivesUpTheSavedOneAndRetryOnlyItsOwn) {
    // Reads the file itself instead of going through a session, so neither window's own view of
    // the values can colour the answer. No value means the key is gone.
    const auto saved = [this]() -> std::optional<json> {
        const json prefs = json::parse(folder_.Text());
        if (!prefs.contains("string") || !prefs["string"].contains("key_gameInProgress")) {
            return std::nullopt;
        }
        return json::parse(prefs["string"]["key_gameInProgress"].get<std::string>());
    };
    Sim first(folder_.Options());
    first.StartPlay("EndlessModeButton");
    ASSERT_TRUE(DropFitting(first));
    first.Run("tap PlayToMenuButton");
    first.CloseAdvertAndWait();

    // Both sessions stay open to the end of the test on one preference file. This one starts after
    // the first has left its game, so its menu offers that game.
    Sim second(folder_.Options(11));
    second.Run("step 5");
    Continue(second);
    ASSERT_EQ(second.State()["sequence"], "PLAY");
    // Far above what the first window's one drop could score, so the high score checked further
    // down can only come from this window's game.
    second.Find<game::PuzzleBehaviour>()->score = 70;
    ASSERT_TRUE(DropFitting(second));
    const int secondScore = second.State()["score"].get<int>();
    ASSERT_TRUE(saved());
    EXPECT_EQ((*saved())["score"], secondScore) << "the second window's now";

    // The first window last saved a smaller score. Crediting 70 or more means that it settles what
    // the file holds now, not the game it remembers.
    first.Run("tap StageModeButton");
    EXPECT_FALSE(saved()) << "a new game gives up whatever is saved";
    // A third, short-lived session reads the high score from the file, without a frame being run.
    EXPECT_EQ(Sim(folder_.Options()).State()["highScore"], static_cast<double>(secondScore))
        << "credited first";
    first.Run("wait 0.5");
    first.Run("step");
    ASSERT_EQ(first.State()["sequence"], "PLAY");

    // The first window's stage game, taken over by the second: the first's Retry leaves it.
    ASSERT_TRUE(DropFitting(first));
    ASSERT_TRUE(DropFitting(second)) << "its next drop finds the game given up";
    second.Run("wait 4");
    ASSERT_EQ(second.State()["sequence"], "AWARE") << "its game went on elsewhere";
    Continue(second);
    // NORMAL is the proof that the first window's stage was taken over, as the second had been
    // playing ENDLESS.
    ASSERT_EQ(second.State()["mode"], "NORMAL");
    // From this drop on, the stored game carries the second window's progress, and the first no
    // longer owns it.
    ASSERT_TRUE(DropFitting(second));
    const std::optional<json> secondsGame = saved();
    ASSERT_TRUE(secondsGame);
    {
        // Outside a script line: the first window's engine is made the current one by hand.
        const engine::Engine::CurrentScope scope(first.session.Engine());
        first.Find<game::GameUIManager>()->OnClickRetryButton();
    }
    EXPECT_EQ(saved(), secondsGame) << "Retry gives up only this window's own game";
}

TEST_F(ContinueSession, AResumedEndlessGameThatBeatsTheHighScoreSavesIt) {
    PlayAndLeave("EndlessModeButton", 1);
    // The resumed score of 40 lies just below the stored high score of 41, and the 3 points of the
    // last drop bring it to 43. Only points won after the resume can beat the record.
    EditSavedGame([](json& game) { game["score"] = 40; });
    {
        json prefs = json::parse(folder_.Text());
        prefs["float"]["key_highScore"] = 41.0;
        folder_.Write(prefs.dump());
    }
    {
        Sim sim(folder_.Options());
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["texts"]["ContinueButtonText"], "Continue Endless: 40 points");
        Continue(sim);
        ASSERT_EQ(sim.State()["mode"], "ENDLESS");
        ASSERT_EQ(sim.State()["score"], 40);
        ArrangeLastDrop(sim);
        sim.Run("drag 0 7");
        ASSERT_TRUE(sim.State()["stalemate"]);
        // The result follows the stalemate after a pause, and this wait covers it.
        sim.Run("wait 1.0");
        const json state = sim.State();
        ASSERT_EQ(state["sequence"], "RESULT");
        EXPECT_EQ(state["texts"]["ResultText"], std::to_string(40 + kLastDropPoints) +
                                                    " point.\n\nHigh score.\nCongratulations!");
        EXPECT_EQ(state["highScore"], 40.0 + kLastDropPoints);
        EXPECT_FALSE(Stored(sim)) << "a game that reached its result is not offered again";
    }
    // The high score is read again at a new start, to tell a value that was stored from one that
    // was only shown.
    Sim again(folder_.Options());
    again.Run("step 5");
    EXPECT_EQ(again.State()["highScore"], 40.0 + kLastDropPoints);
    EXPECT_FALSE(HasButton(again.State(), "ContinueButton"));
}

TEST_F(ContinueSession, AResumedStageThatIsClearedRaisesTheLevelOnce) {
    PlayAndLeave("StageModeButton", 1, 4);
    // 28 and the 3 points of the last drop make 31, enough for this level's target. The clear
    // therefore happens in the resumed play and not before it.
    EditSavedGame([](json& game) { game["score"] = 28; });
    {
        Sim sim(folder_.Options());
        sim.Run("step 5");
        Continue(sim);
        ASSERT_EQ(sim.State()["score"], 28);
        ArrangeLastDrop(sim);
        sim.Run("drag 0 7");
        ASSERT_TRUE(sim.State()["scoreReached"]);
        sim.Run("wait 1.0");
        json state = sim.State();
        ASSERT_EQ(state["sequence"], "RESULT");
        EXPECT_EQ(state["texts"]["StageEndTitleText"], "Clear!");
        EXPECT_EQ(state["level"], 5);
        EXPECT_FALSE(Stored(sim));
        sim.Run("tap RetryButton");  // "Next"
        sim.CloseAdvertAndWait();
        state = sim.State();
        EXPECT_EQ(state["sequence"], "PLAY");
        // Still 5: going on to the next stage must not raise the level a second time after the
        // result already did.
        EXPECT_EQ(state["level"], 5);
        EXPECT_EQ(state["score"], 0) << "the next stage is a new game";
    }
    Sim again(folder_.Options());
    again.Run("step 5");
    EXPECT_EQ(again.State()["texts"]["LevelText"], "lv6");
    EXPECT_FALSE(HasButton(again.State(), "ContinueButton"));
}

TEST_F(ContinueSession, AGameSavedAfterItEndedIsSettledOnceAndNotOffered) {
    struct Case {
        const char* what;
        const char* button;
        int storedLevel;  // as the file holds it at the next start
        const char* levelText;
        float highScore;
    };
    // The saved stage is from level 0. If the file still says 0, the start raises it to 1, shown
    // as "lv2"; if it already says 1, it has to stay there and not become "lv3". The endless 50
    // replaces the stored 41.
    const Case cases[] = {
        {"a clear whose result was not stored", "StageModeButton", 0, "lv2", 41.0F},
        {"a clear whose level was stored", "StageModeButton", 1, "lv2", 41.0F},
        {"an endless game above the high score", "EndlessModeButton", 0, "lv1", 50.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayAndLeave(c.button, 1);
        const bool stage = std::string(c.button) == "StageModeButton";
        EditSavedGame([stage](json& game) {
            // A game that ended without being settled: a stage standing exactly at its target of
            // 30 with scoreReached set, or an endless run of 50 with stalemate set.
            game["score"] = stage ? 30 : 50;
            game[stage ? "scoreReached" : "stalemate"] = true;
        });
        // Has to be parsed after EditSavedGame. A copy taken earlier would put the unedited game
        // back when it is written.
        json prefs = json::parse(folder_.Text());
        prefs["int"]["key_level"] = c.storedLevel;
        prefs["float"]["key_highScore"] = 41.0;
        folder_.Write(prefs.dump());
        // The first start settles the game and removes it. The second must find the same level and
        // high score, with nothing left to settle.
        for (int start = 0; start < 2; ++start) {
            Sim sim(folder_.Options());
            sim.Run("step 5");
            const json state = sim.State();
            // An ended game is a valid save, so it is settled without the warning that a damaged
            // one gets.
            EXPECT_TRUE(Warnings(sim).empty());
            EXPECT_FALSE(HasButton(state, "ContinueButton"));
            EXPECT_EQ(state["texts"]["LevelText"], c.levelText) << "start " << start;
            EXPECT_EQ(state["highScore"], c.highScore) << "start " << start;
            EXPECT_FALSE(Stored(sim));
        }
    }
}

TEST_F(ContinueSession, AScoreNoGameReachesIsRefusedAndPlayHoldsAScoreAtTheBound) {
    struct Case {
        int score;
        bool offered;
    };
    // The two sides of the bound: one above it is refused, the bound itself is accepted. From one
    // below, the 3 points of the last drop would pass the bound by 2, so the score has to stop
    // there.
    const Case cases[] = {
        {2147483647, false},
        {game::kMaxScore + 1, false},
        {game::kMaxScore, true},
        {game::kMaxScore - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        PlayAndLeave("EndlessModeButton", 1);
        EditSavedGame([&c](json& game) { game["score"] = c.score; });
        {
            Sim sim(folder_.Options());
            sim.Run("step 5");
            const bool offered = HasButton(sim.State(), "ContinueButton");
            EXPECT_EQ(offered, c.offered);
            if (!offered) {
                EXPECT_EQ(Warnings(sim),
                          std::vector<std::string>{"the saved game in progress is discarded: "
                                                   "\"score\" is out of range"});
                EXPECT_FALSE(Stored(sim));
                // A refused game leaves nothing to play, so the rest of the case, including the
                // next start, is skipped.
                continue;
            }
            Continue(sim);
            ASSERT_EQ(sim.State()["score"], c.score);
            ArrangeLastDrop(sim);
            sim.Run("drag 0 7");
            EXPECT_EQ(sim.State()["score"], game::kMaxScore) << "the score stops at the bound";
            ASSERT_TRUE(sim.State()["stalemate"]);
            sim.Run("wait 1.0");
            ASSERT_EQ(sim.State()["sequence"], "RESULT");
            EXPECT_EQ(sim.State()["highScore"], static_cast<double>(game::kMaxScore));
        }
        Sim again(folder_.Options());
        again.Run("step 5");
        // The bound has to come through the stored high score unrounded, or this equality fails.
        EXPECT_EQ(again.State()["highScore"], static_cast<double>(game::kMaxScore))
            << "the stored high score reads back";
        EXPECT_TRUE(Warnings(again).empty());
    }
}

TEST_F(ContinueSession, ASavedGameWhoseTrayFitsNowhereIsSettledAsAStalemate) {
    struct Case {
        const char* button;
        int score;
        const char* levelText;
        double highScore;
    };
    // Beside the stored high score of 41, an endless 50 replaces it and an endless 30 does not.
    // The stage at 12 of 30 changes neither the level nor the high score.
    const Case cases[] = {
        {"EndlessModeButton", 50, "lv1", 50.0},
        {"EndlessModeButton", 30, "lv1", 41.0},
        {"StageModeButton", 12, "lv1", 41.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.score));
        PlayAndLeave(c.button, 1);
        EditSavedGame([&c](json& game) {
            // Every cell taken, without a line: no bar fits anywhere.
            for (std::size_t cell = 0; cell < game["field"].size(); ++cell) {
                if (game["field"][cell] != 5) {
                    // The pattern of ArrangeLastDrop, without its gap. Cell 7 gives (1 + 2 * 1) %
                    // 4 = 3. Neighbours differ across, down and on both diagonals, so no three in
                    // line match. Cells with the value 5 are the stage's fixed ones and must stay,
                    // or the field would no longer match its stage.
                    game["field"][cell] = (cell / 6 + 2 * (cell % 6)) % 4;
                }
            }
            game["score"] = c.score;
            // The flag says the game goes on, so the start has to find the stalemate from the
            // field and the tray.
            game["stalemate"] = false;
        });
        json prefs = json::parse(folder_.Text());
        prefs["float"]["key_highScore"] = 41.0;
        folder_.Write(prefs.dump());
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Sim sim(folder_.Options());
            sim.Run("step 5");
            const json state = sim.State();
            EXPECT_TRUE(Warnings(sim).empty());
            EXPECT_FALSE(HasButton(state, "ContinueButton"));
            EXPECT_EQ(state["texts"]["LevelText"], c.levelText);
            EXPECT_EQ(state["highScore"], c.highScore);
            EXPECT_FALSE(Stored(sim));
        }
    }
}

TEST_F(ContinueSession, ASavedGameThatDoesNotReadBackWholeGivesOneWarningAndNoContinue) {
    PlayAndLeave("StageModeButton", 1, 4);
    json base = json::parse(folder_.Text());
    {
        // The other saved values, all set, must come through untouched.
        Sim sim(folder_.Options());
        // SaveManager and Prefs are called outside a script line, so the engine is made current by
        // hand.
        const engine::Engine::CurrentScope scope(sim.session.Engine());
        game::SaveManager::SaveHighScore(77.0F);
        game::SaveManager::SaveInterstitialStopTime();
        sim.session.Engine().Prefs().SetInt("key_sound", 0);
        // Read with the session still open, which works because the values are written through to
        // the file as they are set. From here on `base` is the undamaged file that each case
        // copies.
        base = json::parse(folder_.Text());
    }
    const json saved = json::parse(base["string"]["key_gameInProgress"].get<std::string>());
    const auto field = saved["field"].get<std::vector<int>>();
    // Cells that make a damaged field out of this one.
    int blank = 0;
    // The value 6 is an empty cell. One drop leaves most of the field empty, so the search finds
    // one.
    while (field[static_cast<std::size_t>(blank)] != 6) {
        ++blank;
    }
    int row = -1;
    for (int i = 0; i < 36 && row < 0; ++i) {
        // The column test keeps the three cells in one row. Starting at 10, column 4, they would
        // be 10, 11 and 12, and 12 is already in the next row.
        if (i % 6 <= 3 && field[i] == 6 && field[i + 1] == 6 && field[i + 2] == 6) {
            row = i;
        }
    }
    ASSERT_GE(row, 0);

    // A damage gets both the whole preferences and the parsed saved game, and changes whichever of
    // the two it is about.
    struct Case {
        const char* what;
        std::function<void(json& prefs, json& game)> damage;
    };
    // Key and value are captured by copy, since the returned function runs long after this call
    // has ended.
    const auto setGame = [](const char* key, json value) {
        return [key, value](json&, json& game) { game[key] = value; };
    };
    const Case cases[] = {
        {"an older format", setGame("version", 0)},
        {"a key missing", [](json&, json& game) { game.erase("tray"); }},
        {"a score that is no number", setGame("score", "ten")},
        {"a negative score", setGame("score", -3)},
        {"a mode beyond the two", setGame("mode", 2)},
        {"a field of 35 cells", [](json&, json& game) { game["field"].erase(0); }},
        {"a cell that is no cell value", [](json&, json& game) { game["field"][0] = 4; }},
        {"a fixed cell the stage does not have",
         [blank](json&, json& game) { game["field"][blank] = 5; }},
        {"a line a drop would have cleared",
         [row](json&, json& game) {
             // Three equal colours in a row that was empty. Every drop clears such lines, so no
             // saved game can hold one.
             game["field"][row] = game["field"][row + 1] = game["field"][row + 2] = 1;
         }},
        {"a tray piece that is not a bar", [](json&, json& game) { game["tray"][0][0] = 1; }},
        {"an orientation its piece does not have",
         [](json&, json& game) { game["trayTypes"][0] = 1 - game["trayTypes"][0].get<int>(); }},
        {"a target not of its level", setGame("target", 35)},
        {"a stage not of its level", setGame("stage", 5)},
        {"a reached target below the target", setGame("scoreReached", true)},
        {"a level other than the stored one",
         [](json& prefs, json&) { prefs["int"]["key_level"] = 5; }},
        {"text that is no JSON",
         [](json& prefs, json&) { prefs["string"]["key_gameInProgress"] = "{\"version\":1,"; }},
        {"no text at all",
         [](json& prefs, json&) {
             // The key still exists, but as a number among the ints and not as text.
             prefs["string"].erase("key_gameInProgress");
             prefs["int"]["key_gameInProgress"] = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json prefs = base;
        json game = saved;
        c.damage(prefs, game);
        // The game is written back only where the damage left the stored text alone. Otherwise the
        // broken text, or its removal, would be undone here and the case would test a sound game.
        if (prefs["string"].contains("key_gameInProgress") &&
            prefs["string"]["key_gameInProgress"] == base["string"]["key_gameInProgress"]) {
            prefs["string"]["key_gameInProgress"] = game.dump();
        }
        folder_.Write(prefs.dump());
        {
            Sim sim(folder_.Options());
            sim.Run("step 5");
            const std::vector<std::string> warnings = Warnings(sim);
            ASSERT_EQ(warnings.size(), 1U);
            EXPECT_NE(warnings[0].find("saved game in progress"), std::string::npos) << warnings[0];
            const json state = sim.State();
            EXPECT_FALSE(HasButton(state, "ContinueButton"));
            // Taken from the damaged preferences, not from `base`, because one case stores level 5
            // and must show "lv6" where the others show "lv5".
            EXPECT_EQ(state["texts"]["LevelText"],
                      "lv" + std::to_string(prefs["int"]["key_level"].get<int>() + 1));
        }
        json after = json::parse(folder_.Text());
        // The refused game is expected to be gone from the file, and one case had it among the
        // ints. Dropping the key from both sections on both sides leaves just the other values to
        // compare.
        for (json* values : {&prefs, &after}) {
            (*values)["string"].erase("key_gameInProgress");
            (*values)["int"].erase("key_gameInProgress");
        }
        EXPECT_EQ(after, prefs) << "the other saved values are untouched";
        Sim again(folder_.Options());
        again.Run("step 5");
        EXPECT_TRUE(Warnings(again).empty()) << "the warning comes once";
    }
}

}  // namespace
