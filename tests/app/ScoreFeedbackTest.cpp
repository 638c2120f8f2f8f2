// What a player is told about the score while playing: a clear's points rise from the cleared
// cells, the score text counts up while the game's score is already the new one, the endless high
// score shows in the menu and in an endless game, a line says how to play until the first drop,
// and the menu's stage preview is captioned. Read from the snapshot's shown texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "engine/core/Engine.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/save/SaveManager.hpp"
#include "support/JsonValue.hpp"

namespace {

using namespace sim_driver;

// A run of five on an open field, from the carried bar dropped on cell 8: fifteen points.
void ArrangeRunOfFive(Sim& sim, int scoreBefore) {
    game::StagePanel::Field field{};
    field.fill(PANEL_TYPE::_BLANK);
    field[6] = field[10] = PANEL_TYPE::_2;
    sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
    sim.Find<game::PuzzleBehaviour>()->score = scoreBefore;
}

std::string Shown(Sim& sim, const char* name) {
    const json texts = sim.State()["texts"];
    return texts.contains(name) ? texts[name].get<std::string>() : std::string();
}

TEST(ScoreFeedback, AClearsPointsRiseFromTheClearedCells) {
    Sim sim;
    sim.StartPlay("StageModeButton");
    ArrangeRunOfFive(sim, 0);
    const json centre = sim.Run("locate Cell8");  // the middle of the cleared row
    sim.Run("drag 0 8");
    sim.Run("step");
    ASSERT_EQ(Shown(sim, "DeleteGainText"), "+15");
    const json first = sim.Run("locate DeleteGainText");
    // A cell on this screen is 150 pixels.
    EXPECT_NEAR(first["x"].get<double>(), centre["x"].get<double>(), 1.0);
    EXPECT_NEAR(first["y"].get<double>(), centre["y"].get<double>(), 40.0);
    sim.Run("wait 0.3");
    const json risen = sim.Run("locate DeleteGainText");
    EXPECT_GT(risen["y"].get<double>(), first["y"].get<double>() + 60.0);
    EXPECT_EQ(Shown(sim, "DeleteGainText"), "+15");
    // Gone with the clear's own text.
    sim.Run("wait 1.2");
    EXPECT_EQ(Shown(sim, "DeleteGainText"), "");
    EXPECT_EQ(sim.State()["sequence"], "PLAY");
}

// On a phone on its side the field reaches the screen's top: the points of a clear in the top
// row rise no higher than the text stays whole.
TEST(ScoreFeedback, AClearsPointsStayOnTheScreenFromEitherEdgeRow) {
    constexpr int kHeight = 1170;
    // The gain's box is 120 canvas units tall; the canvas is 1080 units tall here.
    constexpr double kHalfBox = 60.0 * kHeight / 1080.0;
    for (const int row : {0, 5}) {
        SCOPED_TRACE(row);
        sim::SimOptions options = Sim::Options();
        options.screen = {2532, kHeight};
        Sim sim(options);
        sim.StartPlay("StageModeButton");
        game::StagePanel::Field field{};
        field.fill(PANEL_TYPE::_BLANK);
        field[row * 6] = field[row * 6 + 4] = PANEL_TYPE::_2;
        sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
        sim.Run("drag 0 " + std::to_string(row * 6 + 2));
        sim.Run("step");
        ASSERT_EQ(Shown(sim, "DeleteGainText"), "+15");
        sim.Run("wait 0.3");
        const json risen = sim.Run("locate DeleteGainText");
        EXPECT_LE(risen["y"].get<double>() + kHalfBox, kHeight);
        EXPECT_GE(risen["y"].get<double>() - kHalfBox, 0.0);
    }
}

TEST(ScoreFeedback, TheScoreTextCountsUpWhileTheScoreIsNewAtOnce) {
    struct Case {
        const char* button;
        std::string before;
        std::string after;
    };
    for (const Case& c : {Case{"StageModeButton", "lv1\n10/30", "lv1\n25/30"},
                          Case{"EndlessModeButton", "10", "25"}}) {
        SCOPED_TRACE(c.button);
        Sim sim;
        sim.StartPlay(c.button);
        ArrangeRunOfFive(sim, 10);
        sim.Run("wait 0.5");
        ASSERT_EQ(Shown(sim, "ScoreText"), c.before);
        sim.Run("drag 0 8");
        EXPECT_EQ(sim.State()["score"], 25);
        // Every value on the way, none past the new score, none back.
        std::vector<std::string> seen;
        for (int frame = 0; frame < 40; ++frame) {
            EXPECT_EQ(sim.State()["score"], 25);
            const std::string text = Shown(sim, "ScoreText");
            if (seen.empty() || seen.back() != text) {
                seen.push_back(text);
            }
            sim.Run("step");
        }
        ASSERT_GE(seen.size(), 3U) << "the text jumped instead of counting";
        EXPECT_NE(seen.front(), c.after);
        EXPECT_EQ(seen.back(), c.after);
        EXPECT_EQ(Shown(sim, "ScoreText"), c.after);
    }
}

TEST(ScoreFeedback, TheEndlessHighScoreShowsInTheMenuAndInAnEndlessGame) {
    {
        Sim fresh;
        fresh.Run("step 5");
        EXPECT_EQ(Shown(fresh, "BestText"), "") << "no high score yet";
        fresh.StartPlay("EndlessModeButton");
        EXPECT_EQ(Shown(fresh, "BestText"), "") << "no high score yet";
    }
    for (const char* button : {"EndlessModeButton", "StageModeButton"}) {
        SCOPED_TRACE(button);
        Sim sim;
        {
            const engine::Engine::CurrentScope scope(sim.session.Engine());
            game::SaveManager::SaveHighScore(184.0F);
        }
        sim.Run("step 5");
        EXPECT_EQ(Shown(sim, "BestText"), "Best 184");
        sim.StartPlay(button);
        EXPECT_EQ(Shown(sim, "BestText"),
                  std::string(button) == "EndlessModeButton" ? "Best 184" : "");
    }
}

TEST(ScoreFeedback, ALineSaysHowToPlayUntilThePlayersFirstDrop) {
    Sim sim;
    sim.StartPlay("StageModeButton");
    EXPECT_EQ(Shown(sim, "HintText"), "Drag a piece onto the field");
    // A piece released where it does not fit drops nothing: the line stays.
    game::StagePanel::Field blocked{};
    blocked.fill(PANEL_TYPE::_BLANK);
    blocked[8] = PANEL_TYPE::_CANTDELETE;
    sim.Arrange(0, Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2), blocked);
    sim.Run("drag 0 8");
    sim.Run("step 2");
    EXPECT_EQ(Shown(sim, "HintText"), "Drag a piece onto the field");
    ArrangeRunOfFive(sim, 0);
    sim.Run("drag 0 8");
    sim.Run("step 2");
    ASSERT_EQ(sim.State()["score"], 15);
    EXPECT_EQ(Shown(sim, "HintText"), "");
    // Not in the player's later games either.
    sim.Run("tap PlayToMenuButton");
    sim.Run("wait 1.5");
    sim.StartPlay("EndlessModeButton");
    ASSERT_EQ(sim.State()["sequence"], "PLAY");
    EXPECT_EQ(Shown(sim, "HintText"), "");
}

TEST(ScoreFeedback, TheMenusStagePreviewHasACaption) {
    struct Case {
        int level;
        const char* caption;
    };
    for (const Case& c : {Case{0, "Stage 1: target 30"}, Case{20, "Stage 21: target 40"},
                          Case{2147483647, "Stage 2147483648: target 100"}}) {
        SCOPED_TRACE(c.level);
        Sim sim;
        {
            const engine::Engine::CurrentScope scope(sim.session.Engine());
            game::SaveManager::SaveLevel(c.level);
        }
        sim.Run("step 5");
        EXPECT_EQ(Shown(sim, "StageCaptionText"), c.caption);
    }
}

}  // namespace
