// Whole games through the headless runner's session: the real scenes, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "app/sim/SimCommand.hpp"
#include "app/sim/SimSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/board/StagePanel.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameParam.hpp"
#include "game/sound/GameSounds.hpp"
#include "support/JsonValue.hpp"

namespace {

using namespace sim_driver;

TEST(SimSession, LaunchShowsTheDemonstrationWithTheMenuOnTopAndNoIndicator) {
    Sim sim;
    for (int frame = 1; frame <= 130; ++frame) {
        sim.Run("step");
        const json snapshot = sim.State();
        ASSERT_FALSE(snapshot["loading"]) << "frame " << frame;
        ASSERT_EQ(snapshot["sequence"], "AWARE");
    }
    const json state = sim.State();
    EXPECT_EQ(state["scenes"], json::array({"Game", "Main"}));
    EXPECT_EQ(state["texts"]["LevelText"], "lv1");
    EXPECT_EQ(state["screens"], json::array({"AwareScreen"}));
    EXPECT_EQ(state["buttons"],
              json::array({"MovieButton", "LanguageButton", "AccessLinkButton", "RecordsButton",
                           "LinkButton", "MotionButton", "VibrationButton", "SoundButton",
                           "DailyModeButton", "EndlessModeButton", "StageModeButton"}))
        << "the movie button shows once a rewarded video has loaded";
    // The demonstration has made its first drop: slot 0's bar at cell 9.
    EXPECT_EQ(state["field"][8], 1);
    EXPECT_EQ(state["field"][10], 3);
}

// `locate` gives the point a tap by name uses: pressing there by hand starts the game, and the
// field's centre is the middle of its four central cells. Hidden and unknown names are null.
TEST(SimSession, LocateGivesScreenPixelsThatAPressAtReaches) {
    Sim sim;
    sim.Run("step 5");
    EXPECT_TRUE(sim.Run("locate NoSuchObject").is_null());
    const json button = sim.Run("locate StageModeButton");
    ASSERT_TRUE(button.is_object());
    const json field = sim.Run("locate Field");
    const json above = sim.Run("locate Cell14");
    const json below = sim.Run("locate Cell21");
    EXPECT_NEAR(field["y"].get<double>(),
                (above["y"].get<double>() + below["y"].get<double>()) / 2.0, 1.0);
    // Origin bottom-left: the first row of cells is higher on the screen than the last.
    EXPECT_GT(sim.Run("locate Cell0")["y"].get<double>(), sim.Run("locate Cell35")["y"]);

    const std::string at = button["x"].dump() + " " + button["y"].dump();
    sim.Run("down " + at);
    sim.Run("step");
    sim.Run("up " + at);
    sim.Run("step 3");
    EXPECT_NE(sim.State()["sequence"], "AWARE");
    EXPECT_TRUE(sim.Run("locate StageModeButton").is_null()) << "the menu is hidden in a game";
}

// `rect` is the rectangle `locate` takes the centre of, in the same screen pixels: the cells of a
// row sit side by side, a row above the next, all inside the field; a press just inside a
// button's corner reaches it. Hidden and unknown names are null.
TEST(SimSession, RectGivesTheScreenRectangleAroundTheLocatedCentre) {
    Sim sim;
    sim.Run("step 5");
    EXPECT_TRUE(sim.Run("rect NoSuchObject").is_null());
    const auto rect = [&](const std::string& name) {
        const json r = sim.Run("rect " + name);
        EXPECT_TRUE(r.is_object()) << name;
        return engine::Rect{r["x"].get<float>(), r["y"].get<float>(), r["width"].get<float>(),
                            r["height"].get<float>()};
    };
    for (const char* name : {"StageModeButton", "Field", "Cell0", "Cell14", "SoundButton"}) {
        SCOPED_TRACE(name);
        const engine::Rect r = rect(name);
        const json centre = sim.Run(std::string("locate ") + name);
        EXPECT_GT(r.width, 0.0F);
        EXPECT_GT(r.height, 0.0F);
        EXPECT_NEAR(r.x + r.width / 2, centre["x"].get<float>(), 0.01);
        EXPECT_NEAR(r.y + r.height / 2, centre["y"].get<float>(), 0.01);
    }
    const engine::Rect field = rect("Field");
    const engine::Rect first = rect("Cell0");
    const engine::Rect next = rect("Cell1");
    const engine::Rect below = rect("Cell6");
    const engine::Rect last = rect("Cell35");
    EXPECT_NEAR(next.x, first.x + first.width, 1.0) << "side by side";
    EXPECT_NEAR(next.y, first.y, 0.01);
    EXPECT_NEAR(first.y, below.y + below.height, 1.0) << "origin bottom-left: row 0 on top";
    for (const engine::Rect& cell : {first, last}) {
        EXPECT_TRUE(field.Contains({cell.x + 0.5F, cell.y + 0.5F}));
        EXPECT_TRUE(field.Contains({cell.x + cell.width - 0.5F, cell.y + cell.height - 0.5F}));
    }

    const engine::Rect button = rect("StageModeButton");
    const std::string corner =
        std::to_string(button.x + 2.0F) + " " + std::to_string(button.y + 2.0F);
    sim.Run("down " + corner);
    sim.Run("step");
    sim.Run("up " + corner);
    sim.Run("step 3");
    EXPECT_NE(sim.State()["sequence"], "AWARE") << "the rectangle is where the button takes taps";
    EXPECT_TRUE(sim.Run("rect StageModeButton").is_null()) << "the menu is hidden in a game";
}

// A replay must see the same interstitial pause as the run it replays, so the clock cannot be
// the wall's.
TEST(SimSession, GameClockStartsFixedAndFollowsUnscaledGameTime) {
    sim::SimOptions options = Sim::Options();
    options.gameClock = true;
    Sim sim(options);
    const auto text = [&] { return sim.session.Platform().LocalNow().ToText(); };
    EXPECT_EQ(text(), sim::kGameClockStart);
    sim.Run("step 150");
    EXPECT_EQ(sim.session.Platform().LocalNow().millisecond, 500);
    EXPECT_EQ(text(), "2026/01/01 12:00:02");
    sim.Run("dt 10");
    sim.Run("wait 3600");
    EXPECT_EQ(text(), "2026/01/01 13:00:02") << "minutes and hours carry";
}

TEST(SimSession, ADateStartsTheGameClockAtNoonOfThatDay) {
    sim::SimOptions options = sim::ParseOptions({"--date", "2028-02-29"}).options;
    Sim sim(options);
    const auto text = [&] { return sim.session.Platform().LocalNow().ToText(); };
    EXPECT_EQ(text(), "2028/02/29 12:00:00");
    sim.Run("dt 10");
    sim.Run("wait 43200");
    EXPECT_EQ(text(), "2028/03/01 00:00:00") << "midnight brings the next day";
}

TEST(SimSession, AStageGameLoadsCountsDownAndPlays) {
    Sim sim;
    sim.StartGame("StageModeButton");
    json state = sim.State();
    EXPECT_EQ(state["sequence"], "LOADING") << "in the frame of the tap";
    EXPECT_TRUE(state["loading"]);
    EXPECT_TRUE(state["loadingBar"]);
    EXPECT_EQ(state["mode"], "NORMAL");

    sim.Run("wait 0.5");
    state = sim.State();
    EXPECT_EQ(state["sequence"], "COUNTDOWN");
    EXPECT_FALSE(state["loading"]);
    EXPECT_EQ(state["scenes"], json::array({"Game"})) << "the menu is gone";
    const auto& stage = game::StageTableManager::GetData(0, game::GAME_MODE::NORMAL);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(state["field"][i], static_cast<int>(stage.panels[static_cast<std::size_t>(i)]));
    }

    sim.Run("step");
    state = sim.State();
    EXPECT_EQ(state["sequence"], "PLAY");
    EXPECT_EQ(state["texts"]["ScoreText"], "lv1\n0/30");
    EXPECT_EQ(state["targetScore"], 30);
    EXPECT_EQ(state["trayTypes"][0], "VERTICAL");
    EXPECT_EQ(state["trayTypes"][1], "HORISONTAL");
    EXPECT_EQ(state["screens"], json::array({"PlayScreen"}));
}

TEST(SimSession, StageResultsAfterAClearAndAfterAStalemate) {
    struct Case {
        const char* name;
        int score;    // already scored before the last drop
        bool clears;  // the last drop completes a line
        const char* title;
        const char* button;
        int finalScore;      // five cells in three lines of three: 15 points
        const char* result;  // with the final score and the target it beat or missed
        int level;
    };
    const Case cases[] = {
        {"clear", 27, true, "Clear!", "Next", 42, "Score 42\nTarget 30\nCongratulations!", 1},
        {"stalemate", 0, false, "Fail...", "Retry", 0, "Score 0\nTarget 30\nStalemate", 0},
    };
    // How each result looks: the title's colour, its mark and the button's colour.
    struct Look {
        engine::Color title;
        engine::SpriteRef mark;
        engine::Color button;
    };
    std::vector<Look> looks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim fixture;
        fixture.StartPlay("StageModeButton");
        // Fixed cells everywhere but a gap at 7-9; in the clear case 6 and 10 make a run of five.
        game::StagePanel::Field field = FixedField();
        field[6] = field[10] = c.clears ? PANEL_TYPE::_2 : PANEL_TYPE::_CANTDELETE;
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        // A bar of one colour is a line itself; a mixed one clears nothing.
        const auto bar = c.clears ? Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2)
                                  : Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0);
        fixture.Arrange(0, bar, field);
        fixture.Find<game::PuzzleBehaviour>()->score = c.score;

        fixture.Run("drag 0 8");
        json state = fixture.State();
        EXPECT_TRUE(state[c.clears ? "scoreReached" : "stalemate"]);
        if (!c.clears) {
            EXPECT_EQ(state["trayFits"], json::array({false, false, false}))
                << "the whole tray shows the stalemate";
        }
        EXPECT_EQ(state["sequence"], "PLAY");
        fixture.Run("step 59");
        EXPECT_EQ(fixture.State()["sequence"], "PLAY") << "the end waits 1.0 s";
        fixture.Run("step");
        state = fixture.State();
        EXPECT_EQ(state["sequence"], "RESULT");
        EXPECT_EQ(state["texts"]["StageEndTitleText"], c.title);
        EXPECT_EQ(state["texts"]["StageEndButtonText"], c.button);
        EXPECT_EQ(state["score"], c.finalScore);
        EXPECT_EQ(state["texts"]["ResultText"], std::string(c.result));
        // The score line beside the result is the game's own: its final score, at the level it
        // was played at, not the one a clear has just raised.
        EXPECT_EQ(state["texts"]["ScoreText"], "lv1\n" + std::to_string(c.finalScore) + "/30");
        EXPECT_EQ(state["level"], c.level);
        engine::World& world = fixture.session.Engine().GetWorld();
        const auto* title = world.Find("StageEndTitleText").Get();
        const auto* mark = world.Find("StageEndTitleImage").Get();
        const auto* button = world.Find("RetryButton").Get();
        ASSERT_TRUE(title && mark && button);
        ASSERT_TRUE(mark->ActiveInHierarchy()) << "the mark shows with the title";
        looks.push_back({title->GetComponent<engine::Text>()->color,
                         mark->GetComponent<engine::Image>()->sprite,
                         button->GetComponent<engine::Image>()->color});
        EXPECT_TRUE(looks.back().mark) << "a picture, not a plain box";
    }
    ASSERT_EQ(looks.size(), 2U);
    // A failure looks unlike a clear.
    EXPECT_NE(looks[0].title, looks[1].title);
    EXPECT_NE(looks[0].mark, looks[1].mark);
    EXPECT_NE(looks[0].button, looks[1].button);
    EXPECT_EQ(looks[0].title, looks[0].button) << "a result has one colour";
    EXPECT_EQ(looks[1].title, looks[1].button);
}

// A dimmed piece: only the middle slot's piece fits nowhere.
TEST(SimSession, TheSnapshotTellsWhichTrayPiecesFitAnywhere) {
    Sim sim;
    sim.StartPlay("StageModeButton");
    // Only an upright bar fits, at 14, and an across bar on the bottom row.
    game::StagePanel::Field field = FixedField();
    for (const int cell : {8, 14, 20, 33, 34, 35}) {
        field[static_cast<std::size_t>(cell)] = PANEL_TYPE::_BLANK;
    }
    game::GameDefines::SelectPanels upright{};
    upright.fill(PANEL_TYPE::_BLANK);
    upright[1] = upright[4] = upright[7] = PANEL_TYPE::_3;
    auto* tray = sim.Find<game::SelectPanelSpace>();
    sim.Arrange(0, upright, field);
    // An across bar with a cell above its left end needs four free cells in that shape: none here.
    auto blocked = Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2);
    blocked[0] = PANEL_TYPE::_3;
    tray->InitiailzeDesignatedIdx(1, blocked);
    tray->InitiailzeDesignatedIdx(2, Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2));
    EXPECT_EQ(sim.State()["trayFits"], json::array({true, true, true}))
        << "a new piece shows as fitting until judged";
    // A carry that ends anywhere judges the tray again.
    sim.Run("drag 2 0");
    EXPECT_EQ(sim.State()["trayFits"], json::array({true, false, true}));
}

// A finger's piece floats above it; a mouse's sits under the pointer, so that a release over the
// bottom row drops there.
TEST(SimSession, AMousePointerDropsWhereItPointsAndAFingerAboveIt) {
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        Sim sim;
        sim.StartPlay("StageModeButton");
        game::StagePanel::Field blank{};
        blank.fill(PANEL_TYPE::_BLANK);
        sim.Arrange(0, Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2), blank);
        sim.Run(mouse ? "pointer mouse" : "pointer finger");
        const json slot = sim.Run("locate Slot0");
        const json cell = sim.Run("locate Cell32");  // the bottom row's third cell
        const auto at = [](const json& p) {
            return std::to_string(p["x"].get<double>()) + " " +
                   std::to_string(p["y"].get<double>());
        };
        sim.Run("down " + at(slot));
        sim.Run("step");
        sim.Run("move " + at(cell));
        sim.Run("step");
        sim.Run("up " + at(cell));
        sim.Run("step");
        const json field = sim.State()["field"];
        EXPECT_EQ(field[32] == static_cast<int>(PANEL_TYPE::_1), mouse) << field;
        int placed = 0;
        for (const auto& value : field) {
            placed += value != static_cast<int>(PANEL_TYPE::_BLANK) ? 1 : 0;
        }
        EXPECT_EQ(placed, 3) << "dropped somewhere: " << field;
    }
}

// The target is reached, and in the second before the result another drop scores: the result
// and the score line both show the score the game ended with.
TEST(SimSession, ADropInTheSecondBeforeTheResultCountsInWhatTheResultShows) {
    Sim sim;
    sim.StartPlay("StageModeButton");
    game::StagePanel::Field field = FixedField();
    field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
    field[25] = field[26] = field[27] = PANEL_TYPE::_BLANK;
    sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1), field);
    sim.Find<game::PuzzleBehaviour>()->score = 28;
    sim.Run("drag 0 8");
    ASSERT_TRUE(sim.State()["scoreReached"]);
    ASSERT_EQ(sim.State()["score"], 31);
    // The score line has counted up to the new score (0.4 s) well inside the second.
    sim.Run("step 30");
    EXPECT_EQ(sim.State()["texts"]["ScoreText"], "lv1\n31/30");
    sim.Find<game::SelectPanelSpace>()->InitiailzeDesignatedIdx(
        1, Bar(PANEL_TYPE::_3, PANEL_TYPE::_3, PANEL_TYPE::_3));
    sim.Run("drag 1 26");
    ASSERT_EQ(sim.State()["sequence"], "PLAY");
    ASSERT_EQ(sim.State()["score"], 34);
    sim.Run("wait 1");
    const json state = sim.State();
    ASSERT_EQ(state["sequence"], "RESULT");
    EXPECT_EQ(state["texts"]["ResultText"], "Score 34\nTarget 30\nCongratulations!");
    EXPECT_EQ(state["texts"]["ScoreText"], "lv1\n34/30");
    EXPECT_EQ(state["level"], 1) << "one clear";
}

TEST(SimSession, EndlessResultsForANewAndForAnEqualHighScore) {
    struct Case {
        const char* name;
        float stored;
        int score;
        const char* text;
        float highScore;
    };
    const Case cases[] = {
        {"first game with no points", 0.0F, 0, "0 point.\nYour high score\nis\n0 point.", 0.0F},
        {"a new high score", 5.0F, 12, "12 point.\n\nHigh score.\nCongratulations!", 12.0F},
        {"an equal score", 12.0F, 12, "12 point.\nYour high score\nis\n12 point.", 12.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim fixture;
        if (c.stored > 0.0F) {
            game::SaveManager::SaveHighScore(c.stored);
        }
        fixture.StartPlay("EndlessModeButton");
        json state = fixture.State();
        EXPECT_EQ(state["mode"], "ENDLESS");
        EXPECT_EQ(state["texts"]["ScoreText"], "0");

        // No move left: the first release, even a failed one, ends the game.
        game::StagePanel::Field full{};
        full.fill(PANEL_TYPE::_CANTDELETE);
        fixture.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), full);
        fixture.Find<game::PuzzleBehaviour>()->score = c.score;
        fixture.Run("drag 0 14");
        fixture.Run("wait 1.0");
        state = fixture.State();
        EXPECT_EQ(state["sequence"], "RESULT");
        EXPECT_EQ(state["texts"]["ResultText"], c.text);
        EXPECT_EQ(state["highScore"], c.highScore);
    }
}

}  // namespace

// A stage won by taps alone ends as the same stage won by a drag: the drop, its sounds and buzz,
// the score and the result are the drag's; each press on a tray piece sounds its pick-up.
TEST(SimSession, AStageWonByTapsEndsAsTheSameStageWonByADrag) {
    using Names = std::vector<std::string>;
    const struct {
        const char* what;
        std::vector<std::string> lines;
        Names sounds;
    } cases[] = {
        {"drag", {"drag 0 8"}, {"PickUp", "Fit", "Clear1"}},
        {"taps", {"tap Slot0", "tap Cell8", "tap Cell8"}, {"PickUp", "Fit", "Clear1"}},
        {"taps with a cancel, a switch and a moved preview",
         {"tap Slot0", "tap Slot0", "tap Slot1", "tap Cell26", "tap Slot0", "tap Cell26",
          "tap Cell8", "tap Cell8"},
         {"PickUp", "PickUp", "PickUp", "PickUp", "Fit", "Clear1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim;
        sim.StartPlay("StageModeButton");
        game::StagePanel::Field field = FixedField();
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        field[25] = field[26] = field[27] = PANEL_TYPE::_BLANK;
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1), field);
        sim.Find<game::SelectPanelSpace>()->InitiailzeDesignatedIdx(
            1, Bar(PANEL_TYPE::_3, PANEL_TYPE::_2, PANEL_TYPE::_3));
        sim.Find<game::PuzzleBehaviour>()->score = 28;
        auto& heard = sim.session.Platform().Sounds();
        heard.played.clear();
        heard.vibrations.clear();
        for (const std::string& line : c.lines) {
            sim.Run(line);
        }
        EXPECT_EQ(heard.played, c.sounds);
        EXPECT_EQ(heard.vibrations, std::vector<int>{game::sound::kClearVibration});
        const json state = sim.State();
        ASSERT_TRUE(state["scoreReached"]);
        EXPECT_EQ(state["score"], 31);
        for (const int cell : {7, 8, 9, 25, 26, 27}) {
            EXPECT_EQ(state["field"][static_cast<std::size_t>(cell)],
                      static_cast<int>(PANEL_TYPE::_BLANK))
                << "the line cleared, nothing else dropped: cell " << cell;
        }
        sim.Run("wait 1");
        const json result = sim.State();
        ASSERT_EQ(result["sequence"], "RESULT");
        EXPECT_EQ(result["texts"]["ResultText"], "Score 31\nTarget 30\nCongratulations!");
    }
}

// Keys in a game: a number picks a piece and previews it on the field, the arrows move the
// preview cell by cell (a misfit position shows the piece dimmed and drops nothing), press drops
// through the drag's drop and back puts the piece back.
TEST(SimSession, KeysPickMovePreviewDropAndPutBack) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        bool scored;
        std::optional<int> selected;
        bool shownFitting;
    } cases[] = {
        {"a pick previews on a misfit in the middle", {"1"}, false, 0, false},
        {"press on a misfit drops nothing", {"1", "press"}, false, 0, false},
        {"up onto the open row fits", {"1", "up"}, false, 0, true},
        {"and press drops there", {"1", "up", "press"}, true, std::nullopt, true},
        {"up past the top stops at the edge", {"1", "up", "up", "up"}, false, 0, false},
        {"back puts it back", {"1", "up", "back"}, false, std::nullopt, true},
        {"the same number again puts it back", {"1", "1"}, false, std::nullopt, true},
        {"another number switches", {"1", "2"}, false, 1, false},
        {"arrows across the tray pick a piece", {"right"}, false, 0, false},
        {"down and up again come back to the open row",
         {"1", "up", "down", "up", "press"},
         true,
         std::nullopt,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim;
        sim.StartPlay("StageModeButton");
        game::StagePanel::Field field = FixedField();
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1), field);
        sim.Find<game::SelectPanelSpace>()->InitiailzeDesignatedIdx(
            1, Bar(PANEL_TYPE::_3, PANEL_TYPE::_2, PANEL_TYPE::_3));
        sim.Find<game::PuzzleBehaviour>()->score = 28;
        for (const std::string& key : c.keys) {
            sim.Run("key " + key);
        }
        const auto* puzzle = sim.Find<game::PuzzleBehaviour>();
        EXPECT_EQ(puzzle->GetScoreReached(), c.scored);
        EXPECT_EQ(puzzle->SelectedSlot(), c.selected);
        const auto& pieces = sim.Find<game::SelectPanelSpace>()->GetSelectPanels();
        const int shown = c.selected.value_or(0);
        if (!c.scored) {  // after a drop the slot holds a new random piece
            EXPECT_EQ(pieces[static_cast<std::size_t>(shown)]->ShownFitting(), c.shownFitting);
        } else {
            EXPECT_EQ(sim.State()["score"], 31);
            sim.Run("wait 1");
            EXPECT_EQ(sim.State()["sequence"], "RESULT");
        }
    }
}

// Escape in a game puts a picked piece back; with nothing picked it is the Menu button.
TEST(SimSession, BackPutsAPieceBackFirstAndThenLeavesForTheMenu) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        bool leaves;
    } cases[] = {
        {"a picked piece goes back", {"1", "back"}, false},
        {"nothing picked", {"back"}, true},
        {"the second back", {"2", "back", "back"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim;
        sim.StartPlay("StageModeButton");
        for (const std::string& key : c.keys) {
            sim.Run("key " + key);
        }
        EXPECT_FALSE(sim.Find<game::PuzzleBehaviour>()->SelectedSlot());
        sim.Run("wait 3");
        EXPECT_EQ(sim.State()["sequence"] != "PLAY", c.leaves) << sim.State()["sequence"];
    }
}
